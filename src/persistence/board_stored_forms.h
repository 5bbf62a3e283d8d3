#pragma once
// The stored forms of the saved game's board classes: the boards, hands and melds of both
// variants, the joker records, the meld move, the score card and the known-cards record.

namespace Persistence::Stored {

class ClassRegistry;

// Registers them; called once by the system's registration.
void RegisterBoardClasses(ClassRegistry& registry);

}  // namespace Persistence::Stored
