#pragma once
// The check behind the simulations' save checks: the stored game against the live board.

#include <string>
#include <vector>

#include "rules/rummy_board.h"

namespace Persistence {

// The saved game in the store against the live board, which must just have saved itself: the
// stored text must unpack to the board's JSON form and read back into a board that, resumed,
// equals the live one; a board at GameOver must have cleared it. One line per problem.
std::vector<std::string> CheckStoredGame(const RummyLibrary::RummyBoard& live);

}  // namespace Persistence
