/*
 * Measures the block of active children, optionally resizes the element to fit it, then aligns the
 * block and walks the children to set their local positions. The order matters: alignment uses the
 * element's size after fitting. Positions are relative to the element's centre with y up, so rows
 * of a grid and items of a column go towards smaller y.
 */
#include "platform/scene/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/element.h"

namespace Platform {

Vec2 LayoutGroup::Arrange() {
    Element& element = GetElement();
    std::vector<Element*> children;
    for (Element* child : element.ChildrenSnapshot()) {
        if (child->ActiveSelf() && !child->IsPendingDestroy()) {
            children.push_back(child);
        }
    }
    const auto extentOf = [](const Element& child) {
        const Vec3 scale = child.LocalScale();
        // Absolute scale lets a mirrored child take up positive room.
        return Vec2::Scale(child.Size(), {std::fabs(scale.x), std::fabs(scale.y)});
    };
    const auto count = static_cast<int>(children.size());
    const float innerWidth = element.Size().x - padding.left - padding.right;
    // n cells need only n - 1 gaps, so one gap is added to the width before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The minimum of one also keeps the
    // divisions by perRow valid in a narrow element.
    const int perRow = columns > 0
                           ? columns
                           : std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) /
                                                                     (cellSize.x + spacing.x))));

    // The block of children, padding left out.
    Vec2 block;
    if (direction == LayoutDirection::Grid) {
        const int used = std::min(count, perRow);
        // Rounds up, so 7 children at 3 to a row take (7 + 2) / 3 = 3 rows.
        const int rows = count == 0 ? 0 : (count + perRow - 1) / perRow;
        block = {static_cast<float>(used) * (cellSize.x + spacing.x) - (used > 0 ? spacing.x : 0),
                 static_cast<float>(rows) * (cellSize.y + spacing.y) - (rows > 0 ? spacing.y : 0)};
    } else {
        const bool row = direction == LayoutDirection::Row;
        for (const Element* child : children) {
            const Vec2 extent = extentOf(*child);
            block = row ? Vec2{block.x + extent.x, std::max(block.y, extent.y)}
                        : Vec2{std::max(block.x, extent.x), block.y + extent.y};
        }
        // Without this guard an empty layout would get a gap of minus one spacing.
        if (count > 1) {
            (row ? block.x : block.y) +=
                static_cast<float>(count - 1) * (row ? spacing.x : spacing.y);
        }
    }
    contentSize = block + Vec2{padding.left + padding.right, padding.top + padding.bottom};

    if (fitContent) {
        const Vec2 size = element.Size();
        // A grid changes only its height, so the perRow found from the old width still holds.
        element.SetSize(direction == LayoutDirection::Row ? Vec2{contentSize.x, size.y}
                                                          : Vec2{size.x, contentSize.y});
    }
    const Vec2 size = element.Size();
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int line = static_cast<int>(alignment) / 3;    // upper, middle, lower
    const float left = -size.x / 2 + padding.left;
    const float right = size.x / 2 - padding.right;
    const float top = size.y / 2 - padding.top;
    const float bottom = -size.y / 2 + padding.bottom;
    // The block's top-left corner.
    const float x0 = column == 0   ? left
                     : column == 1 ? (left + right - block.x) / 2
                                   : right - block.x;
    // Middle is the centre plus half the block: edges at 50 and -50 with a block 40 high give 20,
    // so it spans 20 to -20.
    const float y0 = line == 0 ? top : line == 1 ? (top + bottom + block.y) / 2 : bottom + block.y;
    // Where a child of `extent` sits across a line of the block `room` wide, by the alignment.
    const auto across = [](int where, float start, float room, float extent) {
        return where == 0   ? start + extent / 2
               : where == 1 ? start + room / 2
                            : start + room - extent / 2;
    };

    float cursor = direction == LayoutDirection::Column ? y0 : x0;
    for (int i = 0; i < count; ++i) {
        Element& child = *children[static_cast<size_t>(i)];
        const Vec2 extent = extentOf(child);
        Vec2 centre;
        switch (direction) {
            case LayoutDirection::Row:
                // The helper counts upwards from its start, but y falls from the top, so both
                // start and result are negated. With y0 20 and an upper child 10 high, -20 + 5
                // becomes a centre of 15.
                centre = {cursor + extent.x / 2, -across(line, -y0, block.y, extent.y)};
                cursor += extent.x + spacing.x;
                break;
            case LayoutDirection::Column:
                centre = {across(column, x0, block.x, extent.x), cursor - extent.y / 2};
                cursor -= extent.y + spacing.y;
                break;
            case LayoutDirection::Grid:
                // Index 4 with 3 to a row lands in column 1, row 1, both counted from zero.
                centre = {
                    x0 + static_cast<float>(i % perRow) * (cellSize.x + spacing.x) + cellSize.x / 2,
                    y0 - static_cast<float>(i / perRow) * (cellSize.y + spacing.y) -
                        cellSize.y / 2};
                break;
        }
        // Keeps the child's own z, which the layout does not manage.
        child.SetLocalPosition({centre.x, centre.y, child.LocalPosition().z});
    }
    return contentSize;
}

}  // namespace Platform
