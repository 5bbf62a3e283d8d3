#include "platform/sdl/software_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/row_workers.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

// Bands the screen is cut into: enough that the workers share a frame evenly however its work
// lies.
constexpr int kBands = 64;

// Two pixels, their channels widened to 16 bits each, in memory order: worked on together
// (vector extensions of GCC and Clang: SIMD where the processor has it).
using PixelBytes = uint8_t __attribute__((vector_size(8)));
using Channels = uint16_t __attribute__((vector_size(16)));
constexpr int kChunk = 2;
// Where a pixel's opacity lies among its four channels, and its colours.
constexpr int kOpacity = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
constexpr int kRed = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 2 : 1;
constexpr int kGreen = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 1 : 2;
constexpr int kBlue = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0 : 3;

// The four channels of a pixel, repeated for each pixel of a chunk.
Channels Repeated(uint16_t red, uint16_t green, uint16_t blue, uint16_t opacity) {
    Channels lanes{};
    for (int i = 0; i < kChunk * 4; i += 4) {
        lanes[i + kRed] = red;
        lanes[i + kGreen] = green;
        lanes[i + kBlue] = blue;
        lanes[i + kOpacity] = opacity;
    }
    return lanes;
}

const Channels kOpacityLanes = Repeated(0, 0, 0, 0xFFFF);
const Channels kColourLanes = ~kOpacityLanes;

Channels Load(const uint32_t* pixels, int count) {
    PixelBytes bytes{};
    std::memcpy(&bytes, pixels, static_cast<size_t>(count) * sizeof(uint32_t));
    return __builtin_convertvector(bytes, Channels);
}

void Store(uint32_t* pixels, Channels channels, int count) {
    const PixelBytes bytes = __builtin_convertvector(channels, PixelBytes);
    std::memcpy(pixels, &bytes, static_cast<size_t>(count) * sizeof(uint32_t));
}

// Each lane (up to 255 x 255) divided by 255, rounded down: exact.
Channels Divide255(Channels lanes) {
    return (lanes + 1 + (lanes >> 8)) >> 8;
}

// Each pixel's opacity in all four of its lanes.
Channels OpacityOf(Channels lanes) {
    constexpr int a = kOpacity;
    return __builtin_shufflevector(lanes, lanes, a, a, a, a, 4 + a, 4 + a, 4 + a, 4 + a);
}

// The colours, with 255 for the opacity.
Channels ColoursOverFull(Channels lanes) {
    return (lanes & kColourLanes) | (kOpacityLanes & 255);
}

// `kernel(source, screen)` over the row, a chunk of pixels at a time (the last one short).
template <class Kernel>
void EachChunk(uint32_t* out, const uint32_t* in, int width, const Kernel& kernel) {
    int x = 0;
    for (; x + kChunk <= width; x += kChunk) {
        Store(out + x, kernel(Load(in + x, kChunk), Load(out + x, kChunk)), kChunk);
    }
    if (x < width) {
        const int count = width - x;
        Store(out + x, kernel(Load(in + x, count), Load(out + x, count)), count);
    }
}

enum class Kernel {
    Fill,           // an opaque fill
    BlendFill,      // a translucent fill
    Copy,           // an opaque copy
    CopyModulated,  // an opaque copy with colour or alpha modulation
    Blend,          // a blended copy
    BlendModulated  // a blended copy with colour or alpha modulation
};

Kernel KernelOf(const DrawOp& op) {
    if (op.texture == nullptr) {
        return op.Blends() ? Kernel::BlendFill : Kernel::Fill;
    }
    if (!op.Blends()) {
        return op.paint.IsPlain() ? Kernel::Copy : Kernel::CopyModulated;
    }
    return op.paint.IsPlain() ? Kernel::Blend : Kernel::BlendModulated;
}

// SDL's plain blended copy (its MMX blitter): each channel of the source and of the screen
// scaled by the source's opacity and by the rest, in 256ths, each rounded down; the opacity is
// blended as a channel of 255 (into an RGB888 screen too, where it is not shown). A transparent
// pixel leaves the screen as it is, an opaque one is copied.
void BlendRow(uint32_t* out, const uint32_t* in, int width) {
    const auto blend = [](Channels s, Channels d) {
        const Channels a = OpacityOf(s);
        const Channels mixed = ((ColoursOverFull(s) * a) >> 8) + ((d * (255 - a)) >> 8);
        return a == 0 ? d : (a == 255 ? s : mixed);
    };
    int x = 0;
    for (; x + kChunk <= width; x += kChunk) {
        // Most pixels of a card or a shadow are wholly transparent or wholly opaque.
        const uint32_t first = in[x] >> 24;
        const uint32_t second = in[x + 1] >> 24;
        if ((first | second) == 0) {
            continue;
        }
        if ((first & second) == 255) {
            out[x] = in[x];
            out[x + 1] = in[x + 1];
            continue;
        }
        Store(out + x, blend(Load(in + x, kChunk), Load(out + x, kChunk)), kChunk);
    }
    if (x < width) {
        Store(out + x, blend(Load(in + x, width - x), Load(out + x, width - x)), width - x);
    }
}

// SDL's modulated blended copy (its generic blitter): colour and opacity multiplied by the
// paint's, the colour by the opacity, and the screen's channels by the rest, each divided by 255
// and rounded down. `keep` drops the opacity of an RGB888 screen.
void BlendModulatedRow(uint32_t* out, const uint32_t* in, int width, Channels paint,
                       Channels keep) {
    EachChunk(out, in, width, [&](Channels s, Channels d) {
        const Channels painted = Divide255(s * paint);
        const Channels a = OpacityOf(painted);
        return (Divide255(ColoursOverFull(painted) * a) + Divide255(d * (255 - a))) & keep;
    });
}

// SDL's modulated copy without blending: the source's channels multiplied by the paint's.
void CopyModulatedRow(uint32_t* out, const uint32_t* in, int width, Channels paint, Channels keep) {
    EachChunk(out, in, width,
              [&](Channels s, Channels /*screen*/) { return Divide255(s * paint) & keep; });
}

// SDL's copy without blending into an RGB888 screen, which gets no opacity.
void CopyOpaqueRow(uint32_t* out, const uint32_t* in, int width) {
    for (int x = 0; x < width; ++x) {
        out[x] = in[x] & 0x00FFFFFFu;
    }
}

// SDL's blended fill: the colour times its opacity (`colour`), plus each channel under it times
// the rest, each rounded down.
void BlendFillRow(uint32_t* out, int width, Channels colour, Channels rest, Channels keep) {
    EachChunk(out, out, width, [&](Channels /*source*/, Channels d) {
        return (Divide255(d * rest) + colour) & keep;
    });
}

// One op, ready to draw: where it lands and how.
struct Planned {
    const DrawOp* op;
    SDL_Rect area;  // on the screen, inside the clip
    Kernel kernel;
    uint32_t pixel;  // opaque fills: the pixel written
    Channels paint;  // the paint's channels; blended fills: the colour times its opacity
};

Planned Plan(const DrawOp& op, const SDL_Rect& screen, bool alpha) {
    const Paint& p = op.paint;
    Planned planned{&op, {}, KernelOf(op), 0, Repeated(p.r, p.g, p.b, p.a)};
    SDL_Rect area;
    if (SDL_IntersectRect(&op.target, &screen, &area) != SDL_TRUE ||
        (op.clip && SDL_IntersectRect(&area, &*op.clip, &area) != SDL_TRUE)) {
        return planned;
    }
    planned.area = area;
    if (planned.kernel == Kernel::Fill) {
        // SDL maps the colour to the screen's format: an RGB888 screen keeps no opacity.
        planned.pixel =
            (alpha ? uint32_t{p.a} << 24 : 0) | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
    } else if (planned.kernel == Kernel::BlendFill) {
        const auto times = [&p](int channel) { return static_cast<uint16_t>(channel * p.a / 255); };
        planned.paint = Repeated(times(p.r), times(p.g), times(p.b), p.a);
    }
    return planned;
}

// Draws the rows [top, bottom) of the planned ops.
void DrawRows(SDL_Surface& screen, std::span<const Planned> plan, bool alpha, int top, int bottom) {
    const Channels keep = alpha ? ~Channels{} : kColourLanes;
    for (const Planned& planned : plan) {
        const SDL_Rect& area = planned.area;
        const int first = std::max(top, area.y);
        const int end = std::min(bottom, area.y + area.h);
        const DrawOp& op = *planned.op;
        for (int y = first; y < end; ++y) {
            uint32_t* out = Row(screen, y) + area.x;
            const uint32_t* in = op.pixels == nullptr
                                     ? nullptr
                                     : Row(*op.pixels, op.source.y + y - op.target.y) +
                                           op.source.x + area.x - op.target.x;
            switch (planned.kernel) {
                case Kernel::Fill:
                    std::fill(out, out + area.w, planned.pixel);
                    break;
                case Kernel::BlendFill:
                    BlendFillRow(out, area.w, planned.paint, 255 - OpacityOf(planned.paint), keep);
                    break;
                case Kernel::Copy:
                    if (alpha) {
                        std::memcpy(out, in, static_cast<size_t>(area.w) * sizeof(uint32_t));
                    } else {
                        CopyOpaqueRow(out, in, area.w);
                    }
                    break;
                case Kernel::CopyModulated:
                    CopyModulatedRow(out, in, area.w, planned.paint, keep);
                    break;
                case Kernel::Blend:
                    BlendRow(out, in, area.w);
                    break;
                case Kernel::BlendModulated:
                    BlendModulatedRow(out, in, area.w, planned.paint, keep);
                    break;
            }
        }
    }
}

}  // namespace

bool CanBlitInto(const SDL_Surface& screen) {
    // A surface that must be locked (RLE-encoded) has no plain pixels to write.
    return (screen.format->format == SDL_PIXELFORMAT_ARGB8888 ||
            screen.format->format == SDL_PIXELFORMAT_RGB888) &&
           !SDL_MUSTLOCK(&screen);
}

bool CanBlit(const DrawOp& op) {
    if (!op.upright) {
        return false;
    }
    if (op.texture == nullptr) {
        return true;
    }
    const SDL_Surface* pixels = op.pixels;
    return pixels != nullptr && pixels->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           op.source.w == op.target.w && op.source.h == op.target.h && op.source.x >= 0 &&
           op.source.y >= 0 && op.source.x + op.source.w <= pixels->w &&
           op.source.y + op.source.h <= pixels->h;
}

void Blit(SDL_Surface& screen, std::span<const DrawOp> ops) {
    const bool alpha = screen.format->format == SDL_PIXELFORMAT_ARGB8888;
    const SDL_Rect whole{0, 0, screen.w, screen.h};
    std::vector<Planned> plan;
    plan.reserve(ops.size());
    // The work of each row, to cut the screen into bands of about equal work.
    std::vector<long> work(static_cast<size_t>(screen.h) + 1, 0);
    long total = 0;
    for (const DrawOp& op : ops) {
        const Planned planned = Plan(op, whole, alpha);
        if (planned.area.w <= 0 || planned.area.h <= 0) {
            continue;
        }
        plan.push_back(planned);
        work[static_cast<size_t>(planned.area.y)] += planned.area.w;
        work[static_cast<size_t>(planned.area.y + planned.area.h)] -= planned.area.w;
        total += static_cast<long>(planned.area.w) * planned.area.h;
    }
    if (plan.empty()) {
        return;
    }
    std::vector<int> cuts = {0};
    long done = 0;
    long perRow = 0;
    for (int y = 0; y < screen.h; ++y) {
        perRow += work[static_cast<size_t>(y)];
        done += perRow;
        if (done * kBands >= total * static_cast<long>(cuts.size()) && y + 1 < screen.h) {
            cuts.push_back(y + 1);
        }
    }
    cuts.push_back(screen.h);
    RowWorkers::Shared().Run(static_cast<int>(cuts.size()) - 1, static_cast<size_t>(total),
                             [&](int first, int last) {
                                 DrawRows(screen, plan, alpha, cuts[static_cast<size_t>(first)],
                                          cuts[static_cast<size_t>(last)]);
                             });
}

}  // namespace Platform::Sdl
