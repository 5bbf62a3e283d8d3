/*
 * Does containment, overlap, intersection and merge arithmetic on boxes held as a corner plus a
 * size. The plain overlap test decides whether an intersection is computed, and the threshold test
 * compares that intersection's area with the argument's.
 */
#include "cards/rectangle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace CardLibrary {
namespace {

// Shortest text that reads back as the same number.
std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

Rectangle::Rectangle(double x, double y, double width, double height)
    : x(x), y(y), width(width), height(height) {}

bool Rectangle::ContainsPoint(PointF point) const {
    return x <= point.x && point.x <= x + width && y <= point.y && point.y <= y + height;
}

bool Rectangle::OverlapsRectangle(const Rectangle& rect) const {
    return !(rect.x > x + width || rect.x + rect.width < x || rect.y > y + height ||
             rect.y + rect.height < y);
}

bool Rectangle::OverlapsRectangle(const Rectangle& rect, double threshold) const {
    const double area = rect.ComputeArea();
    if (area == 0) {
        return false;
    }
    // The share is of the argument, not of this rectangle: covering 50 of its 100 units gives 0.5,
    // so swapping the two can change the answer.
    return Intersection(rect).ComputeArea() / area >= threshold;
}

Rectangle Rectangle::Intersection(const Rectangle& rect) const {
    if (!OverlapsRectangle(rect)) {
        return Rectangle();
    }
    const double left = std::max(x, rect.x);
    const double bottom = std::max(y, rect.y);
    const double right = std::min(x + width, rect.x + rect.width);
    const double top = std::min(y + height, rect.y + rect.height);
    // Boxes that only touch give a side of zero: spans 0 to 2 and 2 to 5 meet at left 2, right 2.
    return Rectangle(left, bottom, std::abs(right - left), std::abs(top - bottom));
}

void Rectangle::MergeWith(const Rectangle& rect) {
    if (width == 0 && rect.width != 0) {
        *this = rect;
        return;
    }
    if (width > 0) {
        // The far edges are computed before x and y move, since they depend on the old corner.
        const double right = std::max(x + width, rect.x + rect.width);
        const double top = std::max(y + height, rect.y + rect.height);
        x = std::min(x, rect.x);
        y = std::min(y, rect.y);
        width = right - x;
        height = top - y;
    }
}

std::string Rectangle::ToString() const {
    return "[Rectangle: X=" + NumberText(x) + ", Y=" + NumberText(y) +
           ", Width=" + NumberText(width) + ", Height=" + NumberText(height) + "]";
}

}  // namespace CardLibrary
