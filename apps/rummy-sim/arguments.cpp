/*
 * Turns argument text into cards, melds and enumeration values, and throws UsageError when the
 * text cannot be used. The card parsers pass on the error text of the strict library parsers with
 * the option name in front. A meld list is cut at its bars and each piece goes through the card
 * list parser, while the three name parsers share one template. The check for repeated cards runs
 * on collections already parsed, so a caller can apply it across several options at once.
 */
#include "arguments.h"

#include <memory>
#include <set>
#include <utility>

#include "platform/core/message_text.h"

namespace RummySim {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardCollectionPtr;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;

template <RummyLibrary::NamedEnum E>
E ParseName(std::string_view option, std::string_view what, std::string_view text) {
    // The reader's answer is optional, so an unknown name ends in the error below, which lists the
    // accepted names.
    if (const auto value = RummyLibrary::Enums::TryParse<E>(text)) {
        return *value;
    }
    throw UsageError(std::string(option) + ": unknown " + std::string(what) + " " +
                     Platform::QuotedInput(text) + " (expected one of " + NamesOf<E>() + ")");
}

}  // namespace

CardCollectionPtr ParseCardList(std::string_view option, std::string_view text) {
    std::string error;
    auto cards = CardCollection::ParseStrict(text, &error);
    if (!cards) {
        throw UsageError(std::string(option) + ": " + error);
    }
    return *cards;
}

PlayingCardPtr ParseCard(std::string_view option, std::string_view text) {
    std::string error;
    auto card = PlayingCard::ParseStrict(text, &error);
    if (!card) {
        throw UsageError(std::string(option) + ": " + error);
    }
    return *card;
}

std::vector<CardCollectionPtr> ParseMeldList(std::string_view option, std::string_view text) {
    std::vector<CardCollectionPtr> melds;
    if (text.empty()) {
        return melds;
    }
    size_t start = 0;
    while (true) {
        // Without a further bar, npos serves as the length too, so substr takes the rest of the
        // text.
        const size_t bar = text.find('|', start);
        const std::string_view piece =
            text.substr(start, bar == std::string_view::npos ? bar : bar - start);
        // Melds are numbered from 1 in messages: while the second piece is read, one meld is
        // stored, so the option reads "(meld 2)".
        const std::string meldOption =
            std::string(option) + " (meld " + std::to_string(melds.size() + 1) + ")";
        CardCollectionPtr cards = ParseCardList(meldOption, piece);
        // A doubled or trailing bar leaves an empty piece, which parses as an empty list.
        // "3H,4H,5H|" therefore fails at meld 2.
        if (cards->Count() == 0) {
            throw UsageError(meldOption + ": no cards");
        }
        melds.push_back(std::move(cards));
        if (bar == std::string_view::npos) {
            return melds;
        }
        start = bar + 1;
    }
}

void RequireDistinctCards(const std::vector<const CardCollection*>& groups) {
    // By the card's own face: a wild card such as 7C(0J) is joker 0.
    std::set<std::pair<int32_t, CardLibrary::PlayingCardSuit>> seen;
    // One set spans all the groups, so 7H in a hand and 7H on the table collide just as two in one
    // hand do.
    for (const CardCollection* group : groups) {
        for (const auto& card : *group) {
            if (!seen.emplace(card->FaceRank(), card->FaceSuit()).second) {
                // The message shows the plain face, the value compared, and not the card a joker
                // stands for.
                PlayingCard face(card->FaceRank(), card->FaceSuit());
                throw UsageError("card " + face.ToShortString() +
                                 " is given more than once (a deck holds each card once)");
            }
        }
    }
}

RummyLibrary::GameMode ParseGameMode(std::string_view text) {
    return ParseName<RummyLibrary::GameMode>("--mode", "game mode", text);
}

RummyLibrary::JokerType ParseJokerType(std::string_view text) {
    return ParseName<RummyLibrary::JokerType>("--joker-type", "joker type", text);
}

RummyLibrary::Difficulty ParseDifficulty(std::string_view option, std::string_view text) {
    return ParseName<RummyLibrary::Difficulty>(option, "difficulty", text);
}

}  // namespace RummySim
