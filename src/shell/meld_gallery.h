#pragma once
// The galleries of the table's smaller parts (rummy-table --preview
// melds|discard-pile|joker-power):
//
// - "Preview/melds": two meld tables as a two-seat table lays them (one row of three melds, two
//   rows of seven with a doubled meld, opponents' melds without a points badge, a layoff candidate
//   highlighted and the meld under a dragged card lit), a long series squeezed into a narrow
//   slot, seat panels with a score counting up, and the joker button; every few seconds a meld
//   flies from the hand onto the upper table and, once it is full, the table starts again.
// - "Preview/discard-pile": the discard inspection alert over a table, a long pile in it; it opens
//   again after each Continue.
// - "Preview/joker-power": the dealer's joker dialog; after each choice it opens again.
// All are laid out for 1920x1080 canvas units.

namespace Platform {
class Engine;
}

namespace Shell {

inline constexpr const char* kPreviewMeldsScene = "Preview/melds";
inline constexpr const char* kPreviewDiscardPileScene = "Preview/discard-pile";
inline constexpr const char* kPreviewJokerPowerScene = "Preview/joker-power";

void BuildMeldsGallery(Platform::Engine& engine);
void BuildDiscardPileGallery(Platform::Engine& engine);
void BuildJokerPowerGallery(Platform::Engine& engine);

}  // namespace Shell
