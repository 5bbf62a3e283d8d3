#pragma once
// Button: raises `onClick` when clicked (pressed and released on it without dragging) or pressed
// through the keyboard focus, while it is interactable: its own flag and every enclosing canvas
// group allow it. Each press first plays the tap sound (the named sound "ButtonTap" unless set;
// none when empty) through the engine (Engine::PlaySound, which the game's sound manager takes
// over), so click handlers do not play it again; a button that is not interactable ignores taps
// in silence.
//
// Looks: with looks set, the button shows its state on the Image of its element (sprite and tint,
// worked out every frame before drawing):
// - Disabled while not interactable; Pressed while a pointer that went down on it is still down
//   over it; Hovered while the mouse rests on it or it has the keyboard focus; Normal otherwise.
// - A look with no sprite keeps the normal look's sprite.
// - While it has the keyboard focus (focus.h) and no dialog covers it, the focus ring is drawn
//   around it: a child "FocusRing" stretched `ringOutset` canvas units past its edges, behind its
//   other children.
// Without looks the button leaves its Image alone.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"

namespace Platform {

enum class ButtonState : int32_t { Normal = 0, Hovered = 1, Pressed = 2, Disabled = 3 };

struct ButtonLook {
    std::string sprite;  // empty: the normal look's
    Color color = Color::White();
};

struct ButtonLooks {
    ButtonLook normal;
    ButtonLook hovered;
    ButtonLook pressed;
    ButtonLook disabled;
    ButtonLook focusRing;  // no sprite: no ring
    std::optional<NineSliceBorder> ringBorder;
    float ringOutset = 0;
};

class Button : public Behaviour,
               public PointerClickHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    static constexpr const char* kDefaultTapSound = "ButtonTap";

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // The own flag and the enclosing canvas groups.
    bool IsInteractable() const;

    const std::string& TapSound() const { return tapSound; }
    void SetTapSound(std::string name) { tapSound = std::move(name); }
    const std::optional<ButtonLooks>& Looks() const { return looks; }
    void SetLooks(ButtonLooks value);

    ButtonState State() const;
    // It has the keyboard focus and no dialog covers it.
    bool ShowsFocus() const;

    // A press as by a tap: the tap sound, then `onClick`; nothing when not interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    Event<> onClick;

protected:
    void OnDisable() override;
    void LateUpdate() override { ApplyLooks(); }

private:
    void ApplyLooks();
    void ShowRing(bool shown);

    bool interactable = true;
    std::string tapSound = kDefaultTapSound;
    std::optional<ButtonLooks> looks;
    int pressingPointers = 0;
    int hoveringPointers = 0;
    Ref<Element> ring;
};

}  // namespace Platform
