#pragma once
// The record of one seat: which seat, who controls it and the name shown for it. The board renames
// and retypes the computer seats.

#include <memory>
#include <string>

#include "rules/game_enums.h"

namespace RummyLibrary {

class Player;
using PlayerPtr = std::shared_ptr<Player>;

class Player {
public:
    // For the stored-form reader: no seat, no name.
    Player() = default;
    // The user's seat record, named "Me".
    explicit Player(RummyLibrary::PlayerId seat) : playerId(seat), name("Me") {}

    friend bool operator==(const Player&, const Player&) = default;

    RummyLibrary::PlayerId playerId = RummyLibrary::PlayerId::None;
    PlayerType type = PlayerType::User;
    std::string name;
};

}  // namespace RummyLibrary
