#pragma once
// A table view alone on a small fixed table: the board is set up card by card from a TableSetup,
// the user (seat One) is to move, and a small stand-in for the controller applies each move the
// view sends to the board and hands it back for presentation, so the table goes on as in the game.
// Gestures are made with the headless host's pointer; the moves the view sent are kept in order.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/scene/element.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"
#include "table/meld_view.h"

struct TableSetup {
    RummyLibrary::GameMode mode = RummyLibrary::GameMode::Regular;
    const char* hand = "";
    const char* stock = "2C,3C";
    const char* pile = "KD";
    std::vector<const char*> melds = {};
    RummyLibrary::GameStage stage = RummyLibrary::GameStage::Draw;
    RummyLibrary::JokerType jokers = RummyLibrary::JokerType::Wild;
    RummyLibrary::PlayerId dealer = RummyLibrary::PlayerId::Two;
    const char* dealerJoker = "";
};

class FixedTableTest : public ::testing::Test {
protected:
    FixedTableTest();

    // Builds the table of `setup`, gives the user the turn and lets the cards come to rest.
    Table::GameView& Open(const TableSetup& setup);
    void Settle() { host.RunFor(1.0); }

    // The view of the card `text` (short form) in `fan`; a failure when it is not there.
    Table::CardController* Card(Table::CardFanController* fan, std::string_view text) const;
    Table::CardFanController* Hand() const { return view->PlayerHands()[0].Get(); }
    // A point of the card that the cards after it in its fan leave free.
    static Platform::Vec2 On(const Table::CardController* card);
    static Platform::Vec2 Centre(const Platform::Element& element);
    void TapCard(Table::CardFanController* fan, std::string_view text);
    void TapElement(const Platform::Element& element);
    // A drag that keeps the card's centre under the pointer's path to `to`.
    void DragCard(Table::CardFanController* fan, std::string_view text, Platform::Vec2 to);
    // The view of the board's meld at `index`.
    Table::MeldView* MeldViewOf(int32_t index) const;

    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas;
    RummyLibrary::RummyBoardPtr board;
    Table::GameView* view = nullptr;
    std::vector<RummyLibrary::MovePtr> sent;
    int undos = 0;
};
