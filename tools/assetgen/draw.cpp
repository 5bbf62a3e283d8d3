/*
 * Wraps cairo so that painters first build a path and then paint it. Path builders such as
 * RoundedRect and StarPath add to the context's current path; the functions ending in Preserve
 * fill it and keep it, while StrokeWith and DrawCentredText use it up, so the order of calls
 * decides what is left to draw. Colour, line width and font are state on the context and stay set
 * after a call. Blur and Desaturate edit premultiplied pixels in memory instead, between a flush
 * and a mark-dirty call, and PaintSoftShape combines both ways of working on a canvas of its own.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace AssetGen {

// Bits above the low 24 are ignored: 0xD63A3A gives red 214/255, about 0.84, and green and blue
// 58/255, about 0.23.
Rgba Rgba::Hex(uint32_t rgb, double alpha) {
    return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
}

// Alpha runs from 0 to 255 here, while Hex takes it from 0 to 1; neither clamps its input.
Rgba Rgba::Bytes(int red, int green, int blue, int alpha) {
    return Rgba{red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
}

// Blends alpha too and does not clamp t. Lighter passes white with this colour's own alpha, so red
// 0.2 at t = 0.25 becomes 0.2 + 0.8 * 0.25 = 0.4 and alpha stays put.
Rgba Rgba::Mix(const Rgba& other, double t) const {
    return Rgba{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                a + (other.a - a) * t};
}

Canvas::Canvas(int canvasWidth, int canvasHeight)
    : width(canvasWidth),
      height(canvasHeight),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvasWidth, canvasHeight)),
      context(cairo_create(surface.get())) {
    // When the surface failed, cairo_create returns a context in an error state rather than null,
    // so this one check covers both objects.
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a drawing surface of " +
                                 std::to_string(canvasWidth) + "x" + std::to_string(canvasHeight));
    }
    cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_BEST);
}

void SetColour(cairo_t* cr, const Rgba& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capped at half the shorter side so that the corners cannot overlap: an 80 by 22 box asked
    // for radius 20 gets 11 and ends in half circles.
    const double r = std::min({radius, w / 2, h / 2});
    const double half = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    // The straight sides come from cairo_arc itself, which draws a line from the current point to
    // the start of each new arc.
    cairo_arc(cr, x + w - r, y + r, r, -half, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, half);
    cairo_arc(cr, x + r, y + h - r, r, half, 2 * half);
    cairo_arc(cr, x + r, y + r, r, 2 * half, 3 * half);
    cairo_close_path(cr);
}

void FillVerticalPreserve(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    // The context takes its own reference, so the pattern can be destroyed below. The gradient
    // remains the current source, so set a colour before painting anything else.
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void FillRadialPreserve(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner,
                        const Rgba& outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void StrokeWith(cairo_t* cr, const Rgba& colour, double width) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& line, double width) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    // The stroke is centred on the path and covers the edge of the fill, so it has to come second
    // to show its full width.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, line, width);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    // The guard undoes the transform but not the path, whose points are already transformed. A
    // later stroke therefore keeps an even width instead of being stretched by rx and ry. Neither
    // radius may be zero, as cairo rejects a scale it cannot invert.
    Saved saved(cr);
    cairo_new_sub_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
}

namespace {

// One box pass of the given radius along rows (stepAlong = 4 bytes) or columns (stepAlong =
// stride), for every line; `line` is scratch space of one line's length.
void BoxPass(unsigned char* data, int lines, int length, int stepLine, int stepAlong, int radius,
             std::vector<int>& line) {
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        unsigned char* base = data + static_cast<ptrdiff_t>(l) * stepLine;
        for (int channel = 0; channel < 4; ++channel) {
            // Works from a copy, because the results overwrite pixels that later windows still
            // have to subtract.
            for (int i = 0; i < length; ++i) {
                line[i] = base[static_cast<ptrdiff_t>(i) * stepAlong + channel];
            }
            // Edges are treated as transparent, so a shape near the border fades out.
            int sum = 0;
            for (int i = 0; i < radius && i < length; ++i) {
                sum += line[i];
            }
            // The sum slides along, adding the pixel that enters the window and dropping the one
            // that leaves, so the cost per pixel does not grow with the radius. With radius 1, the
            // values 0, 255, 0 give a sum of 255 at each position and become 85, 85, 85.
            for (int i = 0; i < length; ++i) {
                if (i + radius < length) {
                    sum += line[i + radius];
                }
                if (i - radius - 1 >= 0) {
                    sum -= line[i - radius - 1];
                }
                base[static_cast<ptrdiff_t>(i) * stepAlong + channel] =
                    static_cast<unsigned char>((sum + window / 2) / window);
            }
        }
    }
}

}  // namespace

void Blur(const Canvas& canvas, int radius) {
    if (radius < 1) {
        return;
    }
    canvas.Flush();
    unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    const int w = canvas.Width();
    const int h = canvas.Height();
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    // Three passes of a third of the radius approximate a Gaussian of that radius.
    const int passRadius = std::max(1, radius / 3);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows, then columns: two one-dimensional passes equal one square box. Averaging colour
        // like alpha works because ARGB32 pixels are premultiplied, so transparent neighbours add
        // no colour.
        BoxPass(data, h, w, stride, 4, passRadius, line);
        BoxPass(data, w, h, 4, stride, passRadius, line);
    }
    cairo_surface_mark_dirty(canvas.Surface());
}

void PaintSoftShape(const Canvas& target, const Painter& shape, const Rgba& colour, int radius,
                    double dx, double dy) {
    // The offset goes into the mask before blurring, and the mask is then painted at the target's
    // origin under the target's current transform. The shape only has to leave a path; it is
    // filled here.
    Canvas mask(target.Width(), target.Height());
    cairo_translate(mask.Cr(), dx, dy);
    shape(mask.Cr());
    SetColour(mask.Cr(), colour);
    cairo_fill(mask.Cr());
    Blur(mask, radius);
    cairo_set_source_surface(target.Cr(), mask.Surface(), 0, 0);
    cairo_paint(target.Cr());
}

void SelectFont(cairo_t* cr, Font font, double size) {
    const char* family =
        font == Font::SerifCondensedBold ? "DejaVu Serif Condensed" : "DejaVu Sans";
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

void LoadFonts() {
    // The tiny canvas only supplies a context. Measuring text makes cairo resolve each face and
    // load glyphs.
    Canvas canvas(8, 8);
    for (Font font : {Font::SansBold, Font::SerifCondensedBold}) {
        TextWidth(canvas.Cr(), font, 10, "AJQK10");
    }
}

void CentredTextPath(cairo_t* cr, Font font, double size, const std::string& text, double cx,
                     double cy) {
    SelectFont(cr, font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Vertical centring goes by the capital height, so "Q", "J" and "10" share one baseline.
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    // Bearings run from the text origin to the ink. With x_bearing 2 and width 20, centring on 64
    // starts the text at 52, so its ink spans 54 to 74. For capitals y_bearing is negative, which
    // puts the baseline below cy.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - capital.y_bearing - capital.height / 2);
    cairo_text_path(cr, text.c_str());
}

void DrawCentredText(cairo_t* cr, Font font, double size, const std::string& text, double cx,
                     double cy, const Rgba& colour) {
    // Drops any leftover path, which would otherwise be filled along with the text.
    cairo_new_path(cr);
    CentredTextPath(cr, font, size, text, cx, cy);
    SetColour(cr, colour);
    cairo_fill(cr);
}

double TextWidth(cairo_t* cr, Font font, double size, const std::string& text) {
    SelectFont(cr, font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.width;
}

// Unsigned arithmetic wraps by definition, so results repeat exactly. The offset on y keeps the
// all-zero input from hashing to 0, and dividing by 2^32 keeps the largest hash just below 1.
double Hash01(uint32_t x, uint32_t y, uint32_t seed) {
    // A 32-bit integer mix (lowbias32) of the combined coordinates.
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h / 4294967296.0;
}

double ValueNoise(double x, double y, double cell, uint32_t seed) {
    const double gx = x / cell;
    const double gy = y / cell;
    const double fx = std::floor(gx);
    const double fy = std::floor(gy);
    // Going through int64_t keeps negative cells defined: -1 becomes 0xFFFFFFFF, and ix + 1 wraps
    // to 0, so neighbouring cells still share their corners.
    const auto ix = static_cast<uint32_t>(static_cast<int64_t>(fx));
    const auto iy = static_cast<uint32_t>(static_cast<int64_t>(fy));
    // The slope is zero at 0 and 1, which hides creases at cell borders; 0.25 maps to 0.15625.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(gx - fx);
    const double ty = smooth(gy - fy);
    const double top =
        Hash01(ix, iy, seed) + (Hash01(ix + 1, iy, seed) - Hash01(ix, iy, seed)) * tx;
    const double bottom =
        Hash01(ix, iy + 1, seed) + (Hash01(ix + 1, iy + 1, seed) - Hash01(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

void Desaturate(const Canvas& canvas, double amount, const Rgba& tint) {
    canvas.Flush();
    unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    const double factors[3] = {tint.b, tint.g, tint.r};  // memory order of ARGB32 channels
    for (int y = 0; y < canvas.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < canvas.Width(); ++x) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            const double b = pixel & 0xff;
            const double g = (pixel >> 8) & 0xff;
            const double r = (pixel >> 16) & 0xff;
            // The weights sum to 1, so the grey of premultiplied channels is itself premultiplied:
            // 200, 100, 0 gives 60 + 59 + 0 = 119. The clamp to alpha below keeps that form valid
            // when a tint brightens.
            const double grey = 0.3 * r + 0.59 * g + 0.11 * b;
            const double channels[3] = {b, g, r};
            uint32_t out = alpha << 24;
            for (int c = 0; c < 3; ++c) {
                const double value = (channels[c] + (grey - channels[c]) * amount) * factors[c];
                out |=
                    static_cast<uint32_t>(std::clamp(value + 0.5, 0.0, static_cast<double>(alpha)))
                    << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(canvas.Surface());
}

void PaintCanvas(cairo_t* cr, const Canvas& source, double x, double y, double scale,
                 double angle) {
    Saved saved(cr);
    // Moves the origin to the centre of the scaled image, so the rotation turns about it: 100
    // pixels at x = 10 and scale 0.5 centre on 35.
    cairo_translate(cr, x + source.Width() * scale / 2, y + source.Height() * scale / 2);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source.Surface(), -source.Width() / 2.0, -source.Height() / 2.0);
    // Must follow cairo_set_source_surface, which installs a new pattern with the default filter.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Subtracting a quarter turn points the first tip up; five points put a vertex every 36
        // degrees, tips and notches in turn.
        const double angle = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

}  // namespace AssetGen
