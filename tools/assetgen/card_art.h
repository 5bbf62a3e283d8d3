#pragma once
// The playing-card painters: card geometry, the paper, corner indices, pips, court figures, jokers
// and backs. Every card picture is kCardWidth x kCardHeight, twice the largest size the table shows
// a card at, so cards stay sharp on high-density screens.

#include <string>

#include "draw.h"
#include "suits.h"

namespace AssetGen {

struct ThemeInfo;

inline constexpr int kCardWidth = 320;
inline constexpr int kCardHeight = 448;  // 5:7, the proportion of a poker card
inline constexpr double kCardRadius = 22;
// Transparent margin around shadow and glow sprites, so their blur is not cut off.
inline constexpr int kCardShadowPad = 16;

// Ranks as the game numbers them: 1 ace ... 13 king.
inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;
// Jokers are numbered 0 to 4 (two deck jokers, then the powerup jokers).
inline constexpr int kJokerRanks = 5;

// "A", "2" ... "10", "J", "Q", "K".
std::string RankText(int rank);
// The resource name of a face: "Cards/" + the card's short text form ("Cards/10H", "Cards/2J").
std::string FaceName(Suit suit, int rank);
std::string JokerFaceName(int jokerRank);

// The card's outline, inset by `inset` pixels.
void CardOutlinePath(cairo_t* cr, double inset = 0);
// The blank front: warm paper, rounded corners and a thin border. The Draw forms paint in card
// pixels at the current transform, as vectors, so the same drawing serves pictures of any size and
// the scalable icon.
void DrawCardFront(cairo_t* cr);
Canvas RenderCardFront();
// Draws `index` (painted around the origin, upright) at the top-left corner and turned half round
// at the bottom-right corner, where a fanned card shows it.
void DrawCornerIndices(cairo_t* cr, const Painter& index);

void DrawPips(cairo_t* cr, Suit suit, int rank);  // 2 to 10
void DrawAce(cairo_t* cr, Suit suit);
void DrawCourt(cairo_t* cr, Suit suit, int rank);  // jack, queen, king

void DrawCardFace(cairo_t* cr, Suit suit, int rank);
Canvas RenderCardFace(Suit suit, int rank);
Canvas RenderJokerFace(int jokerRank);
// The joker's emblem, a jester in a belled cap, at card scale: about 200 px wide and tall, its cap
// band at (cx, cy - 20).
void DrawJester(cairo_t* cr, const Rgba& hue, double cx, double cy);
// Each joker's own hue, so the jokers are told apart at a glance.
Rgba JokerHue(int jokerRank);
Canvas RenderCardBack(const ThemeInfo& theme);

}  // namespace AssetGen
