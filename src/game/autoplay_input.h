#pragma once
// What the autoplayers (the table's GestureAutoplayer and the shell's MenuAutoplayer) do alike
// with the engine's input: find the button a player would tap, and queue the mouse's events the
// way a moving, pressing and releasing mouse sends them.

#include <string_view>

#include "platform/scene/element.h"
#include "platform/scene/geometry.h"

namespace Platform {
class Button;
class EventSystem;
}  // namespace Platform

namespace Game {

enum class MouseStep { Move, Down, Up };

// The interactable button of that name under `root`; null when there is none.
Platform::Button* ButtonNamed(Platform::Element& root, std::string_view name);

// Queues one step of the mouse at `screen` (pixels) for the next frame.
void QueueMouse(Platform::EventSystem& events, MouseStep step, Platform::Vec2 screen);

}  // namespace Game
