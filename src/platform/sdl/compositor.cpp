#include "platform/sdl/compositor.h"

#include <algorithm>

namespace Platform::Sdl {
namespace {

// Later opaque copies considered per copy: the two that hide most of it cover the common cases
// (the next card of a fan and the card over its own shadow).
constexpr int kOccludersPerCopy = 2;

std::optional<SDL_Rect> Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect result;
    if (SDL_IntersectRect(&a, &b, &result) == SDL_TRUE) {
        return result;
    }
    return std::nullopt;
}

long Area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

// The part of `op` that shows `piece` of its target, keeping its paint and clip.
DrawOp Piece(const DrawOp& op, const SDL_Rect& piece) {
    DrawOp part = op;
    part.target = piece;
    part.source = {op.source.x + piece.x - op.target.x, op.source.y + piece.y - op.target.y,
                   piece.w, piece.h};
    part.opaqueArea = op.opaqueArea ? Intersect(*op.opaqueArea, piece) : std::nullopt;
    return part;
}

// Where a later copy hides what is under it: its opaque pixels inside its clip.
std::optional<SDL_Rect> Cover(const DrawOp& op) {
    if (!op.opaqueArea || !op.upright) {
        return std::nullopt;
    }
    return op.clip ? Intersect(*op.opaqueArea, *op.clip) : op.opaqueArea;
}

}  // namespace

std::vector<SDL_Rect> Subtract(const SDL_Rect& a, const SDL_Rect& b) {
    const std::optional<SDL_Rect> overlap = Intersect(a, b);
    if (!overlap) {
        return {a};
    }
    const SDL_Rect& o = *overlap;
    std::vector<SDL_Rect> parts;
    const auto add = [&parts](int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            parts.push_back({x, y, w, h});
        }
    };
    add(a.x, a.y, a.w, o.y - a.y);                      // above
    add(a.x, o.y + o.h, a.w, a.y + a.h - (o.y + o.h));  // below
    add(a.x, o.y, o.x - a.x, o.h);                      // left
    add(o.x + o.w, o.y, a.x + a.w - (o.x + o.w), o.h);  // right
    return parts;
}

std::vector<DrawOp> CompositeForSoftware(const std::vector<DrawOp>& ops) {
    std::vector<std::optional<SDL_Rect>> covers;
    covers.reserve(ops.size());
    for (const DrawOp& op : ops) {
        covers.push_back(Cover(op));
    }

    std::vector<DrawOp> result;
    result.reserve(ops.size() * 2);
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        if (!op.Splittable()) {
            result.push_back(op);
            continue;
        }
        const std::optional<SDL_Rect> visible =
            op.clip ? Intersect(op.target, *op.clip) : std::optional<SDL_Rect>(op.target);
        if (!visible) {
            continue;
        }
        std::vector<SDL_Rect> pieces = {*visible};
        for (int round = 0; round < kOccludersPerCopy && !pieces.empty(); ++round) {
            // The later cover that hides most of what is left.
            const SDL_Rect* best = nullptr;
            long bestArea = 0;
            for (size_t j = i + 1; j < ops.size(); ++j) {
                if (!covers[j]) {
                    continue;
                }
                long area = 0;
                for (const SDL_Rect& piece : pieces) {
                    if (const auto overlap = Intersect(piece, *covers[j])) {
                        area += Area(*overlap);
                    }
                }
                if (area > bestArea) {
                    bestArea = area;
                    best = &*covers[j];
                }
            }
            if (best == nullptr) {
                break;
            }
            std::vector<SDL_Rect> left;
            for (const SDL_Rect& piece : pieces) {
                for (const SDL_Rect& part : Subtract(piece, *best)) {
                    left.push_back(part);
                }
            }
            pieces = std::move(left);
        }
        for (const SDL_Rect& piece : pieces) {
            DrawOp part = Piece(op, piece);
            // Blended copies with an opaque core: the core is copied, the rim blended.
            if (part.Blends() && part.paint.a == 255 && part.opaqueArea) {
                const SDL_Rect core = *part.opaqueArea;
                for (const SDL_Rect& rim : Subtract(piece, core)) {
                    result.push_back(Piece(op, rim));
                }
                DrawOp copy = Piece(op, core);
                copy.paint.opaque = true;
                result.push_back(copy);
            } else {
                result.push_back(std::move(part));
            }
        }
    }
    return result;
}

}  // namespace Platform::Sdl
