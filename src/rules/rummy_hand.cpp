#include "rules/rummy_hand.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <utility>

#include "cards/ranks.h"
#include "cards/recycling_allocator.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardSort;
using CardLibrary::kAce;
using CardLibrary::kKing;
using CardLibrary::kQueen;
using CardLibrary::kRanksPerSuit;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;
using CardList = CardCollection::CardList;

constexpr size_t kSuitCount = 4;  // Clubs, Diamonds, Spades, Hearts

bool IsJoker(const PlayingCardPtr& card) {
    return card->Suit() == PlayingCardSuit::Jokers;
}

bool IsCardSuit(PlayingCardSuit suit) {
    return suit >= PlayingCardSuit::Clubs && suit <= PlayingCardSuit::Hearts;
}

// In Dealer Gambit, jokers that double or split take no place in a meld of the search.
bool JokersStandForNothing(const RummyBoard& board) {
    return board.Config()->Variant() == GameMode::DealerGambit &&
           board.JokerType() != JokerType::Wild;
}

// The searches make and drop their candidates, trials and moves by the thousand.
template <class T, class... Args>
std::shared_ptr<T> MakeRecycled(Args&&... args) {
    return std::allocate_shared<T>(CardLibrary::RecyclingAllocator<T>{},
                                   std::forward<Args>(args)...);
}

// Room for a long candidate, so that appending does not grow the list card by card.
constexpr size_t kCandidateCapacity = 8;

RummyMeldPtr NewMeld(MeldType type, const RummyBoard& board) {
    auto meld = MakeRecycled<RummyMeld>(type);
    meld->Cards().reserve(kCandidateCapacity);
    meld->SetVariant(board.Config()->Variant());
    meld->SetJokerType(board.JokerType());
    return meld;
}

RummyMeldPtr SharedCopy(const RummyMeld& meld) {
    return MakeRecycled<RummyMeld>(meld, RummyMeld::ShareNaturalCards{});
}

// What a search may put into a meld that it goes on changing: the card itself when nothing in a
// meld changes it, else a copy.
PlayingCardPtr ForTrial(const PlayingCardPtr& card) {
    return card->IsWildCard() ? card->Copy() : card;
}

CardList JokersOf(const CardCollection& cards) {
    CardList jokers;
    for (const auto& card : cards) {
        if (IsJoker(card)) {
            jokers.push_back(card);
        }
    }
    return jokers;
}

// Which rank candidates of one rank the search lists, from the number of natural cards of that
// rank, how many of them a meld holds (one per suit) and the number of usable jokers.
struct RankShapes {
    bool natural = false;        // the natural cards alone
    bool withOneJoker = false;   // and the first joker
    bool withTwoJokers = false;  // and the first two jokers

    RankShapes(int32_t count, int32_t size, int32_t jokers) {
        if (count + jokers <= 2) {
            return;
        }
        natural = count > 2;
        withOneJoker = count > 1 && jokers >= 1 && size < 4;
        withTwoJokers = count > 0 && jokers >= 2 && size < 3;
    }
    bool Any() const { return natural || withOneJoker || withTwoJokers; }
};

// Natural cards of one rank and the suits among them.
struct RankCount {
    int32_t count = 0;
    uint32_t suits = 0;

    void Add(PlayingCardSuit suit) {
        ++count;
        if (IsCardSuit(suit)) {
            suits |= 1U << static_cast<uint32_t>(suit);
        }
    }
    int32_t Size() const { return std::popcount(suits); }
};

struct MappedJoker {
    PlayingCardPtr joker;
    int32_t rank;
};

enum class Walk { Down, Up };

// False only when `meld` cannot take `card`, a natural card of its suit, so that the search need
// not ask: a series whose cards (naturals and placed jokers) all show its suit, with no joker
// waiting for a place, has nothing to fill a gap, so only an ace or the rank just below or just
// above its other ranks can join it. CanAddCard decides every other case. Skipping a refused card
// changes nothing: CanAddCard only sorts the meld, and the next accepted card sorts it again.
bool MayJoinSeries(const RummyMeld& meld, const PlayingCardPtr& card) {
    if (card->Rank() == 1 || meld.Type() != MeldType::Series || !meld.WildMaps().empty() ||
        meld.UnmappedJokers().Count() > 0) {
        return true;
    }
    int32_t low = 0;
    int32_t high = 0;
    for (const auto& own : meld) {
        if (own->Suit() != meld.SeriesSuit()) {
            return true;
        }
        const int32_t r = own->Rank();
        if (r != 1) {
            low = low == 0 ? r : std::min(low, r);
            high = std::max(high, r);
        }
    }
    return low == 0 || card->Rank() == low - 1 || card->Rank() == high + 1;
}

// Appends each card of the meld's suit that the meld accepts, walking the hand down from just
// before the run, or up from position `i`.
void Extend(RummyMeld& meld, Walk walk, const CardList& cards, int32_t seriesLen, int32_t i) {
    const PlayingCardSuit suit = meld.SeriesSuit();
    const auto size = static_cast<int32_t>(cards.size());
    const int32_t step = walk == Walk::Down ? -1 : 1;
    for (int32_t p = walk == Walk::Down ? i - seriesLen - 1 : i; p >= 0 && p < size; p += step) {
        const PlayingCardPtr& card = cards[static_cast<size_t>(p)];
        if (card->Suit() == suit && MayJoinSeries(meld, card) && meld.CanAddCard(card)) {
            meld.AppendCard(card);
        }
    }
}

void AddVariant(const RummyMeld& meld, std::initializer_list<MappedJoker> jokers,
                PlayingCardSuit suit, Walk first, Walk second, const CardList& cards,
                int32_t seriesLen, int32_t i, std::vector<RummyMeldPtr>& newMelds) {
    RummyMeldPtr variant = SharedCopy(meld);
    for (const MappedJoker& mapped : jokers) {
        PlayingCardPtr joker = mapped.joker->Copy();
        joker->ApplyWildTransform(suit, mapped.rank);
        variant->AppendCard(joker);
    }
    Extend(*variant, first, cards, seriesLen, i);
    Extend(*variant, second, cards, seriesLen, i);
    SortCards(*variant, CardSort::SuitRank);
    newMelds.push_back(std::move(variant));
}

// The cards of a search, sorted by suit then rank, with the jokers it may use.
struct Search {
    const CardCollection& hand;
    const CardList& cards;
    const CardList& jokers;
    const RummyBoard& board;
    std::vector<RummyMeldPtr>& results;
};

// The nearest ace of `suit` at or before position `from`.
PlayingCardPtr AceAtOrBefore(const CardList& cards, size_t from, PlayingCardSuit suit) {
    for (size_t p = from + 1; p-- > 0;) {
        if (cards[p]->Suit() == suit && cards[p]->Rank() == 1) {
            return cards[p];
        }
    }
    return nullptr;
}

// The candidates of the run at positions [start, i).
void AddRunCandidates(const Search& search, size_t start, size_t i, bool suitHasAce) {
    const CardList& cards = search.cards;
    const CardList& jokers = search.jokers;
    const PlayingCardPtr& last = cards[i - 1];
    const PlayingCardSuit suit = last->Suit();
    const auto length = static_cast<int32_t>(i - start);
    const auto jokerCount = static_cast<int32_t>(jokers.size());
    const auto position = static_cast<int32_t>(i);
    // The ace can follow the king when the jokers reach that far.
    const int32_t aceOnTop =
        length < kRanksPerSuit && last->Rank() + jokerCount >= kKing && suitHasAce ? 1 : 0;

    if (length + aceOnTop + jokerCount > 2) {
        RummyMeldPtr candidate = NewMeld(MeldType::Series, search.board);
        for (size_t p = start; p < i; ++p) {
            candidate->AppendCard(cards[p]);
        }
        if (aceOnTop == 1 && last->Rank() == kKing) {
            candidate->AppendCard(AceAtOrBefore(cards, i - 1, suit));
        }
        if (candidate->Count() > 2) {
            search.results.push_back(candidate);
        }
        if (candidate->Count() >= 2 && jokerCount >= 1) {
            std::vector<RummyMeldPtr>& results = search.results;
            const size_t oneJoker = results.size();
            RummyHand::AddJokerMeldsForMeld(*candidate, jokers[0], results, length, search.hand,
                                            position);
            // The second joker on each one-joker variant; those come after all of them.
            const size_t twoJokers = results.size();
            for (size_t k = oneJoker; jokerCount >= 2 && k < twoJokers; ++k) {
                RummyMeld& meld = *results[k];  // the meld stays where it is as the list grows
                RummyHand::AddJokerMeldsForMeld(meld, jokers[1], results, length, search.hand,
                                                position);
            }
        }
        if (candidate->Count() == 1 && jokerCount >= 1 && aceOnTop == 1 && last->Rank() == kQueen) {
            // Queen, joker as king, ace.
            RummyMeldPtr meld = SharedCopy(*candidate);
            PlayingCardPtr king = jokers[0]->Copy();
            king->ApplyWildTransform(suit, kKing);
            meld->AppendCard(king);
            meld->AppendCard(AceAtOrBefore(cards, i - 1, suit));
            if (meld->IsValidMeld()) {
                search.results.push_back(meld);
            }
        }
        if (candidate->Count() == 1 && jokerCount >= 2) {
            RummyHand::AddTwoJokerMeldsForMeld(*candidate, jokers, search.results, length,
                                               search.hand, position);
        }
    }
    if (length == 1 && jokerCount >= 1 && i < cards.size() && cards[i]->Suit() == suit &&
        cards[i]->Rank() == last->Rank() + 2) {
        RummyMeldPtr single = NewMeld(MeldType::Series, search.board);
        single->AppendCard(last);
        RummyHand::AddMiddleJokerMeld(*single, jokers[0], search.results, length, search.hand,
                                      position);
    }
}

// Series candidates of the natural cards at positions [begin, end), run by run.
void AddSeriesCandidates(const Search& search, size_t begin, size_t end) {
    const CardList& cards = search.cards;
    std::array<bool, kSuitCount> hasAce{};
    size_t start = begin;
    for (size_t pos = begin; pos < end; ++pos) {
        const PlayingCardPtr& card = cards[pos];
        const bool cardSuit = IsCardSuit(card->Suit());
        if (cardSuit && card->Rank() == kAce) {
            hasAce[static_cast<size_t>(card->Suit())] = true;
        }
        const bool runGoesOn = pos + 1 < end && cards[pos + 1]->Suit() == card->Suit() &&
                               cards[pos + 1]->Rank() == card->Rank() + 1;
        if (runGoesOn) {
            continue;
        }
        AddRunCandidates(search, start, pos + 1,
                         cardSuit && hasAce[static_cast<size_t>(card->Suit())]);
        start = pos + 1;
    }
}

using RankCounts = std::array<RankCount, kKing + 1>;  // index ace to king

RankCounts CountRanks(const CardList& cards) {
    RankCounts counts{};
    for (const auto& card : cards) {
        if (!IsJoker(card) && CardLibrary::IsCardRank(card->Rank())) {
            counts[static_cast<size_t>(card->Rank())].Add(card->Suit());
        }
    }
    return counts;
}

void AddRankCandidates(const Search& search) {
    const CardList& jokers = search.jokers;
    const auto jokerCount = static_cast<int32_t>(jokers.size());
    const RankCounts counts = CountRanks(search.cards);
    for (int32_t r = kAce; r <= kKing; ++r) {
        const RankCount& count = counts[static_cast<size_t>(r)];
        if (count.count + jokerCount <= 2) {
            continue;
        }
        RummyMeldPtr candidate = NewMeld(MeldType::Rank, search.board);
        for (const auto& card : search.cards) {
            if (!IsJoker(card) && card->Rank() == r) {
                candidate->AppendCard(card);
            }
        }
        const RankShapes shapes(count.count, candidate->Count(), jokerCount);
        // Each shape is the natural cards plus jokers; the last one listed takes the candidate
        // itself, the others a copy (with the same identifier, as the candidate's copies have).
        int32_t uses = (shapes.natural ? 1 : 0) + (shapes.withOneJoker ? 1 : 0) +
                       (shapes.withTwoJokers ? 1 : 0);
        const auto take = [&]() { return --uses == 0 ? candidate : SharedCopy(*candidate); };
        if (shapes.natural) {
            search.results.push_back(take());
        }
        if (shapes.withOneJoker) {
            RummyMeldPtr meld = take();
            meld->AppendCard(jokers[0]->Copy());
            search.results.push_back(meld);
        }
        if (shapes.withTwoJokers) {
            RummyMeldPtr meld = take();
            meld->AppendCard(jokers[0]->Copy());
            meld->AppendCard(jokers[1]->Copy());
            search.results.push_back(meld);
        }
    }
}

// In Dealer Gambit with doubling jokers: every candidate again, doubled by the dealer's set-aside
// joker when the dealer may meld it, else by the hand's first joker.
void AddDoublingCopies(const CardList& cards, const RummyBoard& board,
                       std::vector<RummyMeldPtr>& results) {
    if (board.Config()->Variant() != GameMode::DealerGambit ||
        board.JokerType() != JokerType::Double || results.empty()) {
        return;
    }
    PlayingCardPtr doubling;
    if (board.CanMeldDealerJoker()) {
        doubling = board.DealerJoker()->GetLastCard();
    } else {
        const auto joker = std::find_if(cards.begin(), cards.end(), IsJoker);
        doubling = joker == cards.end() ? nullptr : *joker;
    }
    if (!doubling) {
        return;
    }
    const size_t count = results.size();
    for (size_t k = 0; k < count; ++k) {
        RummyMeldPtr meld = SharedCopy(*results[k]);
        meld->AppendCard(doubling->Copy());
        results.push_back(std::move(meld));
    }
}

// The searches try cards on the table's melds, and judging a meld sorts a series. The table is
// put back in its own order afterwards.
class TableOrderGuard {
public:
    explicit TableOrderGuard(const std::vector<RummyMeldPtr>& table) : melds(table) {
        orders.reserve(melds.size());
        for (const auto& meld : melds) {
            orders.push_back(meld->Cards());
        }
    }
    TableOrderGuard(const TableOrderGuard&) = delete;
    TableOrderGuard& operator=(const TableOrderGuard&) = delete;
    ~TableOrderGuard() {
        for (size_t k = 0; k < melds.size(); ++k) {
            melds[k]->SetCards(std::move(orders[k]));
        }
    }

private:
    const std::vector<RummyMeldPtr>& melds;
    std::vector<CardList> orders;
};

// Appends to `trial` and `layoff` every natural hand card that `trial` accepts, pass after pass,
// until a pass adds nothing.
void Grow(RummyMeld& trial, RummyMeld& layoff, const CardList& hand) {
    bool added = true;
    while (added) {
        added = false;
        for (const auto& card : hand) {
            if (!IsJoker(card) && trial.CanAddCard(card)) {
                trial.AppendCard(ForTrial(card));
                layoff.AppendCard(card->Copy());
                added = true;
            }
        }
    }
}

MeldMovePtr LayoffMove(const RummyBoard& board, RummyMeldPtr layoff, const RummyMeld& target) {
    auto move = MakeRecycled<MeldMove>(board.CurrentPlayer(), std::move(layoff));
    move->layoffId = target.UniqueId();
    return move;
}

bool AnyContains(const std::vector<RummyMeldPtr>& melds, const PlayingCardPtr& card) {
    return std::any_of(melds.begin(), melds.end(),
                       [&card](const RummyMeldPtr& meld) { return meld->ContainsCard(card); });
}

}  // namespace

std::vector<RummyMeldPtr> RummyHand::ComputePossibleMelds(const RummyBoard& board) const {
    RummyHand cards(*this);
    if (board.CanMeldDealerJoker()) {
        cards.AppendCard(board.DealerJoker()->GetLastCard()->Copy());
    }
    return ComputeMeldsForCards(cards, board);
}

std::vector<RummyMeldPtr> RummyHand::ComputeMeldsForCards(CardCollection& playerHand,
                                                          const RummyBoard& board) const {
    SortCards(playerHand, CardSort::SuitRank);
    const CardList& cards = playerHand.Cards();
    CardList jokers;
    if (!JokersStandForNothing(board)) {
        jokers = JokersOf(playerHand);
    }
    std::vector<RummyMeldPtr> results;
    const Search search{playerHand, cards, jokers, board, results};
    // Jokers sort last; the runs are made of the natural cards before them.
    const auto naturals =
        static_cast<size_t>(std::find_if(cards.begin(), cards.end(), IsJoker) - cards.begin());
    AddSeriesCandidates(search, 0, naturals);
    AddRankCandidates(search);
    AddDoublingCopies(cards, board, results);
    return results;
}

void RummyHand::AddJokerMeldsForMeld(RummyMeld& meld, const PlayingCardPtr& joker,
                                     std::vector<RummyMeldPtr>& newMelds, int32_t seriesLen,
                                     const CardCollection& playerHand, int32_t i) {
    SortCards(meld, CardSort::SuitRank);
    const CardList& cards = meld.Cards();
    if (cards.empty()) {
        return;
    }
    PlayingCardPtr low = cards.front();
    const PlayingCardPtr& high = cards.back();
    // An ace sorted first with a gap above it stands above the king.
    const bool aceAboveKing =
        low->Rank() == kAce && cards.size() > 1 && cards[1]->Rank() > kAce + 1;
    if (aceAboveKing) {
        low = cards[1];
    }
    const PlayingCardSuit suit = low->Suit();
    const CardList& hand = playerHand.Cards();
    if (low->Rank() > kAce) {
        AddVariant(meld, {{joker, low->Rank() - 1}}, suit, Walk::Down, Walk::Up, hand, seriesLen, i,
                   newMelds);
    }
    if (high->Rank() < kKing) {
        AddVariant(meld, {{joker, high->Rank() + 1}}, suit, Walk::Up, Walk::Down, hand, seriesLen,
                   i, newMelds);
    }
    if (!aceAboveKing && high->Rank() == kKing) {
        AddVariant(meld, {{joker, kAce}}, suit, Walk::Down, Walk::Up, hand, seriesLen, i, newMelds);
    }
}

void RummyHand::AddTwoJokerMeldsForMeld(RummyMeld& meld, const CardList& jokers,
                                        std::vector<RummyMeldPtr>& newMelds, int32_t seriesLen,
                                        const CardCollection& playerHand, int32_t i) {
    SortCards(meld, CardSort::SuitRank);
    if (meld.Count() == 0 || jokers.size() < 2) {
        return;
    }
    const int32_t low = meld.Cards().front()->Rank();
    const int32_t high = meld.Cards().back()->Rank();
    const PlayingCardSuit suit = meld.Cards().front()->Suit();
    const CardList& hand = playerHand.Cards();
    const auto add = [&](int32_t first, int32_t second) {
        AddVariant(meld, {{jokers[0], first}, {jokers[1], second}}, suit, Walk::Down, Walk::Up,
                   hand, seriesLen, i, newMelds);
    };
    // Above the king comes the ace.
    if (low > kAce + 1) {
        add(low - 1, low - 2);
    }
    if (high < kKing) {
        add(high + 1, CardLibrary::CardRankOf(high + 2));
    }
    if (low > kAce) {
        add(low - 1, CardLibrary::CardRankOf(high + 1));
    }
}

void RummyHand::AddMiddleJokerMeld(RummyMeld& meld, const PlayingCardPtr& joker,
                                   std::vector<RummyMeldPtr>& newMelds, int32_t seriesLen,
                                   const CardCollection& playerHand, int32_t i) {
    if (meld.Count() == 0 || i < 0 || i >= playerHand.Count()) {
        return;
    }
    const PlayingCardPtr& single = meld.Cards().front();
    RummyMeldPtr variant = SharedCopy(meld);
    PlayingCardPtr middle = joker->Copy();
    middle->ApplyWildTransform(single->Suit(), single->Rank() + 1);
    variant->AppendCard(middle);
    variant->AppendCard(playerHand[i]);
    const CardList& hand = playerHand.Cards();
    Extend(*variant, Walk::Down, hand, seriesLen, i);
    Extend(*variant, Walk::Up, hand, seriesLen, i);
    SortCards(*variant, CardSort::SuitRank);
    newMelds.push_back(std::move(variant));
}

void RummyHand::AddMeldMove(const MeldMovePtr& move, std::vector<MeldMovePtr>& moves) {
    const bool listed = std::any_of(moves.begin(), moves.end(), [&move](const MeldMovePtr& other) {
        return other->Equals(*move);
    });
    if (!listed) {
        moves.push_back(move);
    }
}

std::vector<MeldMovePtr> RummyHand::ComputePossibleLayoffs(const RummyBoard& board) const {
    std::vector<MeldMovePtr> moves;
    const std::vector<RummyMeldPtr>& table = board.Melds();
    if (table.empty()) {
        return moves;
    }
    const TableOrderGuard guard(table);
    const CardList& hand = Cards();
    const CardList jokers = JokersOf(*this);
    for (const auto& card : hand) {
        for (const auto& target : table) {
            if (!target->CanAddCard(card)) {
                continue;
            }
            RummyMeld trial(*target, RummyMeld::ShareNaturalCards{});
            trial.AppendCard(ForTrial(card));
            RummyMeldPtr layoff = NewMeld(MeldType::Layoff, board);
            layoff->AppendCard(card->Copy());
            Grow(trial, *layoff, hand);
            AddMeldMove(LayoffMove(board, layoff, *target), moves);

            // A joker may let more of the hand on.
            for (const auto& joker : jokers) {
                if (joker->Equals(*card)) {
                    continue;
                }
                auto withJoker = MakeRecycled<RummyMeld>(*layoff);
                withJoker->AppendCard(joker->Copy());
                RummyMeld jokerTrial(*target, RummyMeld::ShareNaturalCards{});
                jokerTrial.AppendCard(ForTrial(card));
                jokerTrial.AppendCard(joker->Copy());
                Grow(jokerTrial, *withJoker, hand);
                if (withJoker->Count() >= layoff->Count() + 2) {
                    AddMeldMove(LayoffMove(board, withJoker, *target), moves);
                }
            }
        }
    }
    if (JokersStandForNothing(board)) {
        std::erase_if(moves, [](const MeldMovePtr& move) { return move->meld->ContainsJokers(); });
    }
    return moves;
}

std::vector<PlayingCardPtr> RummyHand::ComputeDiscardMelds(const CardCollection& discardPile,
                                                           const RummyBoard& board) const {
    std::vector<PlayingCardPtr> takeable;
    RummyHand drawn(*this);
    CardCollection pile(discardPile);
    if (pile.Count() == 0) {
        return takeable;
    }
    const PlayingCardPtr top = pile.DealCard();
    takeable.push_back(top);
    drawn.AppendCard(top);
    while (pile.Count() > 0) {
        const PlayingCardPtr card = pile.DealCard();
        drawn.AppendCard(card);
        // The meld search sorts the cards, and the layoff search walks them in that order.
        SortCards(drawn, CardSort::SuitRank);
        const bool listed =
            std::any_of(takeable.begin(), takeable.end(),
                        [&card](const PlayingCardPtr& t) { return t->Equals(*card); });
        if (!listed &&
            (CandidatesContain(drawn, card, board) || LayoffsCarry(drawn, card, board))) {
            takeable.push_back(card);
        }
    }
    for (const auto& card : drawn) {
        card->RevertWildTransform();
    }
    return takeable;
}

bool RummyHand::CandidatesContain(RummyHand& drawnHand, const PlayingCardPtr& card,
                                  const RummyBoard& board) const {
    if (IsJoker(card)) {
        auto melds = RummyHand::ComputeMeldsForCards(drawnHand, board);
        return AnyContains(melds, card);
    }
    // A natural card can only be in a rank candidate of its rank or a series of its suit. Rank
    // candidates of its rank all hold it, so their shapes answer at once.
    const CardList& cards = drawnHand.Cards();
    const auto jokerCount =
        JokersStandForNothing(board)
            ? 0
            : static_cast<int32_t>(std::count_if(cards.begin(), cards.end(), IsJoker));
    const RankCount count = CountRanks(cards)[static_cast<size_t>(card->Rank())];
    if (RankShapes(count.count, count.Size(), jokerCount).Any()) {
        return true;
    }
    // The series of its suit come from its suit's cards and the jokers alone. The rank candidates
    // of that smaller hand cannot hold the card: it is alone of its rank there, with fewer than
    // two jokers, or the shapes above would have answered.
    CardCollection suitCards;
    for (const auto& other : cards) {
        if (other->Suit() == card->Suit() || IsJoker(other)) {
            suitCards.Cards().push_back(other);
        }
    }
    return AnyContains(RummyHand::ComputeMeldsForCards(suitCards, board), card);
}

bool RummyHand::LayoffsCarry(const RummyHand& drawnHand, const PlayingCardPtr& card,
                             const RummyBoard& board) {
    const auto carried = [&card](const std::vector<MeldMovePtr>& moves) {
        return std::any_of(moves.begin(), moves.end(), [&card](const MeldMovePtr& move) {
            return move->meld->ContainsCard(card);
        });
    };
    if (IsJoker(card)) {
        return carried(drawnHand.RummyHand::ComputePossibleLayoffs(board));
    }
    // Once a trial holds a natural card it accepts only cards of one suit (a series) or of one
    // rank, so a layoff carrying a natural card grows from the hand's cards of its suit or rank
    // and the jokers alone.
    RummyHand related;
    for (const auto& other : drawnHand) {
        if (other->Suit() == card->Suit() || other->Rank() == card->Rank() || IsJoker(other)) {
            related.Cards().push_back(other);
        }
    }
    return carried(related.RummyHand::ComputePossibleLayoffs(board));
}

}  // namespace RummyLibrary
