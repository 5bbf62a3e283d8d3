/*
 * Adds finished hands to running column totals and picks the winner from them. RecordHandScore
 * reads a record through Entry, adds its points through AddPoints, and only then searches for the
 * leader, so the hand just recorded counts towards the decision.
 */
#include "rules/score_card.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace RummyLibrary {
namespace {

constexpr int32_t kDefaultColumns = 2;

// The entry of a per-column array, 0 where a record is shorter than the score card (a stored
// record written by hand).
int32_t Entry(const std::vector<int32_t>& values, size_t column) {
    return column < values.size() ? values[column] : 0;
}

}  // namespace

HandScore::HandScore(int32_t columns)
    : meldPoints(static_cast<size_t>(columns), 0),
      handPoints(static_cast<size_t>(columns), 0),
      bonusPoints(static_cast<size_t>(columns), 0) {}

// Bonus points stay out of this figure: meld 60, hand 15 and bonus 100 give 45, while the column's
// total rises by 145.
int64_t HandScore::ColumnScore(size_t column) const {
    return int64_t{Entry(meldPoints, column)} - Entry(handPoints, column);
}

ScoreCard::ScoreCard() : ScoreCard(kDefaultColumns) {}

ScoreCard::ScoreCard(int32_t columns) : playerScores(static_cast<size_t>(columns), 0) {}

int32_t ScoreCard::AddPoints(int32_t total, int64_t points) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + points,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The record must not be null, since its arrays are read for each column.
void ScoreCard::RecordHandScore(const HandScorePtr& handScore) {
    handCount = AddPoints(handCount, 1);
    handScores.push_back(handScore);
    for (size_t column = 0; column < playerScores.size(); ++column) {
        playerScores[column] =
            AddPoints(playerScores[column], int64_t{Entry(handScore->meldPoints, column)} +
                                                Entry(handScore->bonusPoints, column) -
                                                Entry(handScore->handPoints, column));
    }
    int32_t best = 0;
    int32_t bestColumn = kNoWinner;
    for (size_t column = 0; column < playerScores.size(); ++column) {
        if (playerScores[column] > best) {
            best = playerScores[column];
            bestColumn = static_cast<int32_t>(column);
        }
    }
    // A winner set earlier stays when no column qualifies. Without the first test, a win score of
    // 0 with no positive total would overwrite it with kNoWinner.
    if (bestColumn != kNoWinner && best >= winScore) {
        winner = bestColumn;
    }
}

}  // namespace RummyLibrary
