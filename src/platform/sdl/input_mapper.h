#pragma once
// InputMapper: turns SDL input events into the engine's pointers and keys (event_system.h).
//
// - The mouse is pointer kMousePointerId: the left button presses and releases it, motion moves
//   it (hovering when no button is down). Mouse events that SDL made up from touches (`which` is
//   SDL_TOUCH_MOUSEID) are dropped, or every tap would count twice.
// - Each finger is a touch pointer with the lowest id from 0 up that is free when it touches
//   down; the id is free again once it lifts. Finger coordinates are normalised (0..1) over the
//   drawing surface.
// - Mouse coordinates are in window units, which on high-density screens are not pixels: they are
//   scaled by the ratio of the drawing surface to the window.
// - The mouse wheel and a touchpad's two-finger scrolling scroll at the mouse, in notches
//   (fractions from a touchpad), in the direction the system gives (its "natural scrolling"
//   setting kept).
// - Escape and the phone's back button (AC_Back) are the back key; Tab (with Shift), the arrows,
//   Enter (either) and Space move and press the keyboard focus. Auto-repeats count for Tab and
//   the arrows only.
// - CancelAll ends every press without a click (the window lost focus mid-press).

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "platform/scene/event_system.h"

namespace Platform::Sdl {

class InputMapper {
public:
    explicit InputMapper(EventSystem& events) : events(events) {}

    // The window's size in the units of mouse events, and the drawing surface in pixels.
    void SetScreen(Vec2 windowSize, Vec2 pixelSize);

    // Queues the event's input for the next frame; false when it is not input the engine takes.
    bool Handle(const SDL_Event& event);
    void CancelAll();

    size_t ActiveTouches() const { return fingers.size(); }

private:
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
    Vec2 MousePixel(int x, int y) const;
    Vec2 FingerPixel(const SDL_TouchFingerEvent& finger) const;
    int PointerFor(const FingerKey& key);

    EventSystem& events;
    Vec2 windowSize{1, 1};
    Vec2 pixelSize{1, 1};
    bool mousePressed = false;
    std::map<FingerKey, int> fingers;
};

}  // namespace Platform::Sdl
