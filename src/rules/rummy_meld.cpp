#include "rules/rummy_meld.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "cards/enums.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardCollectionPtr;
using CardLibrary::CardSort;
using CardLibrary::CardType;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// The meld rules below work on faces (what a card shows) so that a trial ("would this meld be
// valid with that card?") can be judged without building the copy it describes. The meld's own
// operations use the same functions on its real cards.
// Plain data, so that the buffers below need not initialise what they never read.
struct Face {
    int32_t rank;
    PlayingCardSuit suit;
    bool wild;  // a joker, or a card standing for another
};

Face FaceOf(const PlayingCard& card) {
    return {card.Rank(), card.Suit(), card.IsWildCard()};
}

bool IsJoker(PlayingCardSuit suit) {
    return suit == PlayingCardSuit::Jokers;
}

// The four card suits, indexed by their numbers.
constexpr size_t kSuitCount = 4;

bool IsCardSuit(PlayingCardSuit suit) {
    return suit >= PlayingCardSuit::Clubs && suit <= PlayingCardSuit::Hearts;
}

size_t SuitIndex(PlayingCardSuit suit) {
    return static_cast<size_t>(suit);
}

// A short list kept on the stack; melds rarely exceed a dozen cards.
template <typename T>
class SmallBuffer {
public:
    explicit SmallBuffer(size_t capacity) {
        if (capacity > kInline) {
            heap.resize(capacity);
            items = heap.data();
        }
    }
    SmallBuffer(const SmallBuffer&) = delete;
    SmallBuffer& operator=(const SmallBuffer&) = delete;

    void PushBack(T item) { items[count++] = item; }
    T& operator[](size_t index) { return items[index]; }
    size_t Size() const { return count; }
    std::span<T> Span() { return {items, count}; }

private:
    static constexpr size_t kInline = 24;
    static_assert(std::is_trivially_default_constructible_v<T>);
    std::array<T, kInline> local;
    std::vector<T> heap;
    T* items = local.data();
    size_t count = 0;
};

struct TypeInfo {
    MeldType type = MeldType::Unknown;
    int32_t rank = 0;
    PlayingCardSuit suit = PlayingCardSuit::None;
};

// The first natural card sets rank and suit; a later card of that rank makes a rank meld, a later
// card of another rank in that suit a series. The last deciding card wins. `items` are faces or
// cards, `face` reads one as a Face.
template <typename Items, typename ReadFace>
TypeInfo ComputeType(const Items& items, const ReadFace& face) {
    TypeInfo info;
    bool first = true;
    for (const auto& item : items) {
        const Face f = face(item);
        if (IsJoker(f.suit)) {
            continue;
        }
        if (first) {
            info.rank = f.rank;
            info.suit = f.suit;
            first = false;
        } else if (f.rank == info.rank) {
            info.type = MeldType::Rank;
        } else if (f.suit == info.suit) {
            info.type = MeldType::Series;
        }
    }
    return info;
}

struct JokerRules {
    GameMode variant;
    JokerType jokerType;

    // Dealer Gambit jokers that double or split are no wild cards: nothing places them.
    bool Restricted() const {
        return variant == GameMode::DealerGambit && jokerType != JokerType::Wild;
    }
};

bool ValidRank(std::span<const Face> faces, int32_t rank, JokerRules rules) {
    int32_t wildCards = 0;
    for (const Face& face : faces) {
        if (!IsJoker(face.suit) && face.rank != rank) {
            return false;
        }
        wildCards += face.wild ? 1 : 0;
    }
    if (!rules.Restricted() || wildCards == 0) {
        return true;
    }
    // A doubling joker may join a full rank meld, once; a splitting joker never melds.
    return rules.jokerType == JokerType::Double && wildCards == 1 && faces.size() > 3;
}

// `faces` sorted by rank, then suit.
bool ValidSeries(std::span<const Face> faces, PlayingCardSuit seriesSuit, JokerRules rules) {
    int32_t jokers = static_cast<int32_t>(
        std::count_if(faces.begin(), faces.end(), [](const Face& f) { return IsJoker(f.suit); }));
    int32_t prev = 0;
    int32_t low = 0;
    int32_t high = 0;
    bool aceOpen = false;
    for (const Face& face : faces) {
        if (face.suit != seriesSuit && !IsJoker(face.suit)) {
            return false;
        }
        if (IsJoker(face.suit)) {
            continue;
        }
        if (face.rank == 1) {
            aceOpen = true;
            continue;
        }
        low = (low == 0 || face.rank < low) ? face.rank : low;
        high = std::max(high, face.rank);
        if (prev != 0 && face.rank != prev + 1) {
            const int32_t gap = face.rank - prev - 1;
            // A repeated rank cannot be covered by anything.
            if (gap < 0 || rules.Restricted() || jokers < gap) {
                return false;
            }
            jokers -= gap;
        } else {
            if (rules.Restricted() && face.wild) {
                return false;
            }
            if (face.rank == 2) {
                aceOpen = false;  // the ace sits below the two
            }
        }
        prev = face.rank;
    }
    // An ace that is not below the two must reach an end of the series with the jokers left.
    if (aceOpen && jokers < low - 2 && jokers < 13 - high) {
        return false;
    }
    if (rules.Restricted() && jokers > 0) {
        return rules.jokerType == JokerType::Double && jokers < 2 && faces.size() > 3;
    }
    return true;
}

// `faces` of a series sorted by rank, then suit; `unplacedJokers` counts the jokers still waiting
// for a place.
bool ValidFaces(const TypeInfo& info, std::span<const Face> faces, int32_t unplacedJokers,
                JokerRules rules) {
    if (faces.size() <= 2) {
        return false;
    }
    switch (info.type) {
        case MeldType::Unknown:
            return faces.size() == 3 && unplacedJokers == 2;
        case MeldType::Rank:
            return ValidRank(faces, info.rank, rules);
        case MeldType::Series:
            return ValidSeries(faces, info.suit, rules);
        default:
            return false;
    }
}

void SortFacesRankSuit(std::span<Face> faces) {
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.suit < b.suit;
    });
}

// The forced placement of the jokers waiting in a list of `entries` (isJoker(k) tells whether
// entry k still is a joker). Calls place(k, rank, suit) for each placement and gives how many
// entries stay in the list: the first ones, since a series takes its jokers from the end.
template <typename IsJokerEntry, typename Place>
size_t PlanPlacement(const TypeInfo& info, std::span<const Face> faces, size_t entries,
                     const IsJokerEntry& isJoker, const Place& place) {
    size_t jokerEntries = 0;
    for (size_t k = 0; k < entries; ++k) {
        jokerEntries += isJoker(k) ? 1 : 0;
    }
    if (jokerEntries == 0) {
        return entries;
    }
    if (info.type == MeldType::Rank) {
        // A full rank meld: each joker takes the highest suit still missing.
        if (faces.size() != 4) {
            return entries;
        }
        std::array<bool, kSuitCount> held{};
        for (const Face& face : faces) {
            if (IsCardSuit(face.suit)) {
                held[SuitIndex(face.suit)] = true;
            }
        }
        for (size_t k = 0; k < entries; ++k) {
            if (!isJoker(k)) {
                continue;
            }
            for (size_t s = kSuitCount; s-- > 0;) {
                if (!held[s]) {
                    held[s] = true;
                    place(k, info.rank, static_cast<PlayingCardSuit>(s));
                    break;
                }
            }
        }
        return 0;
    }
    if (info.type != MeldType::Series) {
        return entries;
    }
    std::array<bool, 15> present{};
    bool hasAce = false;
    bool anyOther = false;
    int32_t low = 0;
    int32_t high = 0;
    for (const Face& face : faces) {
        if (IsJoker(face.suit)) {
            continue;
        }
        if (face.rank >= 0 && face.rank < static_cast<int32_t>(present.size())) {
            present[static_cast<size_t>(face.rank)] = true;
        }
        if (face.rank == 1) {
            hasAce = true;
        } else {
            low = (!anyOther || face.rank < low) ? face.rank : low;
            high = (!anyOther || face.rank > high) ? face.rank : high;
            anyOther = true;
        }
    }
    if (!anyOther) {
        return entries;
    }
    int32_t remaining = static_cast<int32_t>(jokerEntries);
    if (hasAce) {
        if (low - remaining < 3) {
            low = 1;  // the ace goes below
        }
        if (high + remaining > 12) {
            high = 14;  // the ace goes above the king
        }
    }
    size_t next = entries;
    const auto take = [&]() {
        // Entries that are no longer jokers (committed cards) are dropped on the way.
        while (next > 0) {
            --next;
            if (isJoker(next)) {
                return true;
            }
        }
        return false;
    };
    for (int32_t r = low; r < high && remaining > 0; ++r) {
        if (r >= 1 && !present[static_cast<size_t>(r)]) {
            if (!take()) {
                return next;
            }
            place(next, r, info.suit);
            present[static_cast<size_t>(r)] = true;
            --remaining;
        }
    }
    // No gap left: spare jokers extend the series where the ace leaves only one open end. Ranks
    // beyond the king or down onto the ace are never given.
    if (low == 1) {
        for (int32_t r = high + 1; remaining > 0 && r <= 13 && take(); ++r, --remaining) {
            place(next, r, info.suit);
        }
    } else if (hasAce && high >= 13) {
        for (int32_t r = low - 1; remaining > 0 && r >= 2 && take(); --r, --remaining) {
            place(next, r, info.suit);
        }
    }
    return next;
}

void FillFaces(SmallBuffer<Face>& faces, const CardCollection::CardList& cards) {
    for (const auto& card : cards) {
        faces.PushBack(FaceOf(*card));
    }
}

bool HoldsSuit(const CardCollection::CardList& cards, PlayingCardSuit suit) {
    return std::any_of(cards.begin(), cards.end(),
                       [suit](const PlayingCardPtr& c) { return c->Suit() == suit; });
}

}  // namespace

RummyMeld::RummyMeld(MeldType meldType) : uniqueId(currentId), type(meldType) {
    // Searches create melds by the thousand; a long simulation must not run the counter past its
    // end. Identifiers start again at 0 (never negative: -1 names no meld), and the board gives a
    // fresh one to a meld whose identifier is taken on the table.
    currentId = currentId == std::numeric_limits<int32_t>::max() ? 0 : currentId + 1;
}

RummyMeld::RummyMeld(const RummyMeld& meld)
    : CardCollection(meld),
      uniqueId(meld.uniqueId),
      variant(meld.variant),
      type(meld.type),
      rank(meld.rank),
      seriesSuit(meld.seriesSuit),
      multiplier(meld.multiplier),
      jokerType(meld.jokerType) {
    AdoptMappings(meld);
}

RummyMeld::RummyMeld(const RummyMeld& meld, ShareNaturalCards)
    : uniqueId(meld.uniqueId),
      variant(meld.variant),
      type(meld.type),
      rank(meld.rank),
      seriesSuit(meld.seriesSuit),
      multiplier(meld.multiplier),
      jokerType(meld.jokerType) {
    CardList& own = Cards();
    // A trial or a candidate copy usually gets a card or two more.
    own.reserve(meld.Cards().size() + 4);
    for (const auto& card : meld.Cards()) {
        own.push_back(card->IsWildCard() ? card->Copy() : card);
    }
    AdoptMappings(meld);
}

void RummyMeld::AdoptMappings(const RummyMeld& source) {
    const auto ownCard = [this](const PlayingCardPtr& card) {
        return GetCardAtIndex(IndexOfCard(card));
    };
    wildMaps.reserve(source.wildMaps.size());
    for (const WildCardMapping& mapping : source.wildMaps) {
        WildCardMapping copy(mapping);
        const PlayingCardPtr own = ownCard(mapping.card);
        // A mapping whose card left the meld keeps a private copy, so that reverting it here
        // leaves the source alone.
        copy.card = own ? own : (mapping.card ? mapping.card->Copy() : nullptr);
        if (const PlayingCardPtr trigger = ownCard(mapping.triggerCard)) {
            copy.triggerCard = trigger;
        }
        wildMaps.push_back(std::move(copy));
    }
}

int32_t RummyMeld::LowRank() const {
    if (type == MeldType::Series && Count() > 0) {
        return Cards().front()->Rank();
    }
    return rank;
}

int32_t RummyMeld::HighRank() const {
    if (type == MeldType::Series && Count() > 0) {
        return Cards().back()->Rank();
    }
    return rank;
}

std::string RummyMeld::ToString() const {
    return "[RummyMeld: Type=" + EnumName(type) + ", Rank=" + std::to_string(rank) +
           ", Cards=" + CardCollection::ToString() + "]";
}

bool RummyMeld::ContainsCard(const PlayingCardPtr& card) const {
    if (!card) {
        return false;
    }
    return std::any_of(Cards().begin(), Cards().end(), [&card](const PlayingCardPtr& own) {
        return (own->Rank() == card->Rank() && own->Suit() == card->Suit()) ||
               (own->UniqueId() == card->UniqueId() && own->Equals(*card));
    });
}

void RummyMeld::AppendCard(const PlayingCardPtr& card) {
    if (!card || ContainsCard(card)) {
        return;
    }
    CardCollection::AppendCard(card);
    if (IsJoker(card->Suit()) && !unmappedJokers.CardCollection::ContainsCard(card)) {
        // Room for the usual two jokers at once rather than one after the other.
        unmappedJokers.Cards().reserve(2);
        unmappedJokers.AppendCard(card);
    }
    // Most appends (a search makes thousands) find no joker placed and none waiting.
    if (!wildMaps.empty()) {
        ClearWildCardMaps();
    }
    RefreshMeldType();
    if (unmappedJokers.Count() > 0) {
        PlaceJokers(card);
    }
}

void RummyMeld::RemoveAllCards() {
    for (const auto& card : Cards()) {
        card->RevertWildTransform();
    }
    type = MeldType::Unknown;
    rank = 0;
    seriesSuit = PlayingCardSuit::None;
    CardCollection::RemoveAllCards();
}

void RummyMeld::RemoveCard(const PlayingCardPtr& card) {
    ClearWildCardMaps();
    CardCollection::RemoveCard(card);
    unmappedJokers.RemoveCard(card);
    RefreshMeldType();
    PlaceJokers(nullptr);
}

void RummyMeld::RefreshMeldType() {
    if (type == MeldType::Layoff) {
        return;
    }
    const TypeInfo info = ComputeType(Cards(), [](const PlayingCardPtr& card) {
        return Face{card->Rank(), card->Suit(), false};
    });
    type = info.type;
    rank = info.rank;
    seriesSuit = info.suit;
}

bool RummyMeld::IsRestrictedJokerMode() const {
    return JokerRules{variant, jokerType}.Restricted();
}

int32_t RummyMeld::UnplacedJokerCount() const {
    return static_cast<int32_t>(
        std::count_if(unmappedJokers.begin(), unmappedJokers.end(),
                      [](const PlayingCardPtr& card) { return IsJoker(card->Suit()); }));
}

void RummyMeld::PlaceJokers(const PlayingCardPtr& trigger) {
    if (unmappedJokers.Count() == 0 || IsRestrictedJokerMode() ||
        (type != MeldType::Rank && type != MeldType::Series)) {
        return;
    }
    SmallBuffer<Face> faces(Cards().size());
    FillFaces(faces, Cards());
    CardList& waiting = unmappedJokers.Cards();
    const TypeInfo info{type, rank, seriesSuit};
    const size_t kept = PlanPlacement(
        info, faces.Span(), waiting.size(),
        [&waiting](size_t k) { return IsJoker(waiting[k]->Suit()); },
        [&](size_t k, int32_t placedRank, PlayingCardSuit placedSuit) {
            const PlayingCardPtr& joker = waiting[k];
            WildCardMapping mapping(joker, placedRank, placedSuit);
            if (type == MeldType::Series) {
                mapping.triggerCard = trigger;
            }
            joker->ApplyWildTransform(mapping);
            wildMaps.push_back(std::move(mapping));
        });
    waiting.resize(kept);
}

bool RummyMeld::IsValidMeld() {
    if (Count() <= 2) {
        return false;
    }
    if (type == MeldType::Series) {
        SortCards(*this, CardSort::RankSuit);
    }
    SmallBuffer<Face> faces(Cards().size());
    FillFaces(faces, Cards());
    return ValidFaces({type, rank, seriesSuit}, faces.Span(), UnplacedJokerCount(),
                      {variant, jokerType});
}

bool RummyMeld::AcceptsInSeries(const PlayingCardPtr& card) const {
    // Replays what a copy of this meld would do on AppendCard(card) and then IsValidMeld(): the
    // copy starts with no unplaced jokers, takes its placed jokers off their places (in mapping
    // order), recomputes its type, places its jokers again and is judged.
    const CardList& own = Cards();
    SmallBuffer<Face> faces(own.size() + 1);
    FillFaces(faces, own);
    faces.PushBack(FaceOf(*card));

    // Each joker that the copy would take off its place: where it lies, and whether it waits as a
    // joker (a committed card does not).
    struct Waiting {
        int32_t face;  // -1 when none
        bool joker;
    };
    SmallBuffer<Waiting> waiting(wildMaps.size());
    for (size_t k = 0; k < wildMaps.size(); ++k) {
        const PlayingCard& mapped = *wildMaps[k].card;
        const bool repeated = std::any_of(
            wildMaps.begin(), wildMaps.begin() + static_cast<std::ptrdiff_t>(k),
            [&mapped](const WildCardMapping& earlier) { return earlier.card->Equals(mapped); });
        if (repeated) {
            continue;
        }
        Face face = FaceOf(mapped);
        if (mapped.Type() == CardType::Wild) {
            face = {mapped.FaceRank(), mapped.FaceSuit(), IsJoker(mapped.FaceSuit())};
        }
        const int32_t index = IndexOfCard(wildMaps[k].card);
        if (index >= 0) {
            faces[static_cast<size_t>(index)] = face;
        }
        waiting.PushBack({index, IsJoker(face.suit)});
    }

    const TypeInfo info = ComputeType(faces.Span(), [](const Face& face) { return face; });
    size_t kept = waiting.Size();
    if (!IsRestrictedJokerMode()) {
        kept = PlanPlacement(
            info, faces.Span(), waiting.Size(), [&waiting](size_t k) { return waiting[k].joker; },
            [&](size_t k, int32_t placedRank, PlayingCardSuit placedSuit) {
                waiting[k].joker = false;
                if (waiting[k].face >= 0) {
                    faces[static_cast<size_t>(waiting[k].face)] = {placedRank, placedSuit, true};
                }
            });
    }
    int32_t unplaced = 0;
    for (size_t k = 0; k < kept; ++k) {
        unplaced += waiting[k].joker ? 1 : 0;
    }
    if (info.type == MeldType::Series) {
        SortFacesRankSuit(faces.Span());
    }
    return ValidFaces(info, faces.Span(), unplaced, {variant, jokerType});
}

bool RummyMeld::CanAddCard(const PlayingCardPtr& card) {
    if (!card || ContainsCard(card) || !IsValidMeld()) {
        return false;
    }
    const bool joker = IsJoker(card->Suit());
    if (variant == GameMode::DealerGambit) {
        if (jokerType == JokerType::Double && multiplier > 1) {
            return false;
        }
        if (joker && jokerType == JokerType::Double) {
            return !ContainsJokers();
        }
        if (joker && jokerType == JokerType::DiscardSplit) {
            return false;
        }
    }
    switch (type) {
        case MeldType::Rank:
            if (Count() >= 4) {
                return false;
            }
            return joker || (card->Rank() == rank && !HoldsSuit(Cards(), card->Suit()));
        case MeldType::Series:
            if (Count() > 12) {
                return false;
            }
            if (joker) {
                return true;
            }
            // A valid series holds two natural cards of its suit with different ranks, so a card
            // of another suit fails the trial whatever type the trial takes; skip building it.
            return card->Suit() == seriesSuit && AcceptsInSeries(card);
        case MeldType::Unknown: {
            if (joker) {
                return true;
            }
            if (card->Rank() == rank) {
                return !HoldsSuit(Cards(), card->Suit());
            }
            // One natural card and two jokers: a card next to the natural one in its suit could
            // start a series. The jokers sort below every natural card, so the natural ends are
            // taken rather than the meld's first and last cards.
            SortCards(*this, CardSort::RankSuit);
            const auto& cards = Cards();
            const auto isNatural = [](const PlayingCardPtr& c) { return !IsJoker(c->Suit()); };
            const auto first = std::find_if(cards.begin(), cards.end(), isNatural);
            const auto last = std::find_if(cards.rbegin(), cards.rend(), isNatural);
            if (first == cards.end()) {
                return false;
            }
            return card->Suit() == (*first)->Suit() &&
                   (card->Rank() == (*first)->Rank() - 1 || card->Rank() == (*last)->Rank() + 1);
        }
        default:
            return false;
    }
}

int32_t RummyMeld::CardValue(const PlayingCard& card) const {
    const bool wild = card.IsWildCard();
    if (variant == GameMode::DealerGambit && wild) {
        return 0;
    }
    if (variant == GameMode::Persian && wild) {
        return 20;
    }
    if (wild || card.Rank() == 1) {
        return 15;
    }
    return card.Rank() >= 10 ? 10 : card.Rank();
}

int32_t RummyMeld::SumValues(std::optional<int32_t> group) {
    // A doubling joker doubles its meld whoever laid which card, so the multiplier does not depend
    // on the order in which the seats are valued.
    if (variant == GameMode::DealerGambit && jokerType == JokerType::Double && ContainsJokers()) {
        multiplier = 2;
    }
    int32_t sum = 0;
    for (const auto& card : Cards()) {
        if (!group || card->Group() == *group) {
            sum += CardValue(*card);
        }
    }
    return sum * multiplier;
}

int32_t RummyMeld::ComputeMeldValueForPlayer(PlayerId seat) {
    return SumValues(static_cast<int32_t>(seat) + 1);
}

int32_t RummyMeld::ComputeTotalMeldValue() {
    return SumValues(std::nullopt);
}

bool RummyMeld::ContainsJokers() const {
    return std::any_of(Cards().begin(), Cards().end(),
                       [](const PlayingCardPtr& card) { return card->IsWildCard(); });
}

bool RummyMeld::ContainsWildCards() const {
    if (variant == GameMode::DealerGambit && jokerType == JokerType::Double) {
        return false;
    }
    return HoldsSuit(Cards(), PlayingCardSuit::Jokers);
}

bool RummyMeld::Equals(const RummyMeld& meld) const {
    const auto allIn = [](const RummyMeld& from, const RummyMeld& into) {
        return std::all_of(from.begin(), from.end(),
                           [&into](const PlayingCardPtr& card) { return into.ContainsCard(card); });
    };
    return allIn(*this, meld) && allIn(meld, *this);
}

void RummyMeld::ApplyWildTransform(const PlayingCardPtr& card, int32_t cardRank,
                                   PlayingCardSuit cardSuit) {
    const PlayingCardPtr found = GetCardAtIndex(IndexOfCard(card));
    const PlayingCardPtr& joker = found ? found : card;
    if (joker->Type() == CardType::Wild) {
        // Placed already: take it off that place first, or its face would be recorded as its own.
        joker->RevertWildTransform();
        std::erase_if(wildMaps, [&joker](const WildCardMapping& m) { return m.card == joker; });
    }
    WildCardMapping mapping(joker, cardRank, cardSuit);
    joker->ApplyWildTransform(mapping);
    wildMaps.push_back(std::move(mapping));
    unmappedJokers.RemoveCard(joker);
    RefreshMeldType();
    PlaceJokers(joker);
}

void RummyMeld::ClearWildCardMaps() {
    for (const WildCardMapping& mapping : wildMaps) {
        mapping.card->RevertWildTransform();
        if (!unmappedJokers.CardCollection::ContainsCard(mapping.card)) {
            unmappedJokers.AppendCard(mapping.card);
        }
    }
    wildMaps.clear();
}

void RummyMeld::ClearWildcards() {
    CardList waiting;
    for (const auto& card : unmappedJokers) {
        if (IsJoker(card->Suit())) {
            waiting.push_back(card);
        }
    }
    for (const auto& card : waiting) {
        RemoveCard(card);
    }
    unmappedJokers.RemoveAllCards();
}

void RummyMeld::UpdateWildMappings() {
    const auto& waiting = unmappedJokers.Cards();
    const auto joker = std::find_if(waiting.begin(), waiting.end(),
                                    [](const PlayingCardPtr& c) { return IsJoker(c->Suit()); });
    if (joker == waiting.end()) {
        return;
    }
    const PlayingCardPtr first = *joker;
    const auto choices = GetPossibleMappings(first);
    if (choices.size() == 1) {
        ApplyWildTransform(first, choices.front()->Rank(), choices.front()->Suit());
    }
}

namespace {

// A copy of `joker` (same identity) showing the given face.
PlayingCardPtr MappedCopy(const PlayingCardPtr& joker, int32_t rank, PlayingCardSuit suit) {
    PlayingCardPtr copy = joker->Copy();
    copy->RevertWildTransform();
    copy->ApplyWildTransform(suit, rank);
    return copy;
}

}  // namespace

std::vector<PlayingCardPtr> RummyMeld::GetPossibleMappings(const PlayingCardPtr& joker) {
    std::vector<PlayingCardPtr> choices;
    if (!IsValidMeld()) {
        return choices;
    }
    std::array<bool, 15> present{};
    bool hasAce = false;
    int32_t jokers = 0;
    int32_t low = 0;
    int32_t high = 0;
    for (const auto& card : Cards()) {
        const int32_t r = card->Rank();
        if (IsJoker(card->Suit())) {
            ++jokers;
        } else if (r == 1) {
            present[1] = true;
            hasAce = true;
            if (low == 0 && high == 0) {
                low = high = 1;
            }
        } else if (r >= 2 && r <= 13) {
            present[static_cast<size_t>(r)] = true;
            low = (low == 0 || r < low) ? r : low;
            high = (high == 0 || r > high) ? r : high;
        }
    }
    const bool aceHigh = hasAce && low != 2;
    if (hasAce && low == 2) {
        low = 1;
    }
    int32_t next = high + 1;
    if (high == 13) {
        next = aceHigh ? 14 : 1;
        if (aceHigh && low == 1) {
            // The ace sits above the king: the series starts at its lowest other card.
            low = 14;
            for (const auto& card : Cards()) {
                if (!IsJoker(card->Suit()) && card->Rank() != 1) {
                    low = std::min(low, card->Rank() == 2 ? 1 : card->Rank());
                }
            }
        }
    }
    const auto add = [&](int32_t r, PlayingCardSuit s) {
        choices.push_back(MappedCopy(joker, r, s));
    };

    if (type == MeldType::Rank) {
        for (size_t s = 0; s < kSuitCount; ++s) {
            const auto suit = static_cast<PlayingCardSuit>(s);
            if (!HoldsSuit(Cards(), suit)) {
                add(rank, suit);
            }
        }
        return choices;
    }
    if (type == MeldType::Series) {
        for (int32_t r = std::max(low, 1); r < high; ++r) {
            if (!present[static_cast<size_t>(r)]) {
                add(r, seriesSuit);
            }
        }
        if (!choices.empty()) {
            return choices;
        }
    }
    if (jokers == 1) {
        if (low > 1 && Count() < 13) {
            add(low - 1, seriesSuit);
        }
        if (next <= 13) {
            add(next, seriesSuit);
        }
    } else if (jokers == 2) {
        if (low > 1 && !aceHigh) {
            add(low - 1, seriesSuit);
        }
        if (next <= 13) {
            add(next, seriesSuit);
            if (aceHigh && next == 2) {
                add(13, seriesSuit);
            }
        }
        if (low == high && Count() == 3) {
            // One natural card: the jokers could as well make a rank meld of it.
            constexpr PlayingCardSuit kRankOrder[] = {
                PlayingCardSuit::Hearts, PlayingCardSuit::Diamonds, PlayingCardSuit::Spades,
                PlayingCardSuit::Clubs};
            for (const PlayingCardSuit suit : kRankOrder) {
                if (suit != seriesSuit) {
                    add(low, suit);
                }
            }
        }
    }
    return choices;
}

std::vector<CardCollectionPtr> RummyMeld::GetPossibleMappings() {
    std::vector<CardCollectionPtr> options;
    if (!IsValidMeld()) {
        return options;
    }
    CardList jokers;
    bool aceHigh = false;
    int32_t low = 0;
    int32_t high = 0;
    for (const auto& card : Cards()) {
        if (IsJoker(card->Suit())) {
            jokers.push_back(card);
            continue;
        }
        const int32_t r = card->Rank();
        aceHigh = aceHigh || r == 1;
        low = (low == 0 || r < low) ? r : low;
        high = std::max(high, r);
    }
    int32_t next = high + 1;
    if (high == 13) {
        next = aceHigh ? 14 : 1;
    }
    const auto add = [&](std::initializer_list<int32_t> ranks) {
        auto option = std::make_shared<CardCollection>();
        auto joker = jokers.begin();
        for (const int32_t r : ranks) {
            option->AppendCard(MappedCopy(*joker++, r, seriesSuit));
        }
        options.push_back(std::move(option));
    };
    if (jokers.size() == 1) {
        if (low > 1 && Count() < 13) {
            add({low - 1});
        }
        if (next <= 13) {
            add({next});
        }
    } else if (jokers.size() == 2) {
        if (!aceHigh && low > 2) {
            add({low - 1, low - 2});
        }
        // Above a king without an ace, `next` is the ace: it takes one joker, and nothing comes
        // after it.
        if (next == 13) {
            add({13, 1});
        } else if (next >= 2 && next <= 12) {
            add({next, next + 1});
        }
        if (next <= 13 && low > 1) {
            add({low - 1, next});
        }
    }
    return options;
}

namespace {

// The rank by which an ace of each suit (Clubs to Jokers) sorts for display: above the king of its
// suit when the cards hold that king and not the two.
using AceRanks = std::array<int32_t, kSuitCount + 1>;

AceRanks AceRanksOf(const CardCollection::CardList& cards) {
    std::array<bool, kSuitCount + 1> king{};
    std::array<bool, kSuitCount + 1> two{};
    for (const auto& card : cards) {
        const auto suit = static_cast<size_t>(card->Suit());
        if (suit < king.size()) {
            king[suit] = king[suit] || card->Rank() == 13;
            two[suit] = two[suit] || card->Rank() == 2;
        }
    }
    AceRanks ranks{};
    for (size_t s = 0; s < ranks.size(); ++s) {
        ranks[s] = king[s] && !two[s] ? 14 : 1;
    }
    return ranks;
}

int CompareForDisplay(const PlayingCardPtr& a, const PlayingCardPtr& b, const AceRanks& aceRanks) {
    const auto suit = static_cast<size_t>(a->Suit());
    if ((a->Rank() == 1 || b->Rank() == 1) && a->Suit() == b->Suit() && suit < aceRanks.size()) {
        const int32_t ra = a->Rank() == 1 ? aceRanks[suit] : a->Rank();
        const int32_t rb = b->Rank() == 1 ? aceRanks[suit] : b->Rank();
        return PlayingCard::CompareRank(ra, rb);
    }
    return PlayingCard::CompareCardsRankSuit(a, b);
}

}  // namespace

int RummyMeld::CompareRummyMeld(const PlayingCardPtr& a, const PlayingCardPtr& b) const {
    return CompareForDisplay(a, b, AceRanksOf(Cards()));
}

void RummyMeld::SortMeld() {
    // Where the aces go is settled before sorting: the sort moves the cards around.
    const AceRanks aceRanks = AceRanksOf(Cards());
    Sort([&aceRanks](const PlayingCardPtr& a, const PlayingCardPtr& b) {
        return CompareForDisplay(a, b, aceRanks);
    });
}

namespace {

// Insertion sort: stable, allocation-free and quick on the short, nearly sorted lists of a search.
template <typename Compare>
void InsertionSort(CardCollection::CardList& cards, const Compare& compare) {
    for (size_t i = 1; i < cards.size(); ++i) {
        if (compare(cards[i], cards[i - 1]) >= 0) {
            continue;
        }
        PlayingCardPtr moving = std::move(cards[i]);
        size_t j = i;
        for (; j > 0 && compare(moving, cards[j - 1]) < 0; --j) {
            cards[j] = std::move(cards[j - 1]);
        }
        cards[j] = std::move(moving);
    }
}

}  // namespace

void SortCards(CardCollection& collection, CardSort sort) {
    if (sort == CardSort::SuitRank) {
        InsertionSort(collection.Cards(), PlayingCard::CompareCardsSuitRank);
    } else {
        InsertionSort(collection.Cards(), PlayingCard::CompareCardsRankSuit);
    }
}

}  // namespace RummyLibrary
