#pragma once
// Layout groups: place the active children of their element in a row, a column or a grid, with
// padding inside the element's edges and spacing between children, and give the size of the
// whole block (the content size). A scrolling strip is a content element with a row or column
// that fits its size to its content, so its scroll view's normalised position is right.
//
// - Children are taken in sibling order; inactive ones and those waiting to be destroyed are
//   skipped. A child's extent is its size times its scale; rotation is ignored.
// - Row: left to right; Column: top to bottom; Grid: cells of `cellSize` filled row by row,
//   `columns` to a row (0: as many as fit the element's width, at least one).
// - The block sits in the element's rectangle by `alignment` (UpperLeft by default); across a
//   row or column each child is aligned the same way (a row with MiddleLeft centres its children
//   vertically).
// - With `fitContent` the element takes the block's size along the layout's direction (a row's
//   width, a column's or a grid's height), so a strip grows as children are added.
// - The children are placed in LateUpdate every frame, after tweens: a layout's children stay
//   where it puts them (take an element out of the layout to fly it). Arrange() places them at
//   once, for builders and tests that need the content size before the next frame.

#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/text.h"

namespace Platform {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

enum class LayoutDirection : int32_t { Row = 0, Column = 1, Grid = 2 };

class LayoutGroup : public Behaviour {
public:
    LayoutGroup() = default;
    explicit LayoutGroup(LayoutDirection direction) : direction(direction) {}

    LayoutDirection Direction() const { return direction; }
    void SetDirection(LayoutDirection value) { direction = value; }
    Padding GetPadding() const { return padding; }
    void SetPadding(Padding value) { padding = value; }
    // Between children (x for a row and a grid's columns, y for a column and a grid's rows).
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 value) { spacing = value; }
    void SetSpacing(float value) { spacing = {value, value}; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    bool FitContent() const { return fitContent; }
    void SetFitContent(bool value) { fitContent = value; }
    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 value) { cellSize = value; }
    int Columns() const { return columns; }
    void SetColumns(int value) { columns = value < 0 ? 0 : value; }

    // Places the children now and returns the content size (padding included).
    Vec2 Arrange();
    Vec2 ContentSize() const { return contentSize; }

protected:
    void LateUpdate() override { Arrange(); }

private:
    LayoutDirection direction = LayoutDirection::Row;
    Padding padding;
    Vec2 spacing;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool fitContent = false;
    Vec2 cellSize{100, 100};
    int columns = 0;
    Vec2 contentSize;
};

}  // namespace Platform
