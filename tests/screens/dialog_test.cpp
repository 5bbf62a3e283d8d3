#include "effects/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "effects/screen_helpers.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace {

using Platform::Element;
using Platform::Vec2;

// Counts the back presses that reach the screen itself.
class BackCounter : public Platform::Behaviour, public Platform::BackKeyHandler {
public:
    void OnBackKey() override { ++presses; }
    int presses = 0;
};

// A screen with a menu button, and dialogs opened over it the way screens open them: the opener
// keeps each one and destroys it when it is done.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        canvas.AddComponent<Platform::Canvas>();
        menu.onClick.Subscribe(nullptr, [this] { ++menuClicks; });
    }

    Effects::Dialog& Open(Element& opener, int answerOfItsButton, Vec2 buttonAt) {
        auto& dialog = Effects::OpenDialog(opener, {700, 420});
        Platform::Button& ok =
            Effects::MakeButton(*dialog.Panel(), "Ok", "OK", Effects::ButtonStyle::Primary,
                                {220, 90}, {buttonAt.x, buttonAt.y, 0});
        ok.onClick.Subscribe(nullptr,
                             [&dialog, answerOfItsButton] { dialog.Close(answerOfItsButton); });
        dialog.onDone.Subscribe(nullptr, [this, &dialog](int answer) {
            answers.push_back(answer);
            Platform::Destroy(&dialog.GetElement());
        });
        return dialog;
    }

    Platform::Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
    BackCounter& screenBack = canvas.AddComponent<BackCounter>();
    Platform::Button& menu = Effects::MakeButton(
        canvas, "Menu", "Menu", Effects::ButtonStyle::Secondary, {200, 80}, {800, 450, 0});
    int menuClicks = 0;
    std::vector<int> answers;
};

TEST_F(DialogTest, OneBackPressClosesOnlyTheTopmostDialogAndPointersUnderItAreBlocked) {
    Effects::Dialog& lower = Open(canvas, 1, {0, -120});
    host.RunFor(0.6);  // the entrance
    Effects::Dialog& upper = Open(lower.GetElement(), 2, {200, 100});
    host.RunFor(0.6);
    EXPECT_EQ(host.GetEngine().Events().Modals().Top(), &upper.GetElement());

    // Neither the screen's button nor the lower dialog's button can be reached through the top.
    host.Tap({800, 450});
    host.Tap({0, -120});
    host.RunFor(0.6);
    EXPECT_EQ(menuClicks, 0);
    EXPECT_FALSE(lower.Closing());
    EXPECT_TRUE(answers.empty());

    // One press closes the upper dialog; a second while it leaves does not reach the lower one.
    host.PressBack();
    host.PressBack();
    EXPECT_TRUE(upper.Closing());
    EXPECT_FALSE(lower.Closing());
    host.RunFor(0.6);
    EXPECT_EQ(answers, (std::vector<int>{Effects::Dialog::kDismissed}));
    EXPECT_EQ(host.FindByName("Dialog"), &lower.GetElement());
    EXPECT_EQ(host.FindByName("Dialog")->ChildCount(), 1u);  // the upper one is gone
    EXPECT_EQ(screenBack.presses, 0);

    // The lower dialog takes taps again; its button gives its answer.
    host.Tap({0, -120});
    host.RunFor(0.6);
    EXPECT_EQ(answers, (std::vector<int>{Effects::Dialog::kDismissed, 1}));
    EXPECT_EQ(host.GetEngine().Events().Modals().Top(), nullptr);

    // With every dialog closed the screen has its button and the back key back.
    host.Tap({800, 450});
    host.PressBack();
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(screenBack.presses, 1);
}

TEST_F(DialogTest, DialogCoversTheWindowFromAnyOpenerAndFadesItsShadeWithThePanel) {
    host.SetScreenSize({2400, 1080});
    Element& corner = canvas.CreateChild("Corner");
    corner.SetLocalPosition({-700, 300, 0});
    corner.SetLocalScale({0.5f, 0.5f, 1});
    Effects::Dialog& dialog = Open(corner, 1, {0, 0});
    host.Step();
    const auto* shade = dialog.GetComponent<Platform::Image>();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->GetColor(), Effects::Dialog::kDefaultShade);
    // Every corner of the window is under the shade.
    for (const Vec2 point : {Vec2{-1195, 535}, Vec2{1195, -535}, Vec2{-1195, -535}}) {
        EXPECT_EQ(host.ElementAt(point), &dialog.GetElement()) << point.x << "," << point.y;
    }
    // Invisible until the entrance, then both the shade and the panel are in full.
    const auto* group = dialog.GetComponent<Platform::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0);
    host.RunFor(0.6);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(dialog.Panel()->WorldPosition().XY(), (Vec2{0, 0}));

    // Its button stops answering once the dialog is closing: a double tap answers once.
    host.Tap({0, 0});
    host.Tap({0, 0});
    host.RunFor(0.6);
    EXPECT_EQ(answers, (std::vector<int>{1}));
}

TEST_F(DialogTest, DialogWithNoBackAnswerStaysOpenAndStillKeepsTheKeyFromTheScreen) {
    Effects::Dialog& dialog = Open(canvas, 3, {0, 0});
    dialog.backAnswer.reset();
    host.RunFor(0.6);
    host.PressBack();
    // Screen code that polls the key is told it is not its press.
    EXPECT_FALSE(host.GetEngine().Events().BackKeyFor(canvas));
    EXPECT_TRUE(host.GetEngine().Events().BackKeyFor(*dialog.Panel()));
    host.RunFor(0.6);
    EXPECT_FALSE(dialog.Closing());
    EXPECT_EQ(screenBack.presses, 0);
}

}  // namespace
