// The game's small alerts answer what the player tapped, once: the game-in-progress question of
// the main menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_in_progress_alert.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace {

using Platform::Element;
using Platform::Vec2;

constexpr double kEntrance = 0.6;
constexpr double kExit = 1.2;
constexpr const char* kBackKey = "<back>";

class GameAlertsTest : public ::testing::Test {
protected:
    GameAlertsTest() { canvas.AddComponent<Platform::Canvas>(); }

    // Taps the button of that name on the open alert, or presses the back key.
    void Answer(const std::string& button) {
        if (button == kBackKey) {
            host.PressBack();
            return;
        }
        Element* element = host.FindByName(button);
        ASSERT_NE(element, nullptr) << button;
        host.Tap(element->WorldPosition().XY());
    }

    Platform::Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

struct InProgressCase {
    std::vector<std::string> taps;  // the first one is the answer
    const char* raised;
};

TEST_F(GameAlertsTest, GameInProgressRaisesTheFirstAnswerOnceAtTheEndOfItsExit) {
    const InProgressCase cases[] = {
        {{"NewGame"}, "new"},
        {{"Resume"}, "resume"},
        {{"Cancel"}, "cancel"},
        {{kBackKey}, "cancel"},
        // A second tap while the alert leaves changes nothing.
        {{"NewGame", "Resume"}, "new"},
        {{"Resume", "NewGame", kBackKey}, "resume"},
        {{"Cancel", "NewGame"}, "cancel"},
    };
    for (const InProgressCase& c : cases) {
        SCOPED_TRACE(c.taps.front() + " then " + std::to_string(c.taps.size() - 1) + " more");
        auto& alert = Game::GameInProgressAlert::Open(canvas);
        std::vector<std::string> raised;
        alert.NewGame.Subscribe(this, [&raised] { raised.emplace_back("new"); });
        alert.ResumeGame.Subscribe(this, [&raised] { raised.emplace_back("resume"); });
        alert.CancelGame.Subscribe(this, [&raised] { raised.emplace_back("cancel"); });
        host.RunFor(kEntrance);
        host.ClearSounds();
        for (const std::string& tap : c.taps) {
            Answer(tap);
        }
        EXPECT_TRUE(raised.empty()) << "answered before the exit";
        host.RunFor(kExit);
        EXPECT_EQ(raised, std::vector<std::string>{c.raised});
        if (c.taps.front() != kBackKey) {
            EXPECT_EQ(host.ClipsStarted(), std::vector<std::string>{"Sounds/ButtonTap"});
        }
        alert.NewGame.Unsubscribe(this);
        alert.ResumeGame.Unsubscribe(this);
        alert.CancelGame.Unsubscribe(this);
        Platform::Destroy(&alert.GetElement());
        host.Step();
    }
}

}  // namespace
