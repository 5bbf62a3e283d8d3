// The application icon: the ace of spades and the king of hearts fanned on the default table's
// felt, the pair the Regular mode picture shows. One vector drawing gives every size of the
// desktop icon and the scalable version, so they cannot drift apart.

#include <array>
#include <string>

#include "card_art.h"
#include "generators.h"
#include "themes.h"

namespace AssetGen {

namespace {

// The drawing's own square; every output scales it.
constexpr double kDesign = 512;
// The sizes a desktop icon theme looks for (hicolor).
constexpr std::array<int, 8> kIconSizes = {16, 24, 32, 48, 64, 128, 256, 512};

void DrawTile(cairo_t* cr) {
    const Rgba felt = AllThemes()[0].tableColour;
    // Inset so the soft rim stays inside the square, as desktop icon grids expect.
    RoundedRect(cr, 24, 24, kDesign - 48, kDesign - 48, 92);
    FillRadialPreserve(cr, kDesign / 2, kDesign * 0.42, kDesign * 0.62, felt.Lighter(0.28),
                       felt.Darker(0.35));
    StrokeWith(cr, Rgba::Hex(0x6B4423), 14);
}

void DrawFannedCard(cairo_t* cr, Suit suit, int rank, double angle) {
    constexpr double kScale = 0.68;
    Saved saved(cr);
    // Turned about a point below the pair, as a hand holds a fan.
    cairo_translate(cr, kDesign / 2, kDesign * 0.9);
    cairo_rotate(cr, angle);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, -kCardWidth / 2.0, -kCardHeight - 90);
    {
        // A flat shadow: a blur would need pixels, and the scalable icon has none.
        Saved shadow(cr);
        cairo_translate(cr, 6, 10);
        CardOutlinePath(cr);
        SetColour(cr, Rgba{0, 0, 0, 0.35});
        cairo_fill(cr);
    }
    DrawCardFace(cr, suit, rank);
}

}  // namespace

void DrawAppIcon(cairo_t* cr, double size) {
    Saved saved(cr);
    cairo_scale(cr, size / kDesign, size / kDesign);
    DrawTile(cr);
    DrawFannedCard(cr, Suit::Spades, kAce, -0.3);
    DrawFannedCard(cr, Suit::Hearts, kKing, 0.3);
}

void GenerateAppIcon(AssetSink& sink) {
    for (const int size : kIconSizes) {
        sink.Picture("AppIcon/" + std::to_string(size), [size] {
            Canvas canvas(size, size);
            DrawAppIcon(canvas.Cr(), size);
            return canvas;
        });
    }
    sink.Drawing("AppIcon/Scalable", static_cast<int>(kDesign),
                 [](cairo_t* cr) { DrawAppIcon(cr, kDesign); });
}

}  // namespace AssetGen
