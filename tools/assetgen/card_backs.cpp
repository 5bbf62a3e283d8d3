/*
 * Paints a card back in a theme's two colours on top of the blank front, so that a margin of paper
 * stays round the printed panel. RenderCardBack works from the bottom layer up: panel gradient,
 * lattice, frame lines, corner flourishes, then the medallion over the middle. The helpers share
 * one cairo context and paint in card pixels, so a later call covers what an earlier one left.
 * Clips and transforms are kept inside Saved scopes, because the layers that follow count on
 * finding neither in force.
 */
#include <cmath>
#include <numbers>

#include "card_art.h"
#include "themes.h"

namespace AssetGen {

namespace {

constexpr double kInset = 14;  // the white margin round the printed back

void DrawLattice(cairo_t* cr, const ThemeInfo& theme, double w, double h) {
    // A diagonal trellis with a dot at every crossing and a small star in every cell.
    constexpr double kStep = 24;
    const double cx = kCardWidth / 2.0;
    const double cy = kCardHeight / 2.0;
    // Lines of both slopes through every kStep along the centre row, so crossings fall on a grid
    // of kStep / 2 centred on the card.
    const double reach = w + h;
    // Each k gives one line of each slope through (cx + 24k, cy). One slope keeps x - y constant
    // and the other x + y, so the lines cross at multiples of 12 pixels from the centre.
    for (int k = -30; k <= 30; ++k) {
        const double px = cx + k * kStep;
        cairo_move_to(cr, px - reach, cy - reach);
        cairo_line_to(cr, px + reach, cy + reach);
        cairo_move_to(cr, px - reach, cy + reach);
        cairo_line_to(cr, px + reach, cy - reach);
    }
    StrokeWith(cr, theme.backAccent.WithAlpha(0.34), 1.3);
    for (double row = -12; row <= 12; ++row) {
        for (double column = -8; column <= 8; ++column) {
            // Crossings lie on a diamond grid centred on the card.
            const double px = cx + column * kStep / 2;
            const double py = cy + row * kStep / 2;
            cairo_new_sub_path(cr);
            // A grid point is a crossing only when row + column is even. Row 0, column 2 lies 24
            // pixels from the centre, where two lines meet, and gets a dot; row 0, column 1 lies
            // 12 pixels out, in the middle of a cell, and gets a star.
            if ((static_cast<int>(std::abs(row + column)) & 1) == 0) {
                cairo_arc(cr, px, py, 2.2, 0, 2 * std::numbers::pi);
            } else {
                StarPath(cr, px, py, 4.2, 1.6, 4);
            }
        }
    }
    SetColour(cr, theme.backAccent.WithAlpha(0.55));
    cairo_fill(cr);
}

void DrawMedallion(cairo_t* cr, const ThemeInfo& theme) {
    const double cx = kCardWidth / 2.0;
    const double cy = kCardHeight / 2.0;
    auto ellipse = [&](double rx, double ry) {
        cairo_new_path(cr);
        EllipsePath(cr, cx, cy, rx, ry);
    };
    ellipse(70, 96);
    FillRadialPreserve(cr, cx, cy, 96, theme.backColour.Lighter(0.12),
                       theme.backColour.Darker(0.3));
    StrokeWith(cr, theme.backAccent, 3);
    ellipse(62, 88);
    StrokeWith(cr, theme.backAccent.WithAlpha(0.7), 1.2);
    // The four suits round a star, in the accent colour.
    const Suit suits[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    const double offsets[4][2] = {{0, -46}, {34, 0}, {0, 46}, {-34, 0}};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        SuitPath(cr, suits[i], cx + offsets[i][0], cy + offsets[i][1], 30, i == 2);
        SetColour(cr, theme.backAccent);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    StarPath(cr, cx, cy, 16, 6.5, 8, std::numbers::pi / 8);
    SetColour(cr, theme.backAccent);
    cairo_fill(cr);
}

void DrawCornerFlourishes(cairo_t* cr, const ThemeInfo& theme, double x, double y, double w,
                          double h) {
    // Position and turn of each corner. The rosette is drawn in the quadrant of positive x and y,
    // and the turn swings that quadrant into the panel: at the top right, a quarter turn sends
    // local x down the card and local y to the left.
    const double corners[4][3] = {{x, y, 0},
                                  {x + w, y, std::numbers::pi / 2},
                                  {x + w, y + h, std::numbers::pi},
                                  {x, y + h, 3 * std::numbers::pi / 2}};
    for (const auto& corner : corners) {
        Saved saved(cr);
        cairo_translate(cr, corner[0], corner[1]);
        cairo_rotate(cr, corner[2]);
        cairo_new_path(cr);
        // A quarter rosette with two curled arms along the edges.
        cairo_arc(cr, 0, 0, 26, 0, std::numbers::pi / 2);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        SetColour(cr, theme.backColour.Darker(0.25));
        cairo_fill_preserve(cr);
        StrokeWith(cr, theme.backAccent, 2);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 16, 0, std::numbers::pi / 2);
        StrokeWith(cr, theme.backAccent.WithAlpha(0.8), 1.4);
        cairo_move_to(cr, 26, 0);
        cairo_curve_to(cr, 40, 2, 46, 12, 38, 16);
        cairo_curve_to(cr, 32, 18, 30, 10, 36, 8);
        cairo_move_to(cr, 0, 26);
        cairo_curve_to(cr, 2, 40, 12, 46, 16, 38);
        cairo_curve_to(cr, 18, 32, 10, 30, 8, 36);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        StrokeWith(cr, theme.backAccent, 1.8);
    }
}

}  // namespace

Canvas RenderCardBack(const ThemeInfo& theme) {
    Canvas canvas = RenderCardFront();
    cairo_t* cr = canvas.Cr();
    const double x = kInset;
    const double y = kInset;
    const double w = kCardWidth - 2 * kInset;
    const double h = kCardHeight - 2 * kInset;
    {
        Saved saved(cr);
        RoundedRect(cr, x, y, w, h, kCardRadius - kInset + 4);
        FillRadialPreserve(cr, kCardWidth / 2.0, kCardHeight / 2.0, kCardHeight * 0.62,
                           theme.backColour.Lighter(0.1), theme.backColour.Darker(0.22));
        // The fill kept the path, so the same rounded rectangle, of radius 22 - 14 + 4 = 12, now
        // confines the lattice, whose lines run far past the panel. The clip ends with the scope,
        // so the border stroked next on that edge keeps its full width.
        cairo_clip(cr);
        cairo_new_path(cr);
        DrawLattice(cr, theme, w, h);
    }
    RoundedRect(cr, x, y, w, h, kCardRadius - kInset + 4);
    StrokeWith(cr, theme.backColour.Darker(0.4), 2);
    RoundedRect(cr, x + 9, y + 9, w - 18, h - 18, 6);
    StrokeWith(cr, theme.backAccent, 2.4);
    RoundedRect(cr, x + 14, y + 14, w - 28, h - 28, 4);
    StrokeWith(cr, theme.backAccent.WithAlpha(0.6), 1);
    DrawCornerFlourishes(cr, theme, x + 14, y + 14, w - 28, h - 28);
    DrawMedallion(cr, theme);
    return canvas;
}

}  // namespace AssetGen
