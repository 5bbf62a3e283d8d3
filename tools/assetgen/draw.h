#pragma once
// Shared drawing vocabulary of the asset generator: colours, an owning cairo canvas, rounded
// rectangles, gradients, blur for soft shadows and glows, text in the bundled DejaVu faces, and
// coordinate-hashed noise. Every painter draws through these so that the artwork shares one look.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace AssetGen {

// A straight (not premultiplied) colour, components 0 to 1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    static Rgba Hex(uint32_t rgb, double alpha = 1.0);
    static Rgba Bytes(int red, int green, int blue, int alpha = 255);
    // t = 0 gives this colour, t = 1 gives other.
    Rgba Mix(const Rgba& other, double t) const;
    Rgba Lighter(double t) const { return Mix(Rgba{1, 1, 1, a}, t); }
    Rgba Darker(double t) const { return Mix(Rgba{0, 0, 0, a}, t); }
    Rgba WithAlpha(double alpha) const { return Rgba{r, g, b, alpha}; }
};

// An ARGB32 image surface with its drawing context; owns both.
class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* Cr() const { return context.get(); }
    cairo_surface_t* Surface() const { return surface.get(); }
    int Width() const { return width; }
    int Height() const { return height; }

    // Pushes pending drawing to the pixels before they are read or written directly.
    void Flush() const { cairo_surface_flush(surface.get()); }

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    int width;
    int height;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
    std::unique_ptr<cairo_t, ContextDeleter> context;
};

// Saves the drawing state for the lifetime of the guard.
class Saved {
public:
    explicit Saved(cairo_t* context) : cr(context) { cairo_save(cr); }
    ~Saved() { cairo_restore(cr); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* cr;
};

using Painter = std::function<void(cairo_t*)>;

void SetColour(cairo_t* cr, const Rgba& colour);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path, keeping it, with a vertical gradient between y0 and y1.
void FillVerticalPreserve(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
// Fills the current path, keeping it, with a radial gradient from the centre outwards.
void FillRadialPreserve(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner,
                        const Rgba& outer);
void StrokeWith(cairo_t* cr, const Rgba& colour, double width);
// Fills the current path and then outlines it with round joins: the inked look of the artwork.
void FillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& line, double width);
// Adds an ellipse centred on (cx, cy) with radii rx and ry, turned by `angle` radians.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);

// Three box-blur passes over every channel: close to a Gaussian of the given radius.
void Blur(const Canvas& canvas, int radius);
// Paints the silhouette that `shape` fills, blurred and in the given colour, at an offset: drop
// shadows and glows. The shape is drawn in the coordinates of `target`.
void PaintSoftShape(const Canvas& target, const Painter& shape, const Rgba& colour, int radius,
                    double dx = 0, double dy = 0);

// The bundled font faces (DejaVu, shipped with the game as well).
enum class Font : int32_t { SansBold = 0, SerifCondensedBold = 1 };
void SelectFont(cairo_t* cr, Font font, double size);
// Loads the fonts once on the calling thread: fontconfig reads its configuration on first use,
// and doing that before the worker threads start keeps them from racing to do it.
void LoadFonts();
// Adds the outline of `text` to the path, its ink centred on cx and its capitals on cy.
void CentredTextPath(cairo_t* cr, Font font, double size, const std::string& text, double cx,
                     double cy);
void DrawCentredText(cairo_t* cr, Font font, double size, const std::string& text, double cx,
                     double cy, const Rgba& colour);
// The ink width of `text` at that size.
double TextWidth(cairo_t* cr, Font font, double size, const std::string& text);

// A well-mixed hash of a coordinate pair, as a value in [0, 1): reproducible grain and noise, the
// same on every build.
double Hash01(uint32_t x, uint32_t y, uint32_t seed);
// Smooth value noise in [0, 1) on a lattice of the given cell size.
double ValueNoise(double x, double y, double cell, uint32_t seed);

// Moves every pixel's colour towards its own grey by `amount` (0 to 1), then multiplies by `tint`.
void Desaturate(const Canvas& canvas, double amount, const Rgba& tint);

// Draws `source` scaled by `scale` with its top-left corner at (x, y), rotated by `angle` radians
// about its centre.
void PaintCanvas(cairo_t* cr, const Canvas& source, double x, double y, double scale,
                 double angle = 0);

// A five-pointed star path centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = 0);

}  // namespace AssetGen
