// The game screens playing whole games by themselves: every seat is the computer's, the table is
// checked against the board after every presented move (every card view in its place and on its
// side, the panels' scores, the board's invariants, the stored game equal to the live board), and
// the game runs from the first deal to game over on the screen of its mode.

#include <gtest/gtest.h>

#include "cards/enums.h"
#include "game_table_fixture.h"

namespace {

using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

struct WholeGameCase {
    GameMode mode;
    GameSpeed speed;
};

class WholeGameTest : public GameTableTest, public ::testing::WithParamInterface<WholeGameCase> {};

TEST_P(WholeGameTest, PlaysFromTheDealToGameOverWithTheTableMatchingTheBoard) {
    OpenScreen(GetParam().mode, GetParam().speed);
    const bool over = PlayToGameOver(4 * 3600);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
        if (&problem - problems.data() > 20) {
            break;
        }
    }
    EXPECT_TRUE(over);
    ASSERT_NE(lastBoard, nullptr);
    EXPECT_EQ(lastBoard->Stage(), RummyLibrary::GameStage::GameOver);
    EXPECT_GT(movesPresented, 20);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeGameTest,
                         ::testing::Values(WholeGameCase{GameMode::Regular, GameSpeed::Zippy},
                                           WholeGameCase{GameMode::ThreePlayers, GameSpeed::Fast},
                                           WholeGameCase{GameMode::Speed, GameSpeed::Normal},
                                           WholeGameCase{GameMode::Partnership, GameSpeed::Zippy},
                                           WholeGameCase{GameMode::Persian, GameSpeed::Fast},
                                           WholeGameCase{GameMode::DealerGambit,
                                                         GameSpeed::Normal}),
                         [](const ::testing::TestParamInfo<WholeGameCase>& param) {
                             return RummyLibrary::EnumName(param.param.mode) + "_" +
                                    RummyLibrary::EnumName(param.param.speed);
                         });

}  // namespace
