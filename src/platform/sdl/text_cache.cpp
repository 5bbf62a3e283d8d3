/*
 * Turns text into textures on first request and hands out the same texture until it has gone
 * unused for a while. Get looks the key up in a map, and on a miss opens the font, renders a
 * surface and uploads it; the hit or the new entry is stamped with the current frame number.
 * EndFrame compares those stamps with the frame counter, so it has to run once after each frame's
 * draws.
 */
#include "platform/sdl/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

namespace Platform::Sdl {
namespace {

template <class Map, class Pred>
void EraseIf(Map& map, Pred pred) {
    for (auto it = map.begin(); it != map.end();) {
        it = pred(it->second) ? map.erase(it) : std::next(it);
    }
}

}  // namespace

TextTexture* TextCache::Get(const TextKey& key) {
    if (key.text.empty() || key.pixelSize < 1) {
        return nullptr;
    }
    if (auto found = texts.find(key); found != texts.end()) {
        found->second.lastUsed = frame;
        return &found->second;
    }
    TTF_Font* font = fonts.Get(key.font, std::min(key.pixelSize, kMaxPixelSize));
    if (font == nullptr) {
        return nullptr;
    }
    const SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                          static_cast<Uint8>(key.rgb), 255};
    static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                      TTF_WRAPPED_ALIGN_RIGHT};
    // Wrapped rendering makes every line as wide as the wrap width; text that fits on one line
    // is rendered tight, so no transparent margin is blended.
    int width = 0;
    // TTF_SizeUTF8 measures only when there is a wrap width and no newline; if measuring fails,
    // the text takes the wrapped path.
    const bool oneLine =
        key.text.find('\n') == std::string::npos &&
        (key.wrapWidth <= 0 ||
         (TTF_SizeUTF8(font, key.text.c_str(), &width, nullptr) == 0 && width <= key.wrapWidth));
    TTF_SetFontWrappedAlign(font, kAlign[std::clamp(key.column, 0, 2)]);
    SurfacePtr surface(oneLine
                           ? TTF_RenderUTF8_Blended(font, key.text.c_str(), color)
                           : TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), color,
                                                            static_cast<Uint32>(key.wrapWidth)));
    if (!surface) {
        // Text that renders to nothing (only spaces, say) is not an error worth a log line.
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    TextTexture text;
    text.texture = std::move(texture);
    text.width = surface->w;
    text.height = surface->h;
    text.lastUsed = frame;
    if (software) {
        text.pixels = std::move(surface);
    }
    // The map's nodes do not move, so the pointer stays good until EndFrame erases the entry.
    return &texts.insert_or_assign(key, std::move(text)).first->second;
}

void TextCache::EndFrame() {
    // Text last used in frame 100 survives the end of frame 160 (100 + 60 is not below 160) and
    // goes at the end of frame 161.
    const auto idle = [this](uint64_t lastUsed) { return lastUsed + kUnusedFrames < frame; };
    EraseIf(texts, [&](const TextTexture& text) { return idle(text.lastUsed); });
    fonts.DropUnused(kUnusedFrames);
    ++frame;
}

}  // namespace Platform::Sdl
