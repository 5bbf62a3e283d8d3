/*
 * Follows one pointer at a time and sums the straight steps between its reported positions; End
 * feeds the last step through Move, so release and movement share one pointer check and one sum.
 */
#include "table/pointer_press.h"

namespace Table {

bool PointerPress::Begin(int id, Platform::Vec2 pressLocation, Platform::Vec2 location) {
    if (isPointerPressed) {
        return false;
    }
    isPointerPressed = true;
    pointerId = id;
    moveDelta = Platform::Vec2::Distance(pressLocation, location);
    prevLocation = location;
    return true;
}

bool PointerPress::Move(int id, Platform::Vec2 location) {
    if (!Follows(id)) {
        return false;
    }
    moveDelta += Platform::Vec2::Distance(prevLocation, location);
    prevLocation = location;
    return true;
}

PointerPress::Release PointerPress::End(int id, Platform::Vec2 location) {
    if (!Move(id, location)) {
        return Release::Ignored;
    }
    isPointerPressed = false;
    // A path of exactly 30 units is a drop.
    return moveDelta < kDragThreshold ? Release::Tap : Release::Drop;
}

}  // namespace Table
