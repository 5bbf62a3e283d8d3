#pragma once
// A headless game screen over an in-memory store: the five game scenes registered with every seat
// played by the computer, the storage manager started, and a check of the table against the
// board that runs after every presented move, before the controller takes its next step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_scene_script.h"
#include "game/game_scenes.h"
#include "persistence/storage_manager.h"
#include "platform/headless/headless_host.h"
#include "rules/game_enums.h"
#include "rules/rummy_board.h"
#include "table/game_view.h"

// What the table shows that does not match the board: one line per problem (table_check.cpp).
std::vector<std::string> TableProblems(const Table::GameView& view,
                                       const RummyLibrary::RummyBoard& board);

class GameTableTest : public ::testing::Test {
protected:
    GameTableTest();
    ~GameTableTest() override;

    // Loads the screen of `mode` at `speed` and runs the frame that builds it; the checks are
    // subscribed before the controller starts. A saved game is resumed when `resume` is set.
    Table::GameView& OpenScreen(RummyLibrary::GameMode mode, RummyLibrary::GameSpeed speed,
                                bool resume = false);
    // Runs frames until the game is over (the screen then reloads for a new game) or the seconds
    // of game time have run; true when the game ended.
    bool PlayToGameOver(double seconds);
    // Runs until `moves` presentations have completed.
    bool PlayMoves(int moves, double seconds);
    // As after closing and reopening the game: the screens and the storage manager are replaced.
    void Restart();

    Game::GameSceneScript* Controller() const;
    Table::GameView* View() const;
    // The user's seat has the turn in `stage` and the table takes its input.
    bool UsersTurn(RummyLibrary::GameStage stage) const;

    // The screens' options for the next Restart: every seat the computer's, dialogs answered at
    // once, unless a test says otherwise.
    Game::GameSceneOptions sceneOptions;
    std::unique_ptr<Platform::Headless::HeadlessHost> host;
    std::unique_ptr<Persistence::StorageManager> storage;
    // Filled by the checks after every presented move.
    std::vector<std::string> problems;
    int movesPresented = 0;
    RummyLibrary::RummyBoardPtr lastBoard;
    int scenesLoaded = 0;

private:
    void CheckTable();
};

// The table as a player sees it, in text: every fan's cards in order with their sides and places,
// the meld tables' melds, the panels' labels and the pictures shown; equal texts look the same.
std::string DescribeTable(const Table::GameView& view);
