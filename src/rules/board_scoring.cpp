// The board's values and scores: card, hand and meld points, the deal-quality score, closing a
// hand into the score card, the statistics and the experience of a game.

#include <algorithm>

#include "rules/board_services.h"
#include "rules/game_modes.h"
#include "rules/rummy_board.h"
#include "rules/score_card.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// As designed.
constexpr int32_t kJokerValue = 15;
constexpr int32_t kPersianJokerValue = 20;
constexpr int32_t kCourtValue = 10;
// Used only to rank a dealt hand in EvaluateRummyHand; these weights never reach the score card.
constexpr int32_t kDealJokerWeight = 10;
constexpr int32_t kDealMeldWeight = 5;
constexpr int32_t kTutorialExperienceLevel = 2;
// Difficulty runs from 0 to 3, so a win earns 60 to 120 experience and a loss 30 to 54.
constexpr int32_t kWinExperience = 60;
constexpr int32_t kWinExperiencePerDifficulty = 20;
constexpr int32_t kLossExperience = 30;
constexpr int32_t kLossExperiencePerDifficulty = 8;

// A joker is one whatever card it stands for at the moment.
bool IsJoker(const PlayingCard& card) {
    return card.FaceSuit() == PlayingCardSuit::Jokers;
}

}  // namespace

// Jokers are settled before the rank is looked at, so one standing for another card is never
// priced as that card. Otherwise an ace is worth 15, ranks above 10 are worth 10 and the rest
// their rank: a 12 gives 10, a 7 gives 7.
int32_t RummyBoard::ValueForCard(const PlayingCard& card) const {
    const bool joker = IsJoker(card);
    if (joker && IsMode(GameMode::DealerGambit)) {
        return 0;
    }
    if (joker && IsMode(GameMode::Persian)) {
        return kPersianJokerValue;
    }
    if (joker || card.Rank() == 1) {
        return kJokerValue;
    }
    return card.Rank() > 10 ? kCourtValue : card.Rank();
}

// Sums table values whatever the cards' grouping; an empty collection gives 0.
int32_t RummyBoard::ComputeDeadwoodForCards(const CardCollection& cards) const {
    int32_t total = 0;
    for (const auto& card : cards) {
        total += ValueForCard(*card);
    }
    return total;
}

int32_t RummyBoard::ValueForMeldMove(const MeldMove& move) const {
    return move.meld ? ComputeDeadwoodForCards(*move.meld) : 0;
}

// Rebuilds every seat's total from its hand instead of adjusting the old one. Moves that change a
// hand must call this before EndHand, which reads handPoints as they stand.
void RummyBoard::RefreshHandPoints() {
    handPoints.assign(playerHands.size(), 0);
    for (size_t seat = 0; seat < playerHands.size(); ++seat) {
        handPoints[seat] = ComputeDeadwoodForCards(*playerHands[seat]);
    }
}

void RummyBoard::RefreshMeldPoints() {
    meldPoints.assign(playerHands.size(), 0);
    for (const auto& meld : melds) {
        // Each meld is asked about every seat, not just the one that laid it, so cards laid off by
        // others can count for their own seats.
        for (size_t seat = 0; seat < meldPoints.size(); ++seat) {
            meldPoints[seat] += meld->ComputeMeldValueForPlayer(static_cast<PlayerId>(seat));
        }
    }
}

// Rates a deal: jokers and possible melds raise the score, cards that fit no candidate lower it.
// With one joker, two candidates and a loose king and 5 the result is 10 + 10 - 15 = 5. Candidates
// sharing cards each count in full, and a poor hand can score below zero.
int32_t RummyBoard::EvaluateRummyHand(const RummyHand& hand) const {
    const std::vector<RummyMeldPtr> candidates = hand.ComputePossibleMelds(*this);
    int32_t jokers = 0;
    int32_t loose = 0;
    for (const auto& card : hand) {
        if (IsJoker(*card)) {
            ++jokers;
            // A joker earns its weight once and is never counted as loose.
            continue;
        }
        const bool inMeld =
            std::any_of(candidates.begin(), candidates.end(),
                        [&card](const RummyMeldPtr& meld) { return meld->ContainsCard(card); });
        if (!inMeld) {
            loose += ValueForCard(*card);
        }
    }
    return kDealJokerWeight * jokers + kDealMeldWeight * static_cast<int32_t>(candidates.size()) -
           loose;
}

// Closes the hand in a fixed order: seat points into score columns, the hand into the score card,
// statistics, then the next stage. Hand and meld points must be up to date on entry, because
// nothing here recomputes them.
void RummyBoard::EndHand() {
    // Commits when the function returns, after the final SaveGame, so statistics, experience and
    // the saved board land together. It must stay a named local: an unnamed temporary would commit
    // at once.
    const BoardServices::Transaction outcome;
    const GameMode mode = config->Variant();
    const int32_t columns = ScoreColumnCountOf(mode);
    auto score = std::make_shared<HandScore>(columns);
    for (size_t seat = 0; seat < playerHands.size(); ++seat) {
        const auto column =
            static_cast<size_t>(ScoreColumnOfSeat(mode, static_cast<int32_t>(seat)));
        // Added, not assigned, because seats of one team share a column.
        score->meldPoints[column] += meldPoints[seat];
        score->handPoints[column] += handPoints[seat];
        // Set, not added: two empty hands in one team still earn the bonus once.
        if (mode == GameMode::Persian && playerHands[seat]->Count() == 0) {
            score->bonusPoints[column] = kPersianOutBonus;
        }
    }
    scoreCard->RecordHandScore(score);
    RecordHandOverStatistics();
    if (mode == GameMode::Persian) {
        constexpr int32_t kPersianHands = 2;  // as designed
        // The count already includes the hand recorded above, so the game closes at the end of the
        // second one.
        if (scoreCard->HandCount() >= kPersianHands) {
            std::vector<int32_t> totals = scoreCard->PlayerScores();
            // A tie goes to column 0: totals of 300 and 300 make it the leader. The choice is made
            // before the game bonus is added.
            const int32_t leader = totals[1] > totals[0] ? 1 : 0;
            auto& leading = totals[static_cast<size_t>(leader)];
            leading = ScoreCard::AddPoints(leading, kPersianGameBonus);
            // Totals and winner must be stored before the statistics call below, which reads both
            // back from the score card.
            scoreCard->SetPlayerScores(std::move(totals));
            scoreCard->SetWinner(leader);
            RecordGameOverStatistics();
            stage = GameStage::GameOver;
        } else {
            stage = GameStage::Deal;
        }
    } else if (scoreCard->Winner() != ScoreCard::kNoWinner) {
        // Outside Persian the score card names the winner itself once the hand is recorded.
        RecordGameOverStatistics();
        stage = GameStage::GameOver;
    } else {
        stage = GameStage::Deal;
    }
    if (stage == GameStage::GameOver) {
        RecordExperience();
    }
    // No seat may act between hands or after the game; the save below stores the board in that
    // state.
    currentPlayer = PlayerId::None;
    SaveGame();
}

void RummyBoard::RecordHandOverStatistics() const {
    const auto result = [this](size_t seat) { return meldPoints[seat] - handPoints[seat]; };
    const int32_t user = result(0);
    bool won = true;
    for (size_t seat = 1; seat < meldPoints.size(); ++seat) {
        // Only a strictly higher result wins: if the user and another seat both finish on 70, the
        // hand counts as not won.
        won = won && result(seat) < user;
    }
    BoardServices::Shared().RecordHandStatistics(config->Variant(), config->Difficulty(), won,
                                                 user);
}

// Column 0 is the user's, for the winner test as well as for the score. Call it only after the
// winner is set.
void RummyBoard::RecordGameOverStatistics() const {
    BoardServices::Shared().RecordGameStatistics(config->Variant(), config->Difficulty(),
                                                 scoreCard->Winner() == 0,
                                                 scoreCard->PlayerScores()[0]);
}

// Awards experience at most once per board: the first result is kept, and later calls return it
// without recording again.
int32_t RummyBoard::RecordExperience() const {
    if (recordedExperience) {
        return *recordedExperience;
    }
    if (scoreCard->IsForfeit()) {
        // Zero is remembered too, so a forfeited game is settled and the services are never told
        // of it.
        recordedExperience = 0;
        return 0;
    }
    int32_t experience = 0;
    if (config->Type() == GameType::Tutorial) {
        // A tutorial pays the same whether it was won or lost.
        experience = BoardServices::Shared().ExperienceForLevel(kTutorialExperienceLevel);
    } else {
        const auto difficulty = static_cast<int32_t>(config->Difficulty());
        // On Hard, numbered 2, a win gives 60 + 40 = 100 and a loss 30 + 16 = 46.
        experience = scoreCard->Winner() == 0
                         ? kWinExperience + kWinExperiencePerDifficulty * difficulty
                         : kLossExperience + kLossExperiencePerDifficulty * difficulty;
    }
    BoardServices::Shared().RecordExperience(experience);
    recordedExperience = experience;
    return experience;
}

}  // namespace RummyLibrary
