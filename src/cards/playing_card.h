#pragma once
// A playing card: rank, suit, type, the seat or partnership that laid it (`group`), and the
// wild-card transform through which a joker stands for another card.
//
// Two notions of sameness are kept apart. Identity is the unique id: `Equals` and the hash go by
// it, and a copy keeps it, so a copied board finds "the same" card again. Face identity is the
// card's own, unmapped rank and suit: `IsSameCard` compares it, so a joker mapped to the seven of
// clubs is the same card as an unmapped copy of that joker and not the same as a real seven of
// clubs.
//
// The type moves only along Regular -> Wild (apply) -> Commited (commit) -> Wild (undo commit) ->
// Regular (revert). While the card is Wild or Commited, `Data()` holds its previous face under
// "previousRank" and "previousSuit" (decimal text). The card keeps that face as two integers and
// builds the dictionary when asked, so copying a wild card (the searches copy thousands) costs no
// allocation; any other key, or one of the two whose text is not plain decimal, is kept as given.
//
// Short text form: rank "A", "2".."10", "J", "Q", "K" (a joker's rank as its number) followed by
// the suit letter "C", "D", "S", "H" or "J"; a Wild card appends its previous face in parentheses:
// AS, 10H, 0J, 7C(0J). A Commited card prints only its mapped face.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "cards/card.h"

namespace CardLibrary {

class PlayingCard;
using PlayingCardPtr = std::shared_ptr<PlayingCard>;

class PlayingCard : public Card {
public:
    using DataMap = std::map<std::string, std::string>;
    static constexpr const char* kPreviousRankKey = "previousRank";
    static constexpr const char* kPreviousSuitKey = "previousSuit";

    // For the stored-form reader: a new identity only; the reader fills every other field.
    PlayingCard() = default;
    // A new Regular card with a new identity.
    PlayingCard(int32_t cardRank, PlayingCardSuit cardSuit);
    // Keeps the identity; the data is copied, never shared.
    PlayingCard(const PlayingCard& toCopy) = default;
    PlayingCard& operator=(const PlayingCard& toCopy) = default;
    // A new card read from the short text form. Lenient, for the system's own texts: parts that
    // are not understood leave the rank or suit as they were. Outside text goes through
    // ParseStrict.
    explicit PlayingCard(std::string_view strValue);

    // Reads one card of the short text form and nothing else: ranks A, 2-10, J, Q, K with suits C,
    // D, S, H; jokers 0J to 4J; a wild card such as 7C(0J), whose inner card is a joker. On failure
    // gives nothing and, when `error` is given, a message naming the token.
    static std::optional<PlayingCardPtr> ParseStrict(std::string_view text, std::string* error);

    // A new card object with the same identity and fields.
    PlayingCardPtr Copy() const;

    CardType Type() const { return type; }
    void SetType(CardType value) { type = value; }
    int32_t Rank() const { return rank; }
    void SetRank(int32_t value) { rank = value; }
    PlayingCardSuit Suit() const { return suit; }
    void SetSuit(PlayingCardSuit value) { suit = value; }
    int32_t Group() const { return group; }
    void SetGroup(int32_t value) { group = value; }
    bool Played() const { return played; }
    void SetPlayed(bool value) { played = value; }
    // The previous face under its two keys, with every other key that was set.
    DataMap Data() const;
    // Takes the two keys when their text is plain decimal (as Data() writes it); keeps every other
    // entry, and a key with other text, as it is.
    void SetData(DataMap value);
    // Every joker, mapped or not, and every card standing for another.
    bool IsWildCard() const {
        return suit == PlayingCardSuit::Jokers || type == CardType::Wild ||
               type == CardType::Commited;
    }

    // The unmapped face: the previous rank and suit while Wild or Commited, else the current ones.
    int32_t FaceRank() const;
    PlayingCardSuit FaceSuit() const;

    // Defined here: the searches sort small collections all the time.
    static int CompareRank(int32_t r1, int32_t r2) { return (r1 > r2) - (r1 < r2); }
    static int CompareSuit(PlayingCardSuit s1, PlayingCardSuit s2) {
        return CompareRank(static_cast<int32_t>(s1), static_cast<int32_t>(s2));
    }
    // By current (mapped) rank, then suit.
    static int CompareCardsRankSuit(const PlayingCardPtr& a, const PlayingCardPtr& b) {
        const int byRank = CompareRank(a->rank, b->rank);
        return byRank != 0 ? byRank : CompareSuit(a->suit, b->suit);
    }
    // By suit, then current (mapped) rank; jokers come last.
    static int CompareCardsSuitRank(const PlayingCardPtr& a, const PlayingCardPtr& b) {
        const int bySuit = CompareSuit(a->suit, b->suit);
        return bySuit != 0 ? bySuit : CompareRank(a->rank, b->rank);
    }

    bool IsSameCard(const PlayingCard& card) const;

    // Records the current face as the previous one (whatever the type: revert a wild card before
    // mapping it again) and takes the new face; the type becomes Wild.
    void ApplyWildTransform(PlayingCardSuit newSuit, int32_t newRank);
    // The same from a mapping record that names a suit and a rank (as fields or properties).
    template <typename Mapping>
    void ApplyWildTransform(const Mapping& map);
    // Wild -> Commited; other types unchanged.
    void CommitWildTransform();
    // Commited -> Wild; other types unchanged.
    void UndoWildTransformCommit();
    // Wild -> Regular with the previous face restored; other types unchanged.
    void RevertWildTransform();
    // For a Wild or Commited card a new Regular card (new identity) with the previous face;
    // otherwise nothing.
    PlayingCardPtr PreviousState() const;

    std::string ToShortString() const;

    // Same identity and the other object is exactly a PlayingCard.
    bool Equals(const Card& other) const override;
    bool Equals(const PlayingCardPtr& other) const { return other && Equals(*other); }
    // "[PlayingCard: Rank=7, Suit=Clubs, Group=0, Played=False]"
    std::string ToString() const override;

private:
    void ParseShortText(std::string_view text);
    // Removes both keys, whichever form they are kept in.
    void ForgetPreviousFace();

    // The data entries other than the previous face. They are empty in play, so they are held out
    // of line and a card stays small: the searches copy cards by the thousand. A copy copies them.
    class OtherEntries {
    public:
        OtherEntries() = default;
        OtherEntries(const OtherEntries& other) { *this = other; }
        OtherEntries& operator=(const OtherEntries& other);
        OtherEntries(OtherEntries&&) = default;
        OtherEntries& operator=(OtherEntries&&) = default;
        ~OtherEntries() = default;

        // Nothing when there are no entries.
        const DataMap* Map() const { return entries.get(); }
        void Set(DataMap value);
        void Erase(const char* key);

    private:
        std::unique_ptr<DataMap> entries;
    };

    CardType type = CardType::Regular;
    int32_t rank = 0;
    PlayingCardSuit suit = PlayingCardSuit::Clubs;
    int32_t group = 0;
    bool played = false;
    // The entries "previousRank" and "previousSuit" of the data (the suit by its number).
    std::optional<int32_t> previousRank;
    std::optional<int32_t> previousSuit;
    OtherEntries otherData;
};

template <typename Mapping>
void PlayingCard::ApplyWildTransform(const Mapping& map) {
    if constexpr (requires { map.Suit(); }) {
        ApplyWildTransform(map.Suit(), map.Rank());
    } else {
        ApplyWildTransform(map.suit, map.rank);
    }
}

// Hash and equality by unique id, for unordered containers of cards; a null card equals only null.
struct CardIdHash {
    size_t operator()(const PlayingCardPtr& card) const noexcept {
        return card ? card->GetHashCode() : 0;
    }
};

struct CardIdEqual {
    bool operator()(const PlayingCardPtr& a, const PlayingCardPtr& b) const noexcept {
        return a && b ? a->Equals(*b) : a == b;
    }
};

using CardIdSet = std::unordered_set<PlayingCardPtr, CardIdHash, CardIdEqual>;
template <typename Value>
using CardIdMap = std::unordered_map<PlayingCardPtr, Value, CardIdHash, CardIdEqual>;

}  // namespace CardLibrary
