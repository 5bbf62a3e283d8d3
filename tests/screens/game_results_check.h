#pragma once
// What the rules give a run of finished games, worked out from the games' results alone (their
// winners, difficulties, types and score cards), never from the code that records them: the
// experience of each game, the coins of a new level, "GameOver.Count", and per mode and strength
// the games, wins, losses and hands, and in the modes where every seat has its own column the
// hands won, the best hand and the high score.

#include <cstdint>
#include <map>
#include <utility>

#include "rules/game_enums.h"
#include "rules/rummy_board.h"

// The experience the rules give a finished game.
int32_t ExperienceOf(const RummyLibrary::RummyBoard& board);

class ExpectedResults {
public:
    // Starts from what the store holds now, before the games.
    ExpectedResults();

    // One game played to its end.
    void Add(const RummyLibrary::RummyBoard& board);

    int32_t Experience() const { return experience; }
    int32_t Level() const;
    int64_t Coins() const { return coins; }

    // Expects the store to hold exactly what the games added give.
    void ExpectInStore() const;

private:
    struct Tally {
        int32_t games = 0;
        int32_t wins = 0;
        int32_t losses = 0;
        int32_t hands = 0;
        int32_t handsWon = 0;
        int32_t bestHand = 0;
        int32_t highScore = 0;
        // Hands won, best hand and high score follow from the score card only when each seat
        // has a column of its own.
        bool perSeat = true;
    };
    using Key = std::pair<RummyLibrary::GameMode, RummyLibrary::Difficulty>;

    int32_t experience = 0;
    int64_t coins = 0;
    int32_t gameOvers = 0;
    std::map<Key, Tally> tallies;
};
