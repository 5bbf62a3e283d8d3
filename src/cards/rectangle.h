#pragma once
// An axis-aligned rectangle for the card views' hit tests and drop targets. (x, y) is the corner
// with the smallest coordinates; every bound is inclusive, so rectangles that only touch overlap.

#include <string>

namespace CardLibrary {

struct PointF {
    float x = 0;
    float y = 0;
};

class Rectangle {
public:
    Rectangle() = default;
    Rectangle(double x, double y, double width, double height);

    double X() const { return x; }
    void SetX(double value) { x = value; }
    double Y() const { return y; }
    void SetY(double value) { y = value; }
    double Width() const { return width; }
    void SetWidth(double value) { width = value; }
    double Height() const { return height; }
    void SetHeight(double value) { height = value; }

    double ComputeArea() const { return width * height; }
    bool ContainsPoint(PointF point) const;
    // False only when one rectangle lies entirely to one side of the other.
    bool OverlapsRectangle(const Rectangle& rect) const;
    // True when the intersection covers at least `threshold` of the area of `rect` (the argument);
    // false when `rect` has no area.
    bool OverlapsRectangle(const Rectangle& rect, double threshold) const;
    // All zero when the two do not overlap.
    Rectangle Intersection(const Rectangle& rect) const;
    // Grows this rectangle to the bounding box of both; a zero-width rectangle takes `rect` as it
    // is.
    void MergeWith(const Rectangle& rect);

    // "[Rectangle: X=1, Y=2.5, Width=3, Height=4]"
    std::string ToString() const;

    friend bool operator==(const Rectangle&, const Rectangle&) = default;

private:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace CardLibrary
