#include "platform/sdl/linear_stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/row_workers.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

// SDL's weights: 7 bits, so a tap's weight is 0..128.
constexpr uint32_t kOne = 128;

// Below this many sampled pixels a stretch is over before the row workers are awake.
constexpr size_t kMinimumSamplesToShare = 131072;

// Where SDL samples the `count` pixels of a side `source` pixels long: the first and second
// tap and the second's weight. SDL steps in 16.16 fixed point from the first pixel's centre,
// rounded as pixman does; samples before the first pixel or past the last pair take that pixel
// alone.
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
};

std::vector<Tap> Taps(int source, int count) {
    const auto step =
        static_cast<int64_t>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(count));
    int64_t position = ((step * 32768 + 32768) >> 16) - 32768;
    std::vector<Tap> taps(static_cast<size_t>(count));
    const int last = source - 1;
    for (Tap& tap : taps) {
        const int64_t index = position >> 16;
        if (position < 0) {
            tap = {0, 0, 0};
        } else if (index > source - 2) {
            tap = {last, last, 0};
        } else {
            tap = {static_cast<int>(index), static_cast<int>(index) + 1,
                   static_cast<uint32_t>((position >> 9) & (kOne - 1))};
        }
        position += step;
    }
    return taps;
}

// Whether the `width` pixels from `row` on are all of one colour.
bool OneColour(const uint32_t* row, int width) {
    return std::all_of(row + 1, row + width, [first = row[0]](uint32_t p) { return p == first; });
}

// The paint's factor for each channel, in the pixels' own channel order.
struct Factors {
    uint32_t a, r, g, b;
};

#if defined(__SSE2__)

// One sample as SDL's SSE2 code works it out: the two taps of both rows mixed first (each
// channel times a weight of 0..128, kept whole in 16 bits), then the two columns (a multiply-add
// of pairs), and the sum cut to 8 bits; the paint multiplied in, rounded as ModulateRows rounds.
[[gnu::always_inline]] inline uint32_t Sample(const uint32_t* upper, const uint32_t* lower,
                                              uint32_t lowerWeight, const Tap& column,
                                              const Factors* paint) {
    const __m128i zero = _mm_setzero_si128();
    const auto taps = [&](const uint32_t* row) {
        const __m128i pair =
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row[column.first])),
                               _mm_cvtsi32_si128(static_cast<int>(row[column.second])));
        return _mm_unpacklo_epi8(pair, zero);
    };
    const __m128i rows = _mm_add_epi16(
        _mm_mullo_epi16(taps(upper), _mm_set1_epi16(static_cast<int16_t>(kOne - lowerWeight))),
        _mm_mullo_epi16(taps(lower), _mm_set1_epi16(static_cast<int16_t>(lowerWeight))));
    // Each channel's left and right value side by side, times (128 - weight, weight).
    const __m128i pairs = _mm_unpacklo_epi16(rows, _mm_srli_si128(rows, 8));
    const __m128i weights =
        _mm_set1_epi32(static_cast<int>(column.weight << 16 | (kOne - column.weight)));
    __m128i channels = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
    channels = _mm_packs_epi32(channels, channels);
    if (paint != nullptr) {
        // (c * f + 127) / 255 in 16 bits, the division as (n + 1 + (n >> 8)) >> 8 (exact here).
        const __m128i factors =
            _mm_set_epi16(static_cast<int16_t>(paint->a), static_cast<int16_t>(paint->r),
                          static_cast<int16_t>(paint->g), static_cast<int16_t>(paint->b),
                          static_cast<int16_t>(paint->a), static_cast<int16_t>(paint->r),
                          static_cast<int16_t>(paint->g), static_cast<int16_t>(paint->b));
        const __m128i n = _mm_add_epi16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(127));
        channels = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi16(1)), _mm_srli_epi16(n, 8)), 8);
    }
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
}

#else

constexpr uint32_t kLanes = 0x00FF00FFu;

// Two channels of a pixel of each row, each times its weight (lanes of 16 bits).
uint32_t Vertical(uint32_t upper, uint32_t lower, uint32_t lowerWeight, int shift) {
    return ((upper >> shift) & kLanes) * (kOne - lowerWeight) +
           ((lower >> shift) & kLanes) * lowerWeight;
}

// Two channels of a sample between two vertically mixed columns, back in their places.
uint32_t Horizontal(uint32_t left, uint32_t right, uint32_t weight) {
    const auto widen = [](uint32_t lanes) {
        return static_cast<uint64_t>(lanes & 0xFFFFu) | static_cast<uint64_t>(lanes >> 16) << 32;
    };
    const uint64_t mixed = widen(left) * (kOne - weight) + widen(right) * weight;
    return static_cast<uint32_t>(((mixed >> 14) & 0xFFu) | ((mixed >> 30) & 0xFF0000u));
}

// The same sample as SDL's SSE2 code, two channels at a time.
uint32_t Sample(const uint32_t* upper, const uint32_t* lower, uint32_t lowerWeight,
                const Tap& column, const Factors* paint) {
    const auto mixed = [&](int shift) {
        return Horizontal(Vertical(upper[column.first], lower[column.first], lowerWeight, shift),
                          Vertical(upper[column.second], lower[column.second], lowerWeight, shift),
                          column.weight);
    };
    const uint32_t pixel = mixed(0) | mixed(8) << 8;
    if (paint == nullptr) {
        return pixel;
    }
    const auto scale = [](uint32_t channel, uint32_t factor) {
        return (channel * factor + 127) / 255;
    };
    return scale(pixel >> 24, paint->a) << 24 | scale((pixel >> 16) & 0xFF, paint->r) << 16 |
           scale((pixel >> 8) & 0xFF, paint->g) << 8 | scale(pixel & 0xFF, paint->b);
}

#endif

}  // namespace

void StretchLinear(SDL_Surface& source, const SDL_Rect& region, SDL_Surface& target,
                   const SDL_Rect& at, const Paint& paint) {
    if (at.w <= 0 || at.h <= 0 || region.w <= 0 || region.h <= 0) {
        return;
    }
    const std::vector<Tap> columns = Taps(region.w, at.w);
    std::vector<Tap> rows = Taps(region.h, at.h);
    // Source rows of one colour, and runs of equal rows (a panel's side stretched down it): a
    // result row mixing two equal rows is that row's, whatever the weight.
    std::vector<char> flat(static_cast<size_t>(region.h));
    std::vector<int> same(static_cast<size_t>(region.h));
    const size_t rowBytes = static_cast<size_t>(region.w) * sizeof(uint32_t);
    for (int y = 0; y < region.h; ++y) {
        const uint32_t* row = Row(source, region.y + y) + region.x;
        flat[static_cast<size_t>(y)] = OneColour(row, region.w);
        same[static_cast<size_t>(y)] =
            y > 0 && std::memcmp(row, Row(source, region.y + y - 1) + region.x, rowBytes) == 0
                ? same[static_cast<size_t>(y - 1)]
                : y;
    }
    // A result row equal to the one above it is copied from the first of its run.
    std::vector<int> copyOf(static_cast<size_t>(at.h));
    bool copies = false;
    for (int j = 0; j < at.h; ++j) {
        Tap& tap = rows[static_cast<size_t>(j)];
        tap.first = same[static_cast<size_t>(tap.first)];
        tap.second = same[static_cast<size_t>(tap.second)];
        if (tap.first == tap.second) {
            tap.weight = 0;
        }
        const Tap* above = j > 0 ? &rows[static_cast<size_t>(j - 1)] : nullptr;
        const bool repeat = above != nullptr && above->first == tap.first &&
                            above->second == tap.second && above->weight == tap.weight;
        copyOf[static_cast<size_t>(j)] = repeat ? copyOf[static_cast<size_t>(j - 1)] : j;
        copies = copies || repeat;
    }
    const Factors factors{paint.a, paint.r, paint.g, paint.b};
    const Factors* painted = paint.IsPlain() ? nullptr : &factors;
    const auto stretchRows = [&](int begin, int end) {
        for (int j = begin; j < end; ++j) {
            if (copyOf[static_cast<size_t>(j)] != j) {
                continue;
            }
            const Tap& tap = rows[static_cast<size_t>(j)];
            const uint32_t* upper = Row(source, region.y + tap.first) + region.x;
            const uint32_t* lower = Row(source, region.y + tap.second) + region.x;
            uint32_t* out = Row(target, at.y + j) + at.x;
            if (flat[static_cast<size_t>(tap.first)] != 0 &&
                flat[static_cast<size_t>(tap.second)] != 0) {
                std::fill(out, out + at.w, Sample(upper, lower, tap.weight, columns[0], painted));
                continue;
            }
            // Apart for a plain paint, so the loop has no test for it.
            const auto sampleRow = [&](const Factors* rowPaint) {
                for (int i = 0; i < at.w; ++i) {
                    out[i] =
                        Sample(upper, lower, tap.weight, columns[static_cast<size_t>(i)], rowPaint);
                }
            };
            painted == nullptr ? sampleRow(nullptr) : sampleRow(painted);
        }
    };
    // A sample costs a few nanoseconds: waking the workers pays only for many of them.
    size_t sampled = 0;
    for (int j = 0; j < at.h; ++j) {
        const Tap& tap = rows[static_cast<size_t>(j)];
        const bool filled =
            flat[static_cast<size_t>(tap.first)] != 0 && flat[static_cast<size_t>(tap.second)] != 0;
        sampled += copyOf[static_cast<size_t>(j)] == j && !filled ? static_cast<size_t>(at.w) : 0;
    }
    if (sampled >= kMinimumSamplesToShare) {
        RowWorkers::Shared().Run(at.h, sampled, stretchRows);
    } else {
        stretchRows(0, at.h);
    }
    // Copying rows is as fast as memory goes: not worth the workers.
    const size_t outBytes = static_cast<size_t>(at.w) * sizeof(uint32_t);
    for (int j = 0; copies && j < at.h; ++j) {
        const int from = copyOf[static_cast<size_t>(j)];
        if (from != j) {
            std::memcpy(Row(target, at.y + j) + at.x, Row(target, at.y + from) + at.x, outBytes);
        }
    }
}

}  // namespace Platform::Sdl
