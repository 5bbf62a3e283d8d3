#pragma once
// ModalStack: the dialogs open on top of a screen, in the order they were opened. While one is
// open, only the topmost gets input: pointers hit nothing outside its subtree (what lies under it
// gets no presses, clicks, drags or hover), the back key goes to it alone, and keyboard focus
// stays inside it. One back press reaches one dialog. Open dialogs are also drawn over the rest of
// their canvas (draw_list.h).
//
// A dialog leaves the stack when it is removed, or by itself when its element is destroyed (from
// the moment the destroy is asked for) or stops being active, so a dialog that is closed in any
// way never keeps the screen under it from its input. Pushing a dialog that is already open moves
// it to the top.

#include <cstddef>
#include <vector>

#include "platform/scene/scene_object.h"

namespace Platform {

class Element;

class ModalStack {
public:
    void Push(Element& dialog);
    void Remove(const Element& dialog);

    // The topmost open dialog; null when none is open.
    Element* Top() const;
    size_t Count() const;
    // The open dialogs, bottom to top.
    std::vector<Element*> Open() const;
    // The element may get input now: no dialog is open, or it lies in the topmost one.
    bool Admits(const Element& element) const;

private:
    static bool IsOpen(const Element* dialog);
    mutable std::vector<Ref<Element>> dialogs;
};

}  // namespace Platform
