/*
 * Keeps a second set of books for finished games and compares it with the store. The constructor
 * copies the stored totals, `Add` applies one board's result to that copy, and `ExpectInStore`
 * asserts that the store has reached the same numbers. The object must therefore be made before
 * the first game is recorded, and `Add` called once for each game. The level is not kept but
 * derived from the experience whenever it is needed.
 */
#include "game_results_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cards/enums.h"
#include "game/game_over_scene.h"
#include "persistence/statistics_access_layer.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"

using Persistence::StatisticsAccessLayer;
using Progression::PlayerManager;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;

namespace {

// A mode or strength absent from these lists would start from zeros in `Add` instead of from its
// stored figures.
constexpr GameMode kModes[] = {GameMode::Regular, GameMode::ThreePlayers,
                               GameMode::Speed,   GameMode::Partnership,
                               GameMode::Persian, GameMode::DealerGambit};
constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard,
                                        Difficulty::Expert};

// What a seat's hand scored: its melds' points less the points left in its hand.
int32_t HandResult(const RummyLibrary::HandScore& hand, size_t seat) {
    return hand.MeldPoints()[seat] - hand.HandPoints()[seat];
}

}  // namespace

// The order matters: a forfeit earns nothing even in a tutorial, and a tutorial earns the same
// whoever wins. Otherwise, with a difficulty value of 2, a win by seat 0 gives 60 + 40 = 100 and a
// loss 30 + 16 = 46.
int32_t ExperienceOf(const RummyLibrary::RummyBoard& board) {
    if (board.ScoreCard()->IsForfeit()) {
        return 0;
    }
    if (board.Config()->Type() == RummyLibrary::GameType::Tutorial) {
        return PlayerManager::ExperienceForLevel(2);
    }
    const auto d = static_cast<int32_t>(board.Config()->Difficulty());
    return board.Winner() == 0 ? 60 + 20 * d : 30 + 8 * d;
}

ExpectedResults::ExpectedResults()
    : experience(StatisticsAccessLayer::GetExperience()),
      coins(Progression::CurrencyManager::coinBalance()),
      gameOvers(Game::GameOverScene::GetGameOverCount()) {
    for (const GameMode mode : kModes) {
        for (const Difficulty difficulty : kDifficulties) {
            const auto stored = [mode, difficulty](StatisticType type) {
                return StatisticsAccessLayer::GetStatistic(mode, type, difficulty);
            };
            Tally& tally = tallies[{mode, difficulty}];
            tally.games = stored(StatisticType::GameCount);
            tally.wins = stored(StatisticType::Victory);
            tally.losses = stored(StatisticType::Loss);
            tally.hands = stored(StatisticType::HandsCount);
            tally.handsWon = stored(StatisticType::HandsWon);
            tally.bestHand = stored(StatisticType::BestHand);
            tally.highScore = stored(StatisticType::HighScore);
        }
    }
}

int32_t ExpectedResults::Level() const {
    return PlayerManager::LevelForExperience(experience);
}

void ExpectedResults::Add(const RummyLibrary::RummyBoard& board) {
    // Taken before the experience grows, as `Level` is worked out from it.
    const int32_t levelBefore = Level();
    experience += ExperienceOf(board);
    if (Level() > levelBefore) {
        // Only the level reached pays: a game that went from level 1 to 3 would add the coins of
        // level 3 alone.
        coins += PlayerManager::GetCoinsForLevel(Level());
    }
    ++gameOvers;
    Tally& tally = tallies[{board.Config()->Variant(), board.Config()->Difficulty()}];
    const bool won = board.Winner() == 0;
    ++tally.games;
    tally.wins += won ? 1 : 0;
    // Whatever is not a win for seat 0 counts as a loss, so wins and losses together grow by one
    // for each game.
    tally.losses += won ? 0 : 1;
    const RummyLibrary::ScoreCard& card = *board.ScoreCard();
    tally.hands += card.HandCount();
    const size_t seats = board.Players().size();
    // The first hand decides for the whole card. Four players with two columns, or a card without
    // hands, turn the per-seat checks off for this mode and strength for good, while games, wins,
    // losses and hands still count.
    if (card.HandScores().empty() || card.HandScores().front()->MeldPoints().size() != seats) {
        tally.perSeat = false;
        return;
    }
    for (const RummyLibrary::HandScorePtr& hand : card.HandScores()) {
        const int32_t mine = HandResult(*hand, 0);
        bool best = true;
        for (size_t seat = 1; seat < seats; ++seat) {
            // Strictly less, so a tie wins nothing: with 35, 20 and 35 seat 0 has not won the
            // hand.
            best = best && HandResult(*hand, seat) < mine;
        }
        tally.handsWon += best ? 1 : 0;
        // Counts hands that were not won as well.
        tally.bestHand = std::max(tally.bestHand, mine);
    }
    tally.highScore = std::max(tally.highScore, board.PlayerScores()[0]);
}

void ExpectedResults::ExpectInStore() const {
    EXPECT_EQ(StatisticsAccessLayer::GetExperience(), experience);
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), Level());
    EXPECT_EQ(Progression::CurrencyManager::coinBalance(), coins);
    EXPECT_EQ(Game::GameOverScene::GetGameOverCount(), gameOvers);
    // Goes through every mode and strength, played or not, so a result stored under the wrong one
    // fails too.
    for (const auto& [key, tally] : tallies) {
        SCOPED_TRACE(RummyLibrary::EnumName(key.first) + " at " +
                     RummyLibrary::EnumName(key.second));
        const auto stored = [&key](StatisticType type) {
            return StatisticsAccessLayer::GetStatistic(key.first, type, key.second);
        };
        EXPECT_EQ(stored(StatisticType::GameCount), tally.games);
        EXPECT_EQ(stored(StatisticType::Victory), tally.wins);
        EXPECT_EQ(stored(StatisticType::Loss), tally.losses);
        EXPECT_EQ(stored(StatisticType::HandsCount), tally.hands);
        if (tally.perSeat) {
            EXPECT_EQ(stored(StatisticType::HandsWon), tally.handsWon);
            EXPECT_EQ(stored(StatisticType::BestHand), tally.bestHand);
            EXPECT_EQ(stored(StatisticType::HighScore), tally.highScore);
        }
    }
}
