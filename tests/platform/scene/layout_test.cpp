/*
 * Checks where layout groups put their children and what content size they report, for rows,
 * columns and grids, and how a fitted row works with scrolling and keyboard focus. Expected
 * positions are child centres measured from the parent's centre with y upwards, so each sum starts
 * at an edge, such as -500 for a parent 1000 wide, and adds half the child's size. Arrange lays
 * out at once and returns the content size; other tests let a Step do it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() { canvas.AddComponent<Canvas>(); }

    // The name takes the number of children before this one is added, so the first is Box0. The
    // position is left for the layout group to set.
    Element& Box(Element& parent, Vec2 size) {
        Element& box = parent.CreateChild("Box" + std::to_string(parent.ChildCount()));
        box.SetSize(size);
        box.AddComponent<Image>();
        return box;
    }
    static Vec2 At(const Element& element) { return element.LocalPosition().XY(); }

    Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

TEST_F(LayoutTest, RowPlacesChildrenLeftToRightAndGivesItsContentSize) {
    Element& strip = canvas.CreateChild("Strip");
    // Edges at x = -500 and 500, y = -150 and 150; the sums below start from these.
    strip.SetSize({1000, 300});
    auto& row = strip.AddComponent<LayoutGroup>(LayoutDirection::Row);
    row.SetPadding({.left = 20, .right = 30, .top = 10, .bottom = 40});
    row.SetSpacing(15);
    Element& a = Box(strip, {100, 80});
    Element& b = Box(strip, {200, 120});
    Element& scaled = Box(strip, {100, 100});
    // Takes room by its scaled size, 50 by 50.
    scaled.SetLocalScale({0.5f, 0.5f, 1});
    Box(strip, {500, 500}).SetActive(false);  // hidden children take no room
    // The box is still a child until the frame ends, and no Step comes before Arrange, so the
    // layout itself has to leave it out.
    Destroy(&Box(strip, {500, 500}));

    // 20 + 100 + 15 + 200 + 15 + 50 + 30 across; 10 + 120 + 40 down.
    EXPECT_EQ(row.Arrange(), (Vec2{430, 170}));
    // Upper left: the block starts inside the padding at the top-left corner.
    EXPECT_EQ(At(a), (Vec2{-500 + 20 + 50, 150 - 10 - 40}));
    // 135 is the padding, a and one gap: 20 + 100 + 15. Half of b's width and height then give its
    // centre, (-265, 80).
    EXPECT_EQ(At(b), (Vec2{-500 + 135 + 100, 150 - 10 - 60}));
    EXPECT_EQ(At(scaled), (Vec2{-500 + 350 + 25, 150 - 10 - 25}));

    // Centred both ways: the block in the middle of the padded area, children on its midline.
    row.SetAlignment(TextAlignment::MiddleCenter);
    row.Arrange();
    // The children and gaps take 100 + 15 + 200 + 15 + 50 = 380. The padded area runs from -480 to
    // 470 with its middle at -5, so the block starts at -5 - 190 = -195.
    const float blockLeft = (-500 + 20 + 500 - 30 - 380) / 2.0f;
    // The padded area runs from y = 140 down to -110, which puts the midline at 15.
    const float midline = (150 - 10 + -150 + 40) / 2.0f;
    EXPECT_EQ(At(a), (Vec2{blockLeft + 50, midline}));
    EXPECT_EQ(At(b), (Vec2{blockLeft + 115 + 100, midline}));
}

TEST_F(LayoutTest, FittedStripGrowsWithItsChildrenAndScrollsToItsTrueEnd) {
    Element& viewport = canvas.CreateChild("Viewport");
    viewport.SetSize({800, 200});
    viewport.AddComponent<Image>();
    Element& content = viewport.CreateChild("Content");
    // The width starts at 0 because fitting sets it. A row fits along its own direction only: the
    // height stays 200 although the boxes are 180 high.
    content.SetSize({0, 200});
    // Its left edge stays on the viewport's as it grows.
    content.AnchorTo(Anchor::Left);
    auto& row = content.AddComponent<LayoutGroup>(LayoutDirection::Row);
    row.SetSpacing(20);
    row.SetFitContent(true);
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    for (int i = 0; i < 6; ++i) {
        Box(content, {180, 180});
    }
    host.Step();
    EXPECT_EQ(content.Size(), (Vec2{6 * 180 + 5 * 20, 200}));
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0);

    // At the far end the last card's right edge meets the viewport's.
    scroll.SetHorizontalNormalizedPosition(1);
    // Six boxes make 1080 + 100 = 1180 units in a viewport of 800, so the far end is reached after
    // scrolling by 380.
    Element& last = *content.Child(5);
    // Half the box's width is 90, and the viewport's right edge is at 800 / 2 = 400.
    EXPECT_NEAR(last.WorldPosition().x + 90, 400, 1e-3f);
    Box(content, {180, 180});
    host.Step();
    EXPECT_EQ(content.Size().x, 7 * 180 + 6 * 20);
}

TEST_F(LayoutTest, KeyboardFocusMovingAlongAStripScrollsEachButtonIntoView) {
    Element& viewport = canvas.CreateChild("Viewport");
    viewport.SetSize({800, 200});
    viewport.AddComponent<Image>();
    viewport.AddComponent<RectMask>();
    Element& content = viewport.CreateChild("Content");
    content.SetSize({0, 200});
    content.AnchorTo(Anchor::Left);
    auto& row = content.AddComponent<LayoutGroup>(LayoutDirection::Row);
    row.SetSpacing(20);
    row.SetFitContent(true);
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    // Eight cards take 1440 + 140 = 1580 units, nearly twice the viewport. The first four end at
    // 780 and fit without scrolling; the fifth ends at 980 and does not.
    for (int i = 0; i < 8; ++i) {
        Box(content, {180, 180}).AddComponent<Button>();
    }
    // Lays out the cards first, since focus can be scrolled to only once they have their places.
    host.Step();
    // Converts to the viewport's own space, so scrolling is taken into account, and requires both
    // edges of the card to lie within -400 and 400.
    const auto inView = [&viewport](const Element& card) {
        const float x = viewport.WorldToLocal(card.WorldPosition().XY()).x;
        return x - 90 >= -400 - 1e-3f && x + 90 <= 400 + 1e-3f;
    };
    for (int i = 0; i < 8; ++i) {
        // The first Tab puts the focus on the first card, so after press i the card to check is
        // number i.
        host.PressKey(Key::Tab);
        EXPECT_TRUE(inView(*content.Child(static_cast<size_t>(i)))) << i;
    }
    // The last card ends where the content ends, so bringing it fully into view means scrolling
    // all the way.
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1);
    host.PressKey(Key::Tab);  // round to the first: back at the start
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0);
}

TEST_F(LayoutTest, ColumnAndGridStackDownwardsAndAGridFitsItsColumnsToItsWidth) {
    Element& list = canvas.CreateChild("List");
    list.SetSize({400, 600});
    auto& column = list.AddComponent<LayoutGroup>(LayoutDirection::Column);
    column.SetSpacing(10);
    column.SetAlignment(TextAlignment::UpperRight);
    Element& first = Box(list, {100, 50});
    Element& second = Box(list, {300, 70});
    // The widest child gives 300, and 50 + 10 + 70 gives 130.
    EXPECT_EQ(column.Arrange(), (Vec2{300, 130}));
    // Right-aligned in a block as wide as the widest child, at the right edge.
    EXPECT_EQ(At(first), (Vec2{200 - 50, 300 - 25}));
    // The first child and the gap take 60 off the top, so the centre is at (50, 205).
    EXPECT_EQ(At(second), (Vec2{200 - 150, 300 - 60 - 35}));

    Element& tiles = canvas.CreateChild("Tiles");
    tiles.SetSize({1000, 0});
    auto& grid = tiles.AddComponent<LayoutGroup>(LayoutDirection::Grid);
    grid.SetCellSize({300, 200});
    grid.SetSpacing({40, 30});
    grid.SetFitContent(true);
    std::vector<Element*> cells;
    // The boxes are smaller than the cells; cell size alone decides the sums, and each box sits in
    // the middle of its cell.
    for (int i = 0; i < 7; ++i) {
        cells.push_back(&Box(tiles, {250, 150}));
    }
    // Three cells of 300 and two gaps of 40 fit in 1000; seven cells make three rows.
    EXPECT_EQ(grid.Arrange(), (Vec2{980, 3 * 200 + 2 * 30}));
    // Fitting a grid changes its height and keeps the width, which is what the number of columns
    // is worked out from. A fourth column would need 1320.
    EXPECT_EQ(tiles.Size(), (Vec2{1000, 660}));
    EXPECT_EQ(At(*cells[0]), (Vec2{-500 + 150, 330 - 100}));
    // Index 4 is row 1, column 1: one cell and gap across (340) and one down (230) from the upper
    // left, giving (-10, 0).
    EXPECT_EQ(At(*cells[4]), (Vec2{-500 + 340 + 150, 330 - 230 - 100}));
    EXPECT_EQ(At(*cells[6]), (Vec2{-500 + 150, 330 - 460 - 100}));

    grid.SetColumns(2);
    // Seven cells in two columns need four rows, the last one half full: 640 by 890.
    EXPECT_EQ(grid.Arrange(), (Vec2{640, 4 * 200 + 3 * 30}));
}

}  // namespace
}  // namespace Platform
