/*
 * Keeps the focused button in a Ref and moves it by key over a list that Candidates builds afresh
 * for each key. HandleKey presses the button itself, lets Step follow the list for Tab, and lets
 * Toward choose by position for the arrows. The Ref may hold a button that cannot take the focus
 * at present, so the code here reads it through Focused, which filters it.
 */
#include "platform/scene/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/scroll_rect.h"

namespace Platform {
namespace {

// Shared by Focused and Candidates, so a focused button is missing from the list only when it lies
// outside the trees searched.
bool CanTakeFocus(const Button& button) {
    return button.IsActiveAndEnabled() && button.IsInteractable() &&
           !button.GetElement().IsPendingDestroy();
}

}  // namespace

// Hides an unfit button without clearing the Ref, so one that is disabled and enabled again has
// the focus back unless it moved meanwhile.
Button* FocusNavigator::Focused() const {
    Button* button = focused.Get();
    return button != nullptr && CanTakeFocus(*button) ? button : nullptr;
}

void FocusNavigator::SetFocus(Button* button) {
    focused = button;
}

std::vector<Button*> FocusNavigator::Candidates() const {
    std::vector<Button*> buttons;
    const ModalStack& modals = engine.Events().Modals();
    const auto add = [&buttons](Element& top) {
        for (Button* button : top.GetComponentsInChildren<Button>()) {
            if (CanTakeFocus(*button)) {
                buttons.push_back(button);
            }
        }
    };
    if (Element* dialog = modals.Top()) {
        add(*dialog);
    } else {
        for (Element* root : engine.CanvasRoots()) {
            add(*root);
        }
    }
    return buttons;
}

void FocusNavigator::HandleKey(Key key, bool shift) {
    const std::vector<Button*> candidates = Candidates();
    Button* current = Focused();
    if (current != nullptr &&
        std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        current = nullptr;  // covered by a dialog: the move starts inside the dialog
    }
    switch (key) {
        case Key::Enter:
        case Key::Space:
            if (current != nullptr) {
                current->Press();
            }
            return;
        case Key::Tab:
            // Step asks Focused itself. A button covered by a dialog is not in the list, so Tab
            // then starts at an end of it.
            focused = Step(candidates, shift ? -1 : 1);
            break;
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
            if (current == nullptr) {
                focused = Step(candidates, key == Key::Up || key == Key::Left ? -1 : 1);
            } else if (Button* next = Toward(candidates, key)) {
                focused = next;
            }
            break;
        case Key::Escape:
        case Key::H:
        case Key::U:
        case Key::S:
        case Key::F1:
            return;
    }
    // A button in a scrolling strip is scrolled into view as it takes the focus.
    if (Button* now = Focused()) {
        // Also reached when an arrow found nothing, so a focused button that was scrolled away
        // comes back into view.
        if (auto* scroll = now->GetElement().GetComponentInParent<ScrollRect>()) {
            scroll->ScrollIntoView(now->GetElement());
        }
    }
}

Button* FocusNavigator::Step(const std::vector<Button*>& candidates, int direction) const {
    if (candidates.empty()) {
        // Keeps the present focus, for instance under a dialog without buttons.
        return Focused();
    }
    const auto count = static_cast<long>(candidates.size());
    const auto found = std::find(candidates.begin(), candidates.end(), Focused());
    if (found == candidates.end()) {
        return direction > 0 ? candidates.front() : candidates.back();
    }
    // The count is added because the remainder of a negative number is negative in C++. With three
    // buttons, back from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives (2 + 1 + 3) % 3 =
    // 0.
    const long index = (found - candidates.begin() + direction + count) % count;
    return candidates[static_cast<size_t>(index)];
}

// Needs a focused button, which it uses unchecked; HandleKey calls it only when there is one.
Button* FocusNavigator::Toward(const std::vector<Button*>& candidates, Key arrow) const {
    const Button* current = Focused();
    const Vec2 from = current->GetElement().WorldPosition().XY();
    const Vec2 way = arrow == Key::Up     ? Vec2{0, 1}
                     : arrow == Key::Down ? Vec2{0, -1}
                     : arrow == Key::Left ? Vec2{-1, 0}
                                          : Vec2{1, 0};
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : candidates) {
        if (candidate == current) {
            continue;
        }
        const Vec2 offset = candidate->GetElement().WorldPosition().XY() - from;
        // The dot product gives the distance along the way, the cross product the distance to its
        // side. For Up, an offset of (30, 40) has 40 along and 30 across and scores 100, so a
        // button at (0, 90) wins with 90 although it is farther off.
        const float along = offset.x * way.x + offset.y * way.y;
        const float across = std::fabs(offset.x * way.y - offset.y * way.x);
        // Only what lies within 45 degrees of the way counts.
        if (along <= 0.5f || across > along) {
            continue;
        }
        // Off to the side counts double, so a button straight ahead wins over a nearer one aslant.
        const float score = along + 2 * across;
        // Strictly less, so of two equal scores the earlier in the list stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace Platform
