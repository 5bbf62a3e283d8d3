/*
 * Gives a card its identity, either freshly made or handed in.
 */
#include "cards/card.h"

namespace CardLibrary {

Card::Card() : uniqueId(Platform::UniqueId::New()) {}

Card::Card(const Platform::UniqueId& identifier) : uniqueId(identifier) {}

}  // namespace CardLibrary
