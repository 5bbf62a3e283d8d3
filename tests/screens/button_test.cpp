// Buttons made by the screen helpers: their looks, the tap sound and the keyboard focus.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "effects/screen_helpers.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace {

using Platform::ButtonState;
using Platform::Element;
using Platform::Key;
using Platform::Vec2;

// Runs real buttons on a canvas in a headless host. Tests feed it pointer and key input, then read
// the button states, the recorded clicks and the sound clips the host started.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() { canvas.AddComponent<Platform::Canvas>(); }

    // The name serves as element name, label and click record, so clicks shows which buttons fired
    // and in what order. The handler captures the name by value because it outlives this call.
    Platform::Button& Make(const std::string& name, Vec2 at) {
        Platform::Button& button = Effects::MakeButton(
            canvas, name, name, Effects::ButtonStyle::Primary, {240, 96}, {at.x, at.y, 0});
        button.onClick.Subscribe(nullptr, [this, name] { clicks.push_back(name); });
        return button;
    }
    static const Platform::Image& ImageOf(const Platform::Button& button) {
        return *button.GetComponent<Platform::Image>();
    }
    // Null when no button has the keyboard focus.
    Platform::Button* Focused() { return host.GetEngine().Events().Focus().Focused(); }

    // Must stay declared before canvas, whose initialiser already uses the host's engine.
    Platform::Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, EachStateShowsItsLookAndATapSoundsBeforeItClicks) {
    Platform::Button& play = Make("Play", {0, 0});
    const Platform::ButtonLooks looks = Effects::LooksOf(Effects::ButtonStyle::Primary);
    host.Step();
    EXPECT_EQ(play.State(), ButtonState::Normal);
    EXPECT_EQ(ImageOf(play).Sprite(), "UI/Button-Primary");
    EXPECT_EQ(ImageOf(play).GetColor(), looks.normal.color);

    // The button is 240 by 96 around the origin, so (10, 10) lies on it and (500, 300) well
    // outside.
    host.MouseMove({10, 10});
    host.Step();
    EXPECT_EQ(play.State(), ButtonState::Hovered);
    EXPECT_EQ(ImageOf(play).GetColor(), looks.hovered.color);
    host.MouseMove({500, 300});
    host.Step();
    EXPECT_EQ(play.State(), ButtonState::Normal);

    host.PointerDown({10, 10});
    host.Step();
    EXPECT_EQ(play.State(), ButtonState::Pressed);
    EXPECT_EQ(ImageOf(play).Sprite(), "UI/Button-Primary-Pressed");
    // Slid off while held: it lets go of the pressed look, and the release is no click.
    host.PointerMove({500, 300});
    host.Step();
    EXPECT_EQ(play.State(), ButtonState::Normal);
    host.PointerUp({500, 300});
    host.Step();
    EXPECT_TRUE(clicks.empty());

    host.Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    // The list covers the whole test, so a single entry also shows that the press abandoned above
    // made no sound.
    EXPECT_EQ(host.ClipsStarted(), (std::vector<std::string>{"Sounds/ButtonTap"}));
    EXPECT_EQ(play.State(), ButtonState::Normal);  // a touch leaves no hover behind
}

TEST_F(ButtonTest, DisabledButtonIgnoresTapsSilentlyAndLooksDisabled) {
    Platform::Button& own = Make("Own", {-300, 0});
    Platform::Button& grouped = Make("Grouped", {300, 0});
    own.SetInteractable(false);
    // The second way to disable a button: its own flag stays untouched and a CanvasGroup on its
    // element switches it off. Both ways must give the same state and colour.
    grouped.GetElement().AddComponent<Platform::CanvasGroup>().SetInteractable(false);
    host.Step();
    const Platform::Color disabled = Effects::LooksOf(Effects::ButtonStyle::Primary).disabled.color;
    for (Platform::Button* button : {&own, &grouped}) {
        EXPECT_EQ(button->State(), ButtonState::Disabled) << button->GetElement().Name();
        EXPECT_EQ(ImageOf(*button).GetColor(), disabled) << button->GetElement().Name();
    }
    host.Tap({-300, 0});
    host.Tap({300, 0});
    host.PressKey(Key::Tab);  // nothing to focus
    host.PressKey(Key::Enter);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(host.ClipsStarted().empty());
    EXPECT_EQ(Focused(), nullptr);

    // The same button at the same place now clicks, so the silence above came from the disabled
    // state and not from a tap that missed.
    own.SetInteractable(true);
    host.Tap({-300, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Own"}));
    EXPECT_EQ(ImageOf(own).GetColor(),
              Effects::LooksOf(Effects::ButtonStyle::Primary).normal.color);
}

TEST_F(ButtonTest, TapSoundGoesThroughTheGamesSoundPlayerWhenOneIsSet) {
    Make("Play", {-300, 0});
    Make("Quiet", {300, 0}).SetTapSound("");
    std::vector<std::string> played;
    host.GetEngine().SetSoundPlayer(
        [&played](std::string_view name) { played.emplace_back(name); });
    host.Tap({-300, 0});
    host.Tap({300, 0});
    // The player gets the bare clip name, whereas the device list in the earlier test has it with
    // the "Sounds/" folder in front.
    EXPECT_EQ(played, (std::vector<std::string>{"ButtonTap"}));
    EXPECT_TRUE(host.ClipsStarted().empty());  // not also on the device
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Quiet"}));
}

// Two rows of buttons:   A  B  C
//                           D
TEST_F(ButtonTest, TabArrowsAndEnterDriveTheFocusWhichIsDrawnAroundTheButton) {
    Platform::Button& a = Make("A", {-400, 100});
    Platform::Button& b = Make("B", {0, 100});
    Platform::Button& c = Make("C", {400, 100});
    Platform::Button& d = Make("D", {50, -200});
    host.Step();
    // The ring does not exist until a button is first focused; afterwards it is kept and switched
    // on or off.
    EXPECT_EQ(a.GetElement().Find("FocusRing"), nullptr);

    host.PressKey(Key::Tab);
    EXPECT_EQ(Focused(), &a);
    ASSERT_NE(a.GetElement().Find("FocusRing"), nullptr);
    EXPECT_TRUE(a.GetElement().Find("FocusRing")->ActiveSelf());
    // Keyboard focus borrows the hovered look, although no pointer is near.
    EXPECT_EQ(a.State(), ButtonState::Hovered);

    struct Move {
        Key key;
        bool shift;
        Platform::Button* expected;
    };
    // Each row starts from the button the previous row ended on, beginning with A, so the order
    // matters. Arrow keys weigh direction as well as distance: going left from C, D is nearer
    // sideways (350 against 400) but lies 300 lower, so B wins. Going left from D, B is only 50
    // aside and 300 above, so A, 450 aside, is taken.
    const Move moves[] = {
        {Key::Tab, false, &b},   {Key::Tab, false, &c},
        {Key::Tab, false, &d},   {Key::Tab, false, &a},  // wraps round
        {Key::Tab, true, &d},                            // Shift+Tab goes back, round the start
        {Key::Up, false, &b},  // B is straight above; A and C lie more aside than above
        {Key::Right, false, &c}, {Key::Right, false, &c},  // nothing further right: it stays
        {Key::Left, false, &b},  {Key::Down, false, &d},
        {Key::Left, false, &a},  {Key::Up, false, &a},
    };
    for (const Move& move : moves) {
        host.PressKey(move.key, move.shift);
        EXPECT_EQ(Focused(), move.expected) << "after key " << static_cast<int>(move.key) << " to "
                                            << move.expected->GetElement().Name();
    }
    EXPECT_FALSE(b.GetElement().Find("FocusRing")->ActiveSelf());

    // The moves ended on A, so Enter clicks A, Tab goes on to B and Space clicks B.
    host.PressKey(Key::Enter);
    host.PressKey(Key::Tab);
    host.PressKey(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
    // One sound for each of the two clicks; moving the focus makes none.
    EXPECT_EQ(host.ClipsStarted().size(), 2u);

    // A tap hands over to the pointer: the ring goes.
    host.Tap({400, 100});
    // The tap lands on C, yet C does not take the keyboard focus; nothing has it now.
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(b.GetElement().Find("FocusRing")->ActiveSelf());
}

TEST_F(ButtonTest, FocusStaysInsideTheTopmostDialogAndReturnsToTheScreenAfterIt) {
    Platform::Button& screen = Make("Screen", {0, 300});
    host.PressKey(Key::Tab);
    ASSERT_EQ(Focused(), &screen);

    auto& dialog = Effects::OpenDialog(canvas, {600, 400});
    // Made directly and not through Make, so clicks on the dialog's buttons are not recorded and
    // clicks speaks for the screen's button alone.
    Platform::Button& yes = Effects::MakeButton(
        *dialog.Panel(), "Yes", "Yes", Effects::ButtonStyle::Primary, {200, 90}, {-120, 0, 0});
    Platform::Button& no = Effects::MakeButton(
        *dialog.Panel(), "No", "No", Effects::ButtonStyle::Danger, {200, 90}, {120, 0, 0});
    host.RunFor(0.6);
    // The screen's button keeps the focus in reserve, without showing it under the dialog.
    EXPECT_FALSE(screen.ShowsFocus());
    EXPECT_FALSE(screen.GetElement().Find("FocusRing")->ActiveSelf());
    // Enter must not reach the covered button even though it still holds the focus.
    host.PressKey(Key::Enter);
    EXPECT_TRUE(clicks.empty());

    // The third Tab wraps from No back to Yes, without passing through the screen's button behind
    // the dialog.
    for (Platform::Button* expected : {&yes, &no, &yes}) {
        host.PressKey(Key::Tab);
        EXPECT_EQ(Focused(), expected);
    }
    // The focus is on Yes at x = -120, so Right leads to No at x = 120.
    host.PressKey(Key::Right);
    EXPECT_EQ(Focused(), &no);

    Platform::Destroy(&dialog.GetElement());
    host.Step();
    // The focused No button went away with the dialog. Tab then finds the screen's button again,
    // and its ring, hidden until now, is shown.
    host.PressKey(Key::Tab);
    EXPECT_EQ(Focused(), &screen);
    EXPECT_TRUE(screen.GetElement().Find("FocusRing")->ActiveSelf());
}

}  // namespace
