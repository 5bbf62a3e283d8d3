#pragma once
// TextCache: text drawn through SDL_ttf. Each distinct (text, font, pixel size, colour, wrap
// width, alignment) is rendered once into a texture, kept while it is drawn and dropped
// kUnusedFrames frames after its last use; font sizes go the same way. Opacity is not part of the
// key: fading text reuses its texture.
//
// Fonts come from a font set (platform/fonts/font_set.h); a font that cannot be opened is logged
// once and its text is drawn as nothing. Main thread only.
//
// On the software renderer each text also keeps its rendered pixels (ARGB8888), which the
// renderer's own blits copy, fading them while copying (software_blit.h).

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fonts/font_set.h"
#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {

struct TextKey {
    std::string text;  // UTF-8
    std::string font;
    int pixelSize = 0;
    uint32_t rgb = 0;   // 0xRRGGBB
    int wrapWidth = 0;  // pixels; 0 breaks lines only at newlines
    int column = 1;     // line alignment: 0 left, 1 centre, 2 right
    auto operator<=>(const TextKey&) const = default;
};

struct TextTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
    SurfacePtr pixels;  // software renderer only
};

class TextCache {
public:
    static constexpr uint64_t kUnusedFrames = 60;  // a second at 60 fps
    static constexpr int kMaxPixelSize = 1024;

    TextCache(SDL_Renderer* renderer, bool software) : renderer(renderer), software(software) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered text; null for empty text or when the font cannot be had.
    TextTexture* Get(const TextKey& key);

    void EndFrame();
    size_t Size() const { return texts.size(); }

private:
    SDL_Renderer* renderer;
    bool software;
    Fonts::FontSet fonts;
    std::map<TextKey, TextTexture> texts;
    uint64_t frame = 0;
};

}  // namespace Platform::Sdl
