/*
 * Looks up a tappable button by its element's name and queues mouse steps, all under the one mouse
 * pointer id, so that a press, its moves and its release belong to the same pointer.
 */
#include "game/autoplay_input.h"

#include "platform/scene/button.h"
#include "platform/scene/event_system.h"
#include "platform/scene/pointer_events.h"

namespace Game {

Platform::Button* ButtonNamed(Platform::Element& root, std::string_view name) {
    for (Platform::Button* button : root.GetComponentsInChildren<Platform::Button>()) {
        // A matching name is not enough: a button that cannot be tapped is passed over and the
        // search goes on to a later one of the same name.
        if (button->GetElement().Name() == name && button->IsInteractable()) {
            return button;
        }
    }
    return nullptr;
}

void QueueMouse(Platform::EventSystem& events, MouseStep step, Platform::Vec2 screen) {
    const auto mouse = Platform::PointerKind::Mouse;
    switch (step) {
        case MouseStep::Down:
            events.QueuePointerDown(Platform::kMousePointerId, screen, mouse);
            break;
        case MouseStep::Up:
            events.QueuePointerUp(Platform::kMousePointerId, screen, mouse);
            break;
        case MouseStep::Move:
            events.QueuePointerMove(Platform::kMousePointerId, screen, mouse);
            break;
    }
}

}  // namespace Game
