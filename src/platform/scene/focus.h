#pragma once
// FocusNavigator: the keyboard focus, so every button a pointer can reach a keyboard can reach.
//
// The focus moves over the buttons that can take it: interactable buttons on active elements of
// the topmost dialog (modal_stack.h), or of the whole screen when no dialog is open. Their order
// is the drawing order (canvases in drawing order, then the element tree).
// - Tab moves to the next one and Shift+Tab to the previous one, wrapping at the ends.
// - The arrows move to the nearest one whose centre lies that way on the screen (within 45
//   degrees of it), preferring those straight in line; with none that way the focus stays.
// - Enter and Space press the focused button (Button::Press).
// - With no button focused, any move focuses the first one (the last for Shift+Tab and the
//   arrows up and left).
// A focused button that is destroyed, hidden or turned off is forgotten; one covered by a dialog
// keeps the focus in reserve but does not show it, and a move inside the dialog takes it there.
// A pointer press clears the focus (the ring is for keyboard use). A button inside a scroll view
// is scrolled into view as it takes the focus.

#include <cstdint>
#include <vector>

#include "platform/scene/scene_object.h"

namespace Platform {

class Button;
class Engine;
enum class Key : int32_t;

class FocusNavigator {
public:
    explicit FocusNavigator(Engine& engine) : engine(engine) {}

    // The focused button, null when none is.
    Button* Focused() const;
    void SetFocus(Button* button);
    void Clear() { SetFocus(nullptr); }

    // The event system hands it every key except the back key.
    void HandleKey(Key key, bool shift);

    // The buttons that can take the focus now, in order.
    std::vector<Button*> Candidates() const;

private:
    Button* Step(const std::vector<Button*>& candidates, int direction) const;
    Button* Toward(const std::vector<Button*>& candidates, Key arrow) const;

    Engine& engine;
    Ref<Button> focused;
};

}  // namespace Platform
