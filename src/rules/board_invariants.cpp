/*
 * Checks a RummyBoard for contradictions and compares two boards, reporting each finding as a line
 * of text. CheckBoardStructure looks at presence, sizes and card validity; CheckBoardInvariants
 * runs it first and goes on to stage, cards, points and melds only when it found nothing, because
 * those checks dereference and index without testing again. CompareBoards turns each aspect of
 * both boards into text and reports the aspects whose texts differ. The checks append to a shared
 * list of problems rather than stopping at the first, so an empty result means that nothing was
 * found.
 */
#include "rules/board_invariants.h"

#include <algorithm>
#include <set>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "rules/game_modes.h"
#include "rules/known_cards.h"
#include "rules/persian_hand.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"
#include "rules/score_card.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardCollectionPtr;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;

using Problems = std::vector<std::string>;

std::string SeatText(PlayerId seat) {
    return std::to_string(static_cast<int32_t>(seat));
}

// PlayerId::None is not treated specially here; callers that permit it test for it themselves.
bool IsSeat(PlayerId seat, int32_t seats) {
    const auto index = static_cast<int32_t>(seat);
    return index >= 0 && index < seats;
}

constexpr int32_t kHighestJokerRank = 4;  // a Persian powerup joker

bool IsJokerFace(int32_t rank, CardLibrary::PlayingCardSuit suit) {
    return suit == CardLibrary::PlayingCardSuit::Jokers && rank >= 0 && rank <= kHighestJokerRank;
}

// A card of a deck of this system: a natural face, or a joker, which may stand for a natural face.
bool IsPlayingCard(const PlayingCardPtr& card) {
    // Rejecting an absent card here lets callers dereference a card as soon as this function has
    // accepted it.
    if (!card) {
        return false;
    }
    const auto suit = card->Suit();
    // The suit test is a range test, so it depends on the natural suits lying together in the
    // enumeration, with Clubs first and Hearts last.
    const bool natural = suit >= CardLibrary::PlayingCardSuit::Clubs &&
                         suit <= CardLibrary::PlayingCardSuit::Hearts && card->Rank() >= 1 &&
                         card->Rank() <= 13;
    if (card->Type() == CardLibrary::CardType::Regular) {
        return natural || IsJokerFace(card->Rank(), suit);
    }
    // A card of another type shows the natural card it stands for through Rank and Suit, while
    // FaceRank and FaceSuit must still describe the joker. A joker standing for a 7 therefore has
    // Rank 7 and a FaceRank between 0 and 4.
    return natural && IsJokerFace(card->FaceRank(), card->FaceSuit());
}

// Every place a card in play can be, with its name.
std::vector<std::pair<std::string, CardCollectionPtr>> Places(const RummyBoard& board) {
    // Absent collections stay in the list so that CheckStructure can report them by name. The
    // names also steer the checks: CheckStructure compares against "the deck", and CheckCards
    // recognises table melds by the prefix "meld", so a changed wording here must be followed
    // there.
    std::vector<std::pair<std::string, CardCollectionPtr>> places;
    places.emplace_back("the deck", board.Deck());
    places.emplace_back("the discard pile", board.DiscardPile());
    places.emplace_back("the dealer-joker pile", board.DealerJoker());
    for (size_t seat = 0; seat < board.PlayerHands().size(); ++seat) {
        places.emplace_back("hand " + std::to_string(seat), board.PlayerHands()[seat]);
    }
    for (const auto& meld : board.Melds()) {
        // An absent meld has no identifier to show and is listed as "meld -1".
        places.emplace_back("meld " + std::to_string(meld ? meld->UniqueId() : -1), meld);
    }
    return places;
}

// The places that hold a collection (before the first deal there is no deck).
std::vector<std::pair<std::string, CardCollectionPtr>> PlacesHeld(const RummyBoard& board) {
    auto places = Places(board);
    std::erase_if(places, [](const auto& place) { return !place.second; });
    return places;
}

// Establishes what the later checks rely on: a configuration, one entry per seat in each seat
// list, and no absent hands, melds or cards. Apart from a missing configuration, a problem does
// not end the function, so one call can report several.
void CheckStructure(const RummyBoard& board, Problems& problems) {
    const auto& config = board.Config();
    if (!config) {
        problems.push_back("no configuration");
        // The mode, and with it the expected number of seats, comes from the configuration, so
        // nothing below could be judged without it.
        return;
    }
    const GameMode mode = config->variant;
    // The seat count follows from the mode and not from the stored playerCount, which is itself
    // checked against it. A wrong playerCount is therefore reported once and does not distort the
    // size checks below.
    const int32_t seats = PlayerCountOf(mode);
    if (config->playerCount != seats) {
        problems.push_back("the configuration has " + std::to_string(config->playerCount) +
                           " seats for a mode of " + std::to_string(seats));
    }
    const auto fits = [&](size_t size, const char* what) {
        if (size != static_cast<size_t>(seats)) {
            problems.push_back(std::string(what) + " has " + std::to_string(size) +
                               " entries for " + std::to_string(seats) + " seats");
        }
    };
    fits(board.Players().size(), "players");
    fits(board.PlayerHands().size(), "playerHands");
    fits(board.MeldPoints().size(), "meldPoints");
    fits(board.HandPoints().size(), "handPoints");
    for (size_t seat = 0; seat < board.PlayerHands().size(); ++seat) {
        // The inequality of the two conditions catches both mistakes: an ordinary hand in Persian
        // mode and a PersianHand in another mode. An absent hand is passed over here and reported
        // as missing by the loop over the places.
        const auto& hand = board.PlayerHands()[seat];
        if (hand && (mode == GameMode::Persian) !=
                        (dynamic_cast<const PersianHand*>(hand.get()) != nullptr)) {
            problems.push_back("hand " + std::to_string(seat) + " is not of the mode's class");
        }
    }
    // None is accepted at this point because whether a seat must be to move depends on the stage,
    // which CheckStage judges later.
    if (!IsSeat(board.CurrentPlayer(), seats) && board.CurrentPlayer() != PlayerId::None) {
        problems.push_back("the seat to move " + SeatText(board.CurrentPlayer()) + " is no seat");
    }
    if (!IsSeat(board.Dealer(), seats) && board.Dealer() != PlayerId::None) {
        problems.push_back("the dealer " + SeatText(board.Dealer()) + " is no seat");
    }
    // The conditions form a chain, so the columns are read only when a score card exists, and the
    // hand records only when the column count fits. The expected number of columns comes from the
    // mode and is looked up separately from the number of seats.
    const auto& scoreCard = board.ScoreCard();
    if (!scoreCard) {
        problems.push_back("no score card");
    } else if (scoreCard->PlayerScores().size() != static_cast<size_t>(ScoreColumnCountOf(mode))) {
        problems.push_back("the score card has " +
                           std::to_string(scoreCard->PlayerScores().size()) + " columns");
    } else if (std::any_of(scoreCard->HandScores().begin(), scoreCard->HandScores().end(),
                           [](const HandScorePtr& score) { return !score; })) {
        problems.push_back("the score card holds an absent hand record");
    }
    // The order of the conditions matters: the record itself is tested before its members are
    // read.
    const auto& known = board.KnownCards();
    if (!known || !known->CardsLeft() || !known->DiscardPile() ||
        known->PlayerHands().size() != static_cast<size_t>(seats) ||
        known->DiscardedCards().size() != static_cast<size_t>(seats)) {
        problems.push_back("the known-cards record does not fit the seats");
    } else {
        const auto absent = [](const CardCollectionPtr& c) { return !c; };
        if (std::any_of(known->PlayerHands().begin(), known->PlayerHands().end(), absent) ||
            std::any_of(known->DiscardedCards().begin(), known->DiscardedCards().end(), absent)) {
            problems.push_back("the known-cards record holds an absent collection");
        }
    }
    // This runs even when the record was reported above, so that its cards are examined too;
    // absent collections are skipped because they already have their message.
    if (known) {
        // The vector is copied so that the other collections can be appended without changing the
        // record; the copy shares the collections themselves.
        std::vector<CardCollectionPtr> records = known->PlayerHands();
        records.insert(records.end(), known->DiscardedCards().begin(),
                       known->DiscardedCards().end());
        records.push_back(known->CardsLeft());
        records.push_back(known->DiscardPile());
        for (const auto& record : records) {
            // The test covers a whole collection, so several bad cards in one collection give a
            // single message.
            if (record && !std::all_of(record->begin(), record->end(), IsPlayingCard)) {
                problems.push_back("the known-cards record holds a card that is no playing card");
            }
        }
    }
    for (const auto& meld : board.Melds()) {
        // An absent meld is reported by the loop over the places below, since Places lists the
        // melds as well.
        if (!meld) {
            continue;
        }
        // Jokers can be recorded in a meld outside its card list, as waiting or as mapped, so the
        // loop over the places does not reach these records. A mapping needs only its card; an
        // absent trigger card is accepted, and CardText can print one.
        const auto& waiting = meld->UnmappedJokers();
        const bool mapped =
            std::all_of(meld->WildMaps().begin(), meld->WildMaps().end(),
                        [](const CardLibrary::WildCardMapping& m) { return m.card != nullptr; });
        if (!mapped || !std::all_of(waiting.begin(), waiting.end(), IsPlayingCard)) {
            problems.push_back("meld " + std::to_string(meld->UniqueId()) +
                               " holds a joker record that is no playing card");
        }
    }
    // One set serves all the places, so a card is found twice whether both occurrences lie in the
    // same pile or, for instance, in a hand and a meld.
    std::unordered_set<Platform::UniqueId> seen;
    for (const auto& [name, place] : Places(board)) {
        if (!place) {
            // The deck is absent only before the first deal.
            if (name != "the deck" || board.Stage() != GameStage::Deal) {
                problems.push_back(name + " is missing");
            }
            continue;
        }
        for (const auto& card : *place) {
            // The validity test comes first because the next condition dereferences the card. A
            // card that fails it never enters the set of identifiers.
            if (!IsPlayingCard(card)) {
                problems.push_back(name + " holds a card that is no playing card");
            } else if (!seen.insert(card->UniqueId()).second) {
                problems.push_back("the card " + card->ToShortString() + " " +
                                   card->UniqueId().ToString() + " is in play twice (" + name +
                                   ")");
            }
        }
    }
    // There may be no last draw, but when there is one CheckCards reads its split cards without
    // testing the list.
    const auto& draw = board.DrawMove();
    if (draw && (!draw->handCards || !draw->splitCards)) {
        problems.push_back("the last draw has no card lists");
    }
    // Unlike the last draw above, a possible draw must also name its card.
    for (const auto& move : board.DrawMoves()) {
        if (!move || !move->card || !move->handCards || !move->splitCards) {
            problems.push_back("a possible draw is incomplete");
        }
    }
}

// Checks that the seat to move suits the stage and that the pending meld card agrees with it. It
// needs a board that passed CheckStructure, because it reads the configuration and the hand of the
// current seat directly.
void CheckStage(const RummyBoard& board, Problems& problems) {
    const int32_t seats = board.Config()->playerCount;
    const PlayerId current = board.CurrentPlayer();
    switch (board.Stage()) {
        case GameStage::Deal:
        case GameStage::HandOver:
        case GameStage::GameOver:
            if (current != PlayerId::None) {
                problems.push_back("a seat is to move in stage " + EnumName(board.Stage()));
            }
            return;
        case GameStage::UpTurn: {
            // At the upturn only Dealer Gambit has a seat to move, the dealer's; in the other
            // modes the current player must be None.
            const bool dealerGambit = board.Config()->variant == GameMode::DealerGambit;
            const PlayerId expected = dealerGambit ? board.Dealer() : PlayerId::None;
            if (current != expected) {
                problems.push_back("seat " + SeatText(current) + " is to move at the upturn");
            }
            return;
        }
        case GameStage::DealerSelect:
            // Comparing with the dealer is not enough: when both are None they are equal, and only
            // the seat test reports it.
            if (current != board.Dealer() || !IsSeat(current, seats)) {
                problems.push_back("the dealer is not to move while choosing the joker's power");
            }
            return;
        case GameStage::Draw:
        case GameStage::Meld:
        case GameStage::MeldDiscard:
            if (!IsSeat(current, seats)) {
                problems.push_back("no seat is to move in stage " + EnumName(board.Stage()));
                // Leaving here keeps HandOf below from being asked for the hand of a seat that
                // does not exist.
                return;
            }
            break;
    }
    const auto& meldCard = board.MeldCard();
    // In MeldDiscard the pending card must exist and still lie in the hand. The qualified call
    // selects the ContainsCard of CardCollection itself, whatever the class of the hand offers.
    if (board.Stage() == GameStage::MeldDiscard &&
        (!meldCard || !board.HandOf(current)->CardCollection::ContainsCard(meldCard))) {
        problems.push_back("the card to meld is not in the hand of the seat to move");
    }
    if (board.Stage() == GameStage::Meld && meldCard) {
        problems.push_back("a card to meld is pending in stage Meld");
    }
}

// Checks that no face occurs twice, that the group of each card suits its place, and that cards
// consumed by a split draw have left play. It needs a board that passed CheckStructure, since the
// cards are dereferenced untested.
void CheckCards(const RummyBoard& board, Problems& problems) {
    const GameMode mode = board.Config()->variant;
    const int32_t groups = ScoreColumnCountOf(mode);
    // Uses the face and not the identifier, which CheckStructure has already compared. A joker
    // standing for the 7 of Clubs is entered under its joker face, so it does not collide with the
    // natural 7 of Clubs, while two separate cards with the same face do.
    std::set<std::pair<int32_t, int32_t>> faces;
    for (const auto& [name, place] : PlacesHeld(board)) {
        const bool onTable = name.starts_with("meld");
        for (const auto& card : *place) {
            const std::pair<int32_t, int32_t> face(card->FaceRank(),
                                                   static_cast<int32_t>(card->FaceSuit()));
            if (!faces.insert(face).second) {
                problems.push_back("the face " + card->ToShortString() + " is in play twice");
            }
            // Cards off the table must have group 0, and cards in a meld a group from 1 to the
            // number of score columns. With two columns, groups 1 and 2 pass in a meld, while 0
            // and 3 are reported.
            const int32_t group = card->Group();
            if (onTable ? (group < 1 || group > groups) : group != 0) {
                problems.push_back("the card " + card->ToShortString() + " in " + name +
                                   " has group " + std::to_string(group));
            }
        }
    }
    const auto& draw = board.DrawMove();
    if (draw && draw->isSplitDiscard) {
        // The identifiers are collected only for a split draw, as no other draw is examined here.
        std::unordered_set<Platform::UniqueId> inPlay;
        for (const auto& [name, place] : PlacesHeld(board)) {
            for (const auto& card : *place) {
                inPlay.insert(card->UniqueId());
            }
        }
        for (const auto& card : *draw->splitCards) {
            if (inPlay.contains(card->UniqueId())) {
                problems.push_back("the split card " + card->ToShortString() + " is in play");
            }
        }
        // The joker of a draw may be absent, so it is tested before its identifier is read.
        if (draw->joker && inPlay.contains(draw->joker->UniqueId())) {
            problems.push_back("the joker spent on a split is in play");
        }
    }
}

// Recomputes the stored points from the cards and reports each seat where they disagree. Indexing
// the point lists by seat relies on CheckStructure having found one entry per seat in each of
// them.
void CheckPoints(const RummyBoard& board, Problems& problems) {
    for (size_t seat = 0; seat < board.PlayerHands().size(); ++seat) {
        const int32_t expected = board.ComputeDeadwoodForCards(*board.PlayerHands()[seat]);
        if (board.HandPoints()[seat] != expected) {
            problems.push_back("hand points of seat " + std::to_string(seat) + " are " +
                               std::to_string(board.HandPoints()[seat]) + ", not " +
                               std::to_string(expected));
        }
        // Each meld on the table is asked for this seat's share, so two melds worth 15 and 30 to
        // the seat must give stored meld points of 45.
        int32_t melded = 0;
        for (const auto& meld : board.Melds()) {
            // Working on a copy keeps the board's own meld unchanged whatever the computation
            // stores in the object.
            RummyMeld copy(*meld);
            melded += copy.ComputeMeldValueForPlayer(static_cast<PlayerId>(seat));
        }
        if (board.MeldPoints()[seat] != melded) {
            problems.push_back("meld points of seat " + std::to_string(seat) + " are " +
                               std::to_string(board.MeldPoints()[seat]) + ", not " +
                               std::to_string(melded));
        }
    }
}

// Checks that each table meld has its own identifier, the class and mode of the game, and valid
// contents. The tests are independent, so one meld can give several messages.
void CheckMelds(const RummyBoard& board, Problems& problems) {
    const bool persian = board.Config()->variant == GameMode::Persian;
    std::set<int32_t> identifiers;
    for (const auto& meld : board.Melds()) {
        const std::string name = "the table meld " + meld->ToShortString();
        if (!identifiers.insert(meld->UniqueId()).second) {
            problems.push_back(name + " shares the identifier " + std::to_string(meld->UniqueId()));
        }
        if (persian && dynamic_cast<const PersianMeld*>(meld.get()) == nullptr) {
            problems.push_back(name + " is not a Persian meld");
        }
        // The copy takes the class that the mode requires, even if the meld on the table has
        // another one, and the validation works on the copy so that it cannot alter the board.
        std::unique_ptr<RummyMeld> copy =
            persian ? std::make_unique<PersianMeld>(*meld) : std::make_unique<RummyMeld>(*meld);
        if (!copy->IsValidMeld()) {
            problems.push_back(name + " is not a valid meld");
        }
        if (meld->Variant() != board.Config()->variant) {
            problems.push_back(name + " is of another mode");
        }
    }
}

}  // namespace

std::vector<std::string> CheckBoardStructure(const RummyBoard& board) {
    Problems problems;
    CheckStructure(board, problems);
    return problems;
}

// The structural check must come first and end the run when it finds something: the later checks
// would otherwise follow absent pointers or index lists that are too short. The caller then sees
// the structural problems alone, and the others show only once those are gone.
std::vector<std::string> CheckBoardInvariants(const RummyBoard& board) {
    Problems problems = CheckBoardStructure(board);
    if (!problems.empty()) {
        return problems;
    }
    CheckStage(board, problems);
    CheckCards(board, problems);
    CheckPoints(board, problems);
    CheckMelds(board, problems);
    return problems;
}

namespace {

std::string CardText(const PlayingCardPtr& card) {
    if (!card) {
        return "none";
    }
    // The identifier is part of the text, so two cards with the same face but different
    // identifiers count as different.
    return card->UniqueId().ToString() + " " + card->ToShortString() + " type " +
           EnumName(card->Type()) + " group " + std::to_string(card->Group()) + " " +
           EnumName(card->CurrentState());
}

// Cards are listed in their stored order, so the same cards in another order count as a
// difference. An absent collection gives "none" and an empty one gives empty text, which keeps the
// two apart.
std::string CardsText(const CardCollection* cards) {
    if (cards == nullptr) {
        return "none";
    }
    std::string text;
    for (const auto& card : *cards) {
        text += CardText(card) + "; ";
    }
    return text;
}

template <typename T>
std::string ClassText(const std::shared_ptr<T>& object) {
    // For a polymorphic object typeid gives the class of the object itself, not of the pointer.
    // The spelling of the name depends on the compiler, so it serves to compare objects within one
    // program and not as a stored format.
    return object ? typeid(*object).name() : "none";
}

// Includes the joker records beside the cards, so two melds with equal cards still differ when a
// joker waits in one and is mapped in the other.
std::string MeldText(const RummyMeldPtr& meld) {
    if (!meld) {
        return "none";
    }
    std::string text =
        ClassText(meld) + " id " + std::to_string(meld->UniqueId()) + " " + EnumName(meld->Type()) +
        " " + EnumName(meld->Variant()) + " player " + SeatText(meld->Player()) + " rank " +
        std::to_string(meld->Rank()) + " suit " + EnumName(meld->SeriesSuit()) + " x" +
        std::to_string(meld->Multiplier()) + " " + EnumName(meld->JokerType()) + " cards " +
        CardsText(meld.get()) + " waiting " + CardsText(&meld->UnmappedJokers()) + " maps ";
    for (const auto& mapping : meld->WildMaps()) {
        text += CardText(mapping.card) + " as " + std::to_string(mapping.rank) + "/" +
                EnumName(mapping.suit) + " after " + CardText(mapping.triggerCard) + "; ";
    }
    return text;
}

// The space after each number keeps the lists 1, 23 and 12, 3 apart; without it both would read
// 123.
std::string NumbersText(const std::vector<int32_t>& numbers) {
    std::string text;
    for (const int32_t n : numbers) {
        text += std::to_string(n) + " ";
    }
    return text;
}

// Covers the drawn card, the cards above it, the split cards and the joker; an absent card or list
// appears as "none" instead of being dereferenced.
std::string DrawText(const RummyBoard::DrawMovePtr& move) {
    if (!move) {
        return "none";
    }
    return SeatText(move->player) + " " + EnumName(move->drawType) + " " + CardText(move->card) +
           " above " + CardsText(move->handCards.get()) + " split " +
           (move->isSplitDiscard ? "yes " : "no ") + CardsText(move->splitCards.get()) + " joker " +
           CardText(move->joker) + (move->isDealerJoker ? " dealer's" : "");
}

std::string ScoreText(const ScoreCardPtr& score) {
    if (!score) {
        return "none";
    }
    std::string text = NumbersText(score->PlayerScores()) + "winner " +
                       std::to_string(score->Winner()) + " hands " +
                       std::to_string(score->HandCount()) + " win " +
                       std::to_string(score->WinScore()) + (score->IsForfeit() ? " forfeit" : "");
    // The slashes separate the three kinds of points, so a number that moved from meld points to
    // hand points shows as a difference. The records are dereferenced untested;
    // CheckBoardStructure reports absent ones.
    for (const auto& hand : score->HandScores()) {
        text += " [" + NumbersText(hand->meldPoints) + "/ " + NumbersText(hand->handPoints) + "/ " +
                NumbersText(hand->bonusPoints) + "]";
    }
    return text;
}

std::string KnownText(const KnownCardsPtr& known) {
    if (!known) {
        return "none";
    }
    // The collections are passed as raw pointers because CardsText accepts null and prints "none"
    // for it.
    std::string text = "left " + CardsText(known->CardsLeft().get()) + " pile " +
                       CardsText(known->DiscardPile().get());
    for (const auto& hand : known->PlayerHands()) {
        text += " hand " + CardsText(hand.get());
    }
    for (const auto& discarded : known->DiscardedCards()) {
        text += " discarded " + CardsText(discarded.get());
    }
    return text;
}

std::string ConfigText(const RummyBoard& board) {
    const auto& config = board.Config();
    if (!config) {
        return "none";
    }
    return EnumName(config->type) + " " + EnumName(config->variant) + " " +
           EnumName(config->difficulty) + " " + std::to_string(config->difficultyLevel) + " " +
           std::to_string(config->playerCount) + " " + SeatText(config->playerId);
}

std::string PlayersText(const RummyBoard& board) {
    std::string text;
    for (const auto& player : board.Players()) {
        text += SeatText(player.playerId) + " " + EnumName(player.type) + " " + player.name + "; ";
    }
    return text;
}

}  // namespace

// Compares aspect by aspect and does not stop at a difference, so each differing aspect adds one
// line, with the expected text before the bar and the actual text after it. Hand points of 10 and
// 25 against 10 and 20 give one line that shows both lists in full.
std::vector<std::string> CompareBoards(const RummyBoard& expected, const RummyBoard& actual) {
    Problems differences;
    const auto compare = [&](const std::string& what, const std::string& a, const std::string& b) {
        if (a != b) {
            differences.push_back(what + " differ: " + a + " | " + b);
        }
    };
    compare("classes", typeid(expected).name(), typeid(actual).name());
    compare("configurations", ConfigText(expected), ConfigText(actual));
    compare("players", PlayersText(expected), PlayersText(actual));
    compare("stages", EnumName(expected.Stage()), EnumName(actual.Stage()));
    compare("seats to move", SeatText(expected.CurrentPlayer()), SeatText(actual.CurrentPlayer()));
    compare("dealers", SeatText(expected.Dealer()), SeatText(actual.Dealer()));
    compare("decks", CardsText(expected.Deck().get()), CardsText(actual.Deck().get()));
    compare("discard piles", CardsText(expected.DiscardPile().get()),
            CardsText(actual.DiscardPile().get()));
    compare("dealer-joker piles", CardsText(expected.DealerJoker().get()),
            CardsText(actual.DealerJoker().get()));
    // The class is printed beside the cards, so a PersianHand and an ordinary hand with the same
    // cards are told apart.
    const auto handsText = [](const RummyBoard& board) {
        std::string text;
        for (const auto& hand : board.PlayerHands()) {
            text += ClassText(hand) + " " + CardsText(hand.get()) + " | ";
        }
        return text;
    };
    compare("hands", handsText(expected), handsText(actual));
    // The melds are written in table order, so the same melds in a different order are reported
    // too.
    const auto meldsText = [](const RummyBoard& board) {
        std::string text;
        for (const auto& meld : board.Melds()) {
            text += MeldText(meld) + " | ";
        }
        return text;
    };
    compare("melds", meldsText(expected), meldsText(actual));
    compare("meld points", NumbersText(expected.MeldPoints()), NumbersText(actual.MeldPoints()));
    compare("hand points", NumbersText(expected.HandPoints()), NumbersText(actual.HandPoints()));
    compare("meld cards", CardText(expected.MeldCard()), CardText(actual.MeldCard()));
    compare("drawn cards", CardText(expected.DrawnCard()), CardText(actual.DrawnCard()));
    const auto drawsText = [](const RummyBoard& board) {
        std::string text;
        for (const auto& move : board.DrawMoves()) {
            text += DrawText(move) + " | ";
        }
        return text;
    };
    // The draws on offer and the draw last made are separate parts of the board, so each has its
    // own comparison.
    compare("possible draws", drawsText(expected), drawsText(actual));
    compare("last draws", DrawText(expected.DrawMove()), DrawText(actual.DrawMove()));
    compare("score cards", ScoreText(expected.ScoreCard()), ScoreText(actual.ScoreCard()));
    compare("known cards", KnownText(expected.KnownCards()), KnownText(actual.KnownCards()));
    // Gathers the remaining small values into one text, so differences in several of them appear
    // as a single line. The first piece is made a std::string because two plain literals cannot be
    // joined with a plus sign.
    const auto flagsText = [](const RummyBoard& board) {
        return std::string(board.PlayerSort() ? "sorted by hand " : "") +
               (board.HasJokerPowerup() ? "powerup " : "") + "melds " +
               std::to_string(board.MeldCount()) + " jokers " + std::to_string(board.JokerCount()) +
               " " + EnumName(board.JokerType()) +
               (board.CanRecordExperience() ? " experience" : "");
    };
    compare("flags", flagsText(expected), flagsText(actual));
    return differences;
}

}  // namespace RummyLibrary
