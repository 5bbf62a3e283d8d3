/*
 * Takes SDL events one at a time and queues the matching pointer, scroll or key input on the
 * EventSystem. Handle picks the case by event type and scales positions with the sizes last given
 * to SetScreen, so SetScreen has to run first and after each resize. Two pieces of state tie an
 * event to later ones: mousePressed, and the map from SDL fingers to pointer ids. CancelAll
 * empties both, so a release that arrives after it finds no press to end.
 */
#include "platform/sdl/input_mapper.h"

#include <algorithm>
#include <optional>

#include "platform/scene/pointer_events.h"

namespace Platform::Sdl {
namespace {

// Only the letters look at the modifiers: Ctrl+H gives nothing, while Ctrl+Tab is still Key::Tab.
// Shift is not tested here, so Shift+H is Key::H.
std::optional<Key> EngineKey(SDL_Keycode key, Uint16 modifiers) {
    // Letters held with Ctrl, Alt or the system key are the window's and the system's shortcuts.
    const bool plain = (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_F1:
            return Key::F1;
        case SDLK_h:
            return plain ? std::optional(Key::H) : std::nullopt;
        case SDLK_u:
            return plain ? std::optional(Key::U) : std::nullopt;
        case SDLK_s:
            return plain ? std::optional(Key::S) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

void InputMapper::SetScreen(Vec2 window, Vec2 pixels) {
    // At least 1 each way, because MousePixel divides by these; a window size of 0 would otherwise
    // give infinite or NaN positions. The pixel size only multiplies, so it is kept as given.
    windowSize = {std::max(window.x, 1.0f), std::max(window.y, 1.0f)};
    pixelSize = pixels;
}

Vec2 InputMapper::MousePixel(int x, int y) const {
    // With a 1280x720 window on a 2560x1440 surface, the mouse at (100, 50) is at pixel (200,
    // 100).
    return {static_cast<float>(x) * pixelSize.x / windowSize.x,
            static_cast<float>(y) * pixelSize.y / windowSize.y};
}

Vec2 InputMapper::FingerPixel(const SDL_TouchFingerEvent& finger) const {
    return {finger.x * pixelSize.x, finger.y * pixelSize.y};
}

// Enters an unknown finger in the map, so only a touch-down calls it. Motion and lift use a plain
// find and can't start a pointer. The key includes the touch device, as finger ids are told apart
// only within one device.
int InputMapper::PointerFor(const FingerKey& key) {
    if (auto found = fingers.find(key); found != fingers.end()) {
        return found->second;
    }
    int id = 0;
    // Tries ids upwards until no finger holds one: with 0 and 2 taken, the new finger gets 1.
    while (std::any_of(fingers.begin(), fingers.end(),
                       [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers.emplace(key, id);
    return id;
}

bool InputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            events.QueuePointerMove(kMousePointerId, MousePixel(event.motion.x, event.motion.y),
                                    PointerKind::Mouse);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const Vec2 pixel = MousePixel(button.x, button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                events.QueuePointerDown(kMousePointerId, pixel, PointerKind::Mouse);
                mousePressed = true;
            } else if (mousePressed) {
                events.QueuePointerUp(kMousePointerId, pixel, PointerKind::Mouse);
                mousePressed = false;
            }
            // Also true for a release with no press on record, as after CancelAll, though nothing
            // is queued then.
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& wheel = event.wheel;
            if (wheel.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            // Taken as SDL gives them, so a system's reversed ("natural") scrolling is kept.
            events.QueueScroll(MousePixel(wheel.mouseX, wheel.mouseY),
                               {wheel.preciseX, wheel.preciseY});
            return true;
        }
        case SDL_FINGERDOWN:
            events.QueuePointerDown(PointerFor({event.tfinger.touchId, event.tfinger.fingerId}),
                                    FingerPixel(event.tfinger), PointerKind::Touch);
            return true;
        case SDL_FINGERMOTION: {
            const auto found = fingers.find({event.tfinger.touchId, event.tfinger.fingerId});
            // A finger still down when CancelAll ran is no longer known: its motion and lift are
            // ignored until it touches down again.
            if (found == fingers.end()) {
                return false;
            }
            events.QueuePointerMove(found->second, FingerPixel(event.tfinger), PointerKind::Touch);
            return true;
        }
        case SDL_FINGERUP: {
            const auto found = fingers.find({event.tfinger.touchId, event.tfinger.fingerId});
            if (found == fingers.end()) {
                return false;
            }
            events.QueuePointerUp(found->second, FingerPixel(event.tfinger), PointerKind::Touch);
            // Comes after the queueing, which still reads the id through this iterator.
            fingers.erase(found);
            return true;
        }
        case SDL_KEYDOWN: {
            const std::optional<Key> key = EngineKey(event.key.keysym.sym, event.key.keysym.mod);
            // Held Tab and arrows keep moving the focus; a held back or press key acts once.
            const bool repeats = key == Key::Tab || key == Key::Up || key == Key::Down ||
                                 key == Key::Left || key == Key::Right;
            // An empty key equals none of the repeating ones, so unmapped keys end here too.
            // Holding Enter passes once, with repeat 0, and its later repeats are dropped.
            if (!key || (event.key.repeat != 0 && !repeats)) {
                return false;
            }
            events.QueueKeyDown(*key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            return true;
        }
        default:
            return false;
    }
}

void InputMapper::CancelAll() {
    if (mousePressed) {
        events.QueuePointerCancel(kMousePointerId);
        mousePressed = false;
    }
    for (const auto& [key, id] : fingers) {
        events.QueuePointerCancel(id);
    }
    // Frees all the ids, so the next finger down is pointer 0 again.
    fingers.clear();
}

}  // namespace Platform::Sdl
