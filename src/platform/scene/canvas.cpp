/*
 * Converts between screen pixels and canvas units. Everything rests on one scale factor, worked
 * out again on each call from the engine's current screen size and the reference resolution for
 * that shape, so nothing cached can go stale when the window is resized. FitToScreen applies the
 * result to the canvas element.
 */
#include "platform/scene/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine_core.h"

namespace Platform {

namespace {

// A zero reference would divide by zero in the scaler.
Vec2 UsableReference(Vec2 value) {
    return {std::max(value.x, 1.0f), std::max(value.y, 1.0f)};
}

}  // namespace

void Canvas::SetReferenceResolution(Vec2 value) {
    referenceResolution = UsableReference(value);
}

void Canvas::SetUprightReferenceResolution(std::optional<Vec2> value) {
    uprightReference = value ? std::optional(UsableReference(*value)) : std::nullopt;
}

Vec2 Canvas::ReferenceFor(Vec2 screen) const {
    // A square screen counts as not upright and keeps the ordinary reference.
    return uprightReference && screen.y > screen.x ? *uprightReference : referenceResolution;
}

void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
}

float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    const float widthRatio = screen.x / reference.x;
    const float heightRatio = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float logWidth = std::log2(widthRatio);
            const float logHeight = std::log2(heightRatio);
            // Blending logarithms makes doubling and halving cancel out: with ratios 2 and 0.5 and
            // match 0.5, the logs 1 and -1 meet at 0 and the scale is 1, where a plain average
            // would give 1.25.
            return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
        }
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
    }
    return 1;
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = GetEngine().ScreenSize();
    return ComputeScaleFactor(screen, ReferenceFor(screen), matchMode, matchWidthOrHeight);
}

Vec2 Canvas::CanvasSize() const {
    // With Expand and a 1920x1080 reference, a 2400x1080 screen has ratios 1.25 and 1, so the
    // scale is 1 and the canvas is 2400x1080 units.
    return GetEngine().ScreenSize() / ScaleFactor();
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const {
    const Vec2 screen = GetEngine().ScreenSize();
    const float scale = ScaleFactor();
    // The y term is subtracted the other way round because pixels count downwards: on a 1920x1080
    // screen at scale 1, pixel (0, 0) becomes (-960, 540).
    return {(pixel.x - screen.x / 2) / scale, (screen.y / 2 - pixel.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 point) const {
    return CanvasToScreenTransform().Apply(point);
}

Affine2 Canvas::CanvasToScreenTransform() const {
    const Vec2 screen = GetEngine().ScreenSize();
    const float scale = ScaleFactor();
    // Must stay the exact inverse of ScreenToCanvas: the negative y scale flips the axis and the
    // offset moves the origin to the screen centre.
    return {scale, 0, 0, -scale, screen.x / 2, screen.y / 2};
}

Rect Canvas::ReferenceRectOnScreen() const {
    const Vec2 screen = GetEngine().ScreenSize();
    const Vec2 area = ReferenceFor(screen) * ScaleFactor();
    // Under Shrink the corner can be negative: 2400x1080 with a 1920x1080 reference gives scale
    // 1.25, an area of 2400x1350 and y = -135.
    return {(screen.x - area.x) / 2, (screen.y - area.y) / 2, area.x, area.y};
}

void Canvas::FitToScreen() {
    GetElement().SetSize(CanvasSize());
}

}  // namespace Platform
