/*
 * Builds, parses, reorders and edits an ordered list of shared cards. Lookups go by Equals or by
 * IsSameCard and hand back the collection's own object rather than the one passed in. Dealing,
 * moving and bulk appending are composed from the virtual append and remove methods, so an
 * override sees those changes, while sorting and shuffling rearrange the vector directly. Copying
 * a collection duplicates its cards; appending shares the pointer.
 */
#include "cards/card_collection.h"

#include <algorithm>
#include <utility>

#include "platform/core/random.h"

namespace CardLibrary {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // Blank or empty text must leave here, since substr throws when its start is npos.
    if (first == std::string_view::npos) {
        return {};
    }
    // For " AS " the first non-blank is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Calls `piece` for each text between commas, in order.
template <typename Piece>
void ForEachPiece(std::string_view text, Piece&& piece) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma the count is npos, which takes the rest of the text. Empty text
        // therefore still yields one empty piece.
        piece(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            return;
        }
        // After a trailing comma `start` equals the text's size, which substr accepts, so "AS,"
        // yields "AS" and then an empty piece.
        start = comma + 1;
    }
}

}  // namespace

CardCollection::CardCollection(const CardCollection& toCopy) {
    cards.reserve(toCopy.cards.size());
    for (const auto& card : toCopy.cards) {
        cards.push_back(card->Copy());
    }
}

CardCollection& CardCollection::operator=(const CardCollection& toCopy) {
    if (this != &toCopy) {
        // The copy is finished before `cards` is replaced, so an exception while copying leaves
        // this collection as it was.
        CardCollection copy(toCopy);
        cards = std::move(copy.cards);
    }
    return *this;
}

CardCollection::CardCollection(std::string_view value) {
    if (value.empty()) {
        return;
    }
    ForEachPiece(value, [this](std::string_view piece) {
        // An empty piece ("AS,,KH", a trailing comma) names no card.
        if (!piece.empty()) {
            cards.push_back(std::make_shared<PlayingCard>(piece));
        }
    });
}

std::optional<CardCollectionPtr> CardCollection::ParseStrict(std::string_view text,
                                                             std::string* error) {
    auto collection = std::make_shared<CardCollection>();
    // Blank text would otherwise reach the card parser as one empty piece.
    if (TrimBlanks(text).empty()) {
        return collection;
    }
    bool failed = false;
    int position = 0;
    ForEachPiece(text, [&](std::string_view piece) {
        ++position;
        // ForEachPiece cannot be stopped early, so pieces after the first failure are skipped and
        // the message keeps naming that first one. Positions count from 1: a bad second piece
        // gives "card 2: ...".
        if (failed) {
            return;
        }
        std::string cardError;
        auto card = PlayingCard::ParseStrict(TrimBlanks(piece), &cardError);
        if (!card) {
            failed = true;
            if (error != nullptr) {
                *error = "card " + std::to_string(position) + ": " + cardError;
            }
            return;
        }
        collection->cards.push_back(std::move(*card));
    });
    if (failed) {
        return std::nullopt;
    }
    return collection;
}

CardCollectionPtr CardCollection::Copy() const {
    auto copy = std::make_shared<CardCollection>();
    copy->cards.reserve(cards.size());
    for (const auto& card : cards) {
        copy->cards.push_back(card->Copy());
    }
    return copy;
}

PlayingCardPtr CardCollection::DealCard() {
    // An empty collection asks for index -1, which GetCardAtIndex answers with null.
    return DealCardAtIndex(Count() - 1);
}

PlayingCardPtr CardCollection::DealCardAtIndex(int32_t index) {
    PlayingCardPtr card = GetCardAtIndex(index);
    if (card) {
        RemoveCard(card);
    }
    return card;
}

PlayingCardPtr CardCollection::GetCardAtIndex(int32_t index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return cards[ToIndex(index)];
}

void CardCollection::MoveCardToIndex(const PlayingCardPtr& card, int32_t index) {
    // Keep the collection's own object when given a copy of it.
    const PlayingCardPtr own = GetCardAtIndex(IndexOfCard(card));
    const PlayingCardPtr moving = own ? own : card;
    // Removal comes first, so `index` counts places in the shortened list: moving B to 2 in
    // A,B,C,D leaves A,C,D and gives A,C,B,D. `moving` holds its own pointer, so it stays valid
    // even if `card` refers to the erased entry.
    RemoveCard(moving);
    if (index > Count()) {
        AppendCard(moving);
    } else {
        AppendCardAtIndex(moving, index);
    }
}

PlayingCardPtr CardCollection::GetLastCard() const {
    return cards.empty() ? nullptr : cards.back();
}

void CardCollection::Shuffle() {
    const int32_t count = Count();
    auto& random = Platform::Random::Shared();
    // Each place i takes a card from i to the end, itself included; the last place has no choice
    // left. Range must exclude its upper bound, because j indexes the vector. With fewer than two
    // cards the loop never runs.
    for (int32_t i = 0; i < count - 1; ++i) {
        const int32_t j = random.Range(i, count);
        if (j != i) {
            std::swap(cards[ToIndex(i)], cards[ToIndex(j)]);
        }
    }
}

void CardCollection::Sort(CardSort sort) {
    Sort(sort == CardSort::SuitRank ? PlayingCard::CompareCardsSuitRank
                                    : PlayingCard::CompareCardsRankSuit);
}

void CardCollection::Sort(const Comparison& comparison) {
    // A stable sort stays within bounds even when a caller's comparison is not a strict order.
    std::stable_sort(cards.begin(), cards.end(),
                     [&comparison](const PlayingCardPtr& a, const PlayingCardPtr& b) {
                         // Only a negative result means "before"; cards comparing as zero keep
                         // their present order.
                         return comparison(a, b) < 0;
                     });
}

int32_t CardCollection::IndexOfCard(const PlayingCardPtr& card) const {
    if (!card) {
        return -1;
    }
    // Entries are dereferenced without a check, so the list must not hold null pointers.
    const auto it = std::find_if(cards.begin(), cards.end(),
                                 [&card](const PlayingCardPtr& own) { return card->Equals(*own); });
    return it == cards.end() ? -1 : static_cast<int32_t>(it - cards.begin());
}

bool CardCollection::ContainsCard(const PlayingCardPtr& card) const {
    return IndexOfCard(card) >= 0;
}

PlayingCardPtr CardCollection::FindCard(const PlayingCardPtr& card) const {
    if (!card) {
        return nullptr;
    }
    const auto it = std::find_if(cards.begin(), cards.end(), [&card](const PlayingCardPtr& own) {
        return own->IsSameCard(*card);
    });
    return it == cards.end() ? nullptr : *it;
}

void CardCollection::AppendCard(const PlayingCardPtr& card) {
    cards.push_back(card);
}

void CardCollection::AppendCardAtIndex(const PlayingCardPtr& card, int32_t index) {
    // With three cards, -2 becomes 0 and 9 becomes 3, which inserts at the end.
    const int32_t position = std::clamp(index, 0, Count());
    cards.insert(cards.begin() + position, card);
}

void CardCollection::AppendCardsFromCollection(const CardCollection& collection) {
    AppendEach(collection.cards);
}

void CardCollection::AppendCardsFromList(const CardList& list) {
    AppendEach(list);
}

void CardCollection::AppendEach(const CardList& list) {
    // Through a copy of the list: the list may be this collection's own, or one that an override
    // of AppendCard changes.
    const CardList snapshot(list);
    for (const auto& card : snapshot) {
        AppendCard(card);
    }
}

void CardCollection::RemoveAllCards() {
    cards.clear();
}

void CardCollection::RemoveCard(const PlayingCardPtr& card) {
    const int32_t index = IndexOfCard(card);
    if (index >= 0) {
        // Later cards move down one place, so positions read earlier past this point no longer
        // match.
        cards.erase(cards.begin() + index);
    }
}

std::string CardCollection::ToShortString() const {
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += cards[i]->ToShortString();
    }
    return text;
}

std::string CardCollection::ToString() const {
    // Uses the virtual ToShortString, so an override of that also changes this text.
    return "[CardCollection: Cards=" + ToShortString() + "]";
}

}  // namespace CardLibrary
