#include "platform/sdl/surface_ops.h"

#include <algorithm>
#include <vector>

namespace Platform::Sdl {

uint32_t* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                       static_cast<ptrdiff_t>(y) * surface.pitch);
}

// The largest rectangle under the histogram of opaque run heights, row by row.
SDL_Rect OpaqueCore(SDL_Surface& surface) {
    std::vector<int> heights(static_cast<size_t>(surface.w) + 1, 0);  // a zero sentinel at the end
    std::vector<int> stack;
    SDL_Rect best{};
    for (int y = 0; y < surface.h; ++y) {
        const uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            heights[static_cast<size_t>(x)] =
                (row[x] >> 24) == 0xFF ? heights[static_cast<size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= surface.w; ++x) {
            while (!stack.empty() &&
                   heights[static_cast<size_t>(stack.back())] >= heights[static_cast<size_t>(x)]) {
                const int height = heights[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (static_cast<long>(x - left) * height > static_cast<long>(best.w) * best.h) {
                    best = {left, y - height + 1, x - left, height};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

void Modulate(SDL_Surface& surface, const Paint& paint) {
    const auto scale = [](uint32_t channel, uint32_t factor) {
        return (channel * factor + 127) / 255;
    };
    for (int y = 0; y < surface.h; ++y) {
        uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            const uint32_t p = row[x];
            row[x] = scale(p >> 24, paint.a) << 24 | scale((p >> 16) & 0xFF, paint.r) << 16 |
                     scale((p >> 8) & 0xFF, paint.g) << 8 | scale(p & 0xFF, paint.b);
        }
    }
}

SurfacePtr Halve(SDL_Surface& source) {
    const int width = std::max(source.w / 2, 1);
    const int height = std::max(source.h / 2, 1);
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!half) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const uint32_t* rows[2] = {Row(source, std::min(2 * y, source.h - 1)),
                                   Row(source, std::min(2 * y + 1, source.h - 1))};
        uint32_t* out = Row(*half, y);
        for (int x = 0; x < width; ++x) {
            uint32_t alpha = 0, red = 0, green = 0, blue = 0;
            for (const uint32_t* row : rows) {
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t pixel = row[std::min(2 * x + dx, source.w - 1)];
                    const uint32_t a = pixel >> 24;
                    alpha += a;
                    red += ((pixel >> 16) & 0xFF) * a;
                    green += ((pixel >> 8) & 0xFF) * a;
                    blue += (pixel & 0xFF) * a;
                }
            }
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            const auto channel = [alpha](uint32_t sum) { return (sum + alpha / 2) / alpha; };
            out[x] =
                ((alpha + 2) / 4) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
        }
    }
    return half;
}

}  // namespace Platform::Sdl
