// The table view on its own, driven by hand: the pace of a deal, moves handed over during a
// presentation, the meld table's slots and the seat panels' texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/settings_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "table/card_artwork.h"
#include "table/card_factory.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"
#include "table/game_view_layout.h"
#include "table/player_info.h"

namespace {

using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

// Tests a table view with no controller between it and the board. OpenTable stores the game speed,
// builds the view on the canvas and loads a fresh board into it. A test then asks the board for a
// move, hands the result to ApplyMove and runs the host's frames while the view presents it. Each
// finished presentation adds its time and the discard pile's count at the same index of two lists,
// so timing and order can be checked after the frames have run.
class GameViewTest : public ::testing::Test {
protected:
    // A frame is 0.01 s here, fine enough to measure a 0.03 s pause between cards. The shared
    // store is replaced for each test, so a speed set in one does not reach the next.
    explicit GameViewTest(double frameTime = 0.01) : host({1920, 1080}, frameTime) {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        canvas.AddComponent<Platform::Canvas>();
        Table::ConfigureStandardCardArtwork(
            canvas.CreateChild("Table::CardFactory").AddComponent<Table::CardFactory>());
    }

    Table::GameView& OpenTable(GameMode mode, GameSpeed speed) {
        // Stored before the view is built, so that the table starts at this speed and not at one
        // set later.
        Persistence::SettingsAccessLayer::UpdateGameSpeed(speed);
        Table::GameView& view = Table::BuildGameView(canvas, mode);
        board = std::make_shared<RummyLibrary::RummyBoard>(
            std::make_shared<RummyLibrary::RummyConfiguration>(mode));
        // Subscribed before the first frame and before the board is loaded, so no completion is
        // missed. The pile is counted inside the callback because a waiting move may change it
        // soon afterwards.
        view.GameViewMoveCompleted.Subscribe(this, [this, &view] {
            completions.push_back(Now());
            pileAtCompletion.push_back(view.DrawDiscardFan()->Count());
        });
        host.Step();
        view.LoadGame(board);
        return view;
    }

    double Now() { return host.GetEngine().GetClock().Time(); }

    // The host stays declared before the canvas: members are initialised in this order, and the
    // canvas is a root created in the host's engine.
    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
    RummyLibrary::RummyBoardPtr board;
    std::vector<double> completions;
    std::vector<int32_t> pileAtCompletion;
};

TEST_F(GameViewTest, ADealOfThirteenCardsToTwoSeatsAtZippyTakesItsPausesAndTwoFlights) {
    Table::GameView& view = OpenTable(GameMode::Regular, GameSpeed::Zippy);
    const double start = Now();
    view.ApplyMove(board->StartNewHand());
    // The deal should take 0.78 s of pauses and 0.6 s of flights, 1.38 s together, well inside the
    // 5 s limit. The tolerance of 0.011 s is one frame and a little for rounding.
    ASSERT_TRUE(host.RunUntil([&] { return !completions.empty(); }, 5));
    // 26 cards with 0.03 s between them, the last card's flight and the stock's return.
    EXPECT_NEAR(completions.front() - start, 26 * 0.03 + 2 * 0.3, 0.011);
    EXPECT_EQ(view.PlayerHands()[0]->Count(), 13);
    EXPECT_EQ(view.PlayerHands()[1]->Count(), 13);
    EXPECT_EQ(view.DeckFan()->Count(), board->Deck()->Count());
}

TEST_F(GameViewTest, AMoveHandedOverDuringAPresentationWaitsForIt) {
    Table::GameView& view = OpenTable(GameMode::Regular, GameSpeed::Zippy);
    view.ApplyMove(board->StartNewHand());
    // No frame runs between the two calls, so the deal is still being presented when this move
    // arrives and the view has to keep it.
    view.ApplyMove(board->DiscardUpturnCard());
    EXPECT_TRUE(view.IsPresenting());
    ASSERT_TRUE(host.RunUntil([&] { return completions.size() == 2; }, 5));
    // When the deal was over the upturn had not begun: the pile was still empty.
    EXPECT_EQ(pileAtCompletion, (std::vector<int32_t>{0, 1}));
    // The waiting move takes one card flight, 0.3 s at Zippy, counted from the end of the deal; a
    // further pause between the two would break this.
    EXPECT_NEAR(completions[1] - completions[0], 0.3, 0.011);
    EXPECT_FALSE(view.IsPresenting());
}

TEST_F(GameViewTest, ASpeedChangeRetimesEveryFanAtOnce) {
    Table::GameView& view = OpenTable(GameMode::Partnership, GameSpeed::Normal);
    // No frame runs after the change, so the fans must take the new speed during this call and not
    // at their next update.
    Persistence::SettingsAccessLayer::UpdateGameSpeed(GameSpeed::Zippy);
    for (const auto& fan : view.PlayerHands()) {
        EXPECT_FLOAT_EQ(fan->cardSpeed, 0.3f);
    }
    EXPECT_FLOAT_EQ(view.DeckFan()->cardSpeed, 0.3f);
    EXPECT_FLOAT_EQ(view.DrawDiscardFan()->cardSpeed, 0.3f);
}

TEST_F(GameViewTest, LoadingABoardAtTheDealShowsNamesAndScoresOnAnEmptyTable) {
    Table::GameView& view = OpenTable(GameMode::Regular, GameSpeed::Fast);
    EXPECT_EQ(view.PlayerInfos()[0]->playerName->GetText(), "Me");
    EXPECT_EQ(view.PlayerInfos()[1]->playerName->GetText(), "Computer");
    EXPECT_EQ(view.PlayerInfos()[0]->winScoreLabel->GetText(), "/500");
    // A count is never negative, so a sum of 0 means that each of the four fans is empty.
    EXPECT_EQ(view.DeckFan()->Count() + view.DrawDiscardFan()->Count() +
                  view.PlayerHands()[0]->Count() + view.PlayerHands()[1]->Count(),
              0);
}

TEST_F(GameViewTest, InPartnershipSeatTwoLaysOnTheFirstTableAndSeatThreeOnTheLast) {
    Table::GameView& view = OpenTable(GameMode::Partnership, GameSpeed::Fast);
    ASSERT_EQ(view.MeldTables().size(), 2u);
    EXPECT_EQ(view.MeldTableForSeat(2), view.MeldTables()[0].Get());
    EXPECT_EQ(view.MeldTableForSeat(3), view.MeldTables()[1].Get());
    // The score columns follow the same pairing as the meld tables: seat 2 uses index 0 and seat 3
    // index 1.
    EXPECT_EQ(view.ScoreColumnOf(2), 0);
    EXPECT_EQ(view.ScoreColumnOf(3), 1);
}

TEST_F(GameViewTest, AUserInSeatTwoIsShownAtTheUsersPlaces) {
    Table::GameView& view = OpenTable(GameMode::Regular, GameSpeed::Fast);
    // Taken before the view is turned: the fan and panel at index 0 must be the same objects found
    // at index 1 afterwards, moved and not rebuilt.
    const Table::CardFanController* bottom = view.PlayerHands()[0].Get();
    const Table::PlayerInfo* bottomPanel = view.PlayerInfos()[0].Get();
    view.OrientViewForPlayer(RummyLibrary::PlayerId::Two);
    EXPECT_EQ(view.PlayerHands()[1].Get(), bottom);
    EXPECT_EQ(view.PlayerInfos()[1].Get(), bottomPanel);
    // A plain swap on each call would put the bottom fan back at index 0 here.
    view.OrientViewForPlayer(RummyLibrary::PlayerId::Two);  // already so: nothing changes
    EXPECT_EQ(view.PlayerHands()[1].Get(), bottom);
}

}  // namespace
