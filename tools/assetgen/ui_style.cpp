/*
 * Draws the medal, the "x2" emblem and the glyph shadow that other pictures are built from.
 * RenderMedalBadge stacks a soft shadow, DrawMedal and a caller's emblem painter, moving the
 * origin to the centre first so that emblems such as DrawDoubleEmblem need not know the badge
 * size.
 */
#include "ui_style.h"

#include <numbers>

namespace AssetGen {

void DrawMedal(cairo_t* cr, double cx, double cy, double radius, const Rgba& colour) {
    // The gradient fills keep their path, so each layer starts a new one; otherwise the next
    // circle would be added to the last.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    FillVerticalPreserve(cr, cy - radius, cy + radius, colour.Darker(0.05), colour.Darker(0.4));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.84, 0, 2 * std::numbers::pi);
    FillVerticalPreserve(cr, cy - radius, cy + radius, colour.Lighter(0.35), colour.Darker(0.08));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.74, 0, 2 * std::numbers::pi);
    StrokeWith(cr, colour.Lighter(0.55).WithAlpha(0.8), radius * 0.04);
    // A soft highlight across the upper half.
    cairo_new_path(cr);
    // With y pointing down, these angles run over the top of the face, and closing the path cuts
    // the cap off with a straight chord slightly above the centre.
    cairo_arc(cr, cx, cy, radius * 0.84, std::numbers::pi * 1.05, std::numbers::pi * 1.95);
    cairo_close_path(cr);
    SetColour(cr, Rgba{1, 1, 1, 0.16});
    cairo_fill(cr);
}

Canvas RenderMedalBadge(int size, const Rgba& colour, const Painter& emblem) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double centre = size / 2.0;
    const Painter disc = [&](cairo_t* context) {
        cairo_arc(context, centre, centre, centre - 4, 0, 2 * std::numbers::pi);
    };
    PaintSoftShape(canvas, disc, Rgba{0, 0, 0, 0.4}, 6, 0, 2);
    DrawMedal(cr, centre, centre, centre - 5, colour);
    Saved saved(cr);
    cairo_translate(cr, centre, centre);
    emblem(cr);
    return canvas;
}

void DrawDoubleEmblem(cairo_t* cr, double height) {
    cairo_new_path(cr);
    // DejaVu's capitals are about 0.73 of the font size.
    CentredTextPath(cr, Font::SansBold, height / 0.73, "x2", 0, 0);
    SetColour(cr, Rgba::Hex(0x7A3E00));
    cairo_fill(cr);
}

// Draws the shape on a canvas of its own first, because the shadow needs its alpha alone. The
// shape therefore starts from a fresh cairo state, not from the transform or clip of `canvas`.
void WithGlyphShadow(const Canvas& canvas, const Painter& shape) {
    Canvas glyph(canvas.Width(), canvas.Height());
    shape(glyph.Cr());
    // The shadow is the glyph's own alpha, darkened, blurred and dropped a little.
    Canvas shadow(canvas.Width(), canvas.Height());
    cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 0.4);
    cairo_mask_surface(shadow.Cr(), glyph.Surface(), 0, 3);
    Blur(shadow, 6);
    cairo_set_source_surface(canvas.Cr(), shadow.Surface(), 0, 0);
    cairo_paint(canvas.Cr());
    cairo_set_source_surface(canvas.Cr(), glyph.Surface(), 0, 0);
    cairo_paint(canvas.Cr());
}

}  // namespace AssetGen
