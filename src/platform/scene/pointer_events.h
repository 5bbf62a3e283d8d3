#pragma once
// Pointer events and the handler interfaces that behaviours implement to receive them from the
// event system (event_system.h). One pointer model serves mouse and touch.
//
// A behaviour receives an event by deriving from the handler interface as well as from Behaviour:
//     class TableSurface : public Behaviour, public BeginDragHandler, public DragHandler,
//                          public EndDragHandler, public PointerClickHandler { ... };
// Enabled handlers of one element all receive the event; see event_system.h for how the element is
// chosen.

#include <cstdint>

#include "platform/scene/geometry.h"

namespace Platform {

class Element;
enum class Key : int32_t;

enum class PointerKind : int32_t { Mouse = 0, Touch = 1 };

// The mouse is pointer -1; touches have ids 0 and up.
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = 0;
    PointerKind kind = PointerKind::Touch;
    // Canvas units (world space of the pointer's canvas); convert with Element::WorldToLocal or
    // Element::WorldToParent.
    Vec2 position;
    // Movement since this pointer's previous event, canvas units.
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 screenPosition;
    // The topmost raycast target under the press, and under the pointer now (either may be null).
    Element* pressedElement = nullptr;
    Element* currentElement = nullptr;
    bool dragging = false;
    // Scroll events: wheel notches (fractions from a touchpad), x to the right and y away from
    // the user, as the system reports them (with its "natural scrolling" setting applied).
    Vec2 scrollDelta;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// The mouse wheel or a touchpad's scrolling over the element.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

// A screen's own keys (a card table's cursor): every key but the back key, offered before the
// keyboard focus acts on it (event_system.h); true takes the key.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual bool OnKey(Key key, bool shift) = 0;
};

// The back key (Escape, a phone's back button), sent to the topmost dialog or, with none open, to
// the screen (event_system.h).
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

}  // namespace Platform
