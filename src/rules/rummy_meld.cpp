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
#include "cards/ranks.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardCollectionPtr;
using CardLibrary::CardSort;
using CardLibrary::CardType;
using CardLibrary::kAce;
using CardLibrary::kAceHigh;
using CardLibrary::kKing;
using CardLibrary::kRanksPerSuit;
using CardLibrary::kTwo;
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

int32_t CountJokers(std::span<const Face> faces) {
    return static_cast<int32_t>(
        std::count_if(faces.begin(), faces.end(), [](const Face& f) { return IsJoker(f.suit); }));
}

// The natural cards of a series (and the cards standing for others), read in rank order.
struct SeriesNaturals {
    bool sound = true;    // all of the series' suit, no rank twice
    bool hasAce = false;  // an ace, kept out of the span
    bool hasTwo = false;
    int32_t low = 0;  // the span of the other ranks; 0 when there are none
    int32_t high = 0;
    int32_t gaps = 0;        // ranks missing inside the span
    int32_t wildInSpan = 0;  // cards of the span that stand for others
};

// `faces` sorted by rank, then suit.
SeriesNaturals ReadSeriesNaturals(std::span<const Face> faces, PlayingCardSuit seriesSuit) {
    SeriesNaturals naturals;
    int32_t prev = 0;
    for (const Face& face : faces) {
        if (IsJoker(face.suit)) {
            continue;
        }
        if (face.suit != seriesSuit) {
            naturals.sound = false;
            return naturals;
        }
        if (face.rank == kAce) {
            naturals.hasAce = true;
            continue;
        }
        if (prev != 0 && face.rank <= prev) {
            naturals.sound = false;  // a repeated rank cannot be covered by anything
            return naturals;
        }
        naturals.hasTwo = naturals.hasTwo || face.rank == kTwo;
        naturals.low = naturals.low == 0 ? face.rank : std::min(naturals.low, face.rank);
        naturals.high = std::max(naturals.high, face.rank);
        naturals.gaps += prev != 0 ? face.rank - prev - 1 : 0;
        naturals.wildInSpan += face.wild ? 1 : 0;
        prev = face.rank;
    }
    return naturals;
}

// An ace that is not below the two must reach an end of the series with the jokers left over.
bool AceReachesAnEnd(const SeriesNaturals& naturals, int32_t spareJokers) {
    if (!naturals.hasAce || naturals.hasTwo || naturals.low == 0) {
        return true;
    }
    return spareJokers >= naturals.low - kTwo || spareJokers >= kKing - naturals.high;
}

// `faces` sorted by rank, then suit.
bool ValidSeries(std::span<const Face> faces, PlayingCardSuit seriesSuit, JokerRules rules) {
    const SeriesNaturals naturals = ReadSeriesNaturals(faces, seriesSuit);
    if (!naturals.sound) {
        return false;
    }
    // Restricted jokers fill no gap and no card of the span stands for another.
    if (rules.Restricted() && (naturals.gaps > 0 || naturals.wildInSpan > 0)) {
        return false;
    }
    const int32_t spareJokers = CountJokers(faces) - naturals.gaps;
    if (spareJokers < 0 || !AceReachesAnEnd(naturals, spareJokers)) {
        return false;
    }
    if (rules.Restricted() && spareJokers > 0) {
        // A doubling joker may join a series of four or more, once.
        return rules.jokerType == JokerType::Double && spareJokers < 2 && faces.size() > 3;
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

// The jokers waiting in a list of entries, handed out from its end; entries that are no longer
// jokers (committed cards) are dropped on the way. Next() is the entry handed out last, and then
// how many entries stay in the list.
template <typename IsJokerEntry>
class JokerQueue {
public:
    JokerQueue(size_t entries, const IsJokerEntry& isJoker) : next(entries), isJoker(isJoker) {}

    bool Take() {
        while (next > 0) {
            --next;
            if (isJoker(next)) {
                return true;
            }
        }
        return false;
    }
    size_t Next() const { return next; }

private:
    size_t next;
    const IsJokerEntry& isJoker;
};

// A full rank meld: each joker takes the highest suit still missing. Every entry is placed.
template <typename IsJokerEntry, typename Place>
size_t PlaceInFullRank(const TypeInfo& info, std::span<const Face> faces, size_t entries,
                       const IsJokerEntry& isJoker, const Place& place) {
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
        const auto missing = std::find(held.rbegin(), held.rend(), false);
        if (isJoker(k) && missing != held.rend()) {
            *missing = true;
            const auto suit = static_cast<size_t>(held.rend() - missing - 1);
            place(k, info.rank, static_cast<PlayingCardSuit>(suit));
        }
    }
    return 0;
}

// The natural ranks of a series: which are held, whether the ace is, and the span of the others.
struct SeriesRanks {
    std::array<bool, kAceHigh + 1> present{};
    bool hasAce = false;
    bool anyOther = false;
    int32_t low = 0;
    int32_t high = 0;
};

SeriesRanks SeriesRanksOf(std::span<const Face> faces) {
    SeriesRanks ranks;
    for (const Face& face : faces) {
        if (IsJoker(face.suit)) {
            continue;
        }
        if (face.rank >= 0 && face.rank < static_cast<int32_t>(ranks.present.size())) {
            ranks.present[static_cast<size_t>(face.rank)] = true;
        }
        if (face.rank == kAce) {
            ranks.hasAce = true;
            continue;
        }
        ranks.low = !ranks.anyOther ? face.rank : std::min(ranks.low, face.rank);
        ranks.high = !ranks.anyOther ? face.rank : std::max(ranks.high, face.rank);
        ranks.anyOther = true;
    }
    return ranks;
}

// A series: the jokers fill the gaps from the bottom up, the ace going below the two or above the
// king when the jokers reach that far; spare jokers then extend the series where the ace leaves
// only one open end. Ranks beyond the king or down onto the ace are never given.
template <typename IsJokerEntry, typename Place>
size_t PlaceInSeries(const TypeInfo& info, std::span<const Face> faces, size_t entries,
                     int32_t jokers, const IsJokerEntry& isJoker, const Place& place) {
    SeriesRanks ranks = SeriesRanksOf(faces);
    if (!ranks.anyOther) {
        return entries;
    }
    int32_t low = ranks.low;
    int32_t high = ranks.high;
    if (ranks.hasAce) {
        low = low - jokers <= kTwo ? kAce : low;
        high = high + jokers >= kKing ? kAceHigh : high;
    }
    JokerQueue queue(entries, isJoker);
    for (int32_t r = low; r < high && jokers > 0; ++r) {
        if (r >= kAce && !ranks.present[static_cast<size_t>(r)]) {
            if (!queue.Take()) {
                return queue.Next();
            }
            place(queue.Next(), r, info.suit);
            ranks.present[static_cast<size_t>(r)] = true;
            --jokers;
        }
    }
    if (low == kAce) {
        for (int32_t r = high + 1; jokers > 0 && r <= kKing && queue.Take(); ++r, --jokers) {
            place(queue.Next(), r, info.suit);
        }
    } else if (ranks.hasAce && high >= kKing) {
        for (int32_t r = low - 1; jokers > 0 && r >= kTwo && queue.Take(); --r, --jokers) {
            place(queue.Next(), r, info.suit);
        }
    }
    return queue.Next();
}

// The forced placement of the jokers waiting in a list of `entries` (isJoker(k) tells whether
// entry k still is a joker). Calls place(k, rank, suit) for each placement and gives how many
// entries stay in the list: the first ones, since a series takes its jokers from the end.
template <typename IsJokerEntry, typename Place>
size_t PlanPlacement(const TypeInfo& info, std::span<const Face> faces, size_t entries,
                     const IsJokerEntry& isJoker, const Place& place) {
    int32_t jokers = 0;
    for (size_t k = 0; k < entries; ++k) {
        jokers += isJoker(k) ? 1 : 0;
    }
    if (jokers == 0) {
        return entries;
    }
    switch (info.type) {
        case MeldType::Rank:
            return PlaceInFullRank(info, faces, entries, isJoker, place);
        case MeldType::Series:
            return PlaceInSeries(info, faces, entries, jokers, isJoker, place);
        default:
            return entries;
    }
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

std::optional<bool> RummyMeld::DealerGambitVerdict(bool joker) const {
    if (jokerType == JokerType::Double && multiplier > 1) {
        return false;  // doubled already
    }
    if (joker && jokerType == JokerType::Double) {
        return !ContainsJokers();
    }
    if (joker && jokerType == JokerType::DiscardSplit) {
        return false;
    }
    return std::nullopt;
}

bool RummyMeld::CanAddToRank(const PlayingCard& card, bool joker) const {
    if (Count() >= 4) {
        return false;
    }
    return joker || (card.Rank() == rank && !HoldsSuit(Cards(), card.Suit()));
}

bool RummyMeld::CanAddToSeries(const PlayingCardPtr& card, bool joker) const {
    if (Count() >= kRanksPerSuit) {
        return false;
    }
    if (joker) {
        return true;
    }
    // A valid series holds two natural cards of its suit with different ranks, so a card of
    // another suit fails the trial whatever type the trial takes; skip building it.
    return card->Suit() == seriesSuit && AcceptsInSeries(card);
}

bool RummyMeld::CanAddToUnknown(const PlayingCard& card, bool joker) {
    if (joker) {
        return true;
    }
    if (card.Rank() == rank) {
        return !HoldsSuit(Cards(), card.Suit());
    }
    // One natural card and two jokers: a card next to the natural one in its suit could start a
    // series. The jokers sort below every natural card, so the natural ends are taken rather than
    // the meld's first and last cards.
    SortCards(*this, CardSort::RankSuit);
    const auto& cards = Cards();
    const auto isNatural = [](const PlayingCardPtr& c) { return !IsJoker(c->Suit()); };
    const auto first = std::find_if(cards.begin(), cards.end(), isNatural);
    const auto last = std::find_if(cards.rbegin(), cards.rend(), isNatural);
    if (first == cards.end()) {
        return false;
    }
    return card.Suit() == (*first)->Suit() &&
           (card.Rank() == (*first)->Rank() - 1 || card.Rank() == (*last)->Rank() + 1);
}

bool RummyMeld::CanAddCard(const PlayingCardPtr& card) {
    if (!card || ContainsCard(card) || !IsValidMeld()) {
        return false;
    }
    const bool joker = IsJoker(card->Suit());
    if (variant == GameMode::DealerGambit) {
        if (const std::optional<bool> verdict = DealerGambitVerdict(joker)) {
            return *verdict;
        }
    }
    switch (type) {
        case MeldType::Rank:
            return CanAddToRank(*card, joker);
        case MeldType::Series:
            return CanAddToSeries(card, joker);
        case MeldType::Unknown:
            return CanAddToUnknown(*card, joker);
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
    if (wild || card.Rank() == kAce) {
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

// A series meld as its jokers see it, cards in the meld's order: the natural ranks held, the span
// they cover with the ace placed (below the two, or above the king), and the rank after the top.
struct SeriesShape {
    std::array<bool, kAceHigh + 1> present{};
    bool hasAce = false;
    bool aceHigh = false;  // the ace stands above the king
    int32_t jokers = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t next = 0;  // the rank after the top: the ace after a king, nothing past an ace
};

// The natural ranks and their span; an ace counts at the bottom only when it comes first.
void ReadNaturalRanks(const CardCollection::CardList& cards, SeriesShape& shape) {
    for (const auto& card : cards) {
        const int32_t r = card->Rank();
        if (IsJoker(card->Suit())) {
            ++shape.jokers;
        } else if (r == kAce) {
            shape.present[kAce] = true;
            shape.hasAce = true;
            if (shape.low == 0 && shape.high == 0) {
                shape.low = shape.high = kAce;
            }
        } else if (r >= kTwo && r <= kKing) {
            shape.present[static_cast<size_t>(r)] = true;
            shape.low = (shape.low == 0 || r < shape.low) ? r : shape.low;
            shape.high = (shape.high == 0 || r > shape.high) ? r : shape.high;
        }
    }
}

SeriesShape SeriesShapeOf(const CardCollection::CardList& cards) {
    SeriesShape shape;
    ReadNaturalRanks(cards, shape);
    shape.aceHigh = shape.hasAce && shape.low != kTwo;
    if (shape.hasAce && shape.low == kTwo) {
        shape.low = kAce;
    }
    shape.next = shape.high + 1;
    if (shape.high != kKing) {
        return shape;
    }
    shape.next = shape.aceHigh ? kAceHigh : kAce;
    if (shape.aceHigh && shape.low == kAce) {
        // The ace sits above the king: the series starts at its lowest other card.
        shape.low = kAceHigh;
        for (const auto& card : cards) {
            if (!IsJoker(card->Suit()) && card->Rank() != kAce) {
                shape.low = std::min(shape.low, card->Rank() == kTwo ? kAce : card->Rank());
            }
        }
    }
    return shape;
}

// The faces offered for one joker, in the order offered.
class JokerChoices {
public:
    explicit JokerChoices(const PlayingCardPtr& joker) : joker(joker) {}
    void Add(int32_t rank, PlayingCardSuit suit) {
        choices.push_back(MappedCopy(joker, rank, suit));
    }
    bool Empty() const { return choices.empty(); }
    std::vector<PlayingCardPtr> Take() { return std::move(choices); }

private:
    const PlayingCardPtr& joker;
    std::vector<PlayingCardPtr> choices;
};

// A rank meld: every suit it does not hold.
void AddMissingSuits(JokerChoices& choices, const CardCollection::CardList& cards, int32_t rank) {
    for (size_t s = 0; s < kSuitCount; ++s) {
        const auto suit = static_cast<PlayingCardSuit>(s);
        if (!HoldsSuit(cards, suit)) {
            choices.Add(rank, suit);
        }
    }
}

// A series with gaps: every missing rank inside its span.
void AddGaps(JokerChoices& choices, const SeriesShape& shape, PlayingCardSuit suit) {
    for (int32_t r = std::max(shape.low, kAce); r < shape.high; ++r) {
        if (!shape.present[static_cast<size_t>(r)]) {
            choices.Add(r, suit);
        }
    }
}

// No gap: the ends of the series, for a meld of `count` cards waiting with one or two jokers; with
// two jokers and one natural card, the rank melds of that card as well.
void AddEnds(JokerChoices& choices, const SeriesShape& shape, PlayingCardSuit suit, int32_t count) {
    if (shape.jokers == 1) {
        if (shape.low > kAce && count < kRanksPerSuit) {
            choices.Add(shape.low - 1, suit);
        }
        if (shape.next <= kKing) {
            choices.Add(shape.next, suit);
        }
        return;
    }
    if (shape.jokers != 2) {
        return;
    }
    if (shape.low > kAce && !shape.aceHigh) {
        choices.Add(shape.low - 1, suit);
    }
    if (shape.next <= kKing) {
        choices.Add(shape.next, suit);
        if (shape.aceHigh && shape.next == kTwo) {
            choices.Add(kKing, suit);
        }
    }
    if (shape.low == shape.high && count == 3) {
        // One natural card: the jokers could as well make a rank meld of it.
        constexpr PlayingCardSuit kRankOrder[] = {PlayingCardSuit::Hearts,
                                                  PlayingCardSuit::Diamonds,
                                                  PlayingCardSuit::Spades, PlayingCardSuit::Clubs};
        for (const PlayingCardSuit other : kRankOrder) {
            if (other != suit) {
                choices.Add(shape.low, other);
            }
        }
    }
}

}  // namespace

std::vector<PlayingCardPtr> RummyMeld::GetPossibleMappings(const PlayingCardPtr& joker) {
    if (!IsValidMeld()) {
        return {};
    }
    JokerChoices choices(joker);
    if (type == MeldType::Rank) {
        AddMissingSuits(choices, Cards(), rank);
        return choices.Take();
    }
    const SeriesShape shape = SeriesShapeOf(Cards());
    if (type == MeldType::Series) {
        AddGaps(choices, shape, seriesSuit);
        if (!choices.Empty()) {
            return choices.Take();
        }
    }
    AddEnds(choices, shape, seriesSuit, Count());
    return choices.Take();
}

namespace {

// The natural ranks of a series waiting with all its jokers, and the rank after its top.
struct WaitingSeries {
    CardCollection::CardList jokers;
    bool hasAce = false;
    int32_t low = 0;
    int32_t high = 0;
    int32_t next = 0;  // after a king: the ace above it, or the ace when there is none
};

WaitingSeries WaitingSeriesOf(const CardCollection::CardList& cards) {
    WaitingSeries series;
    for (const auto& card : cards) {
        if (IsJoker(card->Suit())) {
            series.jokers.push_back(card);
            continue;
        }
        const int32_t r = card->Rank();
        series.hasAce = series.hasAce || r == kAce;
        series.low = (series.low == 0 || r < series.low) ? r : series.low;
        series.high = std::max(series.high, r);
    }
    series.next = series.high + 1;
    if (series.high == kKing) {
        series.next = series.hasAce ? kAceHigh : kAce;
    }
    return series;
}

// The placements of two jokers: below the series, above it, or one at each end.
template <typename Add>
void AddTwoJokerPlacements(const WaitingSeries& series, const Add& add) {
    if (!series.hasAce && series.low > kTwo) {
        add({series.low - 1, series.low - 2});
    }
    // Above a king without an ace, `next` is the ace: it takes one joker, and nothing comes
    // after it.
    if (series.next == kKing) {
        add({kKing, kAce});
    } else if (series.next >= kTwo && series.next < kKing) {
        add({series.next, series.next + 1});
    }
    if (series.next <= kKing && series.low > kAce) {
        add({series.low - 1, series.next});
    }
}

}  // namespace

std::vector<CardCollectionPtr> RummyMeld::GetPossibleMappings() {
    std::vector<CardCollectionPtr> options;
    if (!IsValidMeld()) {
        return options;
    }
    const WaitingSeries series = WaitingSeriesOf(Cards());
    const auto add = [&](std::initializer_list<int32_t> ranks) {
        auto option = std::make_shared<CardCollection>();
        auto joker = series.jokers.begin();
        for (const int32_t r : ranks) {
            option->AppendCard(MappedCopy(*joker++, r, seriesSuit));
        }
        options.push_back(std::move(option));
    };
    if (series.jokers.size() == 1) {
        if (series.low > kAce && Count() < kRanksPerSuit) {
            add({series.low - 1});
        }
        if (series.next <= kKing) {
            add({series.next});
        }
    } else if (series.jokers.size() == 2) {
        AddTwoJokerPlacements(series, add);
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
            king[suit] = king[suit] || card->Rank() == kKing;
            two[suit] = two[suit] || card->Rank() == kTwo;
        }
    }
    AceRanks ranks{};
    for (size_t s = 0; s < ranks.size(); ++s) {
        ranks[s] = king[s] && !two[s] ? kAceHigh : kAce;
    }
    return ranks;
}

int CompareForDisplay(const PlayingCardPtr& a, const PlayingCardPtr& b, const AceRanks& aceRanks) {
    const auto suit = static_cast<size_t>(a->Suit());
    if ((a->Rank() == kAce || b->Rank() == kAce) && a->Suit() == b->Suit() &&
        suit < aceRanks.size()) {
        const int32_t ra = a->Rank() == kAce ? aceRanks[suit] : a->Rank();
        const int32_t rb = b->Rank() == kAce ? aceRanks[suit] : b->Rank();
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
