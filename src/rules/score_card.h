#pragma once
// The running scores of one game: one column per seat, or one per team in the team modes; the
// record of every finished hand; the winning column once there is one.
//
// A column's total only ever changes by a recorded hand (meld points + bonus points - hand points)
// and, in the Persian game, by the final bonus. Recording a hand makes the highest total the
// winner once it reaches the win score; ties go to the lower column, and a total of 0 or less
// never wins, so a win score of 0 ends the game after the first hand that leaves a column
// positive.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace RummyLibrary {

// The points of one finished hand, one entry per score-card column.
class HandScore {
public:
    // For the stored-form reader: empty arrays.
    HandScore() = default;
    // Zeroed arrays of `columns` entries.
    explicit HandScore(int32_t columns);

    const std::vector<int32_t>& MeldPoints() const { return meldPoints; }
    void SetMeldPoints(std::vector<int32_t> value) { meldPoints = std::move(value); }
    const std::vector<int32_t>& HandPoints() const { return handPoints; }
    void SetHandPoints(std::vector<int32_t> value) { handPoints = std::move(value); }
    const std::vector<int32_t>& BonusPoints() const { return bonusPoints; }
    void SetBonusPoints(std::vector<int32_t> value) { bonusPoints = std::move(value); }

    // What the hand scored for a column: its meld points less its hand points (0 for a column
    // the record does not hold).
    int64_t ColumnScore(size_t column) const;

    std::vector<int32_t> meldPoints;
    std::vector<int32_t> handPoints;
    std::vector<int32_t> bonusPoints;
};

using HandScorePtr = std::shared_ptr<HandScore>;

class ScoreCard;
using ScoreCardPtr = std::shared_ptr<ScoreCard>;

class ScoreCard {
public:
    static constexpr int32_t kDefaultWinScore = 500;  // as designed
    static constexpr int32_t kNoWinner = -1;

    // Two zero columns, no winner, no hands, win score 500, not forfeited.
    ScoreCard();
    // The same with `columns` zero columns.
    explicit ScoreCard(int32_t columns);
    // A copy of the scores and of the hand list (the same hand records), the winner, the hand
    // count, the win score and the forfeit flag.
    ScoreCard(const ScoreCard& scoreCard) = default;
    ScoreCard& operator=(const ScoreCard&) = delete;
    virtual ~ScoreCard() = default;

    // Counts the hand, keeps its record, adds its points to the totals and decides the winner.
    virtual void RecordHandScore(const HandScorePtr& handScore);

    // A total plus some points, held at the ends of the 32-bit range: totals can start from
    // stored settings (the tutorial's scores), and a number read from outside must not make the
    // arithmetic overflow.
    static int32_t AddPoints(int32_t total, int64_t points);

    const std::vector<int32_t>& PlayerScores() const { return playerScores; }
    void SetPlayerScores(std::vector<int32_t> value) { playerScores = std::move(value); }
    const std::vector<HandScorePtr>& HandScores() const { return handScores; }
    void SetHandScores(std::vector<HandScorePtr> value) { handScores = std::move(value); }
    int32_t Winner() const { return winner; }
    void SetWinner(int32_t value) { winner = value; }
    int32_t HandCount() const { return handCount; }
    void SetHandCount(int32_t value) { handCount = value; }
    int32_t WinScore() const { return winScore; }
    void SetWinScore(int32_t value) { winScore = value; }
    bool IsForfeit() const { return isForfeit; }
    void SetIsForfeit(bool value) { isForfeit = value; }

private:
    std::vector<int32_t> playerScores;
    std::vector<HandScorePtr> handScores;
    int32_t winner = kNoWinner;
    int32_t handCount = 0;
    int32_t winScore = kDefaultWinScore;
    bool isForfeit = false;
};

}  // namespace RummyLibrary
