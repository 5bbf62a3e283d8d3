#pragma once
// Checks of a board's soundness, for the tests, the simulator and the reading of saved games.
//
// CheckBoardStructure: what a board must satisfy before any rule may touch it (a saved game read
// back is refused unless it does): a configuration whose seat count fits its mode; one seat record,
// hand and points entry per seat, hands of the mode's class; the score card and the known-cards
// record present with the mode's columns and seats; every collection present, every card (joker
// records and known cards included) a card of a deck of this system, and every card in play in
// exactly one place.
//
// CheckBoardInvariants: the structure and every rule invariant on top: the seat to move fits the
// stage; cards show each face once; cards on the table carry a group of the game and no other card
// does; meld and hand points equal their recomputation; every table meld is a valid meld of the
// mode (a Persian meld in the Persian mode) with a unique identifier; the meld card is pending
// exactly in the MeldDiscard stage; the cards a split took away are out of play.
//
// CompareBoards: the differences between two boards, as after saving one and reading it back:
// classes, stages and seats, every card of every place by unique id, face, type, group and side,
// the melds with their joker records, the points, the score card, the draws and the known cards.
//
// Each gives one line per problem found; an empty list means none. None changes the boards.

#include <string>
#include <vector>

namespace RummyLibrary {

class RummyBoard;

std::vector<std::string> CheckBoardStructure(const RummyBoard& board);
std::vector<std::string> CheckBoardInvariants(const RummyBoard& board);
std::vector<std::string> CompareBoards(const RummyBoard& expected, const RummyBoard& actual);

}  // namespace RummyLibrary
