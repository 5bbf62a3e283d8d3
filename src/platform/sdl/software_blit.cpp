#include "platform/sdl/software_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/row_workers.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

// Two channels 16 bits apart (red and blue, or alpha and green), worked on at once.
constexpr uint32_t kLanes = 0x00FF00FFu;
// Bands the screen is cut into: enough that the workers share a frame evenly however its work
// lies.
constexpr int kBands = 64;

// A value of up to 255 x 255 divided by 255, rounded down: exact.
uint32_t Divide255(uint32_t value) {
    return (value + 1 + (value >> 8)) >> 8;
}

// The same for both lanes.
uint32_t DivideLanes(uint32_t lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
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
// blended as a channel of 255 (into an RGB888 screen too, where it is not shown).
void BlendRow(uint32_t* out, const uint32_t* in, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t s = in[x];
        const uint32_t a = s >> 24;
        if (a == 0) {
            continue;
        }
        if (a == 255) {
            out[x] = s;
            continue;
        }
        const uint32_t d = out[x];
        const uint32_t rest = 255 - a;
        const uint32_t rb =
            (((s & kLanes) * a >> 8) & kLanes) + (((d & kLanes) * rest >> 8) & kLanes);
        const uint32_t ag = ((((s >> 8) & 0xFFu) | 0x00FF0000u) * a >> 8 & kLanes) +
                            (((d >> 8) & kLanes) * rest >> 8 & kLanes);
        out[x] = ag << 8 | rb;
    }
}

// The source's colour multiplied by the paint's, as red and blue lanes and green.
struct Modulated {
    uint32_t rb;
    uint32_t g;
};

Modulated ModulateColour(uint32_t s, const Paint& paint) {
    return {DivideLanes(((s >> 16) & 0xFFu) * paint.r << 16 | (s & 0xFFu) * paint.b),
            Divide255(((s >> 8) & 0xFFu) * paint.g)};
}

// SDL's modulated blended copy (its generic blitter): colour and opacity multiplied by the
// paint's, the colour by the opacity, and the screen's channels by the rest, each divided by 255
// and rounded down. An RGB888 screen gets no opacity.
template <bool kAlpha>
void BlendModulatedRow(uint32_t* out, const uint32_t* in, int width, const Paint& paint) {
    for (int x = 0; x < width; ++x) {
        const uint32_t s = in[x];
        const uint32_t a = Divide255((s >> 24) * paint.a);
        if (a == 0) {
            if constexpr (!kAlpha) {
                out[x] &= 0x00FFFFFFu;
            }
            continue;
        }
        const Modulated colour = ModulateColour(s, paint);
        const uint32_t d = out[x];
        const uint32_t rest = 255 - a;
        const uint32_t rb = DivideLanes(colour.rb * a) + DivideLanes((d & kLanes) * rest);
        const uint32_t under = DivideLanes(((d >> 8) & kLanes) * rest);  // alpha and green
        const uint32_t g = Divide255(colour.g * a) + (under & 0xFFu);
        const uint32_t alpha = kAlpha ? a + (under >> 16) : 0;
        out[x] = alpha << 24 | g << 8 | rb;
    }
}

// SDL's modulated copy without blending: the source's channels multiplied by the paint's.
template <bool kAlpha>
void CopyModulatedRow(uint32_t* out, const uint32_t* in, int width, const Paint& paint) {
    for (int x = 0; x < width; ++x) {
        const uint32_t s = in[x];
        const Modulated colour = ModulateColour(s, paint);
        const uint32_t alpha = kAlpha ? Divide255((s >> 24) * paint.a) : 0;
        out[x] = alpha << 24 | colour.g << 8 | colour.rb;
    }
}

// SDL's copy without blending into an RGB888 screen, which gets no opacity.
void CopyOpaqueRow(uint32_t* out, const uint32_t* in, int width) {
    for (int x = 0; x < width; ++x) {
        out[x] = in[x] & 0x00FFFFFFu;
    }
}

// SDL's blended fill: the colour times its opacity, plus each channel under it times the rest,
// each rounded down; `keep` masks out the opacity of an RGB888 screen.
void BlendFillRow(uint32_t* out, int width, uint32_t colour, uint32_t rest, uint32_t keep) {
    for (int x = 0; x < width; ++x) {
        const uint32_t d = out[x];
        out[x] =
            ((DivideLanes(((d >> 8) & kLanes) * rest) << 8 | DivideLanes((d & kLanes) * rest)) +
             colour) &
            keep;
    }
}

// One op, ready to draw: where it lands and how.
struct Planned {
    const DrawOp* op;
    SDL_Rect area;  // on the screen, inside the clip
    Kernel kernel;
    uint32_t colour;  // fills: the pixel written, or the premultiplied colour blended
};

Planned Plan(const DrawOp& op, const SDL_Rect& screen, bool alpha) {
    Planned planned{&op, {}, KernelOf(op), 0};
    SDL_Rect area;
    if (SDL_IntersectRect(&op.target, &screen, &area) != SDL_TRUE ||
        (op.clip && SDL_IntersectRect(&area, &*op.clip, &area) != SDL_TRUE)) {
        return planned;
    }
    planned.area = area;
    const Paint& p = op.paint;
    if (planned.kernel == Kernel::Fill) {
        // SDL maps the colour to the screen's format: an RGB888 screen keeps no opacity.
        planned.colour =
            (alpha ? uint32_t{p.a} << 24 : 0) | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
    } else if (planned.kernel == Kernel::BlendFill) {
        const auto times = [&p](uint32_t channel) { return channel * p.a / 255; };
        planned.colour = uint32_t{p.a} << 24 | times(p.r) << 16 | times(p.g) << 8 | times(p.b);
    }
    return planned;
}

// Draws the rows [top, bottom) of the planned ops.
void DrawRows(SDL_Surface& screen, std::span<const Planned> plan, bool alpha, int top, int bottom) {
    for (const Planned& planned : plan) {
        const SDL_Rect& area = planned.area;
        const int first = std::max(top, area.y);
        const int end = std::min(bottom, area.y + area.h);
        const DrawOp& op = *planned.op;
        const Paint& paint = op.paint;
        for (int y = first; y < end; ++y) {
            uint32_t* out = Row(screen, y) + area.x;
            const uint32_t* in = op.pixels == nullptr
                                     ? nullptr
                                     : Row(*op.pixels, op.source.y + y - op.target.y) +
                                           op.source.x + area.x - op.target.x;
            switch (planned.kernel) {
                case Kernel::Fill:
                    std::fill(out, out + area.w, planned.colour);
                    break;
                case Kernel::BlendFill:
                    BlendFillRow(out, area.w, planned.colour, 255u - paint.a,
                                 alpha ? 0xFFFFFFFFu : 0x00FFFFFFu);
                    break;
                case Kernel::Copy:
                    if (alpha) {
                        std::memcpy(out, in, static_cast<size_t>(area.w) * sizeof(uint32_t));
                    } else {
                        CopyOpaqueRow(out, in, area.w);
                    }
                    break;
                case Kernel::CopyModulated:
                    alpha ? CopyModulatedRow<true>(out, in, area.w, paint)
                          : CopyModulatedRow<false>(out, in, area.w, paint);
                    break;
                case Kernel::Blend:
                    BlendRow(out, in, area.w);
                    break;
                case Kernel::BlendModulated:
                    alpha ? BlendModulatedRow<true>(out, in, area.w, paint)
                          : BlendModulatedRow<false>(out, in, area.w, paint);
                    break;
            }
        }
    }
}

}  // namespace

bool CanBlitInto(const SDL_Surface& screen) {
    return screen.format->format == SDL_PIXELFORMAT_ARGB8888 ||
           screen.format->format == SDL_PIXELFORMAT_RGB888;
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
