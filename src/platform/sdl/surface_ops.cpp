#include "platform/sdl/surface_ops.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/row_workers.h"

namespace Platform::Sdl {

uint32_t* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                       static_cast<ptrdiff_t>(y) * surface.pitch);
}

// The largest rectangle under the histogram of opaque run heights, row by row. Wholly opaque
// pictures (backgrounds) and pictures without an opaque pixel (shadows) are answered by one
// plain pass.
SDL_Rect OpaqueCore(SDL_Surface& surface) {
    uint32_t all = 0xFFFFFFFFu;
    uint32_t any = 0;
    for (int y = 0; y < surface.h; ++y) {
        const uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            // `all` keeps alpha 255 only if every pixel has it; `any` is set by one that has.
            all &= row[x];
            any |= (row[x] >> 24) == 0xFF ? 1u : 0u;
        }
    }
    if ((all >> 24) == 0xFF) {
        return {0, 0, surface.w, surface.h};
    }
    if (any == 0) {
        return {};
    }
    std::vector<int> heights(static_cast<size_t>(surface.w) + 1, 0);  // a zero sentinel at the end
    std::vector<int> stack;
    SDL_Rect best{};
    for (int y = 0; y < surface.h; ++y) {
        const uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            heights[static_cast<size_t>(x)] =
                (row[x] >> 24) == 0xFF ? heights[static_cast<size_t>(x)] + 1 : 0;
        }
        // Rectangles ending on every fourth row only (and the last): at most three rows short
        // of the largest, for a quarter of the work.
        if (y % 4 != 3 && y != surface.h - 1) {
            continue;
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

std::optional<uint32_t> UniformColour(SDL_Surface& surface) {
    if (surface.w <= 0 || surface.h <= 0) {
        return std::nullopt;
    }
    const uint32_t first = Row(surface, 0)[0];
    for (int y = 0; y < surface.h; ++y) {
        const uint32_t* row = Row(surface, y);
        if (std::any_of(row, row + surface.w, [first](uint32_t pixel) { return pixel != first; })) {
            return std::nullopt;
        }
    }
    return first;
}

void ModulateRows(SDL_Surface& surface, const Paint& paint, int begin, int end) {
    const auto scale = [](uint32_t channel, uint32_t factor) {
        return (channel * factor + 127) / 255;
    };
    for (int y = begin; y < end; ++y) {
        uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            const uint32_t p = row[x];
            row[x] = scale(p >> 24, paint.a) << 24 | scale((p >> 16) & 0xFF, paint.r) << 16 |
                     scale((p >> 8) & 0xFF, paint.g) << 8 | scale(p & 0xFF, paint.b);
        }
    }
}

void DrawOver(SDL_Surface& target, const SDL_Rect& at, SDL_Surface& source, SDL_Point from,
              const Paint& paint) {
    const auto scale = [](uint32_t channel, uint32_t factor) {
        return (channel * factor + 127) / 255;
    };
    const int left = std::max(at.x, 0);
    const int top = std::max(at.y, 0);
    const int right = std::min(at.x + at.w, target.w);
    const int bottom = std::min(at.y + at.h, target.h);
    if (right <= left || bottom <= top) {
        return;
    }
    const auto drawRows = [&](int begin, int end) {
        for (int y = top + begin; y < top + end; ++y) {
            const uint32_t* in = Row(source, from.y + y - at.y) + from.x - at.x;
            uint32_t* out = Row(target, y);
            for (int x = left; x < right; ++x) {
                const uint32_t s = in[x];
                const uint32_t alpha = scale(s >> 24, paint.a);
                if (alpha == 0) {
                    continue;
                }
                const uint32_t red = scale((s >> 16) & 0xFF, paint.r);
                const uint32_t green = scale((s >> 8) & 0xFF, paint.g);
                const uint32_t blue = scale(s & 0xFF, paint.b);
                const uint32_t d = out[x];
                const uint32_t under = d >> 24;
                if (alpha == 255 || under == 0) {
                    out[x] = alpha << 24 | red << 16 | green << 8 | blue;
                    continue;
                }
                // Opacities in 1/65025ths: what shows of the source, and of what lies under it.
                const uint32_t over = alpha * 255;
                const uint32_t through = under * (255 - alpha);
                if (under == 255) {
                    // Over an opaque pixel (a face over its card) the total is 65025 whatever
                    // the source's opacity: a division by a constant, several times cheaper.
                    const auto mix = [&](uint32_t upper, uint32_t below) {
                        return (upper * over + below * through + 65025 / 2) / 65025;
                    };
                    out[x] = 0xFF000000u | mix(red, (d >> 16) & 0xFF) << 16 |
                             mix(green, (d >> 8) & 0xFF) << 8 | mix(blue, d & 0xFF);
                    continue;
                }
                const uint32_t total = over + through;
                const auto mix = [&](uint32_t upper, uint32_t below) {
                    return (upper * over + below * through + total / 2) / total;
                };
                out[x] = ((total + 127) / 255) << 24 | mix(red, (d >> 16) & 0xFF) << 16 |
                         mix(green, (d >> 8) & 0xFF) << 8 | mix(blue, d & 0xFF);
            }
        }
    };
    RowWorkers::Shared().Run(bottom - top,
                             static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top),
                             drawRows);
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

SDL_Rect TurnedBounds(Vec2 size, double degrees, Vec2 centre) {
    const double radians = degrees * std::numbers::pi / 180;
    const double halfX =
        (std::fabs(std::cos(radians)) * size.x + std::fabs(std::sin(radians)) * size.y) / 2;
    const double halfY =
        (std::fabs(std::sin(radians)) * size.x + std::fabs(std::cos(radians)) * size.y) / 2;
    const int left = static_cast<int>(std::floor(centre.x - halfX));
    const int top = static_cast<int>(std::floor(centre.y - halfY));
    return {left, top, static_cast<int>(std::ceil(centre.x + halfX)) - left,
            static_cast<int>(std::ceil(centre.y + halfY)) - top};
}

std::optional<SDL_Rect> TurnedOpaqueArea(const SDL_Rect& core, const SDL_Rect& region, Vec2 size,
                                         double degrees, Vec2 centre) {
    SDL_Rect inside;
    if (size.x <= 0 || size.y <= 0 || SDL_IntersectRect(&core, &region, &inside) != SDL_TRUE) {
        return std::nullopt;
    }
    // A sample takes the two source pixels on either side of it: it is opaque when it falls at
    // least half a pixel inside the core; a whole pixel leaves room for the fixed-point steps.
    const double scaleX = region.w / static_cast<double>(size.x);
    const double scaleY = region.h / static_cast<double>(size.y);
    const double left = (inside.x + 1 - region.x) / scaleX - size.x / 2.0;
    const double right = (inside.x + inside.w - 1 - region.x) / scaleX - size.x / 2.0;
    const double top = (inside.y + 1 - region.y) / scaleY - size.y / 2.0;
    const double bottom = (inside.y + inside.h - 1 - region.y) / scaleY - size.y / 2.0;
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    // The largest upright rectangle inside that rectangle once turned, about its own middle.
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double w = right - left;
    const double h = bottom - top;
    const double c = std::fabs(cosine);
    const double s = std::fabs(sine);
    double halfW = 0;
    double halfH = 0;
    const double longSide = std::max(w, h);
    const double shortSide = std::min(w, h);
    if (shortSide <= 2 * s * c * longSide || std::fabs(s - c) < 1e-9) {
        // Touching both long sides of the turned rectangle: a square-ish fit at its middle.
        const double half = shortSide / 2;
        halfW = (w >= h ? half / s : half / c) / 2;
        halfH = (w >= h ? half / c : half / s) / 2;
    } else {
        const double cos2 = c * c - s * s;
        halfW = (w * c - h * s) / cos2 / 2;
        halfH = (h * c - w * s) / cos2 / 2;
    }
    // Its middle on the screen (local to screen: the inverse of the turn's sampling).
    const double mu = (left + right) / 2;
    const double mv = (top + bottom) / 2;
    const double mx = centre.x + mu * cosine - mv * sine;
    const double my = centre.y + mu * sine + mv * cosine;
    // The pixels whose centres lie inside, with a little room for rounding.
    constexpr double kRoom = 0.05;
    const int x0 = static_cast<int>(std::ceil(mx - halfW - 0.5 + kRoom));
    const int x1 = static_cast<int>(std::floor(mx + halfW - 0.5 - kRoom)) + 1;
    const int y0 = static_cast<int>(std::ceil(my - halfH - 0.5 + kRoom));
    const int y1 = static_cast<int>(std::floor(my + halfH - 0.5 - kRoom)) + 1;
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// The i (0 <= i < count) with low <= start + i * step < high, as [from, to).
std::pair<int, int> StepRange(int64_t start, int64_t step, int64_t low, int64_t high, int count) {
    const auto floorDiv = [](int64_t a, int64_t b) {  // b > 0
        return a >= 0 ? a / b : -((-a + b - 1) / b);
    };
    int64_t from = 0;
    int64_t to = count;
    if (step > 0) {
        from = -floorDiv(start - low, step);  // the ceiling of (low - start) / step
        to = -floorDiv(start - high, step);
    } else if (step < 0) {
        from = floorDiv(start - high, -step) + 1;
        to = floorDiv(start - low, -step) + 1;
    } else if (start < low || start >= high) {
        to = 0;
    }
    const auto clamp = [count](int64_t i) {
        return static_cast<int>(std::clamp<int64_t>(i, 0, count));
    };
    return {clamp(from), clamp(to)};
}

// Bilinear blend of four opaque pixels with 8-bit fractions, two channels at a time (red and
// blue, alpha and green: each lane of 16 bits holds a channel times the taps' weights, which add
// up to 256). Inlined: it is most of the work of a turn.
[[gnu::always_inline]] inline uint32_t BlendOpaque(const uint32_t taps[4], uint32_t fx,
                                                   uint32_t fy) {
    constexpr uint32_t kLanes = 0x00FF00FFu;
    constexpr uint32_t kHalf = 0x00800080u;
    // The four taps' weights in 256ths (they add up to 256): each lane stays under 65536.
    const uint32_t w3 = (fx * fy + 128) >> 8;
    const uint32_t w1 = fx - w3;
    const uint32_t w2 = fy - w3;
    const uint32_t w0 = 256 - fx - fy + w3;
    const auto mix = [&](uint32_t shift) {
        return ((((taps[0] >> shift) & kLanes) * w0 + ((taps[1] >> shift) & kLanes) * w1 +
                 ((taps[2] >> shift) & kLanes) * w2 + ((taps[3] >> shift) & kLanes) * w3 + kHalf) >>
                8) &
               kLanes;
    };
    return 0xFF000000u | (mix(8) & 0xFFu) << 8 | mix(0);
}

// Bilinear blend of four straight-alpha pixels with 8-bit fractions, colours weighted by
// opacity.
uint32_t Blend(const uint32_t taps[4], uint32_t fx, uint32_t fy) {
    const uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy,
                                 fx * fy};
    // 32 bits hold it: alpha is at most 255 x 65536 and a channel sum 255 times that.
    uint32_t alpha = 0, red = 0, green = 0, blue = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t a = (taps[k] >> 24) * weights[k];
        alpha += a;
        red += ((taps[k] >> 16) & 0xFF) * a;
        green += ((taps[k] >> 8) & 0xFF) * a;
        blue += (taps[k] & 0xFF) * a;
    }
    if (alpha < 32768) {
        return 0;
    }
    const auto channel = [alpha](uint32_t sum) {
        return std::min<uint32_t>(255, (sum + alpha / 2) / alpha);
    };
    return ((alpha + 32768) >> 16) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// One row of a turn: the pixels [first, end) sampled from `sx`, `sy` on (16.16 fixed point) in
// steps of `stepX`, `stepY`; those in [innerFirst, innerEnd) have all four taps on the picture.
// Everything it reads is passed in, so nothing it writes can be taken to change it.
void TurnRow(uint32_t* out, int first, int end, int innerFirst, int innerEnd, int64_t sx,
             int64_t sy, int64_t stepX, int64_t stepY, const uint8_t* pixels, ptrdiff_t pitch,
             const SDL_Rect& region) {
    const int left = region.x;
    const int top = region.y;
    const int right = region.x + region.w;  // one past the last column and row
    const int bottom = region.y + region.h;
    const auto at = [pixels, pitch](int x, int y) {
        return reinterpret_cast<const uint32_t*>(pixels + y * pitch)[x];
    };
    const auto pixel = [](const uint32_t taps[4], int64_t x, int64_t y) {
        const auto fx = static_cast<uint32_t>((x >> 8) & 0xFF);
        const auto fy = static_cast<uint32_t>((y >> 8) & 0xFF);
        return (taps[0] & taps[1] & taps[2] & taps[3]) >> 24 == 0xFF ? BlendOpaque(taps, fx, fy)
                                                                     : Blend(taps, fx, fy);
    };
    // Near the edges: a tap off the picture is transparent, so the edge fades over one pixel.
    const auto edge = [&](int i) {
        const int64_t x = sx + stepX * i;
        const int64_t y = sy + stepY * i;
        const int x0 = static_cast<int>(x >> 16);
        const int y0 = static_cast<int>(y >> 16);
        const auto tap = [&](int tx, int ty) -> uint32_t {
            return tx < left || ty < top || tx >= right || ty >= bottom ? 0 : at(tx, ty);
        };
        const uint32_t taps[4] = {tap(x0, y0), tap(x0 + 1, y0), tap(x0, y0 + 1),
                                  tap(x0 + 1, y0 + 1)};
        out[i] = pixel(taps, x, y);
    };
    for (int i = first; i < innerFirst; ++i) {
        edge(i);
    }
    int64_t x = sx + stepX * innerFirst;
    int64_t y = sy + stepY * innerFirst;
    for (int i = innerFirst; i < innerEnd; ++i, x += stepX, y += stepY) {
        const auto* upper =
            reinterpret_cast<const uint32_t*>(pixels + (y >> 16) * pitch) + (x >> 16);
        const auto* lower =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(upper) + pitch);
        const uint32_t taps[4] = {upper[0], upper[1], lower[0], lower[1]};
        out[i] = pixel(taps, x, y);
    }
    for (int i = std::max(innerEnd, innerFirst); i < end; ++i) {
        edge(i);
    }
}

}  // namespace

TurnPlan::TurnPlan(SDL_Surface& target, SDL_Surface& source, const SDL_Rect& region, Vec2 size,
                   double degrees, Vec2 centre)
    : target(&target),
      region(region),
      size(size),
      centre(centre),
      bounds(TurnedBounds(size, degrees, centre)) {
    bounds.w = std::min(bounds.w, target.w);
    bounds.h = std::min(bounds.h, target.h);
    if (bounds.w <= 0 || bounds.h <= 0 || size.x <= 0 || size.y <= 0) {
        bounds.w = bounds.h = 0;
        return;
    }
    const double radians = degrees * std::numbers::pi / 180;
    cosine = std::cos(radians);
    sine = std::sin(radians);
    scaleX = region.w / static_cast<double>(size.x);
    scaleY = region.h / static_cast<double>(size.y);
    stepX = static_cast<int64_t>(std::llround(cosine * scaleX * kOne));
    stepY = static_cast<int64_t>(std::llround(-sine * scaleY * kOne));
    pixels = static_cast<const uint8_t*>(source.pixels);
    pitch = source.pitch;
}

void TurnPlan::WriteRows(int begin, int end) const {
    const int64_t minX = static_cast<int64_t>(region.x - 1) * 65536;
    const int64_t minY = static_cast<int64_t>(region.y - 1) * 65536;
    const int64_t maxX = static_cast<int64_t>(region.x + region.w) * 65536;
    const int64_t maxY = static_cast<int64_t>(region.y + region.h) * 65536;
    // Where all four taps of a sample lie on the picture.
    const int64_t innerMinX = static_cast<int64_t>(region.x) * 65536;
    const int64_t innerMinY = static_cast<int64_t>(region.y) * 65536;
    const int64_t innerMaxX = static_cast<int64_t>(region.x + region.w - 1) * 65536;
    const int64_t innerMaxY = static_cast<int64_t>(region.y + region.h - 1) * 65536;
    for (int j = begin; j < end; ++j) {
        uint32_t* out = Row(*target, j);
        const double dy = bounds.y + j + 0.5 - centre.y;
        const double dx = bounds.x + 0.5 - centre.x;
        // Back into the picture's own axes, then into source pixels.
        const double u = dx * cosine + dy * sine;
        const double v = -dx * sine + dy * cosine;
        const int64_t sx = std::llround((region.x + (u + size.x / 2.0) * scaleX - 0.5) * kOne);
        const int64_t sy = std::llround((region.y + (v + size.y / 2.0) * scaleY - 0.5) * kOne);
        // Only the pixels whose sample falls on the picture; the rest stay clear.
        const auto [fromX, toX] = StepRange(sx, stepX, minX, maxX, bounds.w);
        const auto [fromY, toY] = StepRange(sy, stepY, minY, maxY, bounds.w);
        const int first = std::max(fromX, fromY);
        const int last = std::max(std::min(toX, toY), first);
        const auto [innerFromX, innerToX] = StepRange(sx, stepX, innerMinX, innerMaxX, bounds.w);
        const auto [innerFromY, innerToY] = StepRange(sy, stepY, innerMinY, innerMaxY, bounds.w);
        const int innerFirst = std::clamp(std::max(innerFromX, innerFromY), first, last);
        const int innerEnd = std::clamp(std::min(innerToX, innerToY), innerFirst, last);
        std::fill(out, out + first, 0u);
        std::fill(out + last, out + bounds.w, 0u);
        TurnRow(out, first, last, innerFirst, innerEnd, sx, sy, stepX, stepY, pixels, pitch,
                region);
    }
}

}  // namespace Platform::Sdl
