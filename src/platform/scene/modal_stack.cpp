/*
 * Keeps dialogs in opening order and lets input through only to the topmost open one and its
 * subtree. Each query checks that entries are still open; Top and Count also drop closed ones,
 * which is why the list is mutable.
 */
#include "platform/scene/modal_stack.h"

#include <algorithm>

#include "platform/scene/element.h"

namespace Platform {

bool ModalStack::IsOpen(const Element* dialog) {
    return dialog != nullptr && dialog->ActiveInHierarchy() && !dialog->IsPendingDestroy();
}

void ModalStack::Push(Element& dialog) {
    // Removing first keeps one entry per dialog.
    Remove(dialog);
    dialogs.emplace_back(&dialog);
}

void ModalStack::Remove(const Element& dialog) {
    std::erase_if(dialogs, [&dialog](const Ref<Element>& ref) { return ref.Get() == &dialog; });
}

Element* ModalStack::Top() const {
    // Dialogs that went away without being removed are dropped here.
    while (!dialogs.empty() && !IsOpen(dialogs.back().Get())) {
        // Dropping is final: a dialog made active again later needs another Push.
        dialogs.pop_back();
    }
    return dialogs.empty() ? nullptr : dialogs.back().Get();
}

size_t ModalStack::Count() const {
    std::erase_if(dialogs, [](const Ref<Element>& ref) { return !IsOpen(ref.Get()); });
    return dialogs.size();
}

std::vector<Element*> ModalStack::Open() const {
    std::vector<Element*> open;
    for (const Ref<Element>& ref : dialogs) {
        if (IsOpen(ref.Get())) {
            open.push_back(ref.Get());
        }
    }
    return open;
}

bool ModalStack::Admits(const Element& element) const {
    const Element* top = Top();
    return top == nullptr || &element == top || element.IsDescendantOf(*top);
}

}  // namespace Platform
