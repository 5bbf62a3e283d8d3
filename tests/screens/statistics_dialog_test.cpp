// The statistics dialog shows exactly the stored figures of each mode and difficulty (hands lost
// worked out as played less won, the win-rate chart from games played and won), opens on the
// player's mode with the next mode above and the previous one below, turns to the next mode on a
// tap (wrapping), and settles a released strip on its snap targets (closing it:
// shell_dialogs_test.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "computer/autoplay.h"
#include "persistence/game_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "rules/game_enums.h"
#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"
#include "shell/statistics_card.h"
#include "shell/statistics_card_view.h"
#include "shell/statistics_dialog.h"
#include "shell/statistics_game_type_selector.h"
#include "shell/win_rate_chart.h"

namespace {

using Persistence::StatisticsAccessLayer;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;
using Shell::StatisticsCard;
using Shell::StatisticsCardView;
using Shell::StatisticsDialog;
using Shell::StatisticsGameTypeSelector;
using Shell::WinRateChart;

// The numeric values of these modes matter too: the wheel's cards are indexed by them, and the
// neighbour checks count modulo 6.
constexpr GameMode kModes[] = {GameMode::Regular, GameMode::ThreePlayers,
                               GameMode::Speed,   GameMode::Partnership,
                               GameMode::Persian, GameMode::DealerGambit};
constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard,
                                        Difficulty::Expert};

// One difficulty's record in one mode, different for every pair so a card showing another
// mode's, another difficulty's or another statistic's figure is caught.
struct Record {
    int32_t games, won, lost, hands, handsWon, highScore, bestHand;
};

// Builds the figures from the enum values. Mode 2 with difficulty 1 gives 16 games, 4 won and 12
// lost, then 41 hands with 13 won, a high score of 401 and a best hand of 105. Won and lost add up
// to games in each case, so keep 1 + m + d and 6 + 3 * m in step with 7 + m * 4 + d when changing
// one of them.
Record RecordOf(GameMode mode, Difficulty difficulty) {
    const int m = static_cast<int>(mode);
    const int d = static_cast<int>(difficulty);
    if (mode == GameMode::Regular && difficulty == Difficulty::Easy) {
        return {5, 2, 3, 10, 4, 640, 185};  // 10 hands, 4 won: 6 lost
    }
    // A row of zeros makes the chart work out a rate from no games. ExpectShows compares the
    // results as floats, and NaN equals nothing, so a plain 0 / 0 there would fail.
    if (d == 3 && m == 5) {
        return {0, 0, 0, 0, 0, 0, 0};  // never played
    }
    return {7 + m * 4 + d, 1 + m + d,        6 + 3 * m,     20 + 10 * m + d,
            11 + m,        300 + 50 * m + d, 90 + 7 * m + d};
}

class StatisticsDialogTest : public ::testing::Test {
protected:
    // The order matters: the empty in-memory store must be in place before the storage manager is
    // built on it, and the figures must be announced with StatisticsUpdated before that manager is
    // dropped. Figures are written as text.
    void SetUp() override {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Persistence::GameAccessLayer::Reset();
        storage = std::make_unique<Persistence::StorageManager>();
        for (GameMode mode : kModes) {
            for (Difficulty difficulty : kDifficulties) {
                const Record r = RecordOf(mode, difficulty);
                const std::pair<StatisticType, int32_t> values[] = {
                    {StatisticType::GameCount, r.games},   {StatisticType::Victory, r.won},
                    {StatisticType::Loss, r.lost},         {StatisticType::HandsCount, r.hands},
                    {StatisticType::HandsWon, r.handsWon}, {StatisticType::HighScore, r.highScore},
                    {StatisticType::BestHand, r.bestHand}};
                for (const auto& [type, value] : values) {
                    Persistence::StorageManager::StatisticsObject().Set(
                        StatisticsAccessLayer::GetStatisticName(mode, type, difficulty),
                        std::to_string(value));
                }
            }
        }
        Persistence::StorageManager::StatisticsUpdated();
        // The figures the dialog reads are those of the store, read anew.
        storage.reset();
        // The old manager is released first because make_unique alone would build the new one
        // while the old one still lived.
        storage = std::make_unique<Persistence::StorageManager>();
        canvas.AddComponent<Platform::Canvas>();
    }

    void TearDown() override {
        storage.reset();
        Persistence::GameAccessLayer::Reset();
    }

    // The mode is stored before the dialog opens, since the dialog takes its starting mode from
    // there. The 0.8 seconds let the opening run before a test looks or taps.
    StatisticsDialog& Open(GameMode current) {
        Persistence::GameAccessLayer::UpdateCurrentGameMode(current);
        StatisticsDialog& dialog = StatisticsDialog::Open(canvas);
        host.RunFor(0.8);
        return dialog;
    }

    static std::vector<std::string> Figures(const StatisticsCard& card) {
        std::vector<std::string> texts;
        for (const auto* label : {&card.gamesPlayedLabel, &card.gamesWonLabel, &card.gamesLostLabel,
                                  &card.handsPlayedLabel, &card.handsWonLabel, &card.handsLostLabel,
                                  &card.highScoreLabel, &card.bestHandLabel}) {
            texts.push_back(*label ? (*label)->GetText() : "<none>");
        }
        return texts;
    }

    // Hands lost is the one figure not taken from the record but worked out: 10 hands with 4 won
    // give 6 for Regular at Easy. Games lost is the stored number.
    static std::vector<std::string> Expected(GameMode mode, Difficulty difficulty) {
        const Record r = RecordOf(mode, difficulty);
        return {std::to_string(r.games),     std::to_string(r.won),
                std::to_string(r.lost),      std::to_string(r.hands),
                std::to_string(r.handsWon),  std::to_string(r.hands - r.handsWon),
                std::to_string(r.highScore), std::to_string(r.bestHand)};
    }

    // A failed ASSERT returns from this helper but not from the test that called it. Cards and
    // bars are matched by their own difficulty, so their order is not checked here.
    void ExpectShows(const StatisticsDialog& dialog, GameMode mode) {
        ASSERT_TRUE(dialog.cardView);
        ASSERT_EQ(dialog.cardView->cards.size(), 4u);
        for (const auto& card : dialog.cardView->cards) {
            ASSERT_TRUE(card);
            SCOPED_TRACE(RummyLibrary::EnumName(card->difficulty));
            EXPECT_EQ(Figures(*card), Expected(mode, card->difficulty));
        }
        ASSERT_TRUE(dialog.winRateChart);
        ASSERT_EQ(dialog.winRateChart->bars.size(), 4u);
        for (const WinRateChart::Bar& bar : dialog.winRateChart->bars) {
            const Record r = RecordOf(mode, bar.difficulty);
            // The chart's own static functions give the expected text and fill, so this proves
            // which record a bar shows, not how the rate is rounded or written.
            EXPECT_EQ(bar.figure->GetText(), WinRateChart::Figure(r.won, r.games));
            EXPECT_FLOAT_EQ(bar.fill->FillAmount(), WinRateChart::WinRate(r.won, r.games));
        }
    }

    // The mode whose card sits in `slot` of the wheel.
    static std::vector<int> CardsIn(const StatisticsGameTypeSelector& selector, int slot) {
        std::vector<int> modes;
        for (size_t i = 0; i < selector.card.size(); ++i) {
            if (selector.card[i].Cycle == slot) {
                modes.push_back(static_cast<int>(i));
            }
        }
        return modes;
    }

    // Members are built in this order, and canvas is taken from host, so host has to stay above
    // it. TearDown releases storage while the host still exists.
    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

TEST_F(StatisticsDialogTest, ShowsTheStoredFiguresOfTheCurrentModeWithItsNeighbours) {
    for (GameMode mode : kModes) {
        SCOPED_TRACE(RummyLibrary::EnumName(mode));
        StatisticsDialog& dialog = Open(mode);
        ExpectShows(dialog, mode);
        const StatisticsGameTypeSelector& selector = *dialog.gameTypeSelector;
        const int m = static_cast<int>(mode);
        EXPECT_EQ(selector.current, m);
        EXPECT_EQ(CardsIn(selector, StatisticsGameTypeSelector::mid), std::vector<int>{m});
        // The neighbours wrap at both ends: for mode 0 the card above is 1 and the one below is 5.
        // Adding 5 rather than subtracting 1 keeps the remainder from going negative.
        EXPECT_EQ(CardsIn(selector, StatisticsGameTypeSelector::top),
                  std::vector<int>{(m + 1) % 6});
        EXPECT_EQ(CardsIn(selector, StatisticsGameTypeSelector::bot),
                  std::vector<int>{(m + 5) % 6});
        // Six cards less the three in the middle, top and bottom slots leave three sharing the
        // back slot.
        EXPECT_EQ(CardsIn(selector, StatisticsGameTypeSelector::bak).size(), 3u);
        // The middle card is shown whole in front, the others faint or hidden.
        EXPECT_FLOAT_EQ(selector.card[m].Cg->Alpha(), 1);
        EXPECT_EQ(selector.card[m].Obj->Parent(),
                  selector.boxes[StatisticsGameTypeSelector::mid].Get());
        EXPECT_FLOAT_EQ(selector.card[(m + 1) % 6].Cg->Alpha(), 0.25f);
        // Removes this dialog and runs a step before the next one opens on the same canvas, so
        // that two dialogs do not stand there together.
        Platform::Destroy(&dialog.GetElement());
        host.Step();
    }
}

TEST_F(StatisticsDialogTest, TheFiguresFollowTheModeFromTheFirstFrameOn) {
    Persistence::GameAccessLayer::UpdateCurrentGameMode(GameMode::Speed);
    StatisticsDialog& dialog = StatisticsDialog::Open(canvas);
    // Two frames instead of Open's 0.8 seconds: the figures must be right while the dialog is
    // still opening.
    host.Step(2);
    ExpectShows(dialog, GameMode::Speed);
}

TEST_F(StatisticsDialogTest, ATapTurnsTheWheelToTheNextModeAndWrapsAfterTheLast) {
    StatisticsDialog& dialog = Open(GameMode::Persian);
    StatisticsGameTypeSelector& selector = *dialog.gameTypeSelector;
    std::vector<int> raised;
    // Subscribed after the dialog has opened on Persian, so the list holds the modes reached by
    // the taps and not the starting one.
    selector.GameTypeChanged.Subscribe(this, [&raised](int mode) { raised.push_back(mode); });
    const Platform::Vec3 centre = selector.GetElement().WorldPosition();
    for (GameMode next : {GameMode::DealerGambit, GameMode::Regular, GameMode::ThreePlayers}) {
        SCOPED_TRACE(RummyLibrary::EnumName(next));
        host.Tap({centre.x, centre.y});
        EXPECT_TRUE(selector.NeedsFrames());
        // Checked while the wheel still needs frames: the figures change with the tap and do not
        // wait for the turn to end.
        ExpectShows(dialog, next);
        ASSERT_TRUE(host.RunUntil([&selector] { return !selector.NeedsFrames(); }, 3.0));
        // Each card settles exactly on its slot.
        const int n = static_cast<int>(next);
        for (size_t i = 0; i < selector.card.size(); ++i) {
            const auto& entry = selector.card[i];
            const int slot = StatisticsGameTypeSelector::SlotOf(i, n, selector.card.size());
            EXPECT_EQ(entry.Cycle, slot);
            const auto s = static_cast<size_t>(slot);
            // Position, scale and parent are compared exactly, so the turn has to finish by
            // landing on the slot's own values, not merely close to them.
            EXPECT_EQ(entry.Obj->LocalPosition(),
                      (Platform::Vec3{selector.locs[s].x, selector.locs[s].y, 0}));
            EXPECT_FLOAT_EQ(entry.Cg->Alpha(), selector.alphas[s]);
            EXPECT_EQ(entry.Obj->LocalScale(), selector.scales[s]);
            EXPECT_EQ(entry.Obj->Parent(), selector.boxes[s].Get());
        }
    }
    // Persian is followed by 5, then the wheel wraps to 0 and goes on to 1, with one event for
    // each tap.
    EXPECT_EQ(raised, (std::vector<int>{5, 0, 1}));
}

// A released position, the number of cards in the strip, and the resting place and glide time
// expected from them.
struct SnapCase {
    float start;
    size_t cards;
    float target;
    double seconds;
};

TEST(StatisticsSnapTargets, ReleasedStripsSettleOnTheNearestTargetInAtMostAThirdOfASecond) {
    // Ranges decide the target, not plain distance: with four cards 0.28 goes back to 0.15,
    // although 0.38 is closer, while 0.29 goes on to 0.38. Likewise 0.5 goes to 0.38 and 0.51 to
    // 0.61. The time is twice the distance, capped at 0.3 seconds: 0.45 to 0.38 is 0.07 and takes
    // 0.14, but 1.0 to 0.79 would take 0.42 and is held to 0.3.
    const SnapCase cases[] = {
        {0.45f, 4, 0.38f, 0.14}, {0.9f, 4, 0.8f, 0.2},    {0.6f, 3, 0.5f, 0.2},
        {0.0f, 4, 0.15f, 0.3},   {0.28f, 4, 0.15f, 0.26}, {0.29f, 4, 0.38f, 0.18},
        {0.5f, 4, 0.38f, 0.24},  {0.51f, 4, 0.61f, 0.2},  {0.73f, 4, 0.8f, 0.14},
        {0.3f, 3, 0.19f, 0.22},  {0.7f, 3, 0.79f, 0.18},  {1.0f, 3, 0.79f, 0.3},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " with " + std::to_string(c.cards) + " cards");
        const float target = StatisticsCardView::SnapTarget(c.start, c.cards);
        EXPECT_FLOAT_EQ(target, c.target);
        EXPECT_NEAR(StatisticsCardView::SnapDuration(c.start, target), c.seconds, 1e-6);
    }
}

TEST_F(StatisticsDialogTest, AReleasedStripGlidesToItsTargetAndEachCardHasOne) {
    StatisticsDialog& dialog = Open(GameMode::Regular);
    StatisticsCardView& view = *dialog.cardView;
    Platform::ScrollRect& scroll = *view.scrollRect;
    // Opens on the player's difficulty (none stored: Easy).
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), StatisticsCardView::CardTarget(0, 4));
    // A slow drag left, released between the second and third targets' ranges.
    const Platform::Vec3 centre = scroll.GetElement().WorldPosition();
    host.PointerDown({centre.x, centre.y});
    host.Step();
    // Thirty moves of 24 units each make 720, the offset at which the pointer is lifted. It rests
    // for ten steps first, so the release itself adds no movement.
    for (int step = 1; step <= 30; ++step) {
        host.PointerMove({centre.x - 24.0f * static_cast<float>(step), centre.y});
        host.Step();
    }
    host.Step(10);
    host.PointerUp({centre.x - 720, centre.y});
    host.Step();
    // These bounds make sure the drag ended in the range that belongs to 0.38. Otherwise the check
    // after the glide could fail because of the drag and not because of the snapping.
    const float released = scroll.HorizontalNormalizedPosition();
    ASSERT_GT(released, 0.28f);
    ASSERT_LT(released, 0.5f);
    ASSERT_TRUE(host.RunUntil([&view] { return !view.Snapping(); }, 2.0));
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.38f, 1e-4);
    // The chart's rows bring their card to its target.
    dialog.winRateChart->DifficultyTapped.Invoke(Difficulty::Expert);
    ASSERT_TRUE(host.RunUntil([&view] { return !view.Snapping(); }, 2.0));
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.8f, 1e-4);
    // At each target its card is the one in the middle of the viewport.
    for (size_t i = 0; i < view.cards.size(); ++i) {
        // Sets the position directly, without a glide, and reads the card's place at once with no
        // step between. A quarter of a card's width either side of the centre is accepted.
        scroll.SetHorizontalNormalizedPosition(StatisticsCardView::CardTarget(i, 4));
        const float offset = view.cards[i]->GetElement().WorldPosition().x - centre.x;
        EXPECT_LT(std::abs(offset), StatisticsCard::kSize.x / 4) << "card " << i;
    }
}

// Games played by the computer through the real board, which records them in the store; the
// screen then shows for each difficulty what those games left there.
TEST(StatisticsAfterPlay, TheScreenShowsWhatAutoplayedGamesRecorded) {
    Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    Persistence::GameAccessLayer::Reset();
    auto storage = std::make_unique<Persistence::StorageManager>();
    // A fixed seed makes the deals, and so the recorded games, the same on each run.
    Platform::Random::SeedShared(11);
    std::map<Difficulty, Record> expected;
    for (const auto& [difficulty, games] :
         {std::pair{Difficulty::Easy, 2}, {Difficulty::Hard, 1}}) {
        // The map creates a zeroed record on first use, which the counts and maxima below build
        // on.
        Record& r = expected[difficulty];
        for (int game = 0; game < games; ++game) {
            auto config = std::make_shared<RummyLibrary::RummyConfiguration>(GameMode::Speed);
            config->SetType(RummyLibrary::GameType::Single);
            config->SetDifficulty(difficulty);
            // The configuration's difficulty is the one the results are looked up under; the
            // Medium given to the autoplayer stays the same for all games.
            RummyLibrary::AutoPlay play(RummyLibrary::CreateBoard(config), Difficulty::Medium);
            // The limit turns a game that never ends into a failed assertion below instead of a
            // test that hangs.
            for (int step = 0; step < 20000 && !play.IsOver(); ++step) {
                play.ApplyCurrentStage();
            }
            ASSERT_TRUE(play.IsOver());
            const RummyLibrary::ScoreCard& card = *play.Board()->ScoreCard();
            ++r.games;
            (card.Winner() == 0 ? r.won : r.lost) += 1;
            r.highScore = std::max(r.highScore, card.PlayerScores()[0]);
            for (const auto& hand : card.HandScores()) {
                // Player 0 is the user. A hand's result is meld points less the points left in the
                // hand: 40 - 10 gives 30. Equal results do not count as won, so they end up among
                // the hands lost.
                const int32_t user = hand->MeldPoints()[0] - hand->HandPoints()[0];
                const int32_t other = hand->MeldPoints()[1] - hand->HandPoints()[1];
                ++r.hands;
                r.handsWon += user > other ? 1 : 0;
                // Starts from 0, so a user whose hands all came out negative has a best hand of 0.
                r.bestHand = std::max(r.bestHand, user);
            }
        }
    }
    // The games were played in Speed mode, so the dialog has to open on that mode to show them.
    Persistence::GameAccessLayer::UpdateCurrentGameMode(GameMode::Speed);
    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    StatisticsDialog& dialog = StatisticsDialog::Open(canvas);
    host.RunFor(0.5);
    for (const auto& card : dialog.cardView->cards) {
        SCOPED_TRACE(RummyLibrary::EnumName(card->difficulty));
        // Medium and Expert were not played; indexing the map gives them a record of zeros, which
        // their cards must show.
        const Record r = expected[card->difficulty];
        EXPECT_EQ(card->gamesPlayedLabel->GetText(), std::to_string(r.games));
        EXPECT_EQ(card->gamesWonLabel->GetText(), std::to_string(r.won));
        EXPECT_EQ(card->gamesLostLabel->GetText(), std::to_string(r.lost));
        EXPECT_EQ(card->handsPlayedLabel->GetText(), std::to_string(r.hands));
        EXPECT_EQ(card->handsWonLabel->GetText(), std::to_string(r.handsWon));
        EXPECT_EQ(card->handsLostLabel->GetText(), std::to_string(r.hands - r.handsWon));
        EXPECT_EQ(card->highScoreLabel->GetText(), std::to_string(r.highScore));
        EXPECT_EQ(card->bestHandLabel->GetText(), std::to_string(r.bestHand));
    }
    // Guards against an empty pass: with nothing played, zeros would match zeros on each card.
    EXPECT_GT(expected[Difficulty::Easy].hands, 0);
    // There is no fixture to tidy up here: the dialog goes first, with a step to carry it out,
    // then the storage and the current game's state.
    Platform::Destroy(&dialog.GetElement());
    host.Step();
    storage.reset();
    Persistence::GameAccessLayer::Reset();
}

}  // namespace
