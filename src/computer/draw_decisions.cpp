// The computer's draw: the scores of the possible draws, the look-ahead that plays the rest of the
// turn on a copy of the board for a draw from deeper in the discard pile, and the Dealer Gambit
// discard split.

#include <memory>

#include "computer/best_list.h"
#include "computer/computer_player.h"
#include "computer/seat_knowledge.h"
#include "rules/persian_hand.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardType;
using CardLibrary::PlayingCardPtr;

bool InMeldStage(const RummyBoard& board) {
    return board.Stage() == GameStage::Meld || board.Stage() == GameStage::MeldDiscard;
}

bool TableHasJokerMeld(const RummyBoard& board) {
    for (const auto& meld : board.Melds()) {
        if (meld->Type() == MeldType::Jokers) {
            return true;
        }
    }
    return false;
}

// What the cards beneath a deep draw are worth to an opponent who could take them: an ace 15,
// a court card 10, any other card its rank; jokers are not counted. As designed.
int32_t PileValueBelow(const CardCollection& pile, const PlayingCardPtr& drawn) {
    constexpr int32_t kAceValue = 15;
    constexpr int32_t kCourtValue = 10;
    int32_t total = 0;
    for (const auto& card : pile) {
        if (card->Equals(drawn)) {
            break;
        }
        if (IsJoker(*card)) {
            continue;
        }
        const int32_t rank = card->Rank();
        total += rank == 1 ? kAceValue : rank >= 10 ? kCourtValue : rank;
    }
    return total;
}

void UndoCommit(const PlayingCardPtr& card) {
    if (card->Type() == CardType::Commited) {
        card->UndoWildTransformCommit();
    }
}

}  // namespace

Platform::Routine ComputerPlayer::ComputeDrawMove(RummyBoardPtr liveBoard,
                                                  DrawMoveComputed callback) {
    UpdateDifficulty();
    // A copy of the list: scoring plays look-aheads that the board's own list must not see.
    const std::vector<DrawMovePtr> draws = liveBoard->GetPossibleDrawMoves();
    BestList<DrawMovePtr> best(Better::Higher);
    for (const auto& draw : draws) {
        const int32_t score = ScoreDrawMove(*draw, *liveBoard);
        co_await Platform::WaitSeconds(0);
        best.Offer(draw, score);
    }
    callback(ChooseDraw(best.Items(), *liveBoard));
}

ComputerPlayer::DrawMovePtr ComputerPlayer::ComputeDrawMove(RummyBoard& liveBoard) {
    UpdateDifficulty();
    const std::vector<DrawMovePtr> draws = liveBoard.GetPossibleDrawMoves();
    BestList<DrawMovePtr> best(Better::Higher);
    for (const auto& draw : draws) {
        best.Offer(draw, ScoreDrawMove(*draw, liveBoard));
    }
    return ChooseDraw(best.Items(), liveBoard);
}

ComputerPlayer::DrawMovePtr ComputerPlayer::ChooseDraw(const std::vector<DrawMovePtr>& best,
                                                       const RummyBoard& evaluated) {
    baseChance = 0;
    // The board ends a hand in which the seat to move could not draw, so there is always a draw;
    // should there be none, the answer is none.
    if (best.empty()) {
        return nullptr;
    }
    DrawMovePtr chosen = best[PickIndex(best.size())];
    CheckJokerSplit(*chosen, evaluated);
    return chosen;
}

int32_t ComputerPlayer::ScoreDrawMove(const DrawMove& move, const RummyBoard& evaluated) {
    switch (move.drawType) {
        case DrawType::Deck:
            return kDeckDrawScore;
        case DrawType::Discard:
            return TopDiscardScore(move, evaluated);
        case DrawType::MeldDiscard:
            return LookAheadScore(move, evaluated);
    }
    return 0;
}

int32_t ComputerPlayer::TopDiscardScore(const DrawMove& move, const RummyBoard& evaluated) const {
    const RummyHand& hand = *evaluated.HandOf(evaluated.CurrentPlayer());
    const bool persian = evaluated.Config()->Variant() == GameMode::Persian;
    if (IsJoker(*move.card)) {
        if (!persian) {
            return kJokerDrawScore;
        }
        // In Persian a joker is only worth having towards a meld of jokers. As designed.
        constexpr int32_t kSecondJokerScore = 100;
        const int32_t held = CountJokers(hand);
        if (held >= 2 || TableHasJokerMeld(evaluated)) {
            return kJokerDrawScore;
        }
        return held == 1 ? kSecondJokerScore : 0;
    }
    const std::unique_ptr<RummyHand> scratch =
        persian ? std::make_unique<PersianHand>(hand) : std::make_unique<RummyHand>(hand);
    scratch->AppendCard(move.card->Copy());
    const std::vector<MeldMovePtr> layoffs = scratch->ComputePossibleLayoffs(evaluated);
    const std::vector<RummyMeldPtr> melds = scratch->ComputePossibleMelds(evaluated);
    // A meld with the card is preferred to a layoff of it; the first that is worth anything counts.
    for (const auto& meld : melds) {
        if (meld->ContainsCard(move.card)) {
            const int32_t score =
                ScoreMeld(MeldMove(evaluated.CurrentPlayer(), meld), layoffs, evaluated);
            if (score >= 0) {
                return score;
            }
        }
    }
    for (const auto& layoff : layoffs) {
        if (layoff->meld->ContainsCard(move.card)) {
            const int32_t score = ScoreLayoff(*layoff, melds, evaluated);
            if (score >= 0) {
                return score;
            }
        }
    }
    return 0;
}

int32_t ComputerPlayer::LookAheadScore(const DrawMove& move, const RummyBoard& evaluated) {
    const auto seat = static_cast<size_t>(evaluated.CurrentPlayer());
    const int32_t before = evaluated.HandPoints()[seat];

    // The copy shares the card objects (and the deck) with the live board; the draw applied to
    // it is a copy too, so the candidate keeps its own lists of the cards it takes.
    const RummyBoardPtr copy = evaluated.LookAheadCopy();
    auto trial = std::make_shared<DrawMove>(move);
    trial->handCards = std::make_shared<CardCollection>();
    trial->splitCards = std::make_shared<CardCollection>();
    copy->ApplyMove(trial);
    while (InMeldStage(*copy)) {
        copy->ApplyMove(GetBestMeldMove(*copy));
    }
    const int32_t after = copy->HandPoints()[seat];
    const int32_t melded = copy->MeldPoints()[seat];

    // Wild cards the simulated melds committed on shared card objects are given back.
    for (const auto& card : *evaluated.HandOf(evaluated.CurrentPlayer())) {
        UndoCommit(card);
    }
    UndoCommit(trial->card);
    for (const auto& card : *trial->handCards) {
        UndoCommit(card);
    }

    // As designed: a turn that leaves the hand clearly worse is refused; otherwise the points
    // melded count, and a lighter hand weighs most.
    constexpr int32_t kLighterHand = 1000;
    constexpr int32_t kSameHand = 500;
    constexpr int32_t kHeavierHand = 300;
    if (after - before > kLookAheadWorseningLimit) {
        return kLookAheadRejectScore;
    }
    if (after < before) {
        return melded + kLighterHand;
    }
    return melded + (after == before ? kSameHand : kHeavierHand);
}

void ComputerPlayer::CheckJokerSplit(DrawMove& move, const RummyBoard& evaluated) {
    if (evaluated.Config()->Variant() != GameMode::DealerGambit ||
        move.drawType != DrawType::MeldDiscard) {
        return;
    }
    // As designed: the strong computers split when the cards beneath would give an opponent a
    // good take; the others at a coin's toss.
    constexpr int32_t kWorthDenying = 30;
    constexpr int32_t kSplitChance = 50;
    const bool split = IsStrong(difficulty)
                           ? PileValueBelow(*evaluated.DiscardPile(), move.card) >= kWorthDenying
                           : R100() > kSplitChance;
    if (!split) {
        return;
    }
    const CardCollection& dealerJoker = *evaluated.DealerJoker();
    const bool setAside = move.player == evaluated.Dealer() && dealerJoker.Count() == 1;
    PlayingCardPtr joker;
    if (setAside) {
        joker = dealerJoker.GetLastCard();
    } else {
        for (const auto& card : *evaluated.HandOf(move.player)) {
            if (IsJoker(*card)) {
                joker = card;
                break;
            }
        }
    }
    if (!joker) {
        return;
    }
    move.joker = std::move(joker);
    move.isDealerJoker = setAside;
    move.isSplitDiscard = true;
}

}  // namespace RummyLibrary
