#pragma once
// SdlRenderer: rasterises the engine's draw list (platform/scene/draw_list.h) with an SDL
// renderer, every frame:
// - the screen is cleared to black, so the canvas scaler's bars outside the drawn area are black;
// - canvases in order, and within each its items in order (sibling order is drawing order);
// - images: the sprite's texture tinted by the item's colour (opacity in alpha), turned about z
//   and narrowed by flips as draw_geometry.h says; nine-slice images keep their borders unscaled;
//   an image with no sprite fills its rectangle with its colour;
// - texts: SDL_ttf at the pixel size the element shows on screen, so text is sharp at any window
//   size and pixel density, wrapped to the element's width and aligned in its rectangle;
// - clip rectangles of enclosing masks.
// Pictures load on first use (see texture_cache.h); the frame's unknown sprites are loaded
// together, in parallel, before drawing.

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/scene/renderer.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace Platform::Sdl {

// The colour and opacity of one copy, and whether its picture has no transparent pixels.
struct Paint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool opaque = false;
};

class SdlRenderer : public Renderer {
public:
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans";

    explicit SdlRenderer(SDL_Renderer* renderer);

    void Draw(const DrawFrame& frame) override;

    TextureCache& Textures() { return textures; }
    TextCache& Texts() { return texts; }
    uint64_t FramesDrawn() const { return framesDrawn; }

private:
    void LoadNewSprites(const DrawFrame& frame);
    // Clips to the item's mask; false when nothing of it can show.
    bool SetClip(const CanvasLayer& layer, const DrawItem& item);
    void DrawImage(const CanvasLayer& layer, const DrawItem& item);
    void DrawText(const CanvasLayer& layer, const DrawItem& item);
    void Fill(const Affine2& toScreen, const DrawItem& item);
    void Copy(const BlitSource& source, const ScreenQuad& quad, const SDL_Rect& target,
              bool upright, const Paint& paint);

    SDL_Renderer* renderer;
    TextureCache textures;
    TextCache texts;
    std::optional<SDL_Rect> clip;
    uint64_t framesDrawn = 0;
};

}  // namespace Platform::Sdl
