// The board's meld moves: new melds and layoffs onto melds on the table, the layoff checks and the
// meld identifiers.

#include <algorithm>

#include "rules/persian_meld.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardType;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

bool IsJoker(const PlayingCardPtr& card) {
    return card->Suit() == PlayingCardSuit::Jokers;
}

}  // namespace

void RummyBoard::FixMeldMoveCards(MeldMove& move) const {
    const RummyHandPtr hand = HandOf(move.player);
    if (!hand || !move.meld) {
        return;
    }
    for (const auto& card : *move.meld) {
        if (hand->CardCollection::ContainsCard(card)) {
            continue;
        }
        // FindCard compares unmapped faces, so a joker standing for another card finds the
        // hand's joker.
        PlayingCardPtr found = hand->CardCollection::FindCard(card);
        if (!found && IsMode(GameMode::DealerGambit)) {
            found = dealerJoker->CardCollection::FindCard(card);
        }
        if (found) {
            card->SetUniqueId(found->UniqueId());
        }
    }
}

void RummyBoard::TakeForTable(const PlayingCardPtr& card) {
    card->SetGroup(GroupOfSeat(currentPlayer));
    if (dealerJoker->CardCollection::ContainsCard(card)) {
        dealerJoker->RemoveCard(card);
    } else if (const RummyHandPtr hand = HandOf(currentPlayer)) {
        hand->RemoveCard(card);
    }
}

void RummyBoard::ApplyMeldMove(const MeldMovePtr& move) {
    ++meldCount;
    FixMeldMoveCards(*move);
    RummyMeld& meld = *move->meld;
    if (meldCard && meld.ContainsCard(meldCard)) {
        meldCard.reset();
        stage = GameStage::Meld;
    }
    // The order in which the layoff's cards were found to fit; the sort below is for display.
    const CardCollection::CardList order = meld.Cards();
    meld.SortMeld();
    for (const auto& card : meld) {
        if (card->Type() == CardType::Wild) {
            card->CommitWildTransform();
        }
    }
    if (meld.Type() == MeldType::Layoff) {
        ApplyLayoff(*move, order);
    } else {
        ApplyNewMeld(*move);
    }
    RefreshHandPoints();
    RefreshMeldPoints();
    CheckDrawnCard();
    CheckForEndOfHand();
    SaveGame();
}

void RummyBoard::ApplyLayoff(MeldMove& move, const CardCollection::CardList& order) {
    const bool persian = IsMode(GameMode::Persian);
    // Whether `target`, as it stands, takes the card: in Persian by the Persian rules.
    const auto accepts = [persian](RummyMeld& target, const PlayingCardPtr& card) {
        if (persian) {
            PersianMeld trial(target);
            return trial.CanAddCard(card);
        }
        return target.CanAddCard(card);
    };
    RummyMeldPtr target;
    for (const auto& tableMeld : melds) {
        if (move.layoffId != -1 && tableMeld->UniqueId() != move.layoffId) {
            continue;
        }
        const bool takesOne = std::any_of(order.begin(), order.end(), [&](const PlayingCardPtr& c) {
            return accepts(*tableMeld, c);
        });
        if (takesOne) {
            target = tableMeld;
            break;
        }
    }
    if (!target) {
        return;
    }
    move.layoffId = target->UniqueId();
    // The target takes the cards exactly as the layoff check's copy of it did, so that a layoff
    // found valid goes on whole. The copy has no jokers waiting for a place, so neither has the
    // target (otherwise a waiting joker would be placed on the face of a card still to come and
    // refuse that card); and each card joins when the target takes it, scanning again from the
    // start after every card, in the order the check scanned them (appended blindly in display
    // order, a card could meet a joker already showing its face, be refused by the meld and so
    // leave play). A card the target never takes stays in the hand.
    target->SetUnmappedJokers(CardCollection());
    CardCollection::CardList remaining = order;
    bool took = true;
    while (took) {
        took = false;
        for (auto it = remaining.begin(); it != remaining.end(); ++it) {
            if (accepts(*target, *it)) {
                const PlayingCardPtr card = *it;
                remaining.erase(it);
                TakeForTable(card);
                target->AppendCard(card);
                took = true;
                break;
            }
        }
    }
    target->SortMeld();
}

void RummyBoard::ApplyNewMeld(MeldMove& move) {
    RummyMeld& meld = *move.meld;
    meld.SetVariant(config->Variant());
    meld.SetJokerType(jokerType);
    meld.SetPlayer(move.player);
    meld.SetWildMaps({});
    if (GetMeldForIdentifier(meld.UniqueId())) {
        UpdateCurrentMeldId();
        meld.SetUniqueId(RummyMeld::CurrentId());
        RummyMeld::SetCurrentId(RummyMeld::CurrentId() + 1);
    }
    for (const auto& card : meld) {
        TakeForTable(card);
    }
    constexpr int32_t kDoubledFrom = 4;  // as designed: more than three cards
    if (IsMode(GameMode::Persian) &&
        (meld.Type() == MeldType::Jokers || meld.Type() == MeldType::Rank) &&
        meld.Count() >= kDoubledFrom) {
        meld.SetMultiplier(2);
    }
    meld.SortMeld();
    melds.push_back(move.meld);
}

std::vector<RummyMeldPtr> RummyBoard::RegularLayoffTakers(const RummyMeld& layoff,
                                                          bool firstOnly) const {
    // Doubling jokers join only new melds.
    const bool doublingJokers =
        IsMode(GameMode::DealerGambit) && jokerType == RummyLibrary::JokerType::Double;
    return MeldsTakingLayoff(
        layoff, [](const RummyMeld& tableMeld) { return std::make_shared<RummyMeld>(tableMeld); },
        [doublingJokers](RummyMeld& trial, const PlayingCardPtr& card) {
            return trial.CanAddCard(card) && !(doublingJokers && IsJoker(card));
        },
        firstOnly);
}

bool RummyBoard::IsValidLayoff(const RummyMeld& meld) const {
    return !RegularLayoffTakers(meld, true).empty();
}

std::vector<RummyMeldPtr> RummyBoard::GetPossibleMeldsForLayoff(const RummyMeld& layoff) const {
    return RegularLayoffTakers(layoff, false);
}

RummyMeldPtr RummyBoard::GetMeldForIdentifier(int32_t identifier) const {
    const auto found =
        std::find_if(melds.begin(), melds.end(),
                     [identifier](const RummyMeldPtr& m) { return m->UniqueId() == identifier; });
    return found != melds.end() ? *found : nullptr;
}

void RummyBoard::UpdateCurrentMeldId() const {
    int32_t highest = 0;
    for (const auto& meld : melds) {
        highest = std::max(highest, meld->UniqueId());
    }
    if (highest >= RummyMeld::CurrentId()) {
        RummyMeld::SetCurrentId(highest + 1);
    }
}

}  // namespace RummyLibrary
