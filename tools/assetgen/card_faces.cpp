#include <numbers>

#include "card_art.h"

namespace AssetGen {

std::string RankText(int rank) {
    switch (rank) {
        case kAce:
            return "A";
        case kJack:
            return "J";
        case kQueen:
            return "Q";
        case kKing:
            return "K";
        default:
            return std::to_string(rank);
    }
}

std::string FaceName(Suit suit, int rank) {
    return "Cards/" + RankText(rank) + SuitLetter(suit);
}

std::string JokerFaceName(int jokerRank) {
    return "Cards/" + std::to_string(jokerRank) + "J";
}

void CardOutlinePath(cairo_t* cr, double inset) {
    RoundedRect(cr, inset, inset, kCardWidth - 2 * inset, kCardHeight - 2 * inset,
                kCardRadius - inset);
}

void DrawCardFront(cairo_t* cr) {
    CardOutlinePath(cr);
    FillVerticalPreserve(cr, 0, kCardHeight, Rgba::Hex(0xFFFDF8), Rgba::Hex(0xF4EFE4));
    cairo_new_path(cr);
    // A thin edge with a faint light line inside it, as on a printed card.
    CardOutlinePath(cr, 1);
    StrokeWith(cr, Rgba::Hex(0xA9A293), 2);
    CardOutlinePath(cr, 2.5);
    StrokeWith(cr, Rgba::Hex(0xFFFFFF, 0.7), 1);
}

Canvas RenderCardFront() {
    Canvas canvas(kCardWidth, kCardHeight);
    DrawCardFront(canvas.Cr());
    return canvas;
}

namespace {

// The top-left index: the centre line of its column and the centre of its rank.
constexpr double kIndexX = 38;
constexpr double kIndexRankY = 50;

}  // namespace

void DrawCornerIndices(cairo_t* cr, const Painter& index) {
    for (int corner = 0; corner < 2; ++corner) {
        Saved saved(cr);
        if (corner == 1) {
            cairo_translate(cr, kCardWidth / 2.0, kCardHeight / 2.0);
            cairo_rotate(cr, std::numbers::pi);
            cairo_translate(cr, -kCardWidth / 2.0, -kCardHeight / 2.0);
        }
        cairo_translate(cr, kIndexX, kIndexRankY);
        index(cr);
    }
}

namespace {

// Index figures are squeezed sideways rather than shrunk when they are too wide ("10"), so every
// rank reads at the same height in a tight fan.
void DrawRankText(cairo_t* cr, const std::string& text, const Rgba& ink) {
    constexpr double kSize = 66;
    constexpr double kMaxWidth = 56;
    const double width = TextWidth(cr, Font::SerifCondensedBold, kSize, text);
    Saved saved(cr);
    if (width > kMaxWidth) {
        cairo_scale(cr, kMaxWidth / width, 1);
    }
    DrawCentredText(cr, Font::SerifCondensedBold, kSize, text, 0, 0, ink);
}

}  // namespace

void DrawCardFace(cairo_t* cr, Suit suit, int rank) {
    DrawCardFront(cr);
    if (rank == kAce) {
        DrawAce(cr, suit);
    } else if (rank >= kJack) {
        DrawCourt(cr, suit, rank);
    } else {
        DrawPips(cr, suit, rank);
    }
    const std::string text = RankText(rank);
    DrawCornerIndices(cr, [&](cairo_t* context) {
        DrawRankText(context, text, SuitInk(suit));
        DrawSuit(context, suit, 0, 60, 40);
    });
}

Canvas RenderCardFace(Suit suit, int rank) {
    Canvas canvas(kCardWidth, kCardHeight);
    DrawCardFace(canvas.Cr(), suit, rank);
    return canvas;
}

}  // namespace AssetGen
