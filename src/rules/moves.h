#pragma once
// Moves: plain records of what one seat did. Producers (the table view, the computer player) build
// them, the board applies them, the known-cards tracker and the view observe them. A move may hold
// the board's own card objects or copies of them; whoever applies it looks the card up by unique id
// (and then by face) in the collection it takes the card from.
//
// Each kind also has a constructor without arguments for the stored-form reader: collections
// empty, cards none, seats None, numbers zero (a layoff target -1, none).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "rules/game_enums.h"

namespace RummyLibrary {

class RummyMeld;
using RummyMeldPtr = std::shared_ptr<RummyMeld>;

class Move;
using MovePtr = std::shared_ptr<Move>;

// How moves travel from their producers to the game flow controller: the sender and the move.
using MakeMoveEventHandler = std::function<void(const void* sender, MovePtr move)>;

class Move {
public:
    Move() = default;
    Move(RummyLibrary::MoveType type, PlayerId seat) : moveType(type), player(seat) {}
    Move(const Move&) = default;
    Move& operator=(const Move&) = default;
    virtual ~Move() = default;

    // The class's name, "RummyLibrary.DrawMove", for the kinds that have no text of their own.
    virtual std::string ToString() const;
    virtual std::string_view ClassName() const { return "Move"; }

    RummyLibrary::MoveType moveType = RummyLibrary::MoveType::Deal;
    PlayerId player = PlayerId::None;  // None where no seat makes the move
};

class DealMove : public Move {
public:
    DealMove();
    // `deck` in dealing order; the move keeps its own collection of the same cards, so dealing from
    // the board's deck leaves the move's list whole.
    DealMove(const CardLibrary::CardCollection& cardsToDeal, PlayerId seat, GameMode mode);
    std::string_view ClassName() const override { return "DealMove"; }

    PlayerId dealer = PlayerId::None;
    CardLibrary::CardCollectionPtr deck;
    CardLibrary::PlayingCardPtr dealerJoker;  // the set-aside joker in Dealer Gambit
    int32_t handCount = 0;                    // cards dealt to each seat
};

class UpturnMove : public Move {
public:
    UpturnMove() : Move(RummyLibrary::MoveType::Upturn, PlayerId::None) {}
    explicit UpturnMove(CardLibrary::PlayingCardPtr upturned)
        : Move(RummyLibrary::MoveType::Upturn, PlayerId::None), card(std::move(upturned)) {}
    std::string_view ClassName() const override { return "UpturnMove"; }

    CardLibrary::PlayingCardPtr card;  // turned up onto the discard pile
};

class DrawMove : public Move {
public:
    DrawMove();
    DrawMove(PlayerId seat, RummyLibrary::DrawType type, CardLibrary::PlayingCardPtr drawn);
    std::string_view ClassName() const override { return "DrawMove"; }

    RummyLibrary::DrawType drawType = RummyLibrary::DrawType::Deck;
    // The card drawn; for a deeper discard-pile card, the deepest card taken.
    CardLibrary::PlayingCardPtr card;
    // The other discard-pile cards taken with it; filled when the draw is applied.
    CardLibrary::CardCollectionPtr handCards;
    // The discard pile taken away by a discard-split joker; filled when the draw is applied.
    CardLibrary::CardCollectionPtr splitCards;
    bool isSplitDiscard = false;
    CardLibrary::PlayingCardPtr joker;  // the joker spent on the split
    bool isDealerJoker = false;         // that joker was the set-aside dealer joker
};

class MeldMove;
using MeldMovePtr = std::shared_ptr<MeldMove>;

class MeldMove : public Move {
public:
    MeldMove() : Move(RummyLibrary::MoveType::Meld, PlayerId::None) {}
    MeldMove(PlayerId seat, RummyMeldPtr laid)
        : Move(RummyLibrary::MoveType::Meld, seat), meld(std::move(laid)) {}
    std::string_view ClassName() const override { return "MeldMove"; }
    // The two melds hold the same cards (by identity or face); the target is not compared, so a
    // layoff of the same cards onto another meld is the same move.
    bool Equals(const MeldMove& other) const;

    // The cards laid down; a meld of type Layoff adds them to a meld already on the table.
    RummyMeldPtr meld;
    int32_t layoffId = -1;  // unique id of the target meld of a layoff; -1 for none or any
};

class DiscardMove : public Move {
public:
    DiscardMove() : Move(RummyLibrary::MoveType::Discard, PlayerId::None) {}
    DiscardMove(PlayerId seat, CardLibrary::PlayingCardPtr discarded)
        : Move(RummyLibrary::MoveType::Discard, seat), card(std::move(discarded)) {}
    std::string_view ClassName() const override { return "DiscardMove"; }
    // "[DiscardMove: Card=[PlayingCard: ...]]"
    std::string ToString() const override;

    CardLibrary::PlayingCardPtr card;
};

// Produced and applied by nothing in this system; kept for stored forms.
class HandScoreMove : public Move {
public:
    HandScoreMove() : Move(RummyLibrary::MoveType::HandScore, PlayerId::None) {}
    explicit HandScoreMove(CardLibrary::PlayingCardPtr scored)
        : Move(RummyLibrary::MoveType::HandScore, PlayerId::None), card(std::move(scored)) {}
    std::string_view ClassName() const override { return "HandScoreMove"; }

    CardLibrary::PlayingCardPtr card;
};

class PowerupMove : public Move {
public:
    PowerupMove() : Move(RummyLibrary::MoveType::Powerup, PlayerId::None) {}
    // The joker card is set afterwards.
    PowerupMove(PlayerId seat, RummyLibrary::PowerupType type)
        : Move(RummyLibrary::MoveType::Powerup, seat), powerupType(type) {}
    std::string_view ClassName() const override { return "PowerupMove"; }
    // "[PowerupMove: Type=Joker, Card=[PlayingCard: ...]]"
    std::string ToString() const override;

    RummyLibrary::PowerupType powerupType = RummyLibrary::PowerupType::None;
    CardLibrary::PlayingCardPtr card;  // the joker that the powerup adds
};

class DealerJokerMove : public Move {
public:
    DealerJokerMove() : Move(RummyLibrary::MoveType::DealerJoker, PlayerId::None) {}
    DealerJokerMove(PlayerId seat, RummyLibrary::JokerType type)
        : Move(RummyLibrary::MoveType::DealerJoker, seat), jokerType(type) {}
    std::string_view ClassName() const override { return "DealerJokerMove"; }

    RummyLibrary::JokerType jokerType = RummyLibrary::JokerType::Wild;  // the dealer's choice
};

class JokerBlockMove : public Move {
public:
    JokerBlockMove() : Move(RummyLibrary::MoveType::JokerBlock, PlayerId::None) {}
    JokerBlockMove(PlayerId seat, CardLibrary::PlayingCardPtr blocking)
        : Move(RummyLibrary::MoveType::JokerBlock, seat), card(std::move(blocking)) {}
    std::string_view ClassName() const override { return "JokerBlockMove"; }

    // The card that the blocking seat puts face down on the dealer joker.
    CardLibrary::PlayingCardPtr card;
};

}  // namespace RummyLibrary
