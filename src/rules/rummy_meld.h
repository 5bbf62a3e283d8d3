#pragma once
// A meld: a rank meld (three or four cards of one rank) or a series (consecutive ranks of one
// suit), or cards on their way to becoming one. The same class serves the melds on the table, the
// meld the user is building, the candidates of the hand analysis and the cards of a layoff.
//
// The meld works out its own type from its cards after every change, decides whether it is valid
// and whether a card may join it, and places its jokers itself wherever their place is forced. A
// placed joker is a wild card showing the face it stands for, recorded in `wildMaps`; a joker
// without a place yet waits in `unmappedJokers` (GetPossibleMappings lists where it could go).
// Every change of the card list recomputes the placements from scratch, so a place chosen with
// ApplyWildTransform lasts until the next append or removal. Committed wild cards (melds laid on
// the table) keep their faces for good.
//
// Validity checks sort a series by rank and suit, and CanAddCard may sort the meld; nothing else
// reorders it behind the caller's back. Membership (ContainsCard) goes by identity or by current
// face, so a meld never holds two cards showing the same face.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_collection.h"
#include "cards/card_enums.h"
#include "cards/playing_card.h"
#include "rules/game_enums.h"
#include "rules/wild_card_mapping.h"

namespace RummyLibrary {

class RummyMeld;
using RummyMeldPtr = std::shared_ptr<RummyMeld>;

class RummyMeld : public CardLibrary::CardCollection {
public:
    using PlayingCard = CardLibrary::PlayingCard;
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;
    using PlayingCardSuit = CardLibrary::PlayingCardSuit;
    using CardCollection = CardLibrary::CardCollection;
    using WildCardMapping = CardLibrary::WildCardMapping;

    // The identifier that the next new meld takes; starts at 0 with the program and is not stored.
    static int32_t CurrentId() { return currentId; }
    static void SetCurrentId(int32_t value) { currentId = value; }

    // For the stored-form reader: takes no identifier.
    RummyMeld() = default;
    // An empty meld of that type (Regular mode, multiplier 1, Wild jokers) with the next
    // identifier.
    explicit RummyMeld(MeldType meldType);
    // New card objects with the same identities; type, rank, suit, mode, joker type, multiplier and
    // identifier copied, not the player; the mappings refer to the copy's cards; no unmapped
    // jokers.
    RummyMeld(const RummyMeld& meld);
    RummyMeld& operator=(const RummyMeld&) = delete;
    ~RummyMeld() override = default;

    // Selects the copy that shares natural cards.
    struct ShareNaturalCards {};
    // The copy constructor's result, except that cards that are neither jokers nor wild are the
    // same objects as those of `meld`. For trials and search candidates: nothing in a meld changes
    // such a card, and sharing it saves an allocation per card.
    RummyMeld(const RummyMeld& meld, ShareNaturalCards);

    int32_t UniqueId() const { return uniqueId; }
    void SetUniqueId(int32_t value) { uniqueId = value; }
    GameMode Variant() const { return variant; }
    void SetVariant(GameMode value) { variant = value; }
    MeldType Type() const { return type; }
    void SetType(MeldType value) { type = value; }
    PlayerId Player() const { return player; }
    void SetPlayer(PlayerId value) { player = value; }
    int32_t Rank() const { return rank; }
    void SetRank(int32_t value) { rank = value; }
    PlayingCardSuit SeriesSuit() const { return seriesSuit; }
    void SetSeriesSuit(PlayingCardSuit value) { seriesSuit = value; }
    const std::vector<WildCardMapping>& WildMaps() const { return wildMaps; }
    void SetWildMaps(std::vector<WildCardMapping> value) { wildMaps = std::move(value); }
    const CardCollection& UnmappedJokers() const { return unmappedJokers; }
    void SetUnmappedJokers(CardCollection value) { unmappedJokers = std::move(value); }
    int32_t Multiplier() const { return multiplier; }
    void SetMultiplier(int32_t value) { multiplier = value; }
    RummyLibrary::JokerType JokerType() const { return jokerType; }
    void SetJokerType(RummyLibrary::JokerType value) { jokerType = value; }
    // For a non-empty series the rank of the first and of the last card (an ace sorted above the
    // king reports 1 as the high rank); otherwise `rank`.
    int32_t LowRank() const;
    int32_t HighRank() const;

    // "[RummyMeld: Type=Series, Rank=5, Cards=[CardCollection: Cards=5H,6H,7H]]"
    std::string ToString() const override;
    // Same identity, or same current rank and suit.
    bool ContainsCard(const PlayingCardPtr& card) const override;
    // Ignored when the meld already contains the card; otherwise appended and the jokers placed
    // again, with `card` as the trigger of forced placements.
    void AppendCard(const PlayingCardPtr& card) override;
    // Reverts every wild card and empties the meld; the mapping lists are left for the caller.
    void RemoveAllCards() override;
    // Removes the card (by identity) and places the jokers again.
    void RemoveCard(const PlayingCardPtr& card) override;

    // Whether the card may join this meld; a valid meld only. May sort the meld.
    virtual bool CanAddCard(const PlayingCardPtr& card);
    // The value of the cards that the seat laid (group = seat + 1), times the multiplier. In Dealer
    // Gambit with doubling jokers, a meld holding a wild card has its multiplier set to 2 first.
    virtual int32_t ComputeMeldValueForPlayer(PlayerId seat);
    // The same over all cards, whoever laid them.
    virtual int32_t ComputeTotalMeldValue();
    // Sorts a series by rank and suit (the meld keeps that order) before judging it.
    virtual bool IsValidMeld();

    // Any card is a joker or stands for another card.
    bool ContainsJokers() const;
    // Some joker still has no place; always false in Dealer Gambit with doubling jokers.
    bool ContainsWildCards() const;
    // Each meld contains every card of the other.
    bool Equals(const RummyMeld& meld) const;

    // Places a joker of this meld by choice (a copy of the card finds the meld's own), then places
    // the others again where that forces them.
    void ApplyWildTransform(const PlayingCardPtr& card, int32_t cardRank, PlayingCardSuit cardSuit);
    // Takes every placed joker off its place and back into `unmappedJokers`.
    void ClearWildCardMaps();
    // Removes the jokers that have no place from the meld.
    void ClearWildcards();
    // Places the first unplaced joker when exactly one place is open to it.
    void UpdateWildMappings();
    // Copies of `joker` (same identity), each showing one face it could take here; empty when the
    // meld is not valid.
    std::vector<PlayingCardPtr> GetPossibleMappings(const PlayingCardPtr& joker);
    // Each entry one joint placement of the meld's one or two unplaced jokers, as transformed
    // copies in joker order; empty when the meld is not valid.
    std::vector<CardLibrary::CardCollectionPtr> GetPossibleMappings();
    // Sorts for display with CompareRummyMeld.
    void SortMeld();
    // By rank then suit, except that an ace counts above the king of its suit when this meld holds
    // that king and not the two of that suit. Wild cards count with the faces they show.
    int CompareRummyMeld(const PlayingCardPtr& a, const PlayingCardPtr& b) const;

protected:
    // Recomputes type, rank and series suit from the cards; a Layoff meld keeps all three.
    virtual void RefreshMeldType();

private:
    bool IsRestrictedJokerMode() const;
    int32_t UnplacedJokerCount() const;
    // The automatic placement after every change; `trigger` is the card that caused it, if any.
    void PlaceJokers(const PlayingCardPtr& trigger);
    // Whether this meld would be valid with `card` appended, without building the copy.
    bool AcceptsInSeries(const PlayingCardPtr& card) const;
    // CanAddCard's steps. A Dealer Gambit joker's power decides some cases alone.
    std::optional<bool> DealerGambitVerdict(bool joker) const;
    bool CanAddToRank(const PlayingCard& card, bool joker) const;
    bool CanAddToSeries(const PlayingCardPtr& card, bool joker) const;
    // May sort the meld.
    bool CanAddToUnknown(const PlayingCard& card, bool joker);
    int32_t CardValue(const PlayingCard& card) const;
    // The value of the cards of `group`, or of all cards when there is none.
    int32_t SumValues(std::optional<int32_t> group);
    // The mapping records of `source`, referring to this meld's cards of the same identities.
    void AdoptMappings(const RummyMeld& source);

    inline static int32_t currentId = 0;

    int32_t uniqueId = 0;
    GameMode variant = GameMode::Regular;
    MeldType type = MeldType::Unknown;
    PlayerId player = PlayerId::None;
    int32_t rank = 0;
    PlayingCardSuit seriesSuit = PlayingCardSuit::None;
    std::vector<WildCardMapping> wildMaps;
    CardCollection unmappedJokers;
    int32_t multiplier = 1;
    RummyLibrary::JokerType jokerType = RummyLibrary::JokerType::Wild;
};

// The order of CardCollection::Sort (stable: equal cards keep their order), without allocating:
// the searches sort a great many small collections, most of them nearly in order.
void SortCards(CardLibrary::CardCollection& collection, CardLibrary::CardSort sort);

}  // namespace RummyLibrary
