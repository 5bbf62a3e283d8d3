/*
 * Turns queued input into handler calls on elements. The Queue methods only append; DispatchQueued
 * later takes the whole queue and runs it in order, and `pointers` carries what one event leaves
 * for the next of the same pointer. A pointer event is raycast to a hit element, HandlerTarget
 * climbs from there to the receiver, and Send calls the receiver's handlers with a copy of the
 * state made by DataFor. Keys take another path, through the handlers the dialogs admit and then
 * the focus. Between events elements are held as Refs and resolved at the moment of use.
 */
#include "platform/scene/event_system.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/canvas.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"

namespace Platform {
namespace {

// Hands the key to each handler of type H among `candidates` that is still there when its turn
// comes (Refs, so one that an earlier handler destroys is skipped), until one answers true; a
// handler that throws is logged and passed over.
template <class H, class Call>
bool OfferToHandlers(const std::vector<Behaviour*>& candidates, std::string_view unknownError,
                     const Call& call) {
    // The raw pointers are read only in this first pass, while no handler has run yet that could
    // destroy one of them.
    std::vector<Ref<Behaviour>> handlers;
    for (Behaviour* behaviour : candidates) {
        if (dynamic_cast<H*>(behaviour) != nullptr) {
            handlers.emplace_back(behaviour);
        }
    }
    for (const Ref<Behaviour>& ref : handlers) {
        Behaviour* behaviour = ref.Get();
        // Checked at each turn and not while gathering, because an earlier handler may have
        // switched this one off or marked its element for destruction.
        if (behaviour == nullptr || !behaviour->IsActiveAndEnabled() ||
            behaviour->GetElement().IsPendingDestroy()) {
            continue;
        }
        // The try sits inside the loop, so a throw counts as "not taken" and the next handler
        // still gets its turn.
        try {
            if (call(*dynamic_cast<H*>(behaviour))) {
                return true;
            }
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Exception(unknownError);
        }
    }
    return false;
}

// Asks for the same active and enabled state as Send, so an element chosen through it has a
// receiver at that moment.
template <class Handler>
bool HasHandler(const Element& element) {
    for (size_t i = 0; i < element.ComponentCount(); ++i) {
        Behaviour* behaviour = element.Component(i);
        if (behaviour->IsActiveAndEnabled() && dynamic_cast<Handler*>(behaviour) != nullptr) {
            return true;
        }
    }
    return false;
}

// The climb starts at `from` itself: for an icon without a click handler inside a button that has
// one, it returns the button's element. A null `from` gives null, so a raycast that missed needs
// no check by the caller.
template <class Handler>
Element* HandlerTarget(Element* from) {
    for (Element* element = from; element != nullptr; element = element->Parent()) {
        if (HasHandler<Handler>(*element)) {
            return element;
        }
    }
    return nullptr;
}

// Calls the matching behaviours of this one element and never climbs to a parent. A null target is
// accepted, so callers can pass what a Ref yields after its element is gone.
template <class Handler>
void Send(Element* target, void (Handler::*method)(const PointerEventData&),
          const PointerEventData& data) {
    if (target == nullptr || target->IsPendingDestroy()) {
        return;
    }
    // The list is taken before the first call, so a component that a handler adds does not disturb
    // the loop and does not receive this event.
    std::vector<Behaviour*> components;
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        components.push_back(target->Component(i));
    }
    for (Behaviour* behaviour : components) {
        auto* handler = dynamic_cast<Handler*>(behaviour);
        if (handler == nullptr || !behaviour->IsActiveAndEnabled()) {
            continue;
        }
        try {
            (handler->*method)(data);
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Exception(std::string_view("Unknown error in a pointer handler"));
        }
    }
}

// One enabled image that takes raycasts is enough. Whether the element is active is not asked
// here, since HitInTree has settled that before.
bool IsRaycastTarget(const Element& element) {
    for (const Image* image : element.GetComponents<Image>()) {
        if (image->Enabled() && image->RaycastTarget()) {
            return true;
        }
    }
    return false;
}

// A single enabled group that does not block decides it, even if another group on the same element
// blocks.
bool BlocksNothing(const Element& element) {
    for (const CanvasGroup* group : element.GetComponents<CanvasGroup>()) {
        if (group->Enabled() && !group->BlocksRaycasts()) {
            return true;
        }
    }
    return false;
}

// Takes the point back into the element's own space, where the origin is the centre, so rotation
// and scale need no special care. A size of 200 by 100 accepts x from -100 to 100 and y from -50
// to 50, edges included.
bool ContainsWorldPoint(const Element& element, const Transform3& world, Vec2 point) {
    const auto inverse = world.Project2D().Inverse();
    // A transform that cannot be inverted, such as one scaled to zero, covers no area and so
    // contains no point.
    if (!inverse) {
        return false;
    }
    const Vec2 local = inverse->Apply(point);
    const Vec2 half = element.Size() / 2;
    return local.x >= -half.x && local.x <= half.x && local.y >= -half.y && local.y <= half.y;
}

// Walks depth first and hands each world transform down, so a level costs one multiplication. A
// child may be hit outside its parent's rectangle unless an enabled mask cuts it off.
Element* HitInTree(Element& element, const Transform3& parentWorld, Vec2 point) {
    if (!element.ActiveInHierarchy() || element.IsPendingDestroy() || BlocksNothing(element)) {
        return nullptr;
    }
    const Transform3 world = parentWorld * element.LocalTransform();
    // Must come before the descent: tested later, children sticking out of the mask would still be
    // hit.
    const RectMask* mask = element.GetComponent<RectMask>();
    if (mask != nullptr && mask->Enabled() && !ContainsWorldPoint(element, world, point)) {
        return nullptr;
    }
    // The index is compared before it is decremented: three children give 2, 1, 0, and none gives
    // no pass. A test for `i >= 0` would never fail on an unsigned type.
    for (size_t i = element.ChildCount(); i-- > 0;) {
        if (Element* hit = HitInTree(*element.Child(i), world, point)) {
            return hit;
        }
    }
    return IsRaycastTarget(element) && ContainsWorldPoint(element, world, point) ? &element
                                                                                 : nullptr;
}

// The hit element and its ancestors, deepest first.
std::vector<Element*> ChainOf(Element* hit) {
    std::vector<Element*> chain;
    for (Element* element = hit; element != nullptr; element = element->Parent()) {
        chain.push_back(element);
    }
    return chain;
}

}  // namespace

void EventSystem::QueuePointerDown(int pointerId, Vec2 screenPixel, PointerKind kind) {
    // The key, shift and scroll fields are only fillers here; the pointer methods never read the
    // key, and DispatchKey runs for key entries alone.
    queue.push_back({InputType::Down, pointerId, screenPixel, kind, Key::Escape, false, {}});
}

void EventSystem::QueuePointerMove(int pointerId, Vec2 screenPixel, PointerKind kind) {
    queue.push_back({InputType::Move, pointerId, screenPixel, kind, Key::Escape, false, {}});
}

void EventSystem::QueuePointerUp(int pointerId, Vec2 screenPixel, PointerKind kind) {
    queue.push_back({InputType::Up, pointerId, screenPixel, kind, Key::Escape, false, {}});
}

void EventSystem::QueueMouseLeave() {
    // Leave looks the pointer up by this id, so the mouse's moves must be queued under the same
    // one for its exits to be sent.
    queue.push_back(
        {InputType::Leave, kMousePointerId, {}, PointerKind::Mouse, Key::Escape, false, {}});
}

void EventSystem::QueuePointerCancel(int pointerId) {
    // No position is known, and Up does not read one when cancelled. The kind is not read there
    // either: Up goes by the kind stored at the press.
    queue.push_back({InputType::Cancel, pointerId, {}, PointerKind::Touch, Key::Escape, false, {}});
}

void EventSystem::QueueKeyDown(Key key, bool shift) {
    queue.push_back({InputType::Key, 0, {}, PointerKind::Touch, key, shift, {}});
}

void EventSystem::QueueScroll(Vec2 screenPixel, Vec2 notches) {
    queue.push_back({InputType::Scroll, kMousePointerId, screenPixel, PointerKind::Mouse,
                     Key::Escape, false, notches});
}

bool EventSystem::KeyDown(Key key) const {
    // The list fills as the queue is worked through, so a handler sees only the keys dispatched so
    // far; after the dispatch it is complete until the next one.
    return std::find(keysThisFrame.begin(), keysThisFrame.end(), key) != keysThisFrame.end();
}

bool EventSystem::BackKeyFor(const Element& element) const {
    return KeyDown(Key::Escape) && modals.Admits(element);
}

bool EventSystem::IsPressed(int pointerId) const {
    const auto found = pointers.find(pointerId);
    // Being in the map is not enough, because a mouse that only hovers has an entry too.
    return found != pointers.end() && found->second.pressed;
}

RaycastHit EventSystem::Raycast(Vec2 screenPixel) const {
    // With a dialog open only its subtree is searched, and its root is returned even on a miss, so
    // the position is still in canvas units. The search over all canvases is reached only if that
    // root has no Canvas.
    if (Element* dialog = modals.Top()) {
        Element& root = dialog->Root();
        if (const Canvas* canvas = root.GetComponent<Canvas>()) {
            const Vec2 point = canvas->ScreenToCanvas(screenPixel);
            // The walk starts at the dialog and not at its root, so the transforms above it must
            // be supplied here.
            const Transform3 parentWorld =
                dialog->Parent() != nullptr ? dialog->Parent()->WorldTransform() : Transform3();
            return {HitInTree(*dialog, parentWorld, point), &root, point};
        }
    }
    const std::vector<Element*> canvases = engine.CanvasRoots();
    for (auto root = canvases.rbegin(); root != canvases.rend(); ++root) {
        // Each canvas converts the pixel for itself; a point in one canvas's units means nothing
        // in another's.
        const Vec2 point = (*root)->GetComponent<Canvas>()->ScreenToCanvas(screenPixel);
        if (Element* hit = HitInTree(**root, Transform3(), point)) {
            return {hit, *root, point};
        }
    }
    return {};
}

std::vector<Vec2> EventSystem::HoverPoints() const {
    std::vector<Vec2> points;
    for (const auto& [id, state] : pointers) {
        if (state.kind == PointerKind::Mouse || state.pressed) {
            points.push_back(state.screenPosition);
        }
    }
    return points;
}

void EventSystem::DispatchQueued() {
    // Cleared at the start and not at the end, so the keys can be asked for during the rest of the
    // frame.
    keysThisFrame.clear();
    // Handlers may queue input of their own; it waits for the next frame.
    for (const Input& input : std::exchange(queue, {})) {
        switch (input.type) {
            case InputType::Down:
                Down(input);
                break;
            case InputType::Move:
                Move(input);
                break;
            case InputType::Up:
                Up(input, false);
                break;
            case InputType::Cancel:
                Up(input, true);
                break;
            case InputType::Key:
                DispatchKey(input);
                break;
            case InputType::Scroll:
                Scroll(input);
                break;
            case InputType::Leave:
                Leave(input);
                break;
        }
    }
}

void EventSystem::DispatchKey(const Input& input) {
    // Recorded before the event is raised, so a listener that calls KeyDown already gets true for
    // this key.
    keysThisFrame.push_back(input.key);
    onKeyDown.Invoke(input.key);
    if (input.key == Key::Escape) {
        SendBackKey();
    } else if (!OfferKey(input.key, input.shift)) {
        focus.HandleKey(input.key, input.shift);
    }
}

// The admitted behaviours are collected before any handler runs, so a dialog opened by one handler
// does not change who else is offered this key.
bool EventSystem::OfferKey(Key key, bool shift) {
    std::vector<Behaviour*> candidates;
    for (Element* root : engine.Roots()) {
        for (Behaviour* behaviour : root->GetComponentsInChildren<Behaviour>()) {
            if (modals.Admits(behaviour->GetElement())) {
                candidates.push_back(behaviour);
            }
        }
    }
    return OfferToHandlers<KeyHandler>(
        candidates, "Unknown error in a key handler",
        [key, shift](KeyHandler& handler) { return handler.OnKey(key, shift); });
}

void EventSystem::SendBackKey() {
    // The topmost dialog's own element, or else the whole screen.
    std::vector<Behaviour*> candidates;
    if (Element* dialog = modals.Top()) {
        // Only the dialog element's own components, not those of its children. As the list is
        // fixed before the first call, a dialog below that becomes topmost meanwhile does not get
        // the same press.
        candidates = dialog->GetComponents<Behaviour>();
    } else {
        for (Element* root : engine.Roots()) {
            for (Behaviour* behaviour : root->GetComponentsInChildren<Behaviour>()) {
                candidates.push_back(behaviour);
            }
        }
    }
    OfferToHandlers<BackKeyHandler>(candidates, "Unknown error in a back key handler",
                                    [](BackKeyHandler& handler) {
                                        handler.OnBackKey();
                                        // Never claims the key, so the offer runs on to all
                                        // candidates and its result is of no use here.
                                        return false;
                                    });
}

// Uses the canvas kept in the state, not the one under the pointer now, so all positions of one
// press share the same units. Without a canvas the pixel is returned unchanged.
Vec2 EventSystem::ToCanvas(const PointerState& state, Vec2 screenPixel) const {
    if (const Element* root = state.canvasRoot.Get()) {
        return root->GetComponent<Canvas>()->ScreenToCanvas(screenPixel);
    }
    return screenPixel;
}

// Copies the state as it stands, so callers must update position and flags first. The pressed
// element is null once it has been destroyed.
PointerEventData EventSystem::DataFor(int pointerId, const PointerState& state, Vec2 delta,
                                      Element* current) const {
    PointerEventData data;
    data.pointerId = pointerId;
    data.kind = state.kind;
    data.position = state.position;
    data.delta = delta;
    data.pressPosition = state.pressPosition;
    data.screenPosition = state.screenPosition;
    data.pressedElement = state.pressedElement.Get();
    data.currentElement = current;
    data.dragging = state.dragging;
    return data;
}

// Compares the old chain with the new one and tells only the difference. Going from icon, button,
// panel to label, button, panel sends an exit to the icon and an enter to the label, nothing to
// the other two. A null hit makes an empty chain, so everything hovered is left.
void EventSystem::UpdateHover(int pointerId, PointerState& state, Element* hit) {
    const std::vector<Element*> chain = ChainOf(hit);
    std::vector<Element*> previous;
    for (const Ref<Element>& ref : state.hovered) {
        if (Element* element = ref.Get()) {
            previous.push_back(element);
        }
    }
    const auto contains = [](const std::vector<Element*>& list, const Element* element) {
        return std::find(list.begin(), list.end(), element) != list.end();
    };
    // Replaced before any handler is called, so the state already describes the new chain while
    // the exits and enters go out.
    state.hovered.clear();
    for (Element* element : chain) {
        state.hovered.emplace_back(element);
    }
    const PointerEventData data = DataFor(pointerId, state, {}, hit);
    for (Element* element : previous) {
        if (!contains(chain, element) && HasHandler<PointerExitHandler>(*element)) {
            Send<PointerExitHandler>(element, &PointerExitHandler::OnPointerExit, data);
        }
    }
    for (Element* element : chain) {
        if (!contains(previous, element) && HasHandler<PointerEnterHandler>(*element)) {
            Send<PointerEnterHandler>(element, &PointerEnterHandler::OnPointerEnter, data);
        }
    }
}

void EventSystem::Scroll(const Input& input) {
    const RaycastHit hit = Raycast(input.screenPixel);
    // Filled by hand and not through DataFor, because a scroll neither needs nor creates an entry
    // in `pointers`.
    PointerEventData data;
    data.pointerId = input.pointerId;
    data.kind = input.kind;
    data.position = hit.position;
    data.screenPosition = input.screenPixel;
    data.currentElement = hit.element;
    data.scrollDelta = input.scroll;
    Send<ScrollHandler>(HandlerTarget<ScrollHandler>(hit.element), &ScrollHandler::OnScroll, data);
}

void EventSystem::Leave(const Input& input) {
    const auto found = pointers.find(input.pointerId);
    // The entry of a held button must stay, or its later moves and its release would find no
    // press.
    if (found == pointers.end() || found->second.pressed) {
        return;
    }
    // Goes before the erase, since the list of hovered elements lives in the entry.
    UpdateHover(input.pointerId, found->second, nullptr);
    pointers.erase(found);
}

void EventSystem::Down(const Input& input) {
    if (IsPressed(input.pointerId)) {
        // A second press without a release: end the first cleanly.
        Up({InputType::Cancel, input.pointerId, {}, input.kind, Key::Escape, false, {}}, true);
    }
    focus.Clear();
    // Looked up only after the cancel above, which erases a touch's entry and would leave an
    // earlier reference dangling. A first press creates the entry; a mouse usually has one from
    // hovering.
    PointerState& state = pointers[input.pointerId];
    const RaycastHit hit = Raycast(input.screenPixel);
    const std::vector<Element*> canvases = engine.CanvasRoots();
    state.kind = input.kind;
    // A press that hits nothing is measured in the last drawn canvas. This has to be set before
    // ToCanvas, which reads it.
    state.canvasRoot =
        hit.canvasRoot != nullptr ? hit.canvasRoot : (canvases.empty() ? nullptr : canvases.back());
    state.screenPosition = input.screenPixel;
    state.position = ToCanvas(state, input.screenPixel);
    state.pressPosition = state.position;
    state.pressed = true;
    state.dragging = false;
    state.pressedElement = hit.element;
    UpdateHover(input.pointerId, state, hit.element);

    state.downTarget = HandlerTarget<PointerDownHandler>(hit.element);
    state.clickTarget = HandlerTarget<PointerClickHandler>(hit.element);
    // The handler types are tried in turn, each up the whole chain, so the type outranks nearness:
    // a distant ancestor with BeginDragHandler wins over the hit element with only a DragHandler.
    Element* dragTarget = HandlerTarget<BeginDragHandler>(hit.element);
    if (dragTarget == nullptr) {
        dragTarget = HandlerTarget<DragHandler>(hit.element);
    }
    if (dragTarget == nullptr) {
        dragTarget = HandlerTarget<EndDragHandler>(hit.element);
    }
    state.dragTarget = dragTarget;
    Send<PointerDownHandler>(state.downTarget.Get(), &PointerDownHandler::OnPointerDown,
                             DataFor(input.pointerId, state, {}, hit.element));
}

void EventSystem::Move(const Input& input) {
    auto found = pointers.find(input.pointerId);
    if (found == pointers.end()) {
        if (input.kind != PointerKind::Mouse) {
            return;  // a touch that never pressed
        }
        // The mouse hovers without a press, so its first move makes the entry.
        found = pointers.emplace(input.pointerId, PointerState{}).first;
        found->second.kind = PointerKind::Mouse;
    }
    PointerState& state = found->second;
    const RaycastHit hit = Raycast(input.screenPixel);
    // Fixed while pressed, so that the delta and the distance from the press compare points of the
    // same canvas.
    if (!state.pressed) {
        state.canvasRoot = hit.canvasRoot;
    }
    const Vec2 previous = state.position;
    state.screenPosition = input.screenPixel;
    state.position = ToCanvas(state, input.screenPixel);
    const Vec2 delta = state.position - previous;
    if (state.kind == PointerKind::Mouse || state.pressed) {
        UpdateHover(input.pointerId, state, hit.element);
    }
    if (!state.pressed) {
        return;
    }
    // Measured from the press and not from the last move, so small steps add up: with a threshold
    // of 10, steps of 4 in one direction start the drag at the third, at 12. Exactly 10 is enough.
    if (!state.dragging && state.dragTarget &&
        Vec2::Distance(state.position, state.pressPosition) >= dragThreshold) {
        state.dragging = true;
        Send<BeginDragHandler>(state.dragTarget.Get(), &BeginDragHandler::OnBeginDrag,
                               DataFor(input.pointerId, state, delta, hit.element));
    }
    // Not an else: the move that begins the drag also sends the first drag, with the same delta,
    // which covers this move only and not the way since the press.
    if (state.dragging) {
        Send<DragHandler>(state.dragTarget.Get(), &DragHandler::OnDrag,
                          DataFor(input.pointerId, state, delta, hit.element));
    }
}

void EventSystem::Up(const Input& input, bool cancelled) {
    const auto found = pointers.find(input.pointerId);
    if (found == pointers.end() || !found->second.pressed) {
        return;
    }
    PointerState& state = found->second;
    const Vec2 previous = state.position;
    // A cancel brings no position, so the last one stands and the delta is zero.
    if (!cancelled) {
        state.screenPosition = input.screenPixel;
        state.position = ToCanvas(state, input.screenPixel);
    }
    const RaycastHit hit = cancelled ? RaycastHit{} : Raycast(state.screenPosition);
    // Copied before the flags are reset, so handlers of this release can still see from `dragging`
    // whether it ends a drag.
    const PointerEventData data =
        DataFor(input.pointerId, state, state.position - previous, hit.element);
    // Already false while the handlers run, so IsPressed tells them the pointer is up.
    state.pressed = false;
    Send<PointerUpHandler>(state.downTarget.Get(), &PointerUpHandler::OnPointerUp, data);
    // The click target must be tested for itself: a press and a release that both found no handler
    // would compare as equal nulls.
    if (!cancelled && !state.dragging && state.clickTarget &&
        HandlerTarget<PointerClickHandler>(hit.element) == state.clickTarget.Get()) {
        Send<PointerClickHandler>(state.clickTarget.Get(), &PointerClickHandler::OnPointerClick,
                                  data);
    }
    // Sent on a cancel too, so a drag that began is also ended.
    if (state.dragging) {
        Send<EndDragHandler>(state.dragTarget.Get(), &EndDragHandler::OnEndDrag, data);
    }
    state.dragging = false;
    state.downTarget = nullptr;
    state.clickTarget = nullptr;
    state.dragTarget = nullptr;
    // A lifted touch is nowhere, so it leaves what it hovered and loses its entry. The mouse is
    // still over something and keeps both.
    if (state.kind != PointerKind::Mouse) {
        UpdateHover(input.pointerId, state, nullptr);
        pointers.erase(found);
    }
}

}  // namespace Platform
