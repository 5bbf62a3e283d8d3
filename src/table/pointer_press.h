#pragma once
// PointerPress: the one press the table view follows from begin-drag to end-drag, and whether its
// release is a tap or a drop.
//
// The event system begins a drag only once the pointer has left the press by its own small
// threshold, so the path is counted from the press position, not from the begin-drag event: a
// finger that wanders 25 units in all is a tap here however the engine split its moves. Events of
// any other pointer (a second finger, the mouse during a touch) are ignored until the press ends.
// Every begin-drag records its pointer, whether or not it picked up a card, so that a press that
// took nothing still ends at its own release.
//
// Positions are in one space (the table view's local coordinates); the caller converts them.

#include "platform/scene/geometry.h"

namespace Table {

class PointerPress {
public:
    // A press whose path is shorter than this is a tap.
    static constexpr float kDragThreshold = 30.0f;

    enum class Release { Ignored, Tap, Drop };

    // Starts a press of `pointerId` pressed at `pressLocation` and now at `location`; false (and
    // nothing changes) while another press is in progress.
    bool Begin(int pointerId, Platform::Vec2 pressLocation, Platform::Vec2 location);
    // Adds the way to `location` to the path; false for any pointer but the pressed one.
    bool Move(int pointerId, Platform::Vec2 location);
    // Ends the press at `location` and tells what its release was; Ignored for any pointer but the
    // pressed one, and when no press is in progress.
    Release End(int pointerId, Platform::Vec2 location);
    // Forgets a press left over (the turn is given again, or input is taken away).
    void Clear() { isPointerPressed = false; }

    bool IsPressed() const { return isPointerPressed; }
    int PointerId() const { return pointerId; }
    Platform::Vec2 PrevLocation() const { return prevLocation; }
    // Path length travelled since the press.
    float MoveDelta() const { return moveDelta; }

private:
    bool Follows(int id) const { return isPointerPressed && id == pointerId; }

    bool isPointerPressed = false;
    int pointerId = 0;
    Platform::Vec2 prevLocation;
    float moveDelta = 0;
};

}  // namespace Table
