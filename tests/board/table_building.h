#pragma once
// Fixed tables for the board and computer player tests: cards from short text forms, table melds
// as the board lays them, and a board given exactly a layout's cards and turn.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_collection.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {

inline CardLibrary::CardCollectionPtr CardsOf(std::string_view text) {
    return std::make_shared<CardLibrary::CardCollection>(text);
}

// A meld of new card objects in the given order, not placed on any board; a Layoff keeps its cards
// as given.
template <typename Meld = RummyMeld>
std::shared_ptr<Meld> MeldOf(std::string_view cards, MeldType type = MeldType::Unknown) {
    auto meld = std::make_shared<Meld>(type);
    for (const auto& card : CardLibrary::CardCollection(cards)) {
        meld->AppendCard(card);
    }
    return meld;
}

// A table meld as the board lays it: cards of the seat's group, jokers placed and committed.
inline RummyMeldPtr TableMeld(const RummyBoard& board, PlayerId seat, std::string_view cards) {
    const GameMode mode = board.Config()->Variant();
    RummyMeldPtr meld = mode == GameMode::Persian ? std::make_shared<PersianMeld>(MeldType::Unknown)
                                                  : std::make_shared<RummyMeld>(MeldType::Unknown);
    meld->SetVariant(mode);
    meld->SetJokerType(board.JokerType());
    meld->SetPlayer(seat);
    for (const auto& card : CardLibrary::CardCollection(cards)) {
        card->SetGroup(board.GroupOfSeat(seat));
        meld->AppendCard(card);
    }
    meld->SortMeld();
    for (const auto& card : *meld) {
        card->CommitWildTransform();
    }
    meld->SetWildMaps({});
    return meld;
}

// Gives the board the layout's joker type, hands, deck, discard pile, dealer joker and table melds,
// its stage, current player and dealer. The points are left for the caller to refresh once it has
// set anything else it needs. Each test fixture has its own layout with these fields.
template <typename TableLayout>
void LayTable(RummyBoard& board, const TableLayout& layout) {
    board.SetJokerType(layout.jokerType);
    for (size_t seat = 0; seat < layout.hands.size(); ++seat) {
        board.PlayerHands()[seat]->SetCards(CardsOf(layout.hands[seat])->Cards());
    }
    board.SetDeck(CardsOf(layout.deck));
    board.SetDiscardPile(CardsOf(layout.discard));
    board.SetDealerJoker(CardsOf(layout.dealerJoker));
    std::vector<RummyMeldPtr> melds;
    for (const auto& [seat, cards] : layout.melds) {
        melds.push_back(TableMeld(board, seat, cards));
    }
    board.SetMelds(std::move(melds));
    board.SetStage(layout.stage);
    board.SetCurrentPlayer(layout.current);
    board.SetDealer(layout.dealer);
}

}  // namespace RummyLibrary
