#pragma once
// The card enumerations. Values are what stored games hold; they are compared as numbers.

#include <cstdint>
#include <span>
#include <type_traits>

#include "cards/enums.h"

namespace CardLibrary {

// Numeric order is the suit order of every card comparison: Clubs < Diamonds < Spades < Hearts <
// Jokers.
enum class PlayingCardSuit : int32_t {
    None = -1,
    Clubs = 0,
    Diamonds = 1,
    Spades = 2,
    Hearts = 3,
    Jokers = 4,
};

// `Trump` exists for stored forms only; nothing assigns it.
enum class CardType : int32_t {
    Regular = 0,
    Wild = 1,
    Commited = 2,
    Trump = 3,
};

enum class CardState : int32_t {
    FaceUp = 0,
    FaceDown = 1,
};

enum class CardSort : int32_t {
    RankSuit = 0,
    SuitRank = 1,
};

inline std::span<const RummyLibrary::EnumMember<PlayingCardSuit>> EnumMembers(
    std::type_identity<PlayingCardSuit>) {
    static constexpr RummyLibrary::EnumMember<PlayingCardSuit> members[] = {
        {PlayingCardSuit::None, "None"},         {PlayingCardSuit::Clubs, "Clubs"},
        {PlayingCardSuit::Diamonds, "Diamonds"}, {PlayingCardSuit::Spades, "Spades"},
        {PlayingCardSuit::Hearts, "Hearts"},     {PlayingCardSuit::Jokers, "Jokers"},
    };
    return members;
}

inline std::span<const RummyLibrary::EnumMember<CardType>> EnumMembers(
    std::type_identity<CardType>) {
    static constexpr RummyLibrary::EnumMember<CardType> members[] = {
        {CardType::Regular, "Regular"},
        {CardType::Wild, "Wild"},
        {CardType::Commited, "Commited"},
        {CardType::Trump, "Trump"},
    };
    return members;
}

inline std::span<const RummyLibrary::EnumMember<CardState>> EnumMembers(
    std::type_identity<CardState>) {
    static constexpr RummyLibrary::EnumMember<CardState> members[] = {
        {CardState::FaceUp, "FaceUp"},
        {CardState::FaceDown, "FaceDown"},
    };
    return members;
}

inline std::span<const RummyLibrary::EnumMember<CardSort>> EnumMembers(
    std::type_identity<CardSort>) {
    static constexpr RummyLibrary::EnumMember<CardSort> members[] = {
        {CardSort::RankSuit, "RankSuit"},
        {CardSort::SuitRank, "SuitRank"},
    };
    return members;
}

}  // namespace CardLibrary
