/*
 * Checks the UI components, most of them running in a headless host: canvas scaling, scrolling by
 * drag and wheel, the highlight's glow, sound playback, and what becomes of a behaviour's
 * subscriptions once it is destroyed. Input goes in through the host as drags, taps and wheel
 * notches, and results are read back from the components or from the host's record of sounds. A
 * test that needs a host has its own, but the notification manager is shared between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/notification_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

TEST(CanvasScalerTest, ScaleFactorForEachMatchMode) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    const Vec2 reference{1920, 1080};
    // Expand takes the smaller of the two screen-to-reference ratios and Shrink the larger: 1024 x
    // 768 gives 0.533 across and 0.711 down. MatchWidthOrHeight goes from the width ratio at 0 to
    // the height ratio at 1, with the geometric mean at 0.5, so 1.25 and 1 give sqrt(1.25), about
    // 1.118.
    const Case cases[] = {
        {{1920, 1080}, ScreenMatchMode::Expand, 0, 1},
        {{3840, 2160}, ScreenMatchMode::Expand, 0, 2},
        {{2400, 1080}, ScreenMatchMode::Expand, 0, 1},  // wider: width grows
        {{1600, 720}, ScreenMatchMode::Expand, 0, 720.0f / 1080},
        {{1024, 768}, ScreenMatchMode::Expand, 0, 1024.0f / 1920},  // taller: height grows
        {{1024, 768}, ScreenMatchMode::Shrink, 0, 768.0f / 1080},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.25f},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, reference, c.mode, c.match), c.scale,
                    1e-5f)
            << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);
    }
}

TEST(CanvasScalerTest, MapsScreenPixelsToCentredCanvasUnitsAndGivesTheLetterbox) {
    Headless::HeadlessHost host({2400, 1200});
    Element& root = host.GetEngine().CreateRoot("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // Expand: 1200 / 1080 is the smaller ratio.
    const float scale = 1200.0f / 1080;
    EXPECT_NEAR(canvas.ScaleFactor(), scale, 1e-5f);
    EXPECT_NEAR(root.Size().x, 2400 / scale, 1e-2f);
    EXPECT_NEAR(root.Size().y, 1080, 1e-2f);

    // The canvas has its origin at the centre with y up, while screen pixels run down from the top
    // left. Pixel (0, 0) is therefore (-1080, 540).
    const Vec2 topLeft = canvas.ScreenToCanvas({0, 0});
    EXPECT_NEAR(topLeft.x, -1200 / scale, 1e-2f);
    EXPECT_NEAR(topLeft.y, 540, 1e-2f);
    const Vec2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas({300, 900}));
    EXPECT_NEAR(back.x, 300, 1e-2f);
    EXPECT_NEAR(back.y, 900, 1e-2f);

    const Rect letterbox = canvas.ReferenceRectOnScreen();
    EXPECT_NEAR(letterbox.width, 1920 * scale, 1e-2f);
    EXPECT_NEAR(letterbox.height, 1200, 1e-2f);
    // The reference covers 2133.3 of the 2400 pixels, which leaves 133.3 at each side and none
    // above or below.
    EXPECT_NEAR(letterbox.x, (2400 - 1920 * scale) / 2, 1e-2f);
    EXPECT_NEAR(letterbox.y, 0, 1e-2f);
}

// A canvas with an upright reference lays out for it only on a screen taller than wide; a square
// screen counts as landscape, and a canvas without one grows taller upright.
TEST(CanvasScalerTest, UprightReferenceServesOnlyScreensTallerThanWide) {
    struct Case {
        Vec2 screen;
        bool upright;  // the canvas has the upright reference
        Vec2 canvasSize;
    };
    // The smaller ratio decides here too. For 1200 x 1600 the ratios to 1080 x 1920 are 1.111 and
    // 0.833, and dividing by 0.833 gives 1440 x 1920. The square screen uses 1920 x 1080, where
    // 1000 / 1920 makes both sides 1920.
    const Case cases[] = {
        {{1080, 1920}, true, {1080, 1920}}, {{720, 1280}, true, {1080, 1920}},
        {{1080, 2340}, true, {1080, 2340}},  // taller still: height grows
        {{1200, 1600}, true, {1440, 1920}},  // wider than 9:16: width grows
        {{1920, 1080}, true, {1920, 1080}}, {{1280, 720}, true, {1920, 1080}},
        {{1000, 1000}, true, {1920, 1920}}, {{1080, 1920}, false, {1920, 1920.0f * 1920 / 1080}},
    };
    for (const Case& c : cases) {
        Headless::HeadlessHost host(c.screen);
        Element& root = host.GetEngine().CreateRoot("Canvas");
        Canvas& canvas = root.AddComponent<Canvas>();
        if (c.upright) {
            canvas.SetUprightReferenceResolution(Vec2{1080, 1920});
        }
        host.Step();
        const std::string where = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(root.Size().x, c.canvasSize.x, 1e-2f) << where;
        EXPECT_NEAR(root.Size().y, c.canvasSize.y, 1e-2f) << where;
        // The letterbox is the reference in use, scaled.
        const Vec2 reference = canvas.ReferenceFor(c.screen);
        EXPECT_NEAR(canvas.ReferenceRectOnScreen().width, reference.x * canvas.ScaleFactor(), 1e-2f)
            << where;
    }
}

// A strip 3000 units wide behind a viewport of 1000, which leaves 2000 units of travel. Positions
// are those of the content's centre, so a normalised position n puts it at x = 1000 - 2000 * n.
class ScrollRectTest : public ::testing::Test {
protected:
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    Element& canvas = engine.CreateRoot("Canvas");
    ScrollRect* scroll = nullptr;
    Element* content = nullptr;
    int endDrags = 0;

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        Element& viewport = canvas.CreateChild("Viewport");
        viewport.SetSize({1000, 400});
        viewport.AddComponent<Image>();
        content = &viewport.CreateChild("Content");
        content->SetSize({3000, 400});
        scroll = &viewport.AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->onEndDrag.Subscribe(nullptr, [this](const PointerEventData&) { ++endDrags; });
        // Set last: the position is worked out from the sizes of viewport and content, and the
        // tests count on starting at the left end.
        scroll->SetHorizontalNormalizedPosition(0);
    }
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheLeftEndToTheRightEnd) {
    EXPECT_EQ(content->LocalPosition().x, 1000);  // left edges meet: 1500 - 500
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(content->LocalPosition().x, -1000);
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_EQ(content->LocalPosition().x, 500);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.25f);
    scroll->SetHorizontalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DragMovesTheContentAndAFlickGlidesToRest) {
    // 600 units to the left in 6 frames of 1/60 s: a fast flick.
    host.Drag({300, 0}, {-300, 0}, 6);
    EXPECT_EQ(endDrags, 1);
    const float released = scroll->HorizontalNormalizedPosition();
    // Against 2000 units of travel the whole drag is worth 0.3; the bound of 0.25 leaves some
    // room.
    EXPECT_GT(released, 0.25f);
    EXPECT_LT(scroll->Velocity().x, -1000);

    host.RunFor(0.5);
    const float glided = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(glided, released);
    const float slower = std::fabs(scroll->Velocity().x);
    EXPECT_GT(slower, 0);
    host.RunFor(10);
    EXPECT_EQ(scroll->Velocity().x, 0);  // at rest, or stopped by the right end
    EXPECT_LE(scroll->HorizontalNormalizedPosition(), 1);

    // Dragging far past an end holds the content at that end.
    host.Drag({400, 0}, {-400, 0}, 2);
    host.Drag({400, 0}, {-400, 0}, 2);
    host.Drag({400, 0}, {-400, 0}, 2);
    // Three drags of 800 units exceed the 2000 units of travel, so the end is reached wherever the
    // glide came to rest.
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, SettingThePositionEndsTheGlide) {
    host.Drag({300, 0}, {-300, 0}, 6);
    ASSERT_NE(scroll->Velocity().x, 0);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // A speed left over from the flick would carry the content off 0.5 in this frame.
    host.Step();
    EXPECT_EQ(scroll->Velocity().x, 0);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);
}

// The wheel over the strip (y away from the user, x to the right, in notches): the content moves
// kWheelStep units a notch, a plain wheel going across a strip that scrolls only across.
TEST_F(ScrollRectTest, TheWheelOverTheStripMovesItANotchAtATime) {
    // Taken from the component, so the expected distances follow if the step is changed. Going on
    // to the right shifts the content to the left, hence the minus signs.
    const float step = ScrollRect::kWheelStep;
    const struct {
        const char* what;
        Vec2 notches;
        float start;  // normalised
        float moved;  // content units, + to the right
    } cases[] = {
        {"towards the user: on to the right", {0, -1}, 0, -step},
        {"away from the user: back to the left", {0, 2}, 1, 2 * step},
        {"touchpad to the right", {1.5f, 0}, 0, -1.5f * step},
        {"touchpad to the left", {-1, 0}, 1, step},
        {"past the left end: held there", {0, 5}, 0, 0},
        {"past the right end: held there", {0, -30}, 0.9f, -200},
    };
    // In the last case the content starts at 1000 - 2000 * 0.9 = -800 and can go only 200 further,
    // to -1000, however many notches are asked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->SetHorizontalNormalizedPosition(c.start);
        const float before = content->LocalPosition().x;
        host.Scroll({200, 0}, c.notches);
        EXPECT_FLOAT_EQ(content->LocalPosition().x - before, c.moved);
        EXPECT_EQ(content->LocalPosition().y, 0);
    }
}

TEST_F(ScrollRectTest, TheWheelScrollsOnlyTheViewUnderThePointer) {
    Element& list = canvas.CreateChild("List");
    // Spans y from -550 to -250, clear of the strip's -200 to 200, so a pointer is over one of the
    // two views at most.
    list.SetLocalPosition({0, -400, 0});
    list.SetSize({600, 300});
    list.AddComponent<Image>();
    Element& lines = list.CreateChild("Lines");
    lines.SetSize({600, 1200});
    auto& vertical = list.AddComponent<ScrollRect>();
    vertical.SetHorizontal(false);
    vertical.SetVertical(true);
    vertical.SetContent(&lines);
    vertical.SetVerticalNormalizedPosition(1);  // the top
    scroll->SetHorizontalNormalizedPosition(0.5f);
    const float stripAt = content->LocalPosition().x;

    // Towards the user: the list shows what lies below.
    host.Scroll({0, -400}, {0, -1});
    // 1200 units of lines in 300 leave 900 of travel, so the top is at y = -450. The content moves
    // up to show what lies below.
    EXPECT_FLOAT_EQ(lines.LocalPosition().y, -450 + ScrollRect::kWheelStep);
    EXPECT_EQ(content->LocalPosition().x, stripAt);
    // Away from it at the top: held there.
    host.Scroll({0, -400}, {0, 3});
    EXPECT_FLOAT_EQ(vertical.VerticalNormalizedPosition(), 1);

    // Off both views, and over the strip under an open dialog: nothing moves.
    host.Scroll({900, 480}, {0, -1});
    Element& dialog = canvas.CreateChild("Dialog");
    dialog.SetSize({300, 100});
    dialog.SetLocalPosition({0, 450, 0});
    dialog.AddComponent<Image>();
    // The dialog covers only y 400 to 500 and the pointer will be at (200, 0), so it is the modal
    // stack and not the dialog's own area that keeps the wheel from the strip.
    engine.Events().Modals().Push(dialog);
    host.Scroll({200, 0}, {0, -1});
    EXPECT_EQ(content->LocalPosition().x, stripAt);
    EXPECT_FLOAT_EQ(vertical.VerticalNormalizedPosition(), 1);
}

class HighlightTest : public ::testing::Test {
protected:
    Headless::HeadlessHost host;
    Element& glow = host.GetEngine().CreateRoot("Glow");
    Highlight& highlight = glow.AddComponent<Highlight>();
};

// Walks one highlight through its parameters with Present left on, so it also shows which wins:
// Enabled over Present, and Active over Present.
TEST_F(HighlightTest, ParametersDriveTheGlow) {
    host.RunFor(0.5);
    EXPECT_EQ(highlight.GlowOpacity(), 0);  // all parameters false: hidden

    highlight.SetBool("Present", true);
    // One frame is enough to see the pop; half a second later it has settled at scale 1 and
    // opacity 0.8.
    host.Step();
    EXPECT_GT(highlight.GlowScale(), 1.1f);  // the entry pop
    host.RunFor(0.5);
    EXPECT_FLOAT_EQ(highlight.GlowScale(), 1);
    EXPECT_FLOAT_EQ(highlight.GlowOpacity(), 0.8f);

    highlight.SetBool("Enabled", true);
    host.Step();
    EXPECT_FLOAT_EQ(highlight.GlowOpacity(), 1);
    EXPECT_FLOAT_EQ(highlight.GlowScale(), 1.05f);

    highlight.SetBool("Enabled", false);
    highlight.SetBool("Active", true);
    float low = 1;
    float high = 0;
    // 90 frames are 1.5 s, longer than one pulse of 1.2 s, so the loop sees both the lowest and
    // the highest opacity.
    for (int i = 0; i < 90; ++i) {
        host.Step();
        low = std::min(low, highlight.GlowOpacity());
        high = std::max(high, highlight.GlowOpacity());
    }
    EXPECT_NEAR(low, 0.55f, 0.01f);
    EXPECT_NEAR(high, 1, 0.01f);
    EXPECT_TRUE(highlight.GetBool("Active"));

    for (const char* name : {"Present", "Active", "Enabled"}) {
        highlight.SetBool(name, false);
    }
    host.RunFor(0.2);
    EXPECT_EQ(highlight.GlowOpacity(), 0);
}

TEST_F(HighlightTest, AnActiveGlowPulsesThreeTimesThenHoldsStillSoAWaitingTableIdles) {
    highlight.SetBool("Active", true);
    host.RunFor(1.0);
    EXPECT_TRUE(highlight.NeedsFrames());
    host.RunFor(3.0);  // past three 1.2 s pulses
    // 4 s have passed and the three pulses took 3.6, so the glow now holds at full opacity and
    // asks for no more frames.
    EXPECT_FLOAT_EQ(highlight.GlowOpacity(), 1);
    EXPECT_FALSE(highlight.NeedsFrames());

    highlight.SetBool("Active", false);
    // Off and on again with no frame between: the change itself restarts the pulses, even though
    // no frame saw Active as false.
    highlight.SetBool("Active", true);  // a new turn pulses again
    // Half of a 1.2 s pulse, where the glow is near its lowest opacity of 0.55.
    host.RunFor(0.6);
    EXPECT_LT(highlight.GlowOpacity(), 0.7f);
    EXPECT_TRUE(highlight.NeedsFrames());
}

TEST_F(HighlightTest, UnknownParameterIsLoggedAndIgnored) {
    ScopedLogCapture log;
    highlight.SetBool("Visible", true);
    EXPECT_FALSE(highlight.GetBool("Visible"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Highlight has no parameter \"Visible\""));
}

TEST(AudioPlayerTest, PlaysThroughTheBackendAndStopsWhenDisabled) {
    ScopedLogCapture log;
    Headless::HeadlessHost host;
    Element& holder = host.GetEngine().CreateRoot("Sounds");
    AudioPlayer& tap = holder.AddComponent<AudioPlayer>("Sounds/ButtonTap");
    AudioPlayer& silent = holder.AddComponent<AudioPlayer>();
    tap.SetVolume(0.5f);

    tap.Play();
    tap.Play();  // a restart
    silent.Play();
    ASSERT_EQ(host.SoundsStarted().size(), 2u);
    EXPECT_EQ(host.ClipsStarted(),
              (std::vector<std::string>{"Sounds/ButtonTap", "Sounds/ButtonTap"}));
    EXPECT_EQ(host.SoundsStarted()[0].volume, 0.5f);
    // Voice() is read after the restart and still equals the voice of the first start, so a player
    // keeps one voice.
    EXPECT_EQ(host.SoundsStarted()[0].voice, tap.Voice());

    tap.SetEnabled(false);
    EXPECT_EQ(host.VoicesStopped(), (std::vector<uint64_t>{tap.Voice()}));
    tap.Play();
    EXPECT_EQ(host.SoundsStarted().size(), 2u);
    EXPECT_TRUE(log->ContainsFragment("Cannot play \"Sounds/ButtonTap\""));
}

// The engine's sound switch gates every way a sound can start; stopping never is gated.
TEST(AudioPlayerTest, TheSoundSwitchStopsEverythingAtOnceAndGatesEveryStartButNotStops) {
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    Element& holder = engine.CreateRoot("Sounds");
    AudioPlayer& deal = holder.AddComponent<AudioPlayer>("Sounds/DealingCards");
    deal.Play();
    // The name reaches the backend with "Sounds/" put in front, while the component passes its
    // clip path as given.
    engine.PlaySound("CardSlide");
    ASSERT_EQ(host.ClipsStarted(),
              (std::vector<std::string>{"Sounds/DealingCards", "Sounds/CardSlide"}));

    engine.SetSoundsOn(false);
    EXPECT_EQ(host.AllVoicesStopped(), 1);  // what was sounding is cut off now
    engine.SetSoundsOn(false);
    EXPECT_EQ(host.AllVoicesStopped(), 1);
    deal.Play();
    engine.PlaySound("CardSlide");
    std::vector<std::string> played;
    // Installed while the switch is off, to show that the gate comes before the sound player as
    // well as before the backend.
    engine.SetSoundPlayer([&played](std::string_view name) { played.emplace_back(name); });
    engine.PlaySound("ButtonTap");
    EXPECT_EQ(host.SoundsStarted().size(), 2u);
    EXPECT_TRUE(played.empty());
    deal.Stop();
    EXPECT_EQ(host.VoicesStopped(), (std::vector<uint64_t>{deal.Voice()}));

    engine.SetSoundsOn(true);
    engine.PlaySound("ButtonTap");
    EXPECT_EQ(played, (std::vector<std::string>{"ButtonTap"}));
}

// Without a sound player, each name keeps one voice: started again it restarts, and two names
// overlap.
TEST(AudioPlayerTest, NamedSoundsWithoutASoundPlayerKeepOneVoicePerName) {
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    engine.PlaySound("CardSlide");
    engine.PlaySound("CardFlip");
    engine.PlaySound("CardSlide");
    engine.PlaySound("");
    const auto& started = host.SoundsStarted();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(host.ClipsStarted(), (std::vector<std::string>{"Sounds/CardSlide", "Sounds/CardFlip",
                                                             "Sounds/CardSlide"}));
    // The third start reuses the first one's voice, although another name was started in between.
    EXPECT_EQ(started[0].voice, started[2].voice);
    EXPECT_NE(started[0].voice, started[1].voice);
}

// An observer that never removes itself.
class ForgetfulObserver : public Behaviour {
public:
    explicit ForgetfulObserver(int& calls) : calls(calls) {}

protected:
    // Registering in Start means the observer exists only after the first frame, so the test steps
    // before it posts.
    void Start() override {
        // Passing this as the observer ties the entry to the behaviour. The lambda uses this too,
        // so a call after destruction would reach a dead object.
        NotificationManager::AddObserver("cmBalanceUpdated", this,
                                         [this](const Notification&) { ++calls; });
    }

private:
    int& calls;
};

TEST(BehaviourObserverTest, DestroyedBehaviourIsNeverNotifiedAgain) {
    Headless::HeadlessHost host;
    int calls = 0;
    Element& node = host.GetEngine().CreateRoot("PlayerInfoNode");
    node.AddComponent<ForgetfulObserver>(calls);
    host.Step();
    NotificationManager::PostNotification(nullptr, "cmBalanceUpdated");
    EXPECT_EQ(calls, 1);
    Destroy(&node);
    host.Step();
    NotificationManager::PostNotification(nullptr, "cmBalanceUpdated");
    EXPECT_EQ(calls, 1);
    // The entry itself is gone, not merely skipped. The manager is shared, so an entry left behind
    // could reach later tests.
    EXPECT_FALSE(NotificationManager::SharedManager().HasEntry("cmBalanceUpdated"));
}

// Subscribes to a button of another element as itself and never unsubscribes.
class ForgetfulListener : public Behaviour {
public:
    ForgetfulListener(Button& button, int& calls) : button(&button), calls(calls) {}

protected:
    void Start() override {
        // The subscriber is given as this, unlike the nullptr used in ScrollRectTest, so the
        // handler can be dropped along with the behaviour.
        button->onClick.Subscribe(this, [this] { ++calls; });
    }

private:
    Ref<Button> button;
    int& calls;
};

TEST(BehaviourObserverTest, DestroyedBehavioursEventSubscriptionIsNotCalled) {
    Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    Element& play = canvas.CreateChild("Play");
    play.AddComponent<Image>();
    Button& button = play.AddComponent<Button>();
    int calls = 0;
    // On an element of its own, so that destroying it leaves the button alive and able to be
    // tapped again.
    Element& listener = canvas.CreateChild("Listener");
    listener.AddComponent<ForgetfulListener>(button, calls);
    host.Step();
    host.Tap({0, 0});
    EXPECT_EQ(calls, 1);
    Destroy(&listener);
    host.Step();
    host.Tap({0, 0});
    EXPECT_EQ(calls, 1);
    // Shows that the handler was removed from the event and not just passed over during the tap.
    EXPECT_TRUE(button.onClick.Empty());
}

}  // namespace
}  // namespace Platform
