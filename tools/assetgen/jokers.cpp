/*
 * Paints the joker cards: a hue picked by rank colours a jester, laid over the plain card front
 * with a ribbon, stars and corner letters. RenderJokerFace sets the layer order, background to
 * figure to ribbon to corners, and a later layer covers an earlier one. DrawJester takes only a
 * context, a hue and a centre, so other pictures can use the figure too. Shapes pass through
 * cairo's single current path, so a new one starts by clearing what an earlier call may have left.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "card_art.h"

namespace AssetGen {

// Ranks past the last hue start again from the first: with five hues, rank 5 gets the crimson of
// rank 0.
Rgba JokerHue(int jokerRank) {
    // Far apart on the colour wheel: crimson, royal blue, emerald, violet, amber.
    static const std::array<Rgba, kJokerRanks> hues = {Rgba::Hex(0xD3343F), Rgba::Hex(0x2F5FCF),
                                                       Rgba::Hex(0x1E9E63), Rgba::Hex(0x8A47C9),
                                                       Rgba::Hex(0xE38B12)};
    // The cast to an unsigned type comes before the remainder, so a negative rank also gives an
    // index inside the array.
    return hues[static_cast<size_t>(jokerRank) % hues.size()];
}

namespace {

const Rgba kGold = Rgba::Hex(0xF1C040);
const Rgba kLine = Rgba::Hex(0x1B1B1F);

// Keeps one outline colour for the figure and the ribbon; a caller changes only the width.
void Ink(cairo_t* cr, const Rgba& fill, double width = 2.4) {
    FillAndOutline(cr, fill, kLine, width);
}

// Adds to the current path without clearing it. The new sub-path stops cairo from drawing a line
// from the previous point to the arc's start.
void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
}

}  // namespace

// Sizes are fixed offsets from (cx, cy), so a caller wanting another size scales the context
// first. Before outlines, the figure reaches 102 to each side, 122 up and 79 down. It is painted
// from back to front: cap, bells, band, ruff, face.
void DrawJester(cairo_t* cr, const Rgba& hue, double cx, double cy) {
    const Rgba dark = hue.Darker(0.45);
    // The cap's three points, the side ones drooping outwards.
    const double tips[3][2] = {{-92, -28}, {0, -112}, {92, -28}};
    const double controls[3][4] = {{-30, -86, -80, -84}, {-26, -90, -10, -110}, {30, -86, 80, -84}};
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // -1 for the left point, 0 for the middle, 1 for the right. The bases overlap (-46 to -8,
        // -22 to 22, 8 to 46), so the band drawn later hides a continuous seam.
        const double side = i == 1 ? 0 : (i == 0 ? -1 : 1);
        const double baseLeft = i == 1 ? -22 : (side < 0 ? -46 : 8);
        const double baseRight = i == 1 ? 22 : (side < 0 ? -8 : 46);
        cairo_move_to(cr, cx + baseLeft, cy - 20);
        if (i == 1) {
            cairo_curve_to(cr, cx - 26, cy - 70, cx - 14, cy - 96, cx + tips[i][0],
                           cy + tips[i][1]);
            cairo_curve_to(cr, cx + 14, cy - 96, cx + 26, cy - 70, cx + baseRight, cy - 20);
        } else {
            cairo_curve_to(cr, cx + controls[i][0], cy + controls[i][1], cx + controls[i][2],
                           cy + controls[i][3], cx + tips[i][0], cy + tips[i][1]);
            // The way back runs nearer the head than the way out: the left point leaves through x
            // -80, y -84 and returns through -56, -52, which gives it thickness.
            cairo_curve_to(cr, cx + controls[i][2] * 0.7, cy - 52, cx + baseRight - side * 10,
                           cy - 40, cx + baseRight, cy - 20);
        }
        cairo_close_path(cr);
        Ink(cr, i == 1 ? dark : hue);
    }
    for (const auto& tip : tips) {
        cairo_new_path(cr);
        Circle(cr, cx + tip[0], cy + tip[1], 10);
        Ink(cr, kGold);
        cairo_new_path(cr);
        Circle(cr, cx + tip[0] - 3, cy + tip[1] - 3, 3);
        SetColour(cr, Rgba::Hex(0xFFFFFF, 0.8));
        cairo_fill(cr);
    }
    // The cap's band.
    cairo_new_path(cr);
    RoundedRect(cr, cx - 50, cy - 28, 100, 16, 6);
    Ink(cr, kGold);
    // Five beads from -38 to 38. Comparing the remainder with 0 also works for i = -1, whose
    // remainder is -1.
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        Circle(cr, cx + i * 19.0, cy - 20, 3.2);
        SetColour(cr, i % 2 == 0 ? hue : dark);
        cairo_fill(cr);
    }
    // The ruff: alternating points around the chin.
    cairo_new_path(cr);
    const int points = 9;
    // Nineteen corners: even ones on the inner radius 44, odd ones on 64, so both ends are inner
    // corners. The angle runs from 0.08 to 0.92 of a half turn; with y growing downwards that goes
    // left to right below the chin.
    for (int i = 0; i <= points * 2; ++i) {
        const double angle = std::numbers::pi * (0.08 + 0.84 * i / (points * 2.0));
        const double radius = i % 2 == 0 ? 44 : 64;
        const double x = cx - radius * std::cos(angle);
        const double y = cy + 44 + radius * 0.55 * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    // Closing adds the straight top edge about 50 below the centre; the face, which reaches down
    // to 52, then covers its middle.
    cairo_close_path(cr);
    Ink(cr, Rgba::Hex(0xFFFAF0));
    // The face.
    cairo_new_path(cr);
    Circle(cr, cx, cy + 16, 36);
    Ink(cr, Rgba::Hex(0xF8DEC2));
    for (int side = -1; side <= 1; side += 2) {
        // Harlequin diamonds round the eyes.
        cairo_new_path(cr);
        const double ex = cx + side * 14;
        const double ey = cy + 8;
        cairo_move_to(cr, ex, ey - 10);
        cairo_line_to(cr, ex + 7, ey);
        cairo_line_to(cr, ex, ey + 10);
        cairo_line_to(cr, ex - 7, ey);
        cairo_close_path(cr);
        SetColour(cr, hue.WithAlpha(0.85));
        cairo_fill(cr);
        cairo_new_path(cr);
        Circle(cr, ex, ey, 3);
        SetColour(cr, kLine);
        cairo_fill(cr);
        cairo_new_path(cr);
        Circle(cr, cx + side * 22, cy + 26, 5);
        SetColour(cr, Rgba::Hex(0xE0505A, 0.35));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, the arc from 0.2 to 0.8 of pi passes through the lowest point of its
    // circle, which makes a smile.
    cairo_arc(cr, cx, cy + 20, 17, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeWith(cr, Rgba::Hex(0xA8262F), 3.2);
    cairo_new_path(cr);
    Circle(cr, cx, cy + 17, 4);
    SetColour(cr, Rgba::Hex(0xD9474F));
    cairo_fill(cr);
}

Canvas RenderJokerFace(int jokerRank) {
    Canvas canvas = RenderCardFront();
    cairo_t* cr = canvas.Cr();
    const Rgba hue = JokerHue(jokerRank);
    const double cx = kCardWidth / 2.0;
    const double cy = kCardHeight / 2.0;

    cairo_new_path(cr);
    // The panel leaves 72 at each side for the corner letters. The fill keeps the path, so the
    // stroke after it follows the same rectangle.
    RoundedRect(cr, 72, 40, kCardWidth - 144, kCardHeight - 80, 14);
    FillRadialPreserve(cr, cx, cy - 10, 190, hue.WithAlpha(0.22), hue.WithAlpha(0.04));
    StrokeWith(cr, hue.WithAlpha(0.7), 2);
    cairo_new_path(cr);
    StarPath(cr, cx, cy - 16, 118, 52, 8, std::numbers::pi / 8);
    SetColour(cr, hue.WithAlpha(0.12));
    cairo_fill(cr);

    DrawJester(cr, hue, cx, cy - 10);

    // The name on a ribbon below the figure.
    cairo_new_path(cr);
    // These coordinates are fixed, not derived from cx: 82 and 238 lie evenly about 160, the
    // middle of a 320 wide card. A change of card size means changing them by hand.
    cairo_move_to(cr, 82, 336);
    cairo_curve_to(cr, 120, 352, 200, 352, 238, 336);
    cairo_line_to(cr, 238, 372);
    cairo_curve_to(cr, 200, 388, 120, 388, 82, 372);
    cairo_close_path(cr);
    Ink(cr, hue, 2);
    {
        Saved saved(cr);
        cairo_new_path(cr);
        CentredTextPath(cr, Font::SansBold, 30, "JOKER", cx, 361);
        SetColour(cr, Rgba::Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        StarPath(cr, cx + side * 66, 300, 9, 4);
        SetColour(cr, kGold);
        cairo_fill_preserve(cr);
        StrokeWith(cr, hue.Darker(0.3), 1.2);
    }

    DrawCornerIndices(cr, [&](cairo_t* context) {
        const std::string letters = "JOKER";
        // Letters are drawn one at a time to stack downwards, 25 apart: J at -24, R at 76, with
        // the star below at 112.
        for (size_t i = 0; i < letters.size(); ++i) {
            DrawCentredText(context, Font::SansBold, 26, std::string(1, letters[i]), 0,
                            -24 + 25.0 * static_cast<double>(i), hue.Darker(0.15));
        }
        cairo_new_path(context);
        StarPath(context, 0, 112, 14, 6);
        SetColour(context, hue);
        cairo_fill(context);
    });
    return canvas;
}

}  // namespace AssetGen
