/*
 * Checks the element tree: lookup by path, sibling order, re-parenting, component searches and
 * conversion between local, parent and world space. The fixture supplies a headless host and one
 * root; tests hang children under it, change local values and read the results at once, with no
 * host step in between, so a transform has to be current whenever it is read. World positions are
 * compared within a small tolerance through ExpectNear, pointers exactly. The final test stands
 * apart and checks which engine counts as current while several hosts are alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

constexpr float kTolerance = 1e-3f;

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

std::vector<std::string> Names(const Element& parent) {
    std::vector<std::string> names;
    for (const Element* child : parent.ChildrenSnapshot()) {
        names.push_back(child->Name());
    }
    return names;
}

class ElementTest : public ::testing::Test {
protected:
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    Element& root = engine.CreateRoot("Root");
};

TEST_F(ElementTest, FindFollowsChildNamesAndFindsInactiveElements) {
    Element& panel = root.CreateChild("Panel");
    Element& first = panel.CreateChild("Button");
    panel.CreateChild("Button");
    Element& label = first.CreateChild("Label");
    panel.SetActive(false);

    EXPECT_EQ(root.Find("Panel/Button/Label"), &label);
    EXPECT_EQ(root.Find("Panel/Button"), &first);  // the first of that name
    EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    // An engine path starts with the name of a root, while Find on an element starts with the
    // names of its children.
    EXPECT_EQ(engine.FindElement("Root/Panel/Button/Label"), &label);
    EXPECT_EQ(host.FindByName("Label"), &label);
}

TEST_F(ElementTest, SiblingOrderIsDrawingOrderAndMovesAsAsked) {
    for (const char* name : {"A", "B", "C", "D"}) {
        root.CreateChild(name);
    }
    Element& a = *root.Find("A");
    a.SetAsLastSibling();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"B", "C", "D", "A"}));
    root.Find("D")->SetAsFirstSibling();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"D", "B", "C", "A"}));
    // An index past the end is clamped to the last place, so 99 puts C fourth of four.
    root.Find("C")->SetSiblingIndex(99);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"D", "B", "A", "C"}));
    // A was last until C moved behind it, which shifts A from index 3 to 2.
    EXPECT_EQ(a.SiblingIndex(), 2);

    // Re-parenting to the same parent keeps the place; to another appends last.
    a.SetParent(&root, false);
    EXPECT_EQ(a.SiblingIndex(), 2);
    Element& other = root.CreateChild("Other");
    other.CreateChild("X");
    a.SetParent(&other, false);
    EXPECT_EQ(Names(other), (std::vector<std::string>{"X", "A"}));
}

TEST_F(ElementTest, WorldTransformComposesScaleRotationAndPosition) {
    Element& parent = root.CreateChild("Parent");
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotation({0, 0, 90});
    Element& child = parent.CreateChild("Child");
    child.SetLocalPosition({10, 0, 0});

    // (10, 0) scaled to (20, 0), turned a quarter anticlockwise to (0, 20), moved by (100, 50).
    ExpectNear(child.WorldPosition(), {100, 70, 0});
    // 2 world units above the child's centre: 1 unit along the child's own x (turned and scaled).
    const Vec2 local = child.WorldToLocal({100, 72});
    EXPECT_NEAR(local.x, 1, kTolerance);
    EXPECT_NEAR(local.y, 0, kTolerance);
    // Undoes the parent's transform alone: (100, 70) less (100, 50) is (0, 20), turned back it is
    // (20, 0), and halved it is (10, 0), the child's own local position.
    const Vec2 inParent = child.WorldToParent({100, 70});
    EXPECT_NEAR(inParent.x, 10, kTolerance);
    EXPECT_NEAR(inParent.y, 0, kTolerance);
}

TEST_F(ElementTest, TurningAboutYNarrowsAndMirrorsTheDrawnCard) {
    struct Case {
        float degrees;
        float widthFactor;  // the x axis as drawn
    };
    // The factor is the cosine of the angle: 0.5 at 60 degrees, 0 edge-on, and -1 at 180, where
    // the card is drawn mirrored. Height is unaffected because the turn is about the y axis.
    for (const Case& c : {Case{0, 1}, Case{60, 0.5f}, Case{90, 0}, Case{180, -1}}) {
        Element& card = root.CreateChild("Card");
        card.SetLocalRotation({0, c.degrees, 0});
        const Affine2 drawn = card.WorldTransform().Project2D();
        EXPECT_NEAR(drawn.a, c.widthFactor, kTolerance) << c.degrees;
        EXPECT_NEAR(drawn.d, 1, kTolerance) << c.degrees;
        Destroy(&card);
    }
    // Edge-on, no point of the canvas maps back into the card: the centre is answered.
    Element& edgeOn = root.CreateChild("EdgeOn");
    edgeOn.SetLocalRotation({0, 90, 0});
    EXPECT_EQ(edgeOn.WorldToLocal({30, 40}), (Vec2{0, 0}));
}

TEST_F(ElementTest, SetParentKeepsTheWorldPlaceOrTheLocalValuesAsAsked) {
    Element& from = root.CreateChild("From");
    from.SetLocalPosition({100, 0, 0});
    from.SetLocalScale({2, 2, 1});
    Element& to = root.CreateChild("To");
    to.SetLocalPosition({-50, 50, 0});
    to.SetLocalScale({0.5f, 0.5f, 1});
    to.SetLocalRotation({0, 0, 30});

    // Keeping the world place means new local values are worked out under the new parent;
    // otherwise the local values stay and the card jumps on screen.
    for (const bool keep : {true, false}) {
        Element& card = from.CreateChild("Card");
        card.SetLocalPosition({100, 50, 0});
        card.SetLocalRotation({0, 0, 10});
        const Vec3 worldBefore = card.WorldPosition();
        const Vec3 scaleBefore = card.WorldTransform().LossyScale();
        card.SetParent(&to, keep);
        EXPECT_EQ(card.Parent(), &to);
        if (keep) {
            ExpectNear(card.WorldPosition(), worldBefore);
            // The card's world scale is 2 from its old parent. Under a parent scaled by 0.5 its
            // local scale has to become 4 to keep that.
            ExpectNear(card.WorldTransform().LossyScale(), scaleBefore);
            // The card was turned 10 degrees in the world and the new parent is turned 30, so the
            // local turn becomes 10 - 30 = -20.
            EXPECT_NEAR(card.LocalRotation().z, -20, kTolerance);
        } else {
            ExpectNear(card.LocalPosition(), {100, 50, 0});
            EXPECT_NEAR(card.LocalRotation().z, 10, kTolerance);
        }
        Destroy(&card);
    }
}

TEST_F(ElementTest, SetParentRefusesCyclesAndMakesRootsOfTheSameScene) {
    // Has to exist before the refused call below, so that the logged message is captured.
    ScopedLogCapture log;
    Element& parent = root.CreateChild("Parent");
    Element& child = parent.CreateChild("Child");
    parent.SetParent(&child);
    // A refused move leaves the tree as it was. Accepting it would make a loop that no walk up
    // through the parents could leave.
    EXPECT_EQ(parent.Parent(), &root);
    EXPECT_TRUE(log->ContainsFragment("cannot be placed under itself"));

    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_TRUE(child.IsLive());
    // An element that loses its parent joins the roots at the end of their list.
    EXPECT_EQ(engine.Roots().back(), &child);
}

TEST_F(ElementTest, ComponentSearchesWalkTheTreeAndSkipInactivePartsUnlessAsked) {
    Element& card = root.CreateChild("Card");
    Image& front = card.AddComponent<Image>("Front");
    Element& face = card.CreateChild("Face");
    Image& pip = face.CreateChild("Pip").AddComponent<Image>("Pip");
    Element& hidden = face.CreateChild("Hidden");
    Image& corner = hidden.AddComponent<Image>("Corner");
    hidden.SetActive(false);
    card.AddComponent<Text>("label");

    // Results come in tree order, an element's own component before its children's. Hidden is
    // inactive, so Corner is skipped unless inactive parts are asked for.
    EXPECT_EQ(card.GetComponentsInChildren<Image>(), (std::vector<Image*>{&front, &pip}));
    EXPECT_EQ(card.GetComponentsInChildren<Image>(true),
              (std::vector<Image*>{&front, &pip, &corner}));
    EXPECT_EQ(face.GetComponentInChildren<Image>(), &pip);
    // The upward search works from an inactive element: it passes Hidden and Face, which have no
    // text, and stops at the card.
    EXPECT_EQ(hidden.GetComponentInParent<Text>(), card.GetComponent<Text>());
    EXPECT_EQ(face.GetComponentInParent<Button>(), nullptr);
}

TEST_F(ElementTest, WorldPlacementGoesThroughTheParentsTransform) {
    Element& table = root.CreateChild("Table");
    table.SetLocalPosition({200, 100, 0});
    table.SetLocalScale({0.5f, 0.5f, 1});
    Element& card = table.CreateChild("Card");
    card.SetWorldPosition({300, 100, 0});
    // The world offset from the table is 300 - 200 = 100, and the table's scale of 0.5 makes that
    // 200 in its local units.
    ExpectNear(card.LocalPosition(), {200, 0, 0});
    // The same scale shrinks the offset: 100 local units up are 50 in the world, added to the
    // card's 100.
    ExpectNear(card.LocalToWorld({0, 100, 0}), {300, 150, 0});
}

TEST_F(ElementTest, LocalRectAppliesScaleAroundTheCentre) {
    Element& card = root.CreateChild("Card");
    card.SetSize({100, 140});
    card.SetLocalScale({0.5f, 0.5f, 1});
    card.SetLocalPosition({10, 20, 0});
    // The size halves to 50 by 70, and the lower corner is the centre less half of that: 10 - 25 =
    // -15 and 20 - 35 = -15.
    EXPECT_EQ(card.LocalRect(), (Rect{-15, -15, 50, 70}));
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

TEST(EngineTest, CurrentIsTheNewestEngineStillAlive) {
    Headless::HeadlessHost first;
    EXPECT_EQ(Engine::Current(), &first.GetEngine());
    {
        // The inner scope ends this host's life first, after which the older engine must be
        // current again.
        Headless::HeadlessHost second;
        EXPECT_EQ(Engine::Current(), &second.GetEngine());
    }
    EXPECT_EQ(Engine::Current(), &first.GetEngine());
}

}  // namespace
}  // namespace Platform
