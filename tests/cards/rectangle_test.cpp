/*
 * Checks Rectangle's geometry against worked numbers: containment, overlap with and without an
 * area threshold, intersection, merging and text output. Rectangles are given as x, y, width and
 * height. Bounds are inclusive, so shapes that share just an edge or a corner overlap, and their
 * intersection has zero size. The tests share no state and can run in any order.
 */
#include "cards/rectangle.h"

#include <gtest/gtest.h>

namespace CardLibrary {
namespace {

TEST(RectangleTest, ContainsPointIncludesItsEdges) {
    const Rectangle rect(10, 20, 30, 40);
    EXPECT_DOUBLE_EQ(rect.ComputeArea(), 1200);
    struct Case {
        PointF point;
        bool inside;
    };
    for (const auto& c :
         {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 45}, true}, Case{{9.9f, 30}, false},
          Case{{40.1f, 30}, false}, Case{{20, 19.9f}, false}, Case{{20, 60.1f}, false}}) {
        EXPECT_EQ(rect.ContainsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(RectangleTest, RectanglesThatTouchOverlap) {
    const Rectangle rect(0, 0, 10, 10);
    struct Case {
        Rectangle other;
        bool overlaps;
    };
    // The second case meets rect only at the corner (0, 0); the last ends at x = -1 and misses it.
    for (const auto& c :
         {Case{{10, 0, 5, 5}, true}, Case{{-5, -5, 5, 5}, true}, Case{{2, 2, 1, 1}, true},
          Case{{-5, -5, 20, 20}, true}, Case{{10.5, 0, 5, 5}, false}, Case{{0, -6, 5, 5}, false},
          Case{{0, 11, 5, 5}, false}, Case{{-6, 0, 5, 5}, false}}) {
        EXPECT_EQ(rect.OverlapsRectangle(c.other), c.overlaps) << c.other.ToString();
        // The answer must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.OverlapsRectangle(rect), c.overlaps) << c.other.ToString();
    }
}

TEST(RectangleTest, ThresholdIsAShareOfTheArgumentsArea) {
    const Rectangle large(0, 0, 100, 100);
    const Rectangle small(10, 10, 10, 10);
    // The common part is 100 units: all of small, but 100 / 10000 = 0.01 of large. Swapping the
    // two changes the result, and a share equal to the threshold passes.
    EXPECT_TRUE(large.OverlapsRectangle(small, 1.0));
    EXPECT_FALSE(small.OverlapsRectangle(large, 0.5));
    EXPECT_TRUE(small.OverlapsRectangle(large, 0.01));

    const Rectangle half(50, 0, 100, 100);
    EXPECT_TRUE(large.OverlapsRectangle(half, 0.5));
    EXPECT_FALSE(large.OverlapsRectangle(half, 0.51));
    EXPECT_FALSE(large.OverlapsRectangle(Rectangle(200, 200, 5, 5), 0.01)) << "apart";
    EXPECT_FALSE(large.OverlapsRectangle(Rectangle(5, 5, 0, 10), 0.0)) << "no area";
}

TEST(RectangleTest, IntersectionIsTheCommonPartOrNothing) {
    const Rectangle rect(0, 0, 10, 10);
    EXPECT_EQ(rect.Intersection(Rectangle(5, 2, 10, 3)), Rectangle(5, 2, 5, 3));
    EXPECT_EQ(rect.Intersection(Rectangle(-5, -5, 8, 20)), Rectangle(0, 0, 3, 10));
    EXPECT_EQ(rect.Intersection(Rectangle(20, 0, 5, 5)), Rectangle());
    // Touching corners keep their position at zero size, unlike the all-zero result for rectangles
    // that are apart.
    EXPECT_EQ(rect.Intersection(Rectangle(10, 10, 5, 5)), Rectangle(10, 10, 0, 0));
}

TEST(RectangleTest, MergeWithGrowsToTheBoundingBox) {
    Rectangle empty;
    empty.MergeWith(Rectangle(5, 6, 7, 8));
    EXPECT_EQ(empty, Rectangle(5, 6, 7, 8)) << "a zero-width rectangle takes the argument";

    Rectangle box(0, 0, 10, 10);
    // The top moves to -5 and the right edge to 20 while the bottom stays at 10, so the height
    // becomes 15.
    box.MergeWith(Rectangle(20, -5, 0, 0));
    EXPECT_EQ(box, Rectangle(0, -5, 20, 15)) << "a zero-width argument still extends the box";
    box.MergeWith(Rectangle(2, 2, 3, 3));
    EXPECT_EQ(box, Rectangle(0, -5, 20, 15));

    Rectangle none;
    none.MergeWith(Rectangle(3, 3, 0, 5));
    EXPECT_EQ(none, Rectangle());
    // A negative width, unlike zero, does not take the argument: the receiver stays as it was.
    Rectangle negative(0, 0, -1, 5);
    negative.MergeWith(Rectangle(3, 3, 4, 5));
    EXPECT_EQ(negative, Rectangle(0, 0, -1, 5));
}

TEST(RectangleTest, ToStringPrintsEveryBound) {
    EXPECT_EQ(Rectangle(1, 2.5, 30, 0.125).ToString(),
              "[Rectangle: X=1, Y=2.5, Width=30, Height=0.125]");
    EXPECT_EQ(Rectangle().ToString(), "[Rectangle: X=0, Y=0, Width=0, Height=0]");
}

}  // namespace
}  // namespace CardLibrary
