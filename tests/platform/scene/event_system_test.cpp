/*
 * Drives pointer and key input through a headless host and checks which elements hear which
 * events, and in what order. Handlers append strings to one journal owned by the fixture, and a
 * test compares it with the expected list, emptying it between stages. Tap and Drag run their own
 * frames, while PointerDown, PointerMove, PointerUp and MouseMove need a Step before their events
 * show. Host calls take canvas coordinates with the origin at the centre; calls made directly on
 * the event system take screen coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

using Journal = std::vector<std::string>;

// Records every pointer event that reaches its element, as "Name:Event".
class PointerProbe : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
public:
    explicit PointerProbe(Journal& journal) : journal(journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    // Records a position as well as OnDrag, so a drag with one begin and two moves leaves three
    // entries in dragPositions.
    void OnBeginDrag(const PointerEventData& data) override {
        Note("begin-drag");
        dragPositions.push_back(data.position);
    }
    void OnDrag(const PointerEventData& data) override {
        Note("drag");
        dragPositions.push_back(data.position);
    }
    void OnEndDrag(const PointerEventData&) override { Note("end-drag"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }

    std::vector<Vec2> dragPositions;

private:
    // Uses the name of the element the probe sits on, not of the one that was hit, so an event
    // that bubbled up shows its receiver.
    void Note(const std::string& event) { journal.push_back(GetElement().Name() + ":" + event); }
    Journal& journal;
};

// Only a click handler: drags do not exist for it.
class ClickOnly : public Behaviour, public PointerClickHandler {
public:
    explicit ClickOnly(Journal& journal) : journal(journal) {}
    void OnPointerClick(const PointerEventData&) override {
        journal.push_back(GetElement().Name() + ":click");
    }

private:
    Journal& journal;
};

// Members are initialised in declaration order and each builds on the one before: engine comes
// from host, and canvas is made by MakeCanvas, which uses engine. Reordering them would use a
// member before it exists.
class EventSystemTest : public ::testing::Test {
protected:
    // Declared before host, so it is destroyed after it; probes on the host's elements hold a
    // reference to this journal.
    Journal journal;
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    Element& canvas = MakeCanvas("Canvas", 0);

    Element& MakeCanvas(const std::string& name, int sortingOrder) {
        Element& root = engine.CreateRoot(name);
        root.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return root;
    }
    // A 200x200 touch target at (x, y) with a probe.
    Element& Target(Element& parent, const std::string& name, float x, float y) {
        // The position is the centre, relative to the parent: a target at x = 50 under the canvas
        // spans -50 to 150.
        Element& target = parent.CreateChild(name);
        target.SetLocalPosition({x, y, 0});
        target.SetSize({200, 200});
        // The enabled Image is what makes the element catch the pointer; the probe alone only
        // listens.
        target.AddComponent<Image>();
        target.AddComponent<PointerProbe>(journal);
        return target;
    }
    // Hands over the journal and leaves it empty, so the next expectation sees only what happened
    // since.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(EventSystemTest, TapGoesToTheTopmostTarget) {
    // In canvas x, Below spans -100 to 100, Above -50 to 150 and Child, at 50 + 80 = 130, spans 30
    // to 230. The points used below are picked from these ranges.
    Target(canvas, "Below", 0, 0);
    Element& above = Target(canvas, "Above", 50, 0);  // later sibling: drawn over Below
    Element& child = Target(above, "Child", 80, 0);   // child of Above, over it

    // Below is covered, not an ancestor: it hears nothing.
    host.Tap({0, 0});
    EXPECT_EQ(Take(),
              (Journal{"Above:enter", "Above:down", "Above:up", "Above:click", "Above:exit"}));
    // Both Child and Above contain x = 140. Child handles the press itself, so its ancestor Above
    // hears only enter and exit, after Child each time.
    host.Tap({140, 0});
    EXPECT_EQ(Take(), (Journal{"Child:enter", "Above:enter", "Child:down", "Child:up",
                               "Child:click", "Child:exit", "Above:exit"}));
    EXPECT_EQ(host.ElementAt({140, 0}), &child);
    // At x = -90 Above has not begun yet (its left edge is -50), which leaves Below uncovered.
    EXPECT_EQ(host.ElementAt({-90, 0})->Name(), "Below");
    EXPECT_EQ(host.ElementAt({500, 500}), nullptr);
}

TEST_F(EventSystemTest, HiddenPassThroughAndLabelElementsDoNotCatchThePointer) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they work
        // on the element passed in.
        void (*cover)(Element&);
        bool hidesSubtree;  // else the cover's own child, a target, must still catch it
    };
    const Case cases[] = {
        {"inactive", [](Element& e) { e.SetActive(false); }, true},
        {"group lets pointers through",
         [](Element& e) { e.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, true},
        {"waiting to be destroyed", [](Element& e) { Destroy(&e); }, true},
        {"not a raycast target",
         [](Element& e) { e.GetComponent<Image>()->SetRaycastTarget(false); }, false},
        {"image disabled", [](Element& e) { e.GetComponent<Image>()->SetEnabled(false); }, false},
        {"text only",
         [](Element& e) {
             // The Image from Target has to be off here, or it would catch the pointer and hide
             // what the Text does.
             e.GetComponent<Image>()->SetEnabled(false);
             e.AddComponent<Text>("label");
         },
         false},
    };
    Element& below = Target(canvas, "Below", 0, 0);
    for (const Case& c : cases) {
        Element& cover = Target(canvas, "Cover", 0, 0);
        // CoverChild spans y from -40 to 160. The point at y = -60 therefore tests the cover
        // alone, and the point at y = 60 tests the cover's child as well.
        Element& coverChild = Target(cover, "CoverChild", 0, 60);
        c.cover(cover);
        EXPECT_EQ(host.ElementAt({0, -60}), &below) << c.name;
        EXPECT_EQ(host.ElementAt({0, 60}), c.hidesSubtree ? &below : &coverChild) << c.name;
        // Destruction is carried out when the frame ends, so the Step clears this cover away
        // before the next case adds its own. In the case that already destroyed the cover, this is
        // a second Destroy on the same element.
        Destroy(&cover);
        host.Step();
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    Element& card = Target(canvas, "Card", 0, 0);
    // Created without a probe and as large as the card, so it takes every hit on the card while
    // the journal can only name Card.
    Element& face = card.CreateChild("Face");
    face.SetSize({200, 200});
    face.AddComponent<Image>();  // catches the pointer, handles nothing
    host.Tap({0, 0});
    EXPECT_EQ(Take(), (Journal{"Card:enter", "Card:down", "Card:up", "Card:click", "Card:exit"}));
}

TEST_F(EventSystemTest, MovingPastTheThresholdDragsInsteadOfClicking) {
    engine.Events().SetDragThreshold(30);
    PointerProbe& probe = *Target(canvas, "Surface", 0, 0).GetComponent<PointerProbe>();

    host.Drag({0, 0}, {25, 0}, 5);  // 25 units: below the threshold, still a click
    EXPECT_EQ(Take(), (Journal{"Surface:enter", "Surface:down", "Surface:up", "Surface:click",
                               "Surface:exit"}));

    host.Drag({0, 0}, {60, 0}, 3);  // 20, 40, 60: the drag begins at 40
    EXPECT_EQ(Take(),
              (Journal{"Surface:enter", "Surface:down", "Surface:begin-drag", "Surface:drag",
                       "Surface:drag", "Surface:up", "Surface:end-drag", "Surface:exit"}));
    // One begin at 40, then drags at 40 and 60, make three; the earlier 25-unit gesture added
    // none. ASSERT stops the test here if the list is short, before back() reads from it.
    ASSERT_EQ(probe.dragPositions.size(), 3u);
    EXPECT_EQ(probe.dragPositions.back(), (Vec2{60, 0}));

    // The threshold's edge: a move of exactly 30 units begins a drag, one just below does not.
    for (const auto& [distance, drags] : {std::pair{30.0f, 1}, std::pair{29.9f, 0}}) {
        // A single step makes one move cover the whole distance, so that move alone decides
        // whether a drag begins.
        host.Drag({0, 0}, {distance, 0}, 1);
        const Journal seen = Take();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "Surface:begin-drag"), drags) << distance;
    }
}

TEST_F(EventSystemTest, ReleaseElsewhereSendsUpToThePressedTargetButNoClick) {
    Target(canvas, "A", -300, 0);
    Element& b = canvas.CreateChild("B");
    b.SetLocalPosition({300, 0, 0});
    b.SetSize({200, 200});
    b.AddComponent<Image>();
    // With no enter, exit or down handler, B can put nothing but a click in the journal.
    b.AddComponent<ClickOnly>(journal);

    host.PointerDown({-300, 0});
    host.Step();
    host.PointerMove({300, 0});  // A has drag handlers: this is a drag of A
    host.Step();
    host.PointerUp({300, 0});
    host.Step();
    // The hover change comes before the drag in the same frame, so A hears exit ahead of
    // begin-drag. Up and end-drag still go to A, where the press began, though the pointer is now
    // over B.
    EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:exit", "A:begin-drag", "A:drag", "A:up",
                               "A:end-drag"}));

    // A click-only target has no drag: moving off it and back before release still clicks;
    // releasing over another target does not.
    host.PointerDown({300, 0});
    // No Step between these calls: the queued moves are handled one after another in a single
    // frame, which is why A still hears both its enter and its exit.
    host.PointerMove({-300, 0});
    host.PointerMove({300, 0});
    host.PointerUp({300, 0});
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A:enter", "A:exit", "B:click"}));
    host.PointerDown({300, 0});
    host.PointerUp({-300, 0});
    host.Step();
    // Neither end gets a click, and A hears no enter from a release that had no move before it.
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsOnlyWhatItCrosses) {
    Element& panel = Target(canvas, "Panel", 0, 0);
    // Panel now spans x from -500 to 500 and y from -200 to 200. It contains Left and Right and
    // the gap between them, while y = 1000 is outside it.
    panel.SetSize({1000, 400});
    Target(panel, "Left", -200, 0);
    Target(panel, "Right", 200, 0);

    host.MouseMove({-200, 0});
    host.MouseMove({200, 0});
    host.MouseMove({0, 1000});
    host.Step();
    // Going from Left to Right stays inside their common parent, so Panel hears one enter at the
    // start and one exit at the end.
    EXPECT_EQ(Take(), (Journal{"Left:enter", "Panel:enter", "Left:exit", "Right:enter",
                               "Right:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, AMouseLeavingTheWindowLeavesWhatItHoveredUnlessAButtonIsHeld) {
    Element& panel = Target(canvas, "Panel", 0, 0);
    panel.SetSize({1000, 400});
    Target(panel, "Left", -200, 0);
    EventSystem& events = host.GetEngine().Events();

    host.MouseMove({-200, 0});
    host.Step();
    EXPECT_EQ(events.HoverPoints().size(), 1u);
    events.QueueMouseLeave();
    host.Step();
    EXPECT_EQ(Take(), (Journal{"Left:enter", "Panel:enter", "Left:exit", "Panel:exit"}));
    EXPECT_TRUE(events.HoverPoints().empty());

    // Dragged out of the window with the button held: the press goes on.
    const Vec2 at = host.CanvasToScreen({-200, 0});
    // Queued directly on the event system in screen coordinates, so that the pointer id and kind
    // are those of the mouse.
    events.QueuePointerMove(kMousePointerId, at, PointerKind::Mouse);
    events.QueuePointerDown(kMousePointerId, at, PointerKind::Mouse);
    host.Step();
    events.QueueMouseLeave();
    host.Step();
    EXPECT_TRUE(events.IsPressed(kMousePointerId));
    // No exit and no up: leaving the window neither ends the hover nor releases the button during
    // a press.
    EXPECT_EQ(Take(), (Journal{"Left:enter", "Panel:enter", "Left:down"}));
}

TEST_F(EventSystemTest, NonInteractableGroupSilencesButtonsButStillCatchesThePointer) {
    Target(canvas, "Table", 0, 0);
    Element& dialog = canvas.CreateChild("Dialog");
    CanvasGroup& group = dialog.AddComponent<CanvasGroup>();
    Element& ok = dialog.CreateChild("Ok");
    ok.SetSize({200, 200});
    ok.AddComponent<Image>();
    Button& button = ok.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe(nullptr, [&] { ++clicks; });

    host.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The group's flag and the button's own flag must both be on for a click. This tap tests the
    // group's flag off; the last one tests the button's off with the group's on again.
    group.SetInteractable(false);
    host.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_TRUE(Take().empty());  // the table under the dialog got nothing either
    button.SetInteractable(false);
    group.SetInteractable(true);
    host.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HigherCanvasWinsAndTouchesAreIndependent) {
    Target(canvas, "Game", -300, 0);
    Element& overlay = MakeCanvas("Overlay", 5);
    Target(overlay, "Popup", 300, 0);
    // Made after Popup and at the same place, so it would win by creation order; Overlay's sorting
    // order of 5 against 0 decides instead.
    Target(canvas, "UnderPopup", 300, 0);

    host.PointerDown({-300, 0}, 0);
    host.PointerDown({300, 0}, 1);
    host.Step();
    // A move of 100 units ends exactly on the target's upper edge (200 / 2), which still counts as
    // inside: exit comes only after the release.
    host.PointerMove({-300, 100}, 0);
    host.PointerMove({300, 100}, 1);
    host.Step();
    host.PointerUp({-300, 100}, 0);
    host.PointerUp({300, 100}, 1);
    host.Step();
    // Within each frame the events follow the order of the queue, pointer 0 before pointer 1, and
    // neither press disturbs the other.
    EXPECT_EQ(Take(),
              (Journal{"Game:enter", "Game:down", "Popup:enter", "Popup:down", "Game:begin-drag",
                       "Game:drag", "Popup:begin-drag", "Popup:drag", "Game:up", "Game:end-drag",
                       "Game:exit", "Popup:up", "Popup:end-drag", "Popup:exit"}));
}

TEST_F(EventSystemTest, CancelledPressEndsItsDragWithoutAClick) {
    Target(canvas, "Surface", 0, 0);
    const Vec2 centre = host.CanvasToScreen({0, 0});
    host.PointerDown({0, 0});
    host.PointerMove({50, 0});
    host.Step();
    EXPECT_TRUE(engine.Events().IsPressed(0));
    engine.Events().QueuePointerCancel(0);
    host.Step();
    EXPECT_FALSE(engine.Events().IsPressed(0));
    // A cancel still sends up, end-drag and exit, so a handler that began something hears it end;
    // just the click is left out.
    EXPECT_EQ(Take(), (Journal{"Surface:enter", "Surface:down", "Surface:begin-drag",
                               "Surface:drag", "Surface:up", "Surface:end-drag", "Surface:exit"}));

    // A cancelled tap has no click either.
    engine.Events().QueuePointerDown(0, centre);
    engine.Events().QueuePointerCancel(0);
    host.Step();
    EXPECT_EQ(Take(), (Journal{"Surface:enter", "Surface:down", "Surface:up", "Surface:exit"}));
}

TEST_F(EventSystemTest, TargetDestroyedDuringAPressJustStopsReceiving) {
    Element& target = Target(canvas, "Doomed", 0, 0);
    host.PointerDown({0, 0});
    host.Step();
    // The Step carries out the destruction while pointer 0 is still down, so the later move and
    // release find their pressed target gone.
    Destroy(&target);
    host.Step();
    host.PointerMove({100, 0});
    host.PointerUp({100, 0});
    host.Step();
    EXPECT_EQ(Take(), (Journal{"Doomed:enter", "Doomed:down"}));
}

TEST_F(EventSystemTest, BackKeyIsSeenForOneFrameAndRaised) {
    int raised = 0;
    engine.Events().onKeyDown.Subscribe(nullptr, [&](Key key) {
        raised += key == Key::Escape ? 1 : 0;
        // Checked inside the callback, which requires the key state to be set before onKeyDown is
        // raised.
        EXPECT_TRUE(engine.Events().KeyDown(Key::Escape));
    });
    // Runs a frame itself, since the count is already 1 on return. The back press arrives as
    // Key::Escape.
    host.PressBack();
    EXPECT_EQ(raised, 1);
    host.Step();
    EXPECT_FALSE(engine.Events().KeyDown(Key::Escape));
}

TEST_F(EventSystemTest, PointsMapThroughTheCanvasScalerOnAnyScreen) {
    engine.SetScreenSize({960, 540});  // half the reference: one pixel is two canvas units
    Target(canvas, "Corner", 860, 440);
    host.Step();
    // Screen y runs down from the top. With two canvas units to a pixel, x = 480 + 860 / 2 = 910
    // and y = 270 - 440 / 2 = 50.
    EXPECT_EQ(host.CanvasToScreen({860, 440}), (Vec2{910, 50}));
    host.Tap({860, 440});
    // The five are enter, down, up, click and exit, the same as for a tap on a full-size screen.
    EXPECT_EQ(Take().size(), 5u);
}

}  // namespace
}  // namespace Platform
