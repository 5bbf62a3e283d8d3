#pragma once
// Canvas: makes the element tree under a root a drawing surface, and maps screen pixels to canvas
// units for any window size.
//
// The canvas is laid out for a reference resolution (1920x1080 unless set), or for its upright
// reference resolution, when it has one, on a screen taller than wide (a phone held upright), so a
// screen with a layout of its own for that shape keeps its parts their size there; its scaler
// gives the number of screen pixels per canvas unit:
// - MatchWidthOrHeight: a blend, in log space, of width/referenceWidth (match 0) and
//   height/referenceHeight (match 1);
// - Expand: the smaller ratio, so the whole reference area is always visible (the canvas grows in
//   the other direction); the default, so no layout is ever cut off;
// - Shrink: the larger ratio, so the reference area always covers the screen.
// The canvas's element is sized to the screen in canvas units every frame, so it is the whole
// window at any shape: children anchored to its edges follow them and stretched backdrops cover it
// (no bars), while content placed from the centre keeps the reference layout in view. The canvas
// origin is the screen centre, y up. Screen pixels have their origin at the top-left corner, y
// down. Canvases draw in sorting order (then in root order); only a Canvas on a scene root counts.

#include <cstdint>
#include <optional>

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"

namespace Platform {

enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class Canvas : public Behaviour {
public:
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value);
    std::optional<Vec2> UprightReferenceResolution() const { return uprightReference; }
    void SetUprightReferenceResolution(std::optional<Vec2> value);
    // The reference resolution in use on a screen of `screen` pixels.
    Vec2 ReferenceFor(Vec2 screen) const;
    ScreenMatchMode MatchMode() const { return matchMode; }
    void SetMatchMode(ScreenMatchMode value) { matchMode = value; }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    static float ComputeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);
    // Screen pixels per canvas unit on the engine's current screen.
    float ScaleFactor() const;
    // The screen's size in canvas units.
    Vec2 CanvasSize() const;
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 point) const;
    Affine2 CanvasToScreenTransform() const;
    // Where the reference area lies on the screen, in pixels: x and y are its top-left corner. A
    // backend may draw bars outside it.
    Rect ReferenceRectOnScreen() const;

    // Sizes the canvas element to the screen; the engine calls it at the start of every frame.
    void FitToScreen();

protected:
    void Awake() override { FitToScreen(); }

private:
    Vec2 referenceResolution{1920, 1080};
    std::optional<Vec2> uprightReference;
    ScreenMatchMode matchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;
};

}  // namespace Platform
