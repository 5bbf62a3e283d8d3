#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

// The three window shapes the screens must fit: wider than 16:9, 4:3 and phone portrait.
const Vec2 kScreens[] = {{2400, 1080}, {1280, 960}, {1080, 1920}};

std::string Name(Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

// The element's rectangle on the screen, in pixels (y down): left, top, right, bottom.
struct PixelBox {
    float left, top, right, bottom;
};

PixelBox OnScreen(const Element& element) {
    const Canvas* canvas = element.Root().GetComponent<Canvas>();
    const Vec2 half = element.Size() / 2;
    const Vec2 a = canvas->CanvasToScreen(element.LocalToWorld({-half.x, -half.y, 0}).XY());
    const Vec2 b = canvas->CanvasToScreen(element.LocalToWorld({half.x, half.y, 0}).XY());
    return {a.x, b.y, b.x, a.y};
}

class AnchorsTest : public ::testing::TestWithParam<Vec2> {
protected:
    Headless::HeadlessHost host{GetParam()};
    Element& canvas = host.GetEngine().CreateRoot("Canvas");

    void SetUp() override { canvas.AddComponent<Canvas>(); }

    Element& Child(const std::string& name, Vec2 size) {
        Element& child = canvas.CreateChild(name);
        child.SetSize(size);
        child.AddComponent<Image>();
        return child;
    }
};

TEST_P(AnchorsTest, EdgeAndCornerControlsHugTheirEdgesAtEveryWindowShape) {
    const Vec2 screen = GetParam();
    const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
    const float inset = 20;
    const Vec2 size = Vec2{200, 100} * scale;
    // Where a box of `extent` pixels starts along a screen axis of `length` for an anchor fraction
    // 0 (the start edge), 0.5 (centred) or 1 (the far edge), 20 canvas units in from its edge.
    const auto start = [&](float fraction, float length, float extent) {
        return fraction == 0   ? inset * scale
               : fraction == 1 ? length - inset * scale - extent
                               : (length - extent) / 2;
    };
    for (const Vec2 point :
         {Anchor::TopLeft, Anchor::Top, Anchor::TopRight, Anchor::Left, Anchor::Right,
          Anchor::BottomLeft, Anchor::Bottom, Anchor::BottomRight}) {
        Element& control = Child("Control", {200, 100});
        // Offsets point inwards from the anchored edge.
        const auto inwards = [&](float fraction) {
            return fraction == 0 ? inset : fraction == 1 ? -inset : 0;
        };
        control.AnchorTo(point, {inwards(point.x), inwards(point.y)});
        const PixelBox box = OnScreen(control);
        const std::string where =
            Name(screen) + " anchor " + std::to_string(point.x) + "," + std::to_string(point.y);
        EXPECT_NEAR(box.right - box.left, size.x, 0.05f) << where;
        EXPECT_NEAR(box.bottom - box.top, size.y, 0.05f) << where;
        EXPECT_NEAR(box.left, start(point.x, screen.x, size.x), 0.05f) << where;
        // Screen rows run down: an anchor at the top (1) starts at the first row.
        EXPECT_NEAR(box.top, start(1 - point.y, screen.y, size.y), 0.05f) << where;
        Destroy(&control);
        host.Step();
    }
}

TEST_P(AnchorsTest, StretchedBackdropFillsTheWholeWindowAndFollowsAResize) {
    Element& backdrop = Child("Backdrop", {1920, 1080});
    backdrop.StretchToParent();
    host.Step();
    const DrawFrame& frame = host.LastDrawFrame();
    ASSERT_EQ(frame.layers.size(), 1u);
    const CanvasLayer& layer = frame.layers[0];
    ASSERT_EQ(layer.items.size(), 1u);
    const DrawItem& item = layer.items[0];
    const Affine2 toScreen = layer.canvasToScreen * item.transform;
    const Vec2 topLeft = toScreen.Apply({-item.size.x / 2, item.size.y / 2});
    const Vec2 bottomRight = toScreen.Apply({item.size.x / 2, -item.size.y / 2});
    const Vec2 screen = GetParam();
    EXPECT_NEAR(topLeft.x, 0, 0.05f) << Name(screen);
    EXPECT_NEAR(topLeft.y, 0, 0.05f) << Name(screen);
    EXPECT_NEAR(bottomRight.x, screen.x, 0.05f) << Name(screen);
    EXPECT_NEAR(bottomRight.y, screen.y, 0.05f) << Name(screen);

    // The same backdrop in a window of another shape, with a margin kept inside.
    host.SetScreenSize({1000, 1000});
    backdrop.StretchToParent(50);
    const PixelBox box = OnScreen(backdrop);
    const float margin = 50 * canvas.GetComponent<Canvas>()->ScaleFactor();
    EXPECT_NEAR(box.left, margin, 0.05f);
    EXPECT_NEAR(box.top, margin, 0.05f);
    EXPECT_NEAR(box.right, 1000 - margin, 0.05f);
    EXPECT_NEAR(box.bottom, 1000 - margin, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, AnchorsTest, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return Name(test.param); });

TEST(AnchorsPlacementTest, PivotAnchoredPositionAndOffsetsPlaceTheRectangle) {
    Headless::HeadlessHost host;
    Element& parent = host.GetEngine().CreateRoot("Parent");
    parent.SetSize({1000, 600});
    Element& bar = parent.CreateChild("Bar");
    // A strip along the top edge, full width, 120 high, its top 10 below the parent's.
    bar.SetAnchors(Anchor::TopLeft, Anchor::TopRight);
    bar.SetPivot(Anchor::Top);
    bar.SetSizeDelta({0, 120});
    bar.SetAnchoredPosition({0, -10});
    EXPECT_EQ(bar.Size(), (Vec2{1000, 120}));
    EXPECT_EQ(bar.LocalPosition(), (Vec3{0, 300 - 10 - 60, 0}));
    EXPECT_EQ(bar.OffsetMin(), (Vec2{0, -130}));
    EXPECT_EQ(bar.OffsetMax(), (Vec2{0, -10}));

    // Growing the parent keeps the strip on its top edge at full width.
    parent.SetSize({1400, 800});
    EXPECT_EQ(bar.Size(), (Vec2{1400, 120}));
    EXPECT_EQ(bar.LocalPosition(), (Vec3{0, 400 - 10 - 60, 0}));

    // A panel stretched with uneven offsets: 100 in from the left, 40 from the right, 30 from the
    // bottom and 20 from the top.
    Element& panel = parent.CreateChild("Panel");
    panel.SetAnchors(Anchor::BottomLeft, Anchor::TopRight);
    panel.SetOffsets({100, 30}, {-40, -20});
    EXPECT_EQ(panel.Size(), (Vec2{1400 - 140, 800 - 50}));
    const Rect rect = panel.LocalRect();
    EXPECT_EQ(rect.x, -700 + 100);
    EXPECT_EQ(rect.y, -400 + 30);
    EXPECT_EQ(rect.x + rect.width, 700 - 40);
    EXPECT_EQ(rect.y + rect.height, 400 - 20);

    // An element that sets no anchors keeps its centre and size through a resize of its parent.
    Element& plain = parent.CreateChild("Plain");
    plain.SetLocalPosition({30, -40, 5});
    plain.SetSize({80, 60});
    parent.SetSize({500, 500});
    EXPECT_EQ(plain.LocalPosition(), (Vec3{30, -40, 5}));
    EXPECT_EQ(plain.Size(), (Vec2{80, 60}));
}

TEST(AnchorsPlacementTest, MovingAnAnchoredElementMovesItFromItsAnchor) {
    Headless::HeadlessHost host;
    Element& parent = host.GetEngine().CreateRoot("Parent");
    parent.SetSize({1000, 600});
    Element& badge = parent.CreateChild("Badge");
    badge.SetSize({100, 50});
    badge.AnchorTo(Anchor::BottomRight, {-10, 10});
    EXPECT_EQ(badge.LocalPosition(), (Vec3{500 - 10 - 50, -300 + 10 + 25, 0}));

    // A tween moves it through its local position: the move is kept relative to the corner.
    Tween::MoveTo(badge, {0, 0, 0}, 0.1);
    host.RunFor(0.2);
    EXPECT_EQ(badge.LocalPosition(), (Vec3{0, 0, 0}));
    parent.SetSize({1200, 600});
    EXPECT_EQ(badge.LocalPosition(), (Vec3{100, 0, 0}));

    // A new parent with the world position kept.
    Element& other = host.GetEngine().CreateRoot("Other");
    other.SetSize({400, 400});
    other.SetLocalPosition({200, 0, 0});
    const Vec3 world = badge.WorldPosition();
    badge.SetParent(&other, true);
    EXPECT_NEAR(badge.WorldPosition().x, world.x, 1e-3f);
    EXPECT_NEAR(badge.WorldPosition().y, world.y, 1e-3f);

    // A stretched element's size set directly keeps following its parent's growth.
    Element& fill = parent.CreateChild("Fill");
    fill.StretchToParent();
    fill.SetSize({1000, 500});
    EXPECT_EQ(fill.SizeDelta(), (Vec2{-200, -100}));
    parent.SetSize({1400, 700});
    EXPECT_EQ(fill.Size(), (Vec2{1200, 600}));
}

}  // namespace
}  // namespace Platform
