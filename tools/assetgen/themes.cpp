/*
 * Holds the table of three themes and draws the felt, preview and icon of each with cairo.
 * GenerateThemes walks the table and hands the sink a name and a drawing callback per picture.
 * RenderFelt computes its picture pixel by pixel; the preview and the icon call it at their own
 * size, then lay card backs and, in the preview, card faces over it. Shadows go on before the
 * shapes that cast them, and the accent border goes on last.
 */
#include "themes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "asset_sink.h"
#include "card_art.h"
#include "generators.h"

namespace AssetGen {

// Built on the first call and kept until the program ends, so the references that the callbacks in
// GenerateThemes capture stay valid however late they run.
const std::array<ThemeInfo, 3>& AllThemes() {
    // Table colours as the game defines them; each back takes its theme's hue, richer, with a
    // light accent so it stands out on its own felt.
    static const std::array<ThemeInfo, 3> themes = {
        ThemeInfo{"Default", Rgba::Bytes(61, 77, 38), Rgba::Hex(0x2C6A45), Rgba::Hex(0xE6C873)},
        ThemeInfo{"Theme2", Rgba::Bytes(77, 57, 72), Rgba::Hex(0x6E2C5E), Rgba::Hex(0xF2CBA6)},
        ThemeInfo{"Theme3", Rgba::Bytes(89, 45, 0), Rgba::Hex(0x8C3C12), Rgba::Hex(0xF4D58E)},
    };
    return themes;
}

Canvas RenderFelt(const ThemeInfo& theme, int width, int height) {
    Canvas canvas(width, height);
    // Pending cairo drawing has to reach the surface before its memory is touched directly; the
    // mark_dirty call after the loops tells cairo that the pixels changed behind its back.
    canvas.Flush();
    unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    // Noise scales are in pixels of the full-size table, so a small preview looks the same.
    const double unit = 1920.0 / std::max(width, 1);
    const double base[3] = {theme.tableColour.r, theme.tableColour.g, theme.tableColour.b};
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        const double ny = (y + 0.5) / height * 2 - 1;
        for (int x = 0; x < width; ++x) {
            const double nx = (x + 0.5) / width * 2 - 1;
            // A lamp over the middle of the table: bright centre, dark edges and corners.
            const double distance = std::sqrt(nx * nx * 0.8 + ny * ny * 1.1);
            // Falls from 1.42 in the centre to about 0.62 in a corner, where distance is sqrt(0.8
            // + 1.1) = 1.38. The centre is therefore brighter than the theme's table colour.
            const double light = 1.42 - 0.9 * std::pow(std::min(distance, 1.5) / 1.5, 1.4);
            const double fx = x * unit;
            const double fy = y * unit;
            // Hashed from the raw pixel position, so this grain stays one pixel fine at any size,
            // while nap and mottle follow the scaled fx and fy.
            const double fibre = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 11);
            const double nap = ValueNoise(fx, fy, 4, 12);
            const double mottle = ValueNoise(fx, fy, 160, 13);
            const double shade =
                light * (1 + 0.05 * (fibre - 0.5) + 0.07 * (nap - 0.5) + 0.09 * (mottle - 0.5));
            // Alpha starts at full, so premultiplied and plain colour values are the same and the
            // channels can be written unscaled.
            uint32_t pixel = 0xff000000u;
            for (int channel = 0; channel < 3; ++channel) {
                const double value = std::clamp(base[channel] * shade, 0.0, 1.0);
                // The shift is 16, 8 and 0 for channels 0, 1 and 2, which puts red, green and blue
                // where cairo's 32-bit formats expect them.
                pixel |= static_cast<uint32_t>(std::lround(value * 255)) << (16 - 8 * channel);
            }
            row[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(canvas.Surface());
    return canvas;
}

namespace {

// A small picture of a dealt table in the theme: felt, a fan of cards and the theme's back.
Canvas RenderPreview(const ThemeInfo& theme) {
    constexpr int kWidth = 480;
    constexpr int kHeight = 320;
    const Canvas felt = RenderFelt(theme, kWidth, kHeight);
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 0, 0, kWidth, kHeight, 28);
    cairo_clip(cr);
    cairo_set_source_surface(cr, felt.Surface(), 0, 0);
    cairo_paint(cr);

    const double scale = 0.42;
    const double cardW = kCardWidth * scale;
    const double cardH = kCardHeight * scale;
    // A hand of three fanned about a point below the cards, beside a small stock.
    const double pivotX = 330;
    const double pivotY = 330;
    const double spread = 0.3;
    // Puts the origin at the top left of card i, turned by -0.3, 0 or 0.3 radians, with the middle
    // of its bottom edge 70 pixels from the pivot. Shadows and faces both use it, so they line up.
    auto fanned = [&](cairo_t* context, int i) {
        cairo_translate(context, pivotX, pivotY);
        cairo_rotate(context, (i - 1) * spread);
        cairo_translate(context, -cardW / 2, -cardH - 70);
    };
    // Gathers all five outlines into one path, so overlapping cards cast a single shadow. The
    // stock offsets must match the two PaintCanvas calls for the back.
    const Painter cardShadow = [&](cairo_t* context) {
        for (int i = 0; i < 2; ++i) {
            RoundedRect(context, 40 + i * 8, 66 + i * 6, cardW, cardH, kCardRadius * scale);
        }
        for (int i = 0; i < 3; ++i) {
            // Undoes the turn before the next card, or the rotations would add up; cairo keeps the
            // path itself across a restore.
            Saved saved(context);
            fanned(context, i);
            RoundedRect(context, 0, 0, cardW, cardH, kCardRadius * scale);
        }
    };
    PaintSoftShape(canvas, cardShadow, Rgba{0, 0, 0, 0.45}, 12, 4, 8);
    const Canvas back = RenderCardBack(theme);
    PaintCanvas(cr, back, 40, 66, scale);
    PaintCanvas(cr, back, 48, 72, scale);
    // In fan order from left to right; each later card is painted over the one before.
    const Canvas faces[3] = {RenderCardFace(Suit::Hearts, kQueen),
                             RenderCardFace(Suit::Spades, kKing),
                             RenderCardFace(Suit::Hearts, kAce)};
    for (int i = 0; i < 3; ++i) {
        Saved saved(cr);
        fanned(cr, i);
        PaintCanvas(cr, faces[i], 0, 0, scale);
    }
    cairo_reset_clip(cr);
    // Inset by half the line width of 3, so the stroke reaches exactly to the canvas edge and is
    // not cut.
    RoundedRect(cr, 1.5, 1.5, kWidth - 3, kHeight - 3, 27);
    StrokeWith(cr, theme.backAccent.WithAlpha(0.9), 3);
    return canvas;
}

// The theme as a round swatch: its felt with a card back on it.
Canvas RenderIcon(const ThemeInfo& theme) {
    constexpr int kSize = 160;
    const Canvas felt = RenderFelt(theme, kSize, kSize);
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    const Painter disc = [](cairo_t* context) {
        cairo_arc(context, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 8, 0, 2 * std::numbers::pi);
    };
    PaintSoftShape(canvas, disc, Rgba{0, 0, 0, 0.5}, 8, 0, 3);
    {
        Saved saved(cr);
        disc(cr);
        cairo_clip(cr);
        cairo_set_source_surface(cr, felt.Surface(), 0, 0);
        cairo_paint(cr);
        const Canvas back = RenderCardBack(theme);
        // 0.13 is half the scale of 0.26, so the offset from the centre is half the drawn card in
        // each direction.
        PaintCanvas(cr, back, kSize / 2.0 - kCardWidth * 0.13, kSize / 2.0 - kCardHeight * 0.13,
                    0.26, -0.18);
    }
    // Outlined after the clip is gone, since the clip would cut away the outer half of the line.
    disc(cr);
    StrokeWith(cr, theme.backAccent, 4);
    return canvas;
}

}  // namespace

void GenerateThemes(AssetSink& sink) {
    for (const ThemeInfo& theme : AllThemes()) {
        sink.Photo("Themes/" + theme.name + "-Bg",
                   [&theme] { return RenderFelt(theme, 1920, 1080); });
        sink.Picture("Themes/" + theme.name + "-Preview",
                     [&theme] { return RenderPreview(theme); });
        sink.Picture("Themes/" + theme.name + "-Icon", [&theme] { return RenderIcon(theme); });
    }
}

}  // namespace AssetGen
