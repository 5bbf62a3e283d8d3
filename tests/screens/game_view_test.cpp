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
#include "table/meld_table_layout.h"
#include "table/player_info.h"

namespace {

using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

class GameViewTest : public ::testing::Test {
protected:
    explicit GameViewTest(double frameTime = 0.01) : host({1920, 1080}, frameTime) {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        canvas.AddComponent<Platform::Canvas>();
        Table::ConfigureStandardCardArtwork(
            canvas.CreateChild("Table::CardFactory").AddComponent<Table::CardFactory>());
    }

    Table::GameView& OpenTable(GameMode mode, GameSpeed speed) {
        Persistence::SettingsAccessLayer::UpdateGameSpeed(speed);
        Table::GameView& view = Table::BuildGameView(canvas, mode);
        board = std::make_shared<RummyLibrary::RummyBoard>(
            std::make_shared<RummyLibrary::RummyConfiguration>(mode));
        view.GameViewMoveCompleted.Subscribe(this, [this, &view] {
            completions.push_back(Now());
            pileAtCompletion.push_back(view.DrawDiscardFan()->Count());
        });
        host.Step();
        view.LoadGame(board);
        return view;
    }

    double Now() { return host.GetEngine().GetClock().Time(); }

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
    view.ApplyMove(board->DiscardUpturnCard());
    EXPECT_TRUE(view.IsPresenting());
    ASSERT_TRUE(host.RunUntil([&] { return completions.size() == 2; }, 5));
    // When the deal was over the upturn had not begun: the pile was still empty.
    EXPECT_EQ(pileAtCompletion, (std::vector<int32_t>{0, 1}));
    EXPECT_NEAR(completions[1] - completions[0], 0.3, 0.011);
    EXPECT_FALSE(view.IsPresenting());
}

TEST_F(GameViewTest, ASpeedChangeRetimesEveryFanAtOnce) {
    Table::GameView& view = OpenTable(GameMode::Partnership, GameSpeed::Normal);
    Persistence::SettingsAccessLayer::UpdateGameSpeed(GameSpeed::Zippy);
    for (const Table::CardFanController* fan : view.PlayerHands()) {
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
    EXPECT_EQ(view.DeckFan()->Count() + view.DrawDiscardFan()->Count() +
                  view.PlayerHands()[0]->Count() + view.PlayerHands()[1]->Count(),
              0);
}

TEST_F(GameViewTest, InPartnershipSeatTwoLaysOnTheFirstTableAndSeatThreeOnTheLast) {
    Table::GameView& view = OpenTable(GameMode::Partnership, GameSpeed::Fast);
    ASSERT_EQ(view.MeldTables().size(), 2u);
    EXPECT_EQ(view.MeldTableForSeat(2), view.MeldTables()[0]);
    EXPECT_EQ(view.MeldTableForSeat(3), view.MeldTables()[1]);
    EXPECT_EQ(view.ScoreColumnOf(2), 0);
    EXPECT_EQ(view.ScoreColumnOf(3), 1);
}

TEST_F(GameViewTest, AUserInSeatTwoIsShownAtTheUsersPlaces) {
    Table::GameView& view = OpenTable(GameMode::Regular, GameSpeed::Fast);
    const Table::CardFanController* bottom = view.PlayerHands()[0];
    const Table::PlayerInfo* bottomPanel = view.PlayerInfos()[0];
    view.OrientViewForPlayer(RummyLibrary::PlayerId::Two);
    EXPECT_EQ(view.PlayerHands()[1], bottom);
    EXPECT_EQ(view.PlayerInfos()[1], bottomPanel);
    view.OrientViewForPlayer(RummyLibrary::PlayerId::Two);  // already so: nothing changes
    EXPECT_EQ(view.PlayerHands()[1], bottom);
}

struct SlotCase {
    int32_t count;
    int32_t index;
    Vec3 position;
    int32_t rowCount;
};

TEST(MeldTableLayoutTest, RowsAndSlotsFollowTheNumberOfMelds) {
    constexpr Vec2 kTable{800, 400};
    const std::vector<SlotCase> cases = {
        {1, 0, {0, 0, 0}, 1},
        {2, 0, {-200, 0, 0}, 2},
        {4, 0, {-300, 0, 0}, 4},
        {4, 1, {-100, 0, 0}, 4},
        {4, 3, {300, 0, 0}, 4},
        // The fifth meld makes two rows: four above, one below in the middle.
        {5, 0, {-300, 100, 0}, 4},
        {5, 4, {0, -100, 0}, 1},
        {9, 4, {320, 100, 0}, 5},
        {9, 5, {-300, -100, 0}, 4},
        {16, 7, {350, 100, 0}, 8},
        {16, 15, {350, -100, 0}, 8},
    };
    for (const SlotCase& c : cases) {
        const Table::MeldSlot slot = Table::MeldSlotFor(c.index, c.count, kTable);
        EXPECT_EQ(slot.position, c.position) << c.index << " of " << c.count;
        EXPECT_EQ(slot.rowCount, c.rowCount) << c.index << " of " << c.count;
    }
    // Widths only shrink; two rows halve the height.
    const Table::MeldSlot twoRows = Table::MeldSlotFor(0, 9, kTable);
    EXPECT_EQ(Table::MeldSizeInSlot({260, 240}, twoRows, kTable), (Vec2{150, 190}));
    EXPECT_EQ(Table::MeldSizeInSlot({100, 240}, Table::MeldSlotFor(0, 1, kTable), kTable),
              (Vec2{100, 240}));
}

TEST_F(GameViewTest, SeatPanelsWriteTheirNumbersAsDesigned) {
    Table::GameView& view = OpenTable(GameMode::Regular, GameSpeed::Fast);
    Table::PlayerInfo& panel = *view.PlayerInfos()[0];
    const std::vector<std::pair<int32_t, std::string>> winScores = {
        {0, " SCORE"}, {-5, " SCORE"}, {500, "/500"}};
    for (const auto& [value, text] : winScores) {
        panel.UpdateWinScore(value);
        EXPECT_EQ(panel.winScoreLabel->GetText(), text);
    }
    panel.SetDeadwood(0);
    EXPECT_EQ(panel.deadwoodLabel->GetText(), "0");
    panel.SetDeadwood(7);
    EXPECT_EQ(panel.deadwoodLabel->GetText(), "-7");
    // A new score counts up to its value.
    panel.UpdateScore(120);
    host.RunFor(0.1);
    EXPECT_NE(panel.scoreLabel->GetText(), "120");
    host.RunFor(Table::PlayerInfo::kScoreCountTime);
    EXPECT_EQ(panel.scoreLabel->GetText(), "120");
}

}  // namespace
