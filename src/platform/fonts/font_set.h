#pragma once
// FontSet: the game's fonts opened through SDL_ttf, shared by the renderer's text cache and the
// font metrics. A font is a resource such as "Fonts/DejaVuSans" (a .ttf under the assets root),
// read once; each pixel size is opened on first use and kept until DropUnused finds it unused for
// the given number of uses of the set (the text cache drops sizes a second after their last use).
// A font that cannot be read or opened is logged once and gives null from then on. SDL_ttf must
// be initialised while the set holds fonts (TtfLibrary). Main thread only.

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fonts/ttf_library.h"
#include "platform/scene/text.h"

namespace Platform::Fonts {

// The resource of each font style.
const char* FontResource(FontStyle style);

class FontSet {
public:
    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Null when the font cannot be had.
    TTF_Font* Get(const std::string& name, int pixelSize);

    // Counts one use of the set (a frame) and closes sizes unused for more than `uses` of them.
    void DropUnused(uint64_t uses);

private:
    struct Opened {
        FontPtr font;
        uint64_t lastUsed = 0;
    };
    struct FontFile {
        std::vector<char> bytes;  // outlives the fonts opened on it (declared first)
        std::map<int, Opened> sizes;
        bool failed = false;
    };

    TtfLibrary library;
    std::map<std::string, FontFile> files;
    uint64_t now = 0;
};

}  // namespace Platform::Fonts
