#pragma once
// The board of the Persian game: a 56-card deck with four jokers, a joker powerup while the hand
// holds at most three jokers, layoffs judged by the Persian meld rules, and table melds that are
// Persian melds, also in look-ahead copies and after a resume. Everything else is the regular
// board's.

#include <memory>
#include <vector>

#include "rules/rummy_board.h"

namespace RummyLibrary {

class PersianBoard;
using PersianBoardPtr = std::shared_ptr<PersianBoard>;

class PersianBoard : public RummyBoard {
public:
    // The jokers added to the standard joker deck, and the highest joker count that still allows
    // a powerup; as designed.
    static constexpr int32_t kExtraJokerRanks[] = {2, 3};
    static constexpr int32_t kMostJokersForPowerup = 3;

    PersianBoard() = default;
    explicit PersianBoard(std::shared_ptr<RummyConfiguration> configuration)
        : RummyBoard(std::move(configuration)) {}
    // The regular look-ahead copy, with every meld a Persian copy of the source board's meld.
    explicit PersianBoard(const PersianBoard& board);
    ~PersianBoard() override = default;

    RummyBoardPtr LookAheadCopy() const override;

    DealMovePtr StartNewHand() override;
    bool CanAddJoker(PlayerId player) const override;
    bool IsValidLayoff(const RummyMeld& meld) const override;
    std::vector<RummyMeldPtr> GetPossibleMeldsForLayoff(const RummyMeld& layoff) const override;
    // The regular resume; then every table meld is of the Persian variant.
    void ResumeGame() override;

private:
    std::vector<RummyMeldPtr> PersianLayoffTakers(const RummyMeld& layoff, bool firstOnly) const;
};

}  // namespace RummyLibrary

namespace RummyLibrary {

// The board for a new game of the configuration: a Persian board in the Persian mode, else the
// regular one.
RummyBoardPtr CreateBoard(std::shared_ptr<RummyConfiguration> configuration);

}  // namespace RummyLibrary
