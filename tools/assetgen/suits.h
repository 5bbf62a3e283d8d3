#pragma once
// The four suit symbols as vector outlines (never font glyphs, so they stay crisp at every size and
// identical on every machine), their inks and their names in the game's suit order.

#include <array>
#include <cstdint>
#include <string>

#include "draw.h"

namespace AssetGen {

// Numbered like the game's suits.
enum class Suit : int32_t { Clubs = 0, Diamonds = 1, Spades = 2, Hearts = 3 };

inline constexpr std::array<Suit, 4> kAllSuits = {Suit::Clubs, Suit::Diamonds, Suit::Spades,
                                                  Suit::Hearts};

bool IsRed(Suit suit);
// The printing ink: red for hearts and diamonds, near-black for clubs and spades.
Rgba SuitInk(Suit suit);
// "C", "D", "S" or "H": the letter of the card's short text form.
std::string SuitLetter(Suit suit);
// "Clubs", "Diamonds", "Spades" or "Hearts".
std::string SuitName(Suit suit);

// Adds the suit's outline to the path, `height` tall and centred on (cx, cy); `inverted` turns it
// upside down (the lower half of a card). Every part is wound the same way, so one fill unites
// them.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height, bool inverted = false);
// Fills the suit symbol in its ink, with a faint highlight that gives printed pips some depth.
void DrawSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, bool inverted = false);

}  // namespace AssetGen
