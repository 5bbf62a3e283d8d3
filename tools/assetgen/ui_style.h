#pragma once
// The look shared by the interface art and the icons: one palette, one stroke weight, and the few
// shapes several pictures are built from (medals, the glyph shadow).

#include "draw.h"

namespace AssetGen {

namespace Ui {
inline const Rgba kGold = Rgba::Hex(0xF5B82E);
inline const Rgba kGoldDark = Rgba::Hex(0xB9770E);
inline const Rgba kCream = Rgba::Hex(0xFBF5E8);
inline const Rgba kInk = Rgba::Hex(0x1E2530);
inline const Rgba kWhite = Rgba::Hex(0xFFFFFF);
inline const Rgba kRed = Rgba::Hex(0xE04A3F);
inline const Rgba kGreen = Rgba::Hex(0x2EAD5B);
inline const Rgba kGlow = Rgba::Hex(0xFFE39A);
// Icons are 128 px squares drawn with one stroke weight.
inline constexpr int kIconSize = 128;
inline constexpr double kStroke = 10;
inline constexpr double kOutline = 4;
}  // namespace Ui

// A round medal: a rim, a face with a gradient and a fine inner ring, in `colour`.
void DrawMedal(cairo_t* cr, double cx, double cy, double radius, const Rgba& colour);
// A square picture of a medal with an emblem on it; `emblem` draws centred on the origin, for a
// medal of radius size / 2 - 4.
Canvas RenderMedalBadge(int size, const Rgba& colour, const Painter& emblem);
// "x2" in the medal's dark brown, centred on the origin, its capitals `height` tall.
void DrawDoubleEmblem(cairo_t* cr, double height);
// Paints what `shape` draws (in any colours) with a soft dark shadow under it, so white glyphs
// read on light and dark backgrounds alike.
void WithGlyphShadow(const Canvas& canvas, const Painter& shape);

}  // namespace AssetGen
