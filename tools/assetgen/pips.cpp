#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "card_art.h"

namespace AssetGen {

namespace {

// The pip grid of the number cards: three columns, and rows placed by a share t of the distance
// from the top row to the bottom row (the traditional layouts).
constexpr double kColumns[3] = {104, kCardWidth / 2.0, kCardWidth - 104.0};
constexpr double kTopRow = 88;
constexpr double kBottomRow = kCardHeight - 88.0;
constexpr double kPipHeight = 62;

enum Column { L = 0, C = 1, R = 2 };
struct Pip {
    Column column;
    double t;
};

std::vector<Pip> Layout(int rank) {
    const std::vector<Pip> corners = {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
    const std::vector<Pip> sides = {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
    const double third = 1.0 / 3;
    const std::vector<Pip> fourRows = {{L, 0},         {R, 0},         {L, third}, {R, third},
                                       {L, 2 * third}, {R, 2 * third}, {L, 1},     {R, 1}};
    auto with = [](std::vector<Pip> base, std::initializer_list<Pip> extra) {
        base.insert(base.end(), extra);
        return base;
    };
    switch (rank) {
        case 2:
            return {{C, 0}, {C, 1}};
        case 3:
            return {{C, 0}, {C, 0.5}, {C, 1}};
        case 4:
            return corners;
        case 5:
            return with(corners, {{C, 0.5}});
        case 6:
            return sides;
        case 7:
            return with(sides, {{C, 0.25}});
        case 8:
            return with(sides, {{C, 0.25}, {C, 0.75}});
        case 9:
            return with(fourRows, {{C, 0.5}});
        case 10:
            return with(fourRows, {{C, 1.0 / 6}, {C, 5.0 / 6}});
        default:
            return {};
    }
}

// Diamonds are narrow; a touch more height gives them the same visual weight as the other suits.
double PipScale(Suit suit) {
    return suit == Suit::Diamonds ? 1.08 : 1.0;
}

}  // namespace

void DrawPips(cairo_t* cr, Suit suit, int rank) {
    for (const Pip& pip : Layout(rank)) {
        const double y = kTopRow + pip.t * (kBottomRow - kTopRow);
        DrawSuit(cr, suit, kColumns[pip.column], y, kPipHeight * PipScale(suit), pip.t > 0.5);
    }
}

void DrawAce(cairo_t* cr, Suit suit) {
    const double cx = kCardWidth / 2.0;
    const double cy = kCardHeight / 2.0;
    if (suit != Suit::Spades) {
        DrawSuit(cr, suit, cx, cy, 150 * PipScale(suit));
        return;
    }
    // The ace of spades is traditionally the ornate card of the deck.
    const Rgba ink = SuitInk(suit);
    Saved saved(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 4, 112, 0, 2 * std::numbers::pi);
    StrokeWith(cr, ink.WithAlpha(0.85), 3);
    cairo_arc(cr, cx, cy + 4, 103, 0, 2 * std::numbers::pi);
    StrokeWith(cr, ink.WithAlpha(0.6), 1.2);
    for (int i = 0; i < 16; ++i) {
        const double angle = i * std::numbers::pi / 8;
        const double size = i % 2 == 0 ? 9 : 5;
        Saved dot(cr);
        cairo_translate(cr, cx + 122 * std::cos(angle), cy + 4 + 122 * std::sin(angle));
        cairo_rotate(cr, angle + std::numbers::pi / 2);
        cairo_move_to(cr, 0, -size);
        cairo_line_to(cr, size * 0.5, 0);
        cairo_line_to(cr, 0, size);
        cairo_line_to(cr, -size * 0.5, 0);
        cairo_close_path(cr);
        SetColour(cr, ink.WithAlpha(0.85));
        cairo_fill(cr);
    }
    DrawSuit(cr, suit, cx, cy, 168);
    // A fine white inlay line inside the big spade.
    cairo_new_path(cr);
    SuitPath(cr, suit, cx, cy - 4, 120);
    StrokeWith(cr, Rgba::Hex(0xFFFFFF, 0.55), 2);
}

}  // namespace AssetGen
