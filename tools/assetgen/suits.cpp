/*
 * Draws the suit symbols as cairo paths and supplies their inks and text names. DrawSuit clears
 * the current path, has SuitPath add the outline and fills it with a vertical gradient. SuitPath
 * maps the unit box to the wanted place and size, then calls the one unit function for the suit,
 * so those functions know nothing of position or scale. SuitPath can also be used alone when a
 * caller wants to stroke the outline.
 */
#include "suits.h"

#include <numbers>

namespace AssetGen {

bool IsRed(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}

Rgba SuitInk(Suit suit) {
    return IsRed(suit) ? Rgba::Hex(0xC8182C) : Rgba::Hex(0x17181D);
}

std::string SuitLetter(Suit suit) {
    switch (suit) {
        case Suit::Clubs:
            return "C";
        case Suit::Diamonds:
            return "D";
        case Suit::Spades:
            return "S";
        case Suit::Hearts:
            return "H";
    }
    // Reached only if the value is none of the four enumerators, for example after a cast from a
    // bad number.
    return "?";
}

std::string SuitName(Suit suit) {
    switch (suit) {
        case Suit::Clubs:
            return "Clubs";
        case Suit::Diamonds:
            return "Diamonds";
        case Suit::Spades:
            return "Spades";
        case Suit::Hearts:
            return "Hearts";
    }
    return "?";
}

namespace {

// The outlines live in a unit box (y from -0.5 at the top to 0.5 at the bottom) and are traced
// clockwise on screen, like cairo's arcs, so overlapping parts fill as one shape.

void HeartUnit(cairo_t* cr) {
    // Starts at the bottom tip and climbs the left side; the notch between the lobes is at y =
    // -0.3.
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.1, 0.36, -0.48, 0.14, -0.48, -0.17);
    cairo_curve_to(cr, -0.48, -0.38, -0.35, -0.5, -0.24, -0.5);
    cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.41, 0, -0.3);
    cairo_curve_to(cr, 0.02, -0.41, 0.1, -0.5, 0.24, -0.5);
    cairo_curve_to(cr, 0.35, -0.5, 0.48, -0.38, 0.48, -0.17);
    cairo_curve_to(cr, 0.48, 0.14, 0.1, 0.36, 0, 0.5);
    cairo_close_path(cr);
}

void DiamondUnit(cairo_t* cr) {
    // Gently concave sides, as on printed cards.
    const double w = 0.39;
    // Pulls each control point towards the centre. A third of the way down the upper right side, x
    // is 0.1287 - 0.035 = 0.0937; a larger bow hollows the sides more.
    const double bow = 0.035;
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, w * 0.33 - bow, -0.33 + bow * 0.5, w * 0.66 - bow, -0.16 + bow * 0.5, w, 0);
    cairo_curve_to(cr, w * 0.66 - bow, 0.16 - bow * 0.5, w * 0.33 - bow, 0.33 - bow * 0.5, 0, 0.5);
    cairo_curve_to(cr, -w * 0.33 + bow, 0.33 - bow * 0.5, -w * 0.66 + bow, 0.16 - bow * 0.5, -w, 0);
    cairo_curve_to(cr, -w * 0.66 + bow, -0.16 + bow * 0.5, -w * 0.33 + bow, -0.33 + bow * 0.5, 0,
                   -0.5);
    cairo_close_path(cr);
}

// A flared stem whose top sits at y = top, half as wide at its top as `neck`.
void StemUnit(cairo_t* cr, double top, double neck) {
    // The stem spans -neck to neck at its top, so a neck of 0.045 is 0.09 wide there and flares to
    // 0.4 at the base.
    cairo_move_to(cr, neck, top);
    cairo_curve_to(cr, neck * 1.2, 0.32, 0.08, 0.45, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.08, 0.45, -neck * 1.2, 0.32, -neck, top);
    cairo_close_path(cr);
}

void SpadeUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.09, -0.32, 0.48, -0.13, 0.48, 0.12);
    cairo_curve_to(cr, 0.48, 0.29, 0.36, 0.37, 0.25, 0.37);
    // The lobe curls back in to x = 0.03, where the stem begins. Leaf and stem are one contour
    // here, so StemUnit is not needed.
    cairo_curve_to(cr, 0.14, 0.37, 0.06, 0.31, 0.03, 0.24);
    cairo_curve_to(cr, 0.04, 0.36, 0.09, 0.45, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.09, 0.45, -0.04, 0.36, -0.03, 0.24);
    cairo_curve_to(cr, -0.06, 0.31, -0.14, 0.37, -0.25, 0.37);
    cairo_curve_to(cr, -0.36, 0.37, -0.48, 0.29, -0.48, 0.12);
    cairo_curve_to(cr, -0.48, -0.13, -0.09, -0.32, 0, -0.5);
    cairo_close_path(cr);
}

void ClubUnit(cairo_t* cr) {
    const double r = 0.235;
    const double full = 2 * std::numbers::pi;
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.265, r, 0, full);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.265, 0.1, r, 0, full);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.265, 0.1, r, 0, full);
    cairo_close_path(cr);
    // Fills the gap where the three lobes meet.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.02, 0.14, 0, full);
    cairo_close_path(cr);
    StemUnit(cr, 0.05, 0.045);
}

}  // namespace

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height, bool inverted) {
    Saved saved(cr);
    // Each later call acts closer to the shape: the unit points are rotated about their own
    // centre, then scaled, then moved. With cy = 88 and height 62 the top tip lands at y = 57, or
    // at 119 when inverted. The height must not be 0, which cairo rejects as an invalid matrix.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    if (inverted) {
        cairo_rotate(cr, std::numbers::pi);
    }
    switch (suit) {
        case Suit::Hearts:
            HeartUnit(cr);
            break;
        case Suit::Diamonds:
            DiamondUnit(cr);
            break;
        case Suit::Spades:
            SpadeUnit(cr);
            break;
        case Suit::Clubs:
            ClubUnit(cr);
            break;
    }
}

void DrawSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, bool inverted) {
    const Rgba ink = SuitInk(suit);
    cairo_new_path(cr);
    SuitPath(cr, suit, cx, cy, height, inverted);
    const double top = cy - height / 2;
    const double bottom = cy + height / 2;
    // Swapping the ends turns the gradient with the symbol, so the lighter ink stays at the suit's
    // own top.
    FillVerticalPreserve(cr, inverted ? bottom : top, inverted ? top : bottom, ink.Lighter(0.14),
                         ink.Darker(0.12));
    // Leaves no outline behind to join the caller's next path.
    cairo_new_path(cr);
}

}  // namespace AssetGen
