#pragma once
// What each game mode fixes about the table: seats, cards dealt, score-card columns and teams. The
// one place these numbers live; everything else asks here.
//
// Seats are indexed 0 to PlayerCountOf(mode) - 1, seat 0 being the user. In the four-seat team
// modes seats 0 and 2 form team 0 and seats 1 and 3 team 1, and the score card has one column per
// team; in every other mode each seat has its own column.

#include <cstdint>

#include "rules/game_enums.h"

namespace RummyLibrary {

struct ModeRules {
    int32_t playerCount;   // seats
    int32_t handCount;     // cards dealt to each seat
    int32_t scoreColumns;  // columns of the score card
    bool teams;            // partnerships score together
};

constexpr ModeRules RulesOf(GameMode mode) {
    switch (mode) {
        case GameMode::ThreePlayers:
            return {3, 7, 3, false};
        case GameMode::Partnership:
        case GameMode::Persian:
            return {4, 7, 2, true};
        case GameMode::Regular:
        case GameMode::Speed:
        case GameMode::DealerGambit:
        default:
            return {2, 13, 2, false};
    }
}

constexpr int32_t PlayerCountOf(GameMode mode) {
    return RulesOf(mode).playerCount;
}

constexpr int32_t HandCountOf(GameMode mode) {
    return RulesOf(mode).handCount;
}

constexpr int32_t ScoreColumnCountOf(GameMode mode) {
    return RulesOf(mode).scoreColumns;
}

constexpr bool HasTeams(GameMode mode) {
    return RulesOf(mode).teams;
}

// The score-card column of a seat: its team (seat modulo 2) in the team modes, else the seat.
constexpr int32_t ScoreColumnOfSeat(GameMode mode, int32_t seat) {
    return HasTeams(mode) ? seat % 2 : seat;
}

}  // namespace RummyLibrary
