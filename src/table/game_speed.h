#pragma once
// The table's timings at each game speed (the "GameSpeed" setting), as designed: how long a card
// slides to its place in a fan, how a deal is paced and how long the table rests after each kind
// of move before the next one may start.

#include "rules/game_enums.h"

namespace Table {

struct SpeedTimings {
    float cardSpeed = 0;     // a card's slide to its place in a fan; also a dealt card's flight
    double dealPause = 0;    // between two dealt cards
    double moveWait = 0;     // after an upturn, a draw, a meld, a powerup or an undone draw
    double discardWait = 0;  // after a discard or a joker block
};

inline SpeedTimings TimingsFor(RummyLibrary::GameSpeed speed) {
    switch (speed) {
        case RummyLibrary::GameSpeed::Normal:
            return {0.8f, 0.08, 0.8, 1.0};
        case RummyLibrary::GameSpeed::Zippy:
            return {0.3f, 0.03, 0.3, 0.5};
        case RummyLibrary::GameSpeed::Fast:
            break;
    }
    return {0.5f, 0.05, 0.5, 0.7};
}

// Fixed waits, as designed: after the dealer's joker choice, and after a meld whose jokers took
// on the faces of the cards they stand for.
inline constexpr double kDealerJokerWait = 0.5;
inline constexpr double kJokerFaceWait = 0.3;

}  // namespace Table
