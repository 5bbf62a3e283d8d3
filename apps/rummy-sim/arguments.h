#pragma once
// Reading rummy-sim's arguments: card lists in the short text form (strictly: every token must be
// a card), tables of melds separated by "|", and enumeration names. Anything that cannot be used
// throws UsageError with a message that names the option and what is wrong with it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_collection.h"
#include "cards/enums.h"
#include "cards/playing_card.h"
#include "rules/game_enums.h"

namespace RummySim {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "7H,8H,0J"; an empty text is an empty list.
CardLibrary::CardCollectionPtr ParseCardList(std::string_view option, std::string_view text);
// Exactly one card.
CardLibrary::PlayingCardPtr ParseCard(std::string_view option, std::string_view text);
// "3H,4H,5H|7C,7D,7S": one card list per meld; an empty text is no meld, an empty meld an error.
std::vector<CardLibrary::CardCollectionPtr> ParseMeldList(std::string_view option,
                                                          std::string_view text);

// A deck holds every card once: no face may be given twice among all the cards of a command.
void RequireDistinctCards(const std::vector<const CardLibrary::CardCollection*>& groups);

// The names of the enumeration's members, comma-separated: "Wild, Double, DiscardSplit".
template <RummyLibrary::NamedEnum E>
std::string NamesOf() {
    std::string names;
    for (const auto& member : RummyLibrary::Enums::Members<E>()) {
        names += (names.empty() ? "" : ", ") + std::string(member.name);
    }
    return names;
}

RummyLibrary::GameMode ParseGameMode(std::string_view text);
RummyLibrary::JokerType ParseJokerType(std::string_view text);
// For the option named `option`.
RummyLibrary::Difficulty ParseDifficulty(std::string_view option, std::string_view text);

}  // namespace RummySim
