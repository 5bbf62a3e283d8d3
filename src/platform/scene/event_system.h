#pragma once
// EventSystem: routes pointers (mouse and touch, by pointer id) and the back key to behaviours.
//
// The backend queues input in screen pixels between frames; the frame dispatches it first (see the
// frame order in platform/core/routine_scheduler.h).
//
// Routing:
// - A press hits the topmost raycast target under the point: canvases from the last drawn to the
//   first, and within a canvas later siblings before earlier ones and children before their parent
//   (drawing order reversed). Raycast targets are enabled Images with RaycastTarget set on active
//   elements not waiting to be destroyed; a canvas group that does not block raycasts hides its
//   subtree, and a RectMask hides its subtree outside its rectangle.
// - Each event goes to the nearest element, from the hit element up through its ancestors, that has
//   an active and enabled behaviour implementing that event's handler; every such behaviour of
//   that element receives it. Down, click and drag targets are found independently at the press.
// - Up goes to the element that took the down. Click goes to the press's click target when the
//   release hits the same click target and no drag began. A drag begins when the pointer has moved
//   DragThreshold canvas units from the press and a drag target exists: begin-drag, then drag on
//   every later move, end-drag at the release (after up).
// - Enter and exit go to each element that joins or leaves the chain under the pointer (the hit
//   element and its ancestors), deepest first, to their handlers only. The mouse hovers whenever it
//   moves; a touch enters at its press and exits after its release.
// - Elements destroyed during a press simply stop receiving its events.
// - While a dialog is open (modal_stack.h) a press hits only inside the topmost dialog.
// - A scroll (mouse wheel, touchpad) goes to the nearest ScrollHandler from the element under the
//   point up, as a press there would be routed; it presses nothing and moves no focus.
//
// Keys:
// - The back key (Escape, or a phone's back button) goes to the BackKeyHandlers on the topmost
//   dialog's element only; with no dialog open, to every BackKeyHandler of the screen. So one
//   press closes one dialog and never also reaches the screen under it.
// - Every other key is offered first to the KeyHandlers that the dialogs admit (those in the
//   topmost dialog, or with none open those of the screen), in tree order; the first that takes
//   it ends the offer. A key none takes drives the keyboard focus (focus.h): Tab and Shift+Tab,
//   the arrows, Enter and Space.
// - `onKeyDown` and KeyDown() report every key as it came, for tools and tests; screen code takes
//   the back key through BackKeyHandler or BackKeyFor, which respect the dialogs.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/focus.h"
#include "platform/scene/geometry.h"
#include "platform/scene/modal_stack.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"

namespace Platform {

class Element;
class Engine;

// Escape is the back key (Escape on a desktop, the back button on a phone); Tab, the arrows, Enter
// and Space move and press the keyboard focus unless a screen's KeyHandler takes them; the letters
// and F1 are only for KeyHandlers.
enum class Key : int32_t {
    Escape = 0,
    Tab = 1,
    Enter = 2,
    Space = 3,
    Up = 4,
    Down = 5,
    Left = 6,
    Right = 7,
    H = 8,
    U = 9,
    S = 10,
    F1 = 11,
};

struct RaycastHit {
    Element* element = nullptr;
    Element* canvasRoot = nullptr;
    Vec2 position;  // canvas units of that canvas
};

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;

    explicit EventSystem(Engine& engine) : engine(engine), focus(engine) {}

    void QueuePointerDown(int pointerId, Vec2 screenPixel, PointerKind kind = PointerKind::Touch);
    void QueuePointerMove(int pointerId, Vec2 screenPixel, PointerKind kind = PointerKind::Touch);
    void QueuePointerUp(int pointerId, Vec2 screenPixel, PointerKind kind = PointerKind::Touch);
    // The press ends without a click (a touch taken away by the system).
    void QueuePointerCancel(int pointerId);
    // The mouse left the window: what it hovered is left (exit events), unless a button is held
    // (the window keeps following a drag out of it).
    void QueueMouseLeave();
    // `notches` of the wheel at the point: x to the right, y away from the user (see
    // PointerEventData::scrollDelta).
    void QueueScroll(Vec2 screenPixel, Vec2 notches);
    // `shift` held with the key (Shift+Tab moves the focus back).
    void QueueKeyDown(Key key, bool shift = false);

    // Canvas units a pressed pointer must travel before a drag begins.
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float canvasUnits) { dragThreshold = canvasUnits; }

    // The key was pressed in the current frame.
    bool KeyDown(Key key) const;
    // The back key was pressed in the current frame and is `element`'s to take: no dialog is open,
    // or the element lies in the topmost one.
    bool BackKeyFor(const Element& element) const;
    // Raised for each key as it is dispatched, before the back key and the focus act on it.
    Event<Key> onKeyDown;

    ModalStack& Modals() { return modals; }
    const ModalStack& Modals() const { return modals; }
    FocusNavigator& Focus() { return focus; }

    RaycastHit Raycast(Vec2 screenPixel) const;
    bool IsPressed(int pointerId) const;
    // Where the pointers that hover are, in screen pixels: the mouse wherever it last moved, and
    // each touch while it is pressed.
    std::vector<Vec2> HoverPoints() const;

    // The engine calls it at the start of every frame.
    void DispatchQueued();

private:
    enum class InputType { Down, Move, Up, Cancel, Key, Scroll, Leave };
    struct Input {
        InputType type;
        int pointerId;
        Vec2 screenPixel;
        PointerKind kind;
        Key key;
        bool shift;
        Vec2 scroll;
    };
    struct PointerState {
        PointerKind kind = PointerKind::Touch;
        bool pressed = false;
        bool dragging = false;
        Vec2 position;
        Vec2 pressPosition;
        Vec2 screenPosition;
        Ref<Element> canvasRoot;
        Ref<Element> pressedElement;
        Ref<Element> downTarget;
        Ref<Element> clickTarget;
        Ref<Element> dragTarget;
        std::vector<Ref<Element>> hovered;
    };

    void Down(const Input& input);
    void Move(const Input& input);
    void Up(const Input& input, bool cancelled);
    void Scroll(const Input& input);
    void Leave(const Input& input);
    Vec2 ToCanvas(const PointerState& state, Vec2 screenPixel) const;
    PointerEventData DataFor(int pointerId, const PointerState& state, Vec2 delta,
                             Element* current) const;
    void UpdateHover(int pointerId, PointerState& state, Element* hit);
    void DispatchKey(const Input& input);
    void SendBackKey();
    // Offers the key to the admitted KeyHandlers; true when one took it.
    bool OfferKey(Key key, bool shift);

    Engine& engine;
    std::vector<Input> queue;
    std::map<int, PointerState> pointers;
    std::vector<Key> keysThisFrame;
    float dragThreshold = kDefaultDragThreshold;
    ModalStack modals;
    FocusNavigator focus;
};

}  // namespace Platform
