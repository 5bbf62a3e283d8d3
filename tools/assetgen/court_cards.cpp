/*
 * Draws the framed picture of a jack, queen or king. DrawCourt fills and hatches the frame, then
 * calls DrawFigure twice, the second time turned half round, with each call clipped to its own
 * half. DrawFigure picks a palette by suit and paints the parts from back to front, so the order
 * of its calls decides what hides what. The part painters share one coordinate system, and several
 * choose their shapes by rank. They all build on cairo's single current path, so a shape has to be
 * filled or stroked before the next one is begun.
 */
#include <cmath>
#include <numbers>

#include "card_art.h"

namespace AssetGen {

namespace {

// The picture frame of a court card; indices sit outside it.
constexpr double kFrameX = 72;
constexpr double kFrameY = 28;
constexpr double kFrameW = kCardWidth - 2 * kFrameX;
constexpr double kFrameH = kCardHeight - 2 * kFrameY;
// The frame is 320 - 144 = 176 wide and 448 - 56 = 392 high, so the visible half of a figure spans
// x from -88 to 88 and y from -196 to 0 in figure coordinates.
constexpr double kHalfW = kFrameW / 2;

// The traditional court palette: red, blue, gold and black on cream, drawn with a fine black line
// like an engraving.
struct Palette {
    Rgba primary;
    Rgba secondary;
    Rgba gold = Rgba::Hex(0xE8B646);
    Rgba line = Rgba::Hex(0x1B1B1F);
    Rgba skin = Rgba::Hex(0xF6D9BA);
    Rgba white = Rgba::Hex(0xFFFAF0);
    Rgba silver = Rgba::Hex(0xD9DEE6);
};

// Red suits get a red robe with a blue chest panel and black suits the reverse; the remaining
// colours keep their defaults whatever the suit.
Palette PaletteFor(Suit suit) {
    const Rgba red = Rgba::Hex(0xC4262E);
    const Rgba blue = Rgba::Hex(0x2B4B8A);
    Palette palette;
    palette.primary = IsRed(suit) ? red : blue;
    palette.secondary = IsRed(suit) ? blue : red;
    return palette;
}

constexpr double kLineWidth = 2.2;

// Fills the current path and outlines it in the engraving line.
void Inked(cairo_t* cr, const Palette& palette, const Rgba& fill) {
    FillAndOutline(cr, fill, palette.line, kLineWidth);
}

// Clears the current path first, so a shape still being built when this is called would be lost.
void InkedEllipse(cairo_t* cr, const Palette& palette, const Rgba& fill, double cx, double cy,
                  double rx, double ry, double angle = 0) {
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry, angle);
    Inked(cr, palette, fill);
}

// Adds to the current path without clearing it, so an unfinished path would be stroked along with
// the line.
void Line(cairo_t* cr, const Rgba& colour, double width, double x0, double y0, double x1,
          double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeWith(cr, colour, width);
}

// The figure is drawn in the upper half with the origin at the frame's centre and y growing
// downwards, so the head is near y = -116 and the waist at y = 0.

void RobePath(cairo_t* cr) {
    // The sides stand at x = -90 and 90 and the hem at y = 2, each 2 units past the visible half.
    // Their outlines are therefore cut off, and the robe seems to run on behind the frame and into
    // the other half.
    cairo_move_to(cr, -kHalfW - 2, 2);
    cairo_line_to(cr, -kHalfW - 2, -44);
    cairo_curve_to(cr, -kHalfW, -68, -60, -82, -30, -86);
    cairo_line_to(cr, 30, -86);
    cairo_curve_to(cr, 60, -82, kHalfW, -68, kHalfW + 2, -44);
    cairo_line_to(cr, kHalfW + 2, 2);
    cairo_close_path(cr);
}

void DrawRobe(cairo_t* cr, const Palette& palette, int rank) {
    cairo_new_path(cr);
    RobePath(cr);
    FillVerticalPreserve(cr, -86, 0, palette.primary.Lighter(0.08), palette.primary.Darker(0.18));
    StrokeWith(cr, palette.line, kLineWidth);
    {
        // Brocade: a fine gold trellis with a bead at every crossing, and a gold hem.
        Saved saved(cr);
        RobePath(cr);
        cairo_clip(cr);
        constexpr double kStep = 14;
        for (int k = -12; k <= 12; ++k) {
            cairo_move_to(cr, k * kStep - 100, -100);
            cairo_line_to(cr, k * kStep + 100, 100);
            cairo_move_to(cr, k * kStep + 100, -100);
            cairo_line_to(cr, k * kStep - 100, 100);
        }
        StrokeWith(cr, palette.gold.WithAlpha(0.45), 1);
        for (int column = -12; column <= 12; ++column) {
            for (int row = -14; row <= 1; ++row) {
                // Lines of the two slopes meet only where column + row is even: column 1, row -1
                // is the point (7, -7), on the lines with k = 1 and k = 0. An odd negative sum
                // leaves -1 rather than 1, so the test compares with 0.
                if ((column + row) % 2 == 0) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, column * kStep / 2, row * kStep / 2, 1.6, 0,
                              2 * std::numbers::pi);
                }
            }
        }
        SetColour(cr, palette.gold.WithAlpha(0.8));
        cairo_fill(cr);
        RobePath(cr);
        // The clip hides the outer half of this 9-unit stroke, leaving a hem of 4.5 units along
        // the shoulders; at the sides and waist the frame's clip takes 2 more. The dark outline is
        // stroked again because the gold covers the inner half of the first one.
        StrokeWith(cr, palette.gold, 9);
        RobePath(cr);
        StrokeWith(cr, palette.line, kLineWidth);
    }
    // The chest panel in the second colour, with a gold border, a chequered band and studs.
    const double panel = rank == kQueen ? 22 : 26;
    cairo_new_path(cr);
    cairo_rectangle(cr, -panel, -86, 2 * panel, 90);
    Inked(cr, palette, palette.secondary);
    for (int side = -1; side <= 1; side += 2) {
        Line(cr, palette.gold, 3, side * (panel - 4), -82, side * (panel - 4), 2);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, -panel, -46, 2 * panel, 12);
    Inked(cr, palette, palette.gold);
    // Six zigzag teeth start and end 2 units inside the panel's edges: with a half-width of 26,
    // each is 48 / 6 = 8 wide.
    for (int i = 0; i < 6; ++i) {
        const double x = -panel + 2 + i * (2 * panel - 4) / 6.0;
        const double w = (2 * panel - 4) / 6.0;
        cairo_move_to(cr, x, -34);
        cairo_line_to(cr, x + w / 2, -46);
        cairo_line_to(cr, x + w, -34);
    }
    StrokeWith(cr, palette.line, 1.4);
    for (double y : {-72.0, -58.0, -22.0, -8.0}) {
        InkedEllipse(cr, palette, palette.gold, 0, y, 3.6, 3.6);
    }
}

void DrawCollar(cairo_t* cr, const Palette& palette, int rank) {
    cairo_new_path(cr);
    if (rank == kKing) {
        // An ermine collar: white fur with black tails, round the shoulders.
        InkedEllipse(cr, palette, palette.white, 0, -80, 58, 15);
        for (int i = -5; i <= 5; ++i) {
            const double x = i * 10.0;
            // Even i sets a tail below the collar's middle and odd i above it. The root draws both
            // rows towards the middle at the ends: y is -75 at i = 0 and about -83 at i = 5.
            // Dividing by 62 keeps the root real, since x goes no further than 50.
            const double y = -80 + (i % 2 == 0 ? 5 : -5) * std::sqrt(1 - (x / 62) * (x / 62));
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 4);
            cairo_line_to(cr, x + 2.6, y + 3);
            cairo_line_to(cr, x - 2.6, y + 3);
            cairo_close_path(cr);
            SetColour(cr, palette.line);
            cairo_fill(cr);
        }
    } else if (rank == kQueen) {
        // A scalloped lace collar.
        for (int i = -3; i <= 3; ++i) {
            const double x = i * 13.0;
            const double y = -76 + std::abs(i) * 2.0;
            // Centres are 13 apart and a scallop is 18 wide, so each later one covers the edge of
            // the one before. The row sinks from y = -76 in the middle to -70 at the ends.
            InkedEllipse(cr, palette, palette.white, x, y, 9, 8);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -40, -80);
        cairo_curve_to(cr, -14, -72, 14, -72, 40, -80);
        StrokeWith(cr, palette.secondary, 1.6);
    } else {
        cairo_move_to(cr, -40, -80);
        cairo_curve_to(cr, -20, -66, 20, -66, 40, -80);
        cairo_line_to(cr, 30, -92);
        cairo_curve_to(cr, 14, -84, -14, -84, -30, -92);
        cairo_close_path(cr);
        Inked(cr, palette, palette.gold);
        for (int i = -2; i <= 2; ++i) {
            InkedEllipse(cr, palette, palette.secondary, i * 11.0, -79 + std::abs(i) * 1.5, 2.5,
                         2.5);
        }
    }
}

// Painted before the robe and face, which cover its lower and inner parts. The queen's locks end
// near y = -76, under the robe's top at -86; the king's and jack's side hair shows where it sticks
// out beyond the face, 21 units from the middle.
void DrawHairBehind(cairo_t* cr, const Palette& palette, int rank) {
    cairo_new_path(cr);
    if (rank == kQueen) {
        const Rgba hair = Rgba::Hex(0xE2B04A);
        cairo_move_to(cr, -20, -142);
        cairo_curve_to(cr, -44, -128, -40, -96, -40, -76);
        cairo_curve_to(cr, -30, -72, -20, -76, -16, -84);
        cairo_line_to(cr, 16, -84);
        cairo_curve_to(cr, 20, -76, 30, -72, 40, -76);
        cairo_curve_to(cr, 40, -96, 44, -128, 20, -142);
        cairo_close_path(cr);
        Inked(cr, palette, hair);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 26, -128);
            cairo_curve_to(cr, side * 34, -110, side * 30, -92, side * 34, -80);
            StrokeWith(cr, hair.Darker(0.35), 1.4);
        }
    } else if (rank == kKing) {
        for (int side = -1; side <= 1; side += 2) {
            InkedEllipse(cr, palette, Rgba::Hex(0xE9E6DF), side * 22, -112, 9, 20);
        }
    } else {
        const Rgba hair = Rgba::Hex(0x6A4326);
        InkedEllipse(cr, palette, hair, 0, -118, 27, 27);
        for (int side = -1; side <= 1; side += 2) {
            InkedEllipse(cr, palette, hair, side * 24, -100, 9, 10);
        }
    }
}

// Spans y from -100 to -82. The face, which reaches down to -90, covers the upper end and the
// collar overlaps the lower, so the neck goes after the robe and before both of these.
void DrawNeck(cairo_t* cr, const Palette& palette) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -9, -100, 18, 18);
    Inked(cr, palette, palette.skin.Darker(0.06));
}

void DrawFace(cairo_t* cr, const Palette& palette, int rank) {
    InkedEllipse(cr, palette, palette.skin, 0, -116, 21, 26);
    if (rank == kQueen) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_arc(cr, side * 12, -106, 5, 0, 2 * std::numbers::pi);
            SetColour(cr, Rgba::Hex(0xE0606A, 0.28));
            cairo_fill(cr);
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        EllipsePath(cr, side * 8, -119, 3.4, 2.1);
        SetColour(cr, palette.line);
        cairo_fill(cr);
        cairo_new_path(cr);
        // Angles grow clockwise because y points down, so the arc from 1.2 pi to 1.8 pi passes
        // over the top of the eye and makes a brow.
        cairo_arc(cr, side * 8, -119, 7, std::numbers::pi * 1.2, std::numbers::pi * 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        StrokeWith(cr, palette.line, 1.6);
    }
    cairo_move_to(cr, 1, -118);
    cairo_line_to(cr, -2.5, -106);
    cairo_line_to(cr, 2, -105);
    StrokeWith(cr, palette.line.WithAlpha(0.8), 1.4);
    if (rank == kKing) {
        // Beard and moustache.
        const Rgba beard = Rgba::Hex(0xE9E6DF);
        // The upper edge sags to about y = -101 in the middle, just under the nose. The point at
        // -68 hangs over the collar, which therefore has to be painted earlier.
        cairo_new_path(cr);
        cairo_move_to(cr, -20, -110);
        cairo_curve_to(cr, -22, -90, -12, -76, 0, -68);
        cairo_curve_to(cr, 12, -76, 22, -90, 20, -110);
        cairo_curve_to(cr, 12, -98, -12, -98, -20, -110);
        cairo_close_path(cr);
        Inked(cr, palette, beard);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 8, -96);
            cairo_curve_to(cr, i * 9, -88, i * 6, -80, i * 3, -74);
            StrokeWith(cr, beard.Darker(0.3), 1.2);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -102);
        cairo_curve_to(cr, -6, -106, -14, -104, -16, -97);
        cairo_curve_to(cr, -10, -100, -4, -99, 0, -99);
        cairo_curve_to(cr, 4, -99, 10, -100, 16, -97);
        cairo_curve_to(cr, 14, -104, 6, -106, 0, -102);
        cairo_close_path(cr);
        Inked(cr, palette, beard.Darker(0.05));
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, -5, -99);
        cairo_curve_to(cr, -2, -96, 2, -96, 5, -99);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        StrokeWith(cr, Rgba::Hex(0xB8323A), 2.2);
    }
}

void DrawHeadwear(cairo_t* cr, const Palette& palette, int rank) {
    cairo_new_path(cr);
    if (rank == kKing) {
        // The lining goes first and shows between the crown's points, since its top at y = -164
        // rises above the notches at -152.
        InkedEllipse(cr, palette, palette.primary, 0, -150, 22, 14);
        cairo_new_path(cr);
        const double tips[5][2] = {{-26, -174}, {-13, -168}, {0, -184}, {13, -168}, {26, -174}};
        cairo_move_to(cr, -27, -140);
        for (int i = 0; i < 5; ++i) {
            cairo_line_to(cr, tips[i][0], tips[i][1]);
            // Each notch lies halfway between two neighbouring tips, the first at x = -19.5. The
            // last tip has no right-hand neighbour, so the test stops tips[i + 1] from reading
            // past the array.
            if (i < 4) {
                cairo_line_to(cr, (tips[i][0] + tips[i + 1][0]) / 2, -152);
            }
        }
        cairo_line_to(cr, 27, -140);
        cairo_close_path(cr);
        Inked(cr, palette, palette.gold);
        for (const auto& tip : tips) {
            InkedEllipse(cr, palette, palette.gold, tip[0], tip[1] - 3, 3.6, 3.6);
        }
        cairo_new_path(cr);
        // The band covers the crown's base line at y = -140, and the jewels sit at its mid-height,
        // -146 + 5.5 = -140.5.
        cairo_rectangle(cr, -28, -146, 56, 11);
        Inked(cr, palette, palette.gold);
        const Rgba jewels[3] = {palette.secondary, Rgba::Hex(0x2E8B57), palette.secondary};
        for (int i = 0; i < 3; ++i) {
            InkedEllipse(cr, palette, jewels[i], -16 + i * 16.0, -140.5, 3.8, 3.2);
        }
    } else if (rank == kQueen) {
        cairo_new_path(cr);
        cairo_move_to(cr, -23, -140);
        cairo_curve_to(cr, -28, -152, -20, -160, -12, -154);
        cairo_curve_to(cr, -10, -166, 10, -166, 12, -154);
        cairo_curve_to(cr, 20, -160, 28, -152, 23, -140);
        cairo_close_path(cr);
        Inked(cr, palette, palette.gold);
        InkedEllipse(cr, palette, palette.gold, 0, -168, 4.5, 4.5);
        Line(cr, palette.line, 1.6, 0, -172, 0, -180);
        Line(cr, palette.line, 1.6, -3.5, -176.5, 3.5, -176.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, -24, -146, 48, 8);
        Inked(cr, palette, palette.gold);
        for (int i = -2; i <= 2; ++i) {
            InkedEllipse(cr, palette, palette.white, i * 9.0, -142, 2.4, 2.4);
        }
    } else {
        // A feathered cap; the feather stands clear of the suit beside it.
        cairo_new_path(cr);
        // The feather comes before the cap, which hides its root. Its tip at x = 38 leaves room
        // for the suit centred at x = 62.
        cairo_move_to(cr, 14, -150);
        cairo_curve_to(cr, 18, -170, 26, -186, 38, -194);
        cairo_curve_to(cr, 38, -180, 32, -162, 24, -146);
        cairo_close_path(cr);
        Inked(cr, palette, palette.white);
        cairo_move_to(cr, 18, -150);
        cairo_curve_to(cr, 24, -168, 30, -182, 37, -191);
        StrokeWith(cr, palette.primary, 1.4);
        cairo_new_path(cr);
        cairo_move_to(cr, -26, -140);
        cairo_curve_to(cr, -26, -166, 26, -166, 26, -140);
        cairo_close_path(cr);
        Inked(cr, palette, palette.secondary);
        InkedEllipse(cr, palette, palette.primary, 0, -140, 34, 6.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, -24, -150, 48, 6);
        Inked(cr, palette, palette.gold);
    }
}

// Called after the thing held has been painted, so the hand closes over it.
void DrawHand(cairo_t* cr, const Palette& palette, double x, double y) {
    InkedEllipse(cr, palette, palette.skin, x, y, 9, 7);
}

void DrawAttribute(cairo_t* cr, const Palette& palette, int rank) {
    cairo_new_path(cr);
    if (rank == kKing) {
        // A sword raised beside the head.
        cairo_move_to(cr, 64, -196);
        cairo_line_to(cr, 68, -186);
        cairo_line_to(cr, 68, -94);
        cairo_line_to(cr, 60, -94);
        cairo_line_to(cr, 60, -186);
        cairo_close_path(cr);
        Inked(cr, palette, palette.silver);
        Line(cr, palette.line.WithAlpha(0.5), 1, 64, -186, 64, -98);
        cairo_new_path(cr);
        cairo_rectangle(cr, 50, -94, 28, 6);
        Inked(cr, palette, palette.gold);
        cairo_new_path(cr);
        cairo_rectangle(cr, 61, -88, 6, 18);
        Inked(cr, palette, Rgba::Hex(0x7A4A22));
        DrawHand(cr, palette, 64, -76);
    } else if (rank == kQueen) {
        // A rose.
        const Rgba leaf = Rgba::Hex(0x3E7D3A);
        cairo_move_to(cr, -58, -60);
        cairo_curve_to(cr, -54, -90, -66, -110, -62, -134);
        StrokeWith(cr, leaf.Darker(0.2), 3);
        for (int side = -1; side <= 1; side += 2) {
            // One sign sets place, height and tilt together: the left leaf is centred at (-68,
            // -110) and the right one at (-52, -90), tilted opposite ways.
            InkedEllipse(cr, palette, leaf, -60 + side * 8, -100 + side * 10, 8, 3.6, side * 0.7);
        }
        InkedEllipse(cr, palette, Rgba::Hex(0xD23A4A), -62, -138, 11, 10);
        cairo_new_path(cr);
        cairo_arc(cr, -62, -138, 6, 0.3, 4.6);
        StrokeWith(cr, palette.line.WithAlpha(0.8), 1.3);
        cairo_new_path(cr);
        cairo_arc(cr, -62, -138, 2.5, 2.0, 6.0);
        StrokeWith(cr, palette.line.WithAlpha(0.8), 1.2);
        DrawHand(cr, palette, -57, -60);
    } else {
        // A halberd.
        cairo_new_path(cr);
        cairo_rectangle(cr, -69, -186, 6, 150);
        Inked(cr, palette, Rgba::Hex(0x8A5A2B));
        cairo_new_path(cr);
        cairo_move_to(cr, -66, -206);
        cairo_curve_to(cr, -56, -196, -56, -186, -66, -178);
        cairo_curve_to(cr, -76, -186, -76, -196, -66, -206);
        cairo_close_path(cr);
        Inked(cr, palette, palette.silver);
        cairo_new_path(cr);
        // The axe blade starts on x = -63, the right edge of the shaft, which is 6 wide from -69.
        cairo_move_to(cr, -63, -180);
        cairo_curve_to(cr, -48, -182, -44, -170, -46, -160);
        cairo_curve_to(cr, -52, -166, -58, -168, -63, -168);
        cairo_close_path(cr);
        Inked(cr, palette, palette.silver);
        DrawHand(cr, palette, -66, -60);
    }
}

void DrawFigure(cairo_t* cr, Suit suit, int rank) {
    const Palette palette = PaletteFor(suit);
    if (rank == kKing) {
        // The sword passes behind the shoulder.
        DrawAttribute(cr, palette, rank);
    }
    DrawHairBehind(cr, palette, rank);
    DrawRobe(cr, palette, rank);
    DrawNeck(cr, palette);
    DrawCollar(cr, palette, rank);
    DrawFace(cr, palette, rank);
    DrawHeadwear(cr, palette, rank);
    // The rose and halberd wait until now because the hands holding them lie at y = -60, within
    // the robe, which would hide them if it were painted later.
    if (rank != kKing) {
        DrawAttribute(cr, palette, rank);
    }
    // The suit beside the head, on the side away from the attribute.
    const double pipX = rank == kKing ? -62 : 62;
    // The sword stands at x = 64, so the king's suit goes to -62; the rose and halberd stand near
    // -62 and -66, so the suit goes to 62 for the others.
    DrawSuit(cr, suit, pipX, -170, 26);
}

}  // namespace

void DrawCourt(cairo_t* cr, Suit suit, int rank) {
    const Rgba ink = SuitInk(suit);
    const double cx = kCardWidth / 2.0;
    const double cy = kCardHeight / 2.0;
    {
        Saved saved(cr);
        RoundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 6);
        cairo_clip(cr);
        SetColour(cr, Rgba::Hex(0xFBF1DC));
        cairo_paint(cr);
        // Fine diagonal hatching in the suit's ink.
        for (double d = -kFrameH; d < kFrameW + kFrameH; d += 7) {
            // A line starting d units along the top edge ends 392 units further left at the
            // bottom. To reach the bottom right corner, d therefore has to run on to about 176 +
            // 392 = 568, well past the frame's width.
            cairo_move_to(cr, kFrameX + d, kFrameY);
            cairo_line_to(cr, kFrameX + d - kFrameH, kFrameY + kFrameH);
        }
        StrokeWith(cr, ink.WithAlpha(0.07), 1);
        // Each half is the figure; the lower one is the upper turned half round, as on a real
        // double-headed court card.
        for (int half = 0; half < 2; ++half) {
            Saved halfSaved(cr);
            cairo_translate(cr, cx, cy);
            if (half == 1) {
                cairo_rotate(cr, std::numbers::pi);
            }
            // The rectangle is set after the turn, so the same numbers select the lower half on
            // the second pass. Cairo intersects a new clip with the one in force, so without
            // halfSaved the second half would be cut by the first half's clip and vanish.
            cairo_rectangle(cr, -kFrameW / 2, -kFrameH / 2, kFrameW, kFrameH / 2);
            cairo_clip(cr);
            DrawFigure(cr, suit, rank);
        }
    }
    // Drawn once the clips are released: the centre line covers the seam between the halves, and
    // the frame, stroked along the edge of the clip, keeps its full width.
    cairo_move_to(cr, kFrameX, cy);
    cairo_line_to(cr, kFrameX + kFrameW, cy);
    StrokeWith(cr, ink, 2);
    RoundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 6);
    StrokeWith(cr, ink, 3);
    RoundedRect(cr, kFrameX + 5, kFrameY + 5, kFrameW - 10, kFrameH - 10, 3);
    StrokeWith(cr, Rgba::Hex(0xC9A24A, 0.8), 1.2);
}

}  // namespace AssetGen
