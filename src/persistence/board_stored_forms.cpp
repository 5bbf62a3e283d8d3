/*
 * Tells the class registry how the game's board classes are stored: the type name of each, its
 * base class if it has one, and the name of each member beside the way to reach it.
 * RegisterBoardClasses is the entry point; it registers hands, melds, moves and score records,
 * then hands over to BoardStoredForm for the boards themselves. Plain fields are given as member
 * pointers, while classes that keep their data behind methods give a getter and a setter.
 */
#include "persistence/board_stored_forms.h"

#include "cards/card_collection.h"
#include "persistence/stored_form.h"
#include "rules/known_cards.h"
#include "rules/persian_board.h"
#include "rules/persian_hand.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"
#include "rules/score_card.h"
#include "rules/wild_card_mapping.h"

namespace RummyLibrary {

// The board's own fields are its stored members, written and read as they are.
struct BoardStoredForm {
    static void Register(Persistence::Stored::ClassRegistry& registry) {
        // The strings are the stored names and are independent of the C++ ones: a field can be
        // renamed by changing only its pointer, while changing a string changes the stored form. A
        // field added to RummyBoard is not part of that form until it gets a line here. `drawMove`
        // and `drawMoves` are two separate members.
        registry.Class<RummyBoard>("RummyLibrary.RummyBoard, RummyLibrary")
            .Member("players", &RummyBoard::players)
            .Member("stage", &RummyBoard::stage)
            .Member("currentPlayer", &RummyBoard::currentPlayer)
            .Member("dealer", &RummyBoard::dealer)
            .Member("deck", &RummyBoard::deck)
            .Member("discardPile", &RummyBoard::discardPile)
            .Member("playerHands", &RummyBoard::playerHands)
            .Member("melds", &RummyBoard::melds)
            .Member("meldPoints", &RummyBoard::meldPoints)
            .Member("handPoints", &RummyBoard::handPoints)
            .Member("config", &RummyBoard::config)
            .Member("meldCard", &RummyBoard::meldCard)
            .Member("drawnCard", &RummyBoard::drawnCard)
            .Member("drawMoves", &RummyBoard::drawMoves)
            .Member("scoreCard", &RummyBoard::scoreCard)
            .Member("playerSort", &RummyBoard::playerSort)
            .Member("knownCards", &RummyBoard::knownCards)
            .Member("meldCount", &RummyBoard::meldCount)
            .Member("jokerType", &RummyBoard::jokerType)
            .Member("drawMove", &RummyBoard::drawMove)
            .Member("hasJokerPowerup", &RummyBoard::hasJokerPowerup)
            .Member("jokerCount", &RummyBoard::jokerCount)
            .Member("dealerJoker", &RummyBoard::dealerJoker)
            .Member("canRecordExperience", &RummyBoard::canRecordExperience);
        // PersianBoard lists no members of its own, only its base, yet needs an entry so that it
        // has its own type name and can be told from a RummyBoard. A field added to it would need
        // a Member line here.
        registry.Class<PersianBoard>("RummyLibrary.PersianBoard, RummyLibrary").Base<RummyBoard>();
    }
};

}  // namespace RummyLibrary

namespace Persistence::Stored {

using RummyLibrary::HandScore;
using RummyLibrary::KnownCards;
using RummyLibrary::MeldMove;
using RummyLibrary::Move;
using RummyLibrary::PersianBoard;
using RummyLibrary::PersianHand;
using RummyLibrary::PersianMeld;
using RummyLibrary::RummyBoard;
using RummyLibrary::RummyHand;
using RummyLibrary::RummyMeld;
using RummyLibrary::ScoreCard;

// A type name has two parts, the qualified class name and, after the comma, the library name. Both
// belong to the stored form, so moving a class to another C++ namespace must leave its string
// alone.
void RegisterBoardClasses(ClassRegistry& registry) {
    using namespace RummyLibrary;
    using CardLibrary::CardCollection;
    using CardLibrary::WildCardMapping;

    // The hands add no members to CardCollection; what the entries add is the type name that tells
    // the kinds of hand apart.
    registry.Class<RummyHand>("RummyLibrary.RummyHand, RummyLibrary").Base<CardCollection>();
    // The base is RummyHand rather than CardCollection, so the chain follows the C++ inheritance
    // one step at a time.
    registry.Class<PersianHand>("RummyLibrary.PersianHand, RummyLibrary").Base<RummyHand>();

    // This class carries the CardLibrary name in both parts of its string, unlike the others
    // registered here.
    registry.Class<WildCardMapping>("CardLibrary.WildCardMapping, CardLibrary")
        .Member("card", &WildCardMapping::card)
        .Member("rank", &WildCardMapping::rank)
        .Member("suit", &WildCardMapping::suit)
        .Member("triggerCard", &WildCardMapping::triggerCard);
    // The meld is read back through its setters, one member after another, so a setter must not
    // count on the other members having been loaded. SetRank, for instance, should not need the
    // wild maps to be in place. Any side effect added to a setter would also happen on loading.
    registry.Class<RummyMeld>("RummyLibrary.RummyMeld, RummyLibrary")
        .Base<CardCollection>()
        .Member("uniqueId", &RummyMeld::UniqueId, &RummyMeld::SetUniqueId)
        .Member("variant", &RummyMeld::Variant, &RummyMeld::SetVariant)
        .Member("type", &RummyMeld::Type, &RummyMeld::SetType)
        .Member("player", &RummyMeld::Player, &RummyMeld::SetPlayer)
        .Member("rank", &RummyMeld::Rank, &RummyMeld::SetRank)
        .Member("seriesSuit", &RummyMeld::SeriesSuit, &RummyMeld::SetSeriesSuit)
        .Member("wildMaps", &RummyMeld::WildMaps, &RummyMeld::SetWildMaps)
        .Member("unmappedJokers", &RummyMeld::UnmappedJokers, &RummyMeld::SetUnmappedJokers)
        .Member("multiplier", &RummyMeld::Multiplier, &RummyMeld::SetMultiplier)
        .Member("jokerType", &RummyMeld::JokerType, &RummyMeld::SetJokerType);
    registry.Class<PersianMeld>("RummyLibrary.PersianMeld, RummyLibrary").Base<RummyMeld>();
    // Only the meld and the layoff id are listed; whatever else the move stores comes from the
    // Move base.
    registry.Class<MeldMove>("RummyLibrary.MeldMove, RummyLibrary")
        .Base<Move>()
        .Member("meld", &MeldMove::meld)
        .Member("layoffId", &MeldMove::layoffId);

    // `meldPoints` and `handPoints` are also member names of RummyBoard. Names belong to their
    // class's entry, so the two do not clash.
    registry.Class<HandScore>("RummyLibrary.HandScore, RummyLibrary")
        .Member("meldPoints", &HandScore::meldPoints)
        .Member("handPoints", &HandScore::handPoints)
        .Member("bonusPoints", &HandScore::bonusPoints);
    // `winner` and `handCount` are stored as values of their own instead of being worked out from
    // the scores on loading, so code that changes the scores must keep them in step before a save.
    registry.Class<ScoreCard>("RummyLibrary.ScoreCard, RummyLibrary")
        .Member("playerScores", &ScoreCard::PlayerScores, &ScoreCard::SetPlayerScores)
        .Member("handScores", &ScoreCard::HandScores, &ScoreCard::SetHandScores)
        .Member("winner", &ScoreCard::Winner, &ScoreCard::SetWinner)
        .Member("handCount", &ScoreCard::HandCount, &ScoreCard::SetHandCount)
        .Member("winScore", &ScoreCard::WinScore, &ScoreCard::SetWinScore)
        .Member("isForfeit", &ScoreCard::IsForfeit, &ScoreCard::SetIsForfeit);
    // `discardPile` and `playerHands` are this record's own members, stored apart from the board's
    // members of the same names.
    registry.Class<KnownCards>("RummyLibrary.KnownCards, RummyLibrary")
        .Member("cardsLeft", &KnownCards::CardsLeft, &KnownCards::SetCardsLeft)
        .Member("discardPile", &KnownCards::DiscardPile, &KnownCards::SetDiscardPile)
        .Member("playerHands", &KnownCards::PlayerHands, &KnownCards::SetPlayerHands)
        .Member("discardedCards", &KnownCards::DiscardedCards, &KnownCards::SetDiscardedCards);

    BoardStoredForm::Register(registry);
}

}  // namespace Persistence::Stored
