// Whole games with the user's seat played by hand: the gesture autoplayer decides as the computer
// would and carries every decision out as taps and drags of the mouse on the drawn cards, or, in
// the keyboard cases, as key presses only (the table's cursor, Space, Enter, Escape; Tab and Enter
// in the dialogs); some in a window held upright or across in other shapes, where the table's
// parts keep to other places. Each move must reach the controller as the one the gestures meant,
// no gesture may be refused, and the table is checked against the board after every presented
// move (invariants and the stored game included) until game over.

#include <gtest/gtest.h>

#include "cards/enums.h"
#include "game/gesture_autoplayer.h"
#include "game_table_fixture.h"
#include "platform/scene/geometry.h"

namespace {

using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

struct GesturePlayCase {
    GameMode mode;
    Difficulty strength;
    bool keys = false;
    // The window's size in pixels: upright as on a phone, or across in another shape than the
    // 1920x1080 one; none: the host's own.
    Platform::Vec2 window{};
};

constexpr Platform::Vec2 kUpright{1080, 1920};

class GesturePlayTest : public GameTableTest,
                        public ::testing::WithParamInterface<GesturePlayCase> {
protected:
    GesturePlayTest() {
        sceneOptions.watch = false;
        Game::GestureAutoplayer::Settings settings;
        settings.strength = GetParam().strength;
        settings.keys = GetParam().keys;
        report = settings.report;
        sceneOptions.autoplay = settings;
        Restart();
        if (GetParam().window.x > 0) {
            host->SetScreenSize(GetParam().window);
        }
    }

    std::shared_ptr<Game::AutoplayReport> report;
};

TEST_P(GesturePlayTest, PlaysAWholeGameByHand) {
    OpenScreen(GetParam().mode, GameSpeed::Zippy);
    const int loads = scenesLoaded;
    const bool over = host->RunUntil(
        [this, loads] {
            return scenesLoaded > loads || !problems.empty() || !report->errors.empty();
        },
        4 * 3600);
    for (size_t index = 0; index < problems.size() && index < 20; ++index) {
        ADD_FAILURE() << problems[index];
    }
    for (const std::string& error : report->errors) {
        ADD_FAILURE() << "error: " << error;
    }
    for (const std::string& refusal : report->refusals) {
        ADD_FAILURE() << "refused: " << refusal;
    }
    EXPECT_TRUE(over);
    ASSERT_NE(lastBoard, nullptr);
    EXPECT_EQ(lastBoard->Stage(), RummyLibrary::GameStage::GameOver);
    EXPECT_EQ(report->games, 1);
    EXPECT_GT(report->moves, 10);
    EXPECT_EQ(report->movesByGesture, report->moves);
    EXPECT_EQ(report->gesturesRefused, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GesturePlayTest,
    ::testing::Values(
        GesturePlayCase{GameMode::Regular, Difficulty::Expert},
        GesturePlayCase{GameMode::ThreePlayers, Difficulty::Hard},
        GesturePlayCase{GameMode::Speed, Difficulty::Easy},
        GesturePlayCase{GameMode::Partnership, Difficulty::Medium},
        GesturePlayCase{GameMode::Persian, Difficulty::Expert},
        GesturePlayCase{GameMode::DealerGambit, Difficulty::Expert},
        GesturePlayCase{GameMode::Regular, Difficulty::Medium, true},
        GesturePlayCase{GameMode::ThreePlayers, Difficulty::Expert, true},
        GesturePlayCase{GameMode::Speed, Difficulty::Hard, true},
        GesturePlayCase{GameMode::Partnership, Difficulty::Expert, true},
        GesturePlayCase{GameMode::Persian, Difficulty::Easy, true},
        GesturePlayCase{GameMode::DealerGambit, Difficulty::Hard, true},
        GesturePlayCase{GameMode::ThreePlayers, Difficulty::Medium, false, kUpright},
        GesturePlayCase{GameMode::Partnership, Difficulty::Hard, false, kUpright},
        GesturePlayCase{GameMode::DealerGambit, Difficulty::Expert, false, kUpright},
        GesturePlayCase{GameMode::Regular, Difficulty::Hard, false, {2400, 1080}},
        GesturePlayCase{GameMode::Partnership, Difficulty::Medium, false, {1280, 960}},
        GesturePlayCase{GameMode::DealerGambit, Difficulty::Hard, false, {1280, 960}}),
    [](const ::testing::TestParamInfo<GesturePlayCase>& param) {
        const Platform::Vec2 window = param.param.window;
        std::string shape;
        if (window == kUpright) {
            shape = "_Upright";
        } else if (window.x > 0) {
            shape = "_" + std::to_string(static_cast<int>(window.x)) + "x" +
                    std::to_string(static_cast<int>(window.y));
        }
        return RummyLibrary::EnumName(param.param.mode) + "_" +
               RummyLibrary::EnumName(param.param.strength) + (param.param.keys ? "_Keys" : "") +
               shape;
    });

}  // namespace
