/*
 * Checks how an element tree becomes the flat list of draw items that is painted from first to
 * last. Tests build pictures under the fixture's canvas, change state such as activity, opacity,
 * masks or open dialogs, and read the items back through CollectDrawList. The last test steps the
 * host instead and reads the finished frame, which holds one layer per canvas. The highlight
 * changes over time, so its test runs the host before collecting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

// Text items get a "text:" prefix, so one list of strings shows both the order of the items and
// their kind.
std::vector<std::string> Sprites(const std::vector<DrawItem>& items) {
    std::vector<std::string> sprites;
    for (const DrawItem& item : items) {
        sprites.push_back(item.kind == DrawKind::Text ? "text:" + item.text : item.sprite);
    }
    return sprites;
}

class DrawListTest : public ::testing::Test {
protected:
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    // Must stay declared after host and engine: members are initialised in declaration order, and
    // MakeCanvas already uses the engine here.
    Element& canvas = MakeCanvas("Canvas", 0);

    Element& MakeCanvas(const std::string& name, int order) {
        Element& root = engine.CreateRoot(name);
        root.AddComponent<Canvas>().SetSortingOrder(order);
        return root;
    }
    Element& Picture(Element& parent, const std::string& sprite) {
        Element& element = parent.CreateChild(sprite);
        element.AddComponent<Image>(sprite);
        return element;
    }
};

TEST_F(DrawListTest, DrawingOrderLeavesOutWhatIsNotShown) {
    Picture(canvas, "Background");
    Element& panel = Picture(canvas, "Panel");
    // The panel now has two drawable components and yields two items, image first, both ahead of
    // its child's.
    panel.AddComponent<Text>("Score");
    Picture(panel, "PanelIcon");
    Picture(canvas, "Hidden").SetActive(false);
    Destroy(&Picture(canvas, "Doomed"));
    Picture(canvas, "Faded").AddComponent<CanvasGroup>().SetAlpha(0);
    Picture(canvas, "Disabled").GetComponent<Image>()->SetEnabled(false);
    Picture(canvas, "Top");

    EXPECT_EQ(Sprites(CollectDrawList(canvas)),
              (std::vector<std::string>{"Background", "Panel", "text:Score", "PanelIcon", "Top"}));
}

TEST_F(DrawListTest, FillAmountIsClampedCarriedToTheItemAndAnEmptyBarIsLeftOut) {
    Image& level = *Picture(canvas, "Level").GetComponent<Image>();
    Image& empty = *Picture(canvas, "Empty").GetComponent<Image>();
    Image& over = *Picture(canvas, "Over").GetComponent<Image>();
    level.SetFillAmount(0.35f);
    level.GetElement().SetLocalPosition({300, 0, 0});
    // Out-of-range amounts are clamped rather than refused: -0.5 becomes 0, which drops the item,
    // and 1.5 becomes 1.
    empty.SetFillAmount(-0.5f);
    over.SetFillAmount(1.5f);
    EXPECT_EQ(empty.FillAmount(), 0);
    EXPECT_EQ(over.FillAmount(), 1);

    const std::vector<DrawItem> items = CollectDrawList(canvas);
    EXPECT_EQ(Sprites(items), (std::vector<std::string>{"Level", "Over"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].fill, 0.35f);
    EXPECT_FLOAT_EQ(items[1].fill, 1);
    // The whole rectangle still catches pointers: a bar is tapped where it is, not where it ends.
    EXPECT_EQ(items[0].size, (Vec2{100, 100}));
    // Level is 100 wide and centred on x = 300, so it spans 250 to 350. The point 340 lies 90
    // units in from the left, well past the 35 units that a fill of 0.35 covers from that side,
    // and still hits.
    EXPECT_EQ(host.ElementAt({340, 0}), &level.GetElement());
}

TEST_F(DrawListTest, OpenDialogsDrawOverTheWholeCanvasInStackOrderAndOutsideMasks) {
    Element& tile = Picture(canvas, "Tile");
    tile.AddComponent<RectMask>();
    Element& lower = Picture(tile, "Lower");  // opened from inside a masked tile
    Picture(lower, "LowerButton");
    // Upper is a child of Lower, yet once both are pushed it is drawn as a dialog of its own,
    // after Lower's remaining subtree.
    Element& upper = Picture(lower, "Upper");
    Picture(canvas, "Later");  // a sibling that would otherwise draw over both
    ModalStack& modals = engine.Events().Modals();
    modals.Push(lower);
    modals.Push(upper);
    const std::vector<DrawItem> items = CollectDrawList(canvas);
    EXPECT_EQ(Sprites(items),
              (std::vector<std::string>{"Tile", "Later", "Lower", "LowerButton", "Upper"}));
    // Item 2 is Lower. Its parent Tile has a mask, but an open dialog is lifted out of its place
    // in the tree and so carries no clip.
    EXPECT_FALSE(items[2].clip.has_value());

    // Closed, a dialog draws in its place again.
    modals.Remove(upper);
    modals.Remove(lower);
    EXPECT_EQ(Sprites(CollectDrawList(canvas)),
              (std::vector<std::string>{"Tile", "Lower", "LowerButton", "Upper", "Later"}));
}

TEST_F(DrawListTest, OpacityMultipliesDownTheTreeIntoTheTint) {
    Element& dialog = canvas.CreateChild("Dialog");
    dialog.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Element& inner = dialog.CreateChild("Inner");
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Element& card = Picture(inner, "Card");
    card.GetComponent<Image>()->SetColor({0.6f, 0.7f, 0.8f, 0.8f});

    const std::vector<DrawItem> items = CollectDrawList(canvas);
    ASSERT_EQ(items.size(), 1u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Red, green and blue
    // stay as set.
    EXPECT_EQ(items[0].color, (Color{0.6f, 0.7f, 0.8f, 0.2f}));
    // The accumulated value covers the groups alone, 0.5 * 0.5, without the 0.8 of the image
    // colour.
    EXPECT_FLOAT_EQ(CanvasGroup::AccumulatedAlpha(card), 0.25f);
}

TEST_F(DrawListTest, ItemsCarryTheWorldTransformOfTheirRectangle) {
    Element& fan = canvas.CreateChild("Fan");
    fan.SetLocalPosition({100, 50, 0});
    fan.SetLocalScale({2, 2, 1});
    Element& card = Picture(fan, "Card");
    card.SetSize({100, 140});
    card.SetLocalPosition({10, 0, 0});

    const std::vector<DrawItem> items = CollectDrawList(canvas);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size, (Vec2{100, 140}));
    // The corner (50, 70) moves by the card's (10, 0) to (60, 70), doubles to (120, 140) under the
    // fan's scale, then moves by (100, 50) to (220, 190).
    EXPECT_EQ(items[0].transform.Apply({50, 70}), (Vec2{220, 190}));  // top-right corner
    EXPECT_EQ(items[0].element, &card);
}

TEST_F(DrawListTest, MaskClipsItsSubtreeAndHighlightGlowAppliesToItsElement) {
    Element& strip = canvas.CreateChild("Strip");
    strip.SetSize({400, 200});
    strip.AddComponent<RectMask>();
    Element& content = Picture(strip, "Content");
    content.SetSize({1200, 200});
    Element& glow = Picture(canvas, "Glow");
    Highlight& highlight = glow.AddComponent<Highlight>();
    highlight.SetBool("Enabled", true);
    host.RunFor(0.5);

    const std::vector<DrawItem> items = CollectDrawList(canvas);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[0].clip.has_value());
    // The clip is the strip's rectangle, 400 by 200 around the origin and given from its lowest x
    // and y, not the 1200-wide content's.
    EXPECT_EQ(*items[0].clip, (Rect{-200, -100, 400, 200}));
    EXPECT_FALSE(items[1].clip.has_value());
    EXPECT_FLOAT_EQ(items[1].color.a, 1);
    // Once enabled and run for half a second, the highlight enlarges its element by 5 percent; the
    // matrix entry a is the x scale.
    EXPECT_FLOAT_EQ(items[1].transform.a, 1.05f);

    highlight.SetBool("Enabled", false);
    host.RunFor(0.5);
    EXPECT_EQ(CollectDrawList(canvas).size(), 1u);  // a hidden highlight draws nothing
}

TEST_F(DrawListTest, FrameLayersFollowTheSortingOrderAndReachTheRenderer) {
    Element& overlay = MakeCanvas("Overlay", 10);
    Picture(overlay, "Fade");
    // Created last but with the lowest order, so its layer must come first: layers follow the
    // sorting order, not creation.
    Element& background = MakeCanvas("Background", -1);
    Picture(background, "Felt");
    Picture(canvas, "Table");
    Picture(engine.CreateRoot("Managers"), "NotDrawn");  // no canvas

    host.Step();
    const DrawFrame& frame = host.LastDrawFrame();
    ASSERT_EQ(frame.layers.size(), 3u);
    EXPECT_EQ(frame.layers[0].root, &background);
    EXPECT_EQ(frame.layers[1].root, &canvas);
    EXPECT_EQ(frame.layers[2].root, &overlay);
    EXPECT_EQ(Sprites(frame.layers[2].items), (std::vector<std::string>{"Fade"}));
    EXPECT_EQ(frame.layers[1].canvasToScreen.Apply({0, 0}), (Vec2{960, 540}));
    // Canvas y runs up from the centre and screen y runs down from the top, so the canvas's
    // top-right corner (960, 540) lands on pixel (1920, 0).
    EXPECT_EQ(frame.layers[1].canvasToScreen.Apply({960, 540}), (Vec2{1920, 0}));
}

}  // namespace
}  // namespace Platform
