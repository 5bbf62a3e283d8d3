#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "card_art.h"
#include "generators.h"
#include "themes.h"

namespace AssetGen {

namespace {

// The colours that mark who laid a meld, group 1 to 4 (seat + 1).
const std::array<Rgba, 4> kGroupColours = {Rgba::Hex(0x2E86DE), Rgba::Hex(0xE0533D),
                                           Rgba::Hex(0x27AE60), Rgba::Hex(0x9B59B6)};

// A soft shadow of the card's outline, offset down a little as if lit from above; the sprite is
// the card's size plus kCardShadowPad on every side, centred on the card.
Canvas RenderShadow(const Rgba& tint) {
    Canvas canvas(kCardWidth + 2 * kCardShadowPad, kCardHeight + 2 * kCardShadowPad);
    const Painter outline = [](cairo_t* cr) {
        RoundedRect(cr, kCardShadowPad + 2, kCardShadowPad + 2, kCardWidth - 4, kCardHeight - 4,
                    kCardRadius);
    };
    PaintSoftShape(canvas, outline, tint, 14, 0, 7);
    return canvas;
}

// A card-sized overlay: a band of the group's colour round the edge and a numbered tab in the
// lower-left corner, the corner a fanned meld leaves in view.
Canvas RenderGroupMarker(int group) {
    const Rgba colour = kGroupColours[static_cast<size_t>(group - 1)];
    Canvas canvas(kCardWidth, kCardHeight);
    cairo_t* cr = canvas.Cr();
    const Painter band = [](cairo_t* context) {
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        CardOutlinePath(context, 3);
        CardOutlinePath(context, 12);
    };
    PaintSoftShape(canvas, band, colour.WithAlpha(0.55), 8);
    cairo_new_path(cr);
    CardOutlinePath(cr, 4);
    StrokeWith(cr, colour, 5);
    const double cx = 40;
    const double cy = kCardHeight - 40.0;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 22, 0, 2 * std::numbers::pi);
    FillVerticalPreserve(cr, cy - 22, cy + 22, colour.Lighter(0.2), colour.Darker(0.15));
    StrokeWith(cr, Rgba::Hex(0xFFFFFF), 3);
    DrawCentredText(cr, Font::SansBold, 26, std::to_string(group), cx, cy, Rgba::Hex(0xFFFFFF));
    return canvas;
}

}  // namespace

void GenerateCards(AssetSink& sink) {
    for (Suit suit : kAllSuits) {
        for (int rank = kAce; rank <= kKing; ++rank) {
            sink.CardPicture(FaceName(suit, rank), [=] { return RenderCardFace(suit, rank); });
        }
    }
    for (int joker = 0; joker < kJokerRanks; ++joker) {
        sink.CardPicture(JokerFaceName(joker), [=] { return RenderJokerFace(joker); });
    }
    for (const ThemeInfo& theme : AllThemes()) {
        sink.CardPicture("Cards/Back-" + theme.name, [&theme] { return RenderCardBack(theme); });
    }
    sink.CardPicture("Cards/Front", RenderCardFront);

    const std::string pad = "pad " + std::to_string(kCardShadowPad);
    // Suit shadows carry a hint of their suit's ink; joker shadows a hint of the joker's hue.
    const Rgba shadow{0.02, 0.03, 0.05, 0.65};
    for (Suit suit : {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs}) {
        const Rgba tint = shadow.Mix(SuitInk(suit).WithAlpha(shadow.a), 0.25);
        sink.CardPicture(
            "Cards/Shadow-" + SuitName(suit), [=] { return RenderShadow(tint); }, pad);
    }
    for (int joker = 0; joker < kJokerRanks; ++joker) {
        const Rgba tint = shadow.Mix(JokerHue(joker).WithAlpha(shadow.a), 0.3);
        sink.CardPicture(
            "Cards/Shadow-" + std::to_string(joker) + "J", [=] { return RenderShadow(tint); }, pad);
    }
    for (int group = 1; group <= static_cast<int>(kGroupColours.size()); ++group) {
        sink.CardPicture("Cards/Group" + std::to_string(group),
                         [=] { return RenderGroupMarker(group); });
    }
}

}  // namespace AssetGen
