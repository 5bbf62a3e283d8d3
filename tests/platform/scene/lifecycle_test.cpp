/*
 * Pins down the order in which components wake, start, update and end, and how routines fit into
 * the frame. Recorders write "Name.Callback" strings to a shared journal and run hooks that a test
 * attaches with On, so a test can create, destroy or throw in the middle of a callback. Waking,
 * enabling and disabling happen during the call that causes them, whereas Start and destruction
 * wait for a frame; the tests therefore check the journal both before and after a Step.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/log.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "recorder.h"

namespace Platform {
namespace {

using Testing::Journal;
using Testing::Recorder;

// Frames of exactly one fixed step each, so the journal is the same on every machine.
class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose shutdown still records
    Headless::HeadlessHost host{{1920, 1080}, 0.02};
    Engine& engine = host.GetEngine();

    Journal Take() { return std::exchange(journal, {}); }
};

// Each wait resumes in a different phase: after LateUpdate of the first frame, after FixedUpdate
// of the second, and after Update of the third. WaitFrame is reached during the second frame's
// fixed step, yet does not resume in that frame's Update.
Routine PhaseProbe(Journal* journal) {
    co_await WaitEndOfFrame();
    journal->push_back("A.routine:end-of-frame");
    co_await WaitFixedStep();
    journal->push_back("A.routine:fixed-step");
    co_await WaitFrame();
    journal->push_back("A.routine:frame");
}

TEST_F(LifecycleTest, CallbacksFollowTheFrameOrder) {
    Element& root = engine.CreateRoot("Root");
    Recorder& a = root.AddComponent<Recorder>(journal, "A");
    EXPECT_EQ(Take(), (Journal{"A.Awake", "A.OnEnable"}));

    // Started from within Start, the routine runs up to its first wait and is resumed at the end
    // of the same frame.
    a.On("Start", [](Recorder& r) { r.StartRoutine(PhaseProbe(&r.GetJournal())); });
    Element* created = nullptr;
    int updates = 0;
    a.On("Update", [&](Recorder& r) {
        ++updates;
        if (updates == 2) {
            created = &r.GetElement().CreateChild("B");
            created->AddComponent<Recorder>(r.GetJournal(), "B");
        } else if (updates == 3) {
            // The pointer from the previous frame is still good here, and B stays in place until
            // the frame ends, as Destroy only marks it.
            Destroy(created);
        }
    });

    // Not started yet: no FixedUpdate in the first frame's fixed step.
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A.Start", "A.Update", "A.LateUpdate", "A.routine:end-of-frame"}));

    // B, created inside an Update, wakes at once but is not updated in the frame it was made.
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A.FixedUpdate", "A.routine:fixed-step", "A.Update", "B.Awake",
                               "B.OnEnable", "A.LateUpdate"}));

    // B starts, is destroyed in A's Update, gets no Update or LateUpdate, and ends at the end of
    // the frame.
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A.FixedUpdate", "B.Start", "A.Update", "A.routine:frame",
                               "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(root.ChildCount(), 0u);

    // Both calls take effect before the Step, so OnDisable and OnEnable come ahead of the frame's
    // own callbacks. Start does not come a second time.
    root.SetActive(false);
    root.SetActive(true);
    host.Step();
    EXPECT_EQ(Take(),
              (Journal{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    // Marked before the frame begins, so A gets no further update of any kind in it, just its two
    // closing callbacks.
    Destroy(&root);
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(LifecycleTest, ObjectMadeAndDestroyedInOneFrameNeverStarts) {
    Element& root = engine.CreateRoot("Root");
    // With false the journal leaves out the per-frame callbacks, though hooks attached to them
    // still run.
    Recorder& a = root.AddComponent<Recorder>(journal, "A", false);
    Ref<Element> temporary;
    bool made = false;
    a.On("Update", [&](Recorder& r) {
        if (!made) {
            made = true;
            temporary = &r.GetElement().CreateChild("T");
            temporary->AddComponent<Recorder>(r.GetJournal(), "T");
        }
    });
    // This hook runs again in the second frame, when T is already gone. Holding T through a Ref
    // avoids keeping a raw pointer to a dead element.
    a.On("LateUpdate", [&](Recorder&) { Destroy(temporary.Get()); });
    Take();
    host.Step();
    // The second frame is the one in which T would have started, had it lived.
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A.Start", "T.Awake", "T.OnEnable", "T.OnDisable", "T.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyEndsTheSubtreeChildrenFirstAndCarriesOutDestroysItCauses) {
    Element& parent = engine.CreateRoot("P");
    Element& first = parent.CreateChild("C1");
    Element& grandchild = first.CreateChild("G");
    Element& second = parent.CreateChild("C2");
    Element& other = engine.CreateRoot("Q");
    parent.AddComponent<Recorder>(journal, "P", false);
    first.AddComponent<Recorder>(journal, "C1", false);
    grandchild.AddComponent<Recorder>(journal, "G", false);
    // Asks for another destruction while one is being carried out. Q must still end in the same
    // Step, after the whole of P's subtree.
    second.AddComponent<Recorder>(journal, "C2", false).On("OnDestroy", [&other](Recorder&) {
        Destroy(&other);
    });
    other.AddComponent<Recorder>(journal, "Q", false);
    // Gets the Start callbacks over with, so that Take clears them and the journal below holds
    // only the ending.
    host.Step();
    Take();

    Destroy(&parent);
    Destroy(&grandchild);  // inside a subtree already going: ends once
    host.Step();
    // Siblings end last to first and children before their parent. Every OnDisable in the subtree
    // comes before its first OnDestroy, so no element is destroyed while a relative is still
    // enabled.
    EXPECT_EQ(Take(), (Journal{"C2.OnDisable", "G.OnDisable", "C1.OnDisable", "P.OnDisable",
                               "C2.OnDestroy", "G.OnDestroy", "C1.OnDestroy", "P.OnDestroy",
                               "Q.OnDisable", "Q.OnDestroy"}));
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(LifecycleTest, TemplateWakesAfterItIsBuiltInHierarchyOrder) {
    const Template card("Card", [this](Element& root) {
        Recorder& first = root.AddComponent<Recorder>(journal, "Root1", false);
        // Set after AddComponent has returned, yet Awake sees the 7, because waking is held back
        // until the builder is done. On a live element AddComponent wakes the component at once.
        first.setByBuilder = 7;
        Element& face = root.CreateChild("Face");
        face.AddComponent<Recorder>(journal, "Face", false);
        // Disabled within the builder, so it gets Awake but no OnEnable.
        root.AddComponent<Recorder>(journal, "Root2", false).SetEnabled(false);
        EXPECT_TRUE(journal.empty());  // nothing runs while the template is built
    });
    Element& table = engine.CreateRoot("Table");
    Element& copy = engine.Instantiate(card, &table);

    EXPECT_EQ(copy.Name(), "Card");
    EXPECT_EQ(copy.Parent(), &table);
    // All components of the root wake before those of its child, even though Face was added before
    // Root2.
    EXPECT_EQ(Take(), (Journal{"Root1.Awake", "Root1.OnEnable", "Root2.Awake", "Face.Awake",
                               "Face.OnEnable"}));
    EXPECT_EQ(copy.GetComponent<Recorder>()->seenInAwake, 7);

    // The disabled one starts only once enabled, and Start comes once.
    host.Step();
    EXPECT_EQ(Take(), (Journal{"Root1.Start", "Face.Start"}));
    // Components come in the order they were added, so index 1 is Root2.
    Recorder* second = copy.GetComponents<Recorder>()[1];
    second->SetEnabled(true);
    second->SetEnabled(false);
    second->SetEnabled(true);
    host.Step();
    // A second frame shows that no further Start follows.
    host.Step();
    EXPECT_EQ(Take(),
              (Journal{"Root2.OnEnable", "Root2.OnDisable", "Root2.OnEnable", "Root2.Start"}));
}

TEST_F(LifecycleTest, InactiveElementsWakeAtTheirFirstActivation) {
    Element& root = engine.CreateRoot("Root");
    Element& panel = root.CreateChild("Panel");
    Element& button = panel.CreateChild("Button");
    // Switched off before any component is added, so that adding one does not wake it.
    button.SetActive(false);
    panel.SetActive(false);
    panel.AddComponent<Recorder>(journal, "Panel", false);
    button.AddComponent<Recorder>(journal, "Button", false);
    EXPECT_TRUE(journal.empty());

    // Button's own flag is still off, so this wakes Panel alone.
    panel.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Panel.Awake", "Panel.OnEnable"}));
    EXPECT_FALSE(button.ActiveInHierarchy());

    button.SetActive(true);
    root.SetActive(false);
    // Button woke once its whole chain was active. Switching the root off then disables the child
    // before its parent.
    EXPECT_EQ(Take(),
              (Journal{"Button.Awake", "Button.OnEnable", "Button.OnDisable", "Panel.OnDisable"}));
    EXPECT_FALSE(button.ActiveInHierarchy());
    // An element's own flag is untouched by its ancestors, so Button would be active again as soon
    // as they are.
    EXPECT_TRUE(button.ActiveSelf());
}

TEST_F(LifecycleTest, CallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    Element& root = engine.CreateRoot("Root");
    // The Recorder writes its entry before the hook throws, so A.Start still appears, and B, next
    // in line, starts in the same frame.
    root.AddComponent<Recorder>(journal, "A", false).On("Start", [](Recorder&) {
        throw std::runtime_error("script failed");
    });
    root.AddComponent<Recorder>(journal, "B", false);
    Take();
    host.Step();
    EXPECT_EQ(Take(), (Journal{"A.Start", "B.Start"}));
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "script failed"));
}

// Never finishes by itself; it ends when the engine stops it. The counter must outlive the
// routine, which writes to it after each wait.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await WaitFrame();
        ++*frames;
    }
}

TEST_F(LifecycleTest, RoutinesStopWithTheirElementNotWithTheirBehaviour) {
    ScopedLogCapture log;
    Element& root = engine.CreateRoot("Root");
    Element& child = root.CreateChild("Child");
    Recorder& onRoot = root.AddComponent<Recorder>(journal, "R", false);
    Recorder& onChild = child.AddComponent<Recorder>(journal, "C", false);
    int rootFrames = 0;
    int childFrames = 0;
    RoutineHandle rootRoutine = onRoot.StartRoutine(CountFrames(&rootFrames));
    RoutineHandle childRoutine = onChild.StartRoutine(CountFrames(&childFrames));

    onRoot.SetEnabled(false);  // disabling the behaviour alone keeps its routines
    host.Step();
    EXPECT_EQ(rootFrames, 1);

    // Stops the routine at once, with no Step needed, whereas disabling the behaviour above did
    // not.
    child.SetActive(false);
    EXPECT_FALSE(childRoutine.IsRunning());
    EXPECT_TRUE(rootRoutine.IsRunning());
    // Starting on an inactive element is refused: the handle returned is not running and an error
    // is logged.
    EXPECT_FALSE(onChild.StartRoutine(CountFrames(&childFrames)).IsRunning());
    EXPECT_TRUE(
        log->Contains(LogLevel::Error, "Routine not started: \"Child\" is inactive or destroyed"));

    host.Step();
    // The single count is from the first Step, before the element was switched off.
    EXPECT_EQ(childFrames, 1);
    Destroy(&root);
    host.Step();
    EXPECT_FALSE(rootRoutine.IsRunning());
    host.Step();
    // Two earlier Steps and the one that carried out the Destroy make three. Destruction comes at
    // the end of the frame, so the routine still had its turn in it; the last Step adds nothing.
    EXPECT_EQ(rootFrames, 3);
}

}  // namespace
}  // namespace Platform
