/*
 * Draws the icon set as vector shapes in one fixed coordinate space laid out around (64, 64). Each
 * painter builds a path and strokes or fills it, which empties the path for its next part; the
 * order of those parts decides what covers what. The kIcons table ties a name to its painter and
 * says whether it is a glyph. GenerateIcons hands the sink one rendering callback per entry, and
 * RenderIcon runs the painter on a fresh canvas, with a shadow for glyphs. DrawIcon instead looks
 * a painter up by name and runs it on a caller's context, without the shadow.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "card_art.h"
#include "generators.h"
#include "icons.h"
#include "ui_style.h"

namespace AssetGen {

namespace {

constexpr double kPi = std::numbers::pi;

// Glyph icons are white line drawings with round ends, one stroke weight throughout, meant to be
// tinted; coloured icons (currencies, joker, lock...) carry their own colours and a dark outline.

void GlyphStroke(cairo_t* cr, double width = Ui::kStroke) {
    // Cap and join stay set on the context, so later strokes in the same painter inherit them.
    // Round caps also reach half the stroke width past each end point.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, Ui::kWhite, width);
}

// Only adds to the path, beginning with a move, so it can be combined with other lines before a
// single GlyphStroke.
void Chevron(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

void Menu(cairo_t* cr) {
    for (double y : {38.0, 64.0, 90.0}) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 98, y);
    }
    GlyphStroke(cr);
}

void Hint(cairo_t* cr) {
    // A light bulb with three rays.
    cairo_move_to(cr, 50, 84);
    // The curve ends at (36, 50), exactly where the arc of radius 28 about (64, 50) begins. With y
    // pointing down, kPi to 2 * kPi runs over the top to (92, 50), where the mirrored curve takes
    // over.
    cairo_curve_to(cr, 50, 72, 36, 66, 36, 50);
    cairo_arc(cr, 64, 50, 28, kPi, 2 * kPi);
    cairo_curve_to(cr, 92, 66, 78, 72, 78, 84);
    cairo_close_path(cr);
    GlyphStroke(cr);
    cairo_move_to(cr, 52, 100);
    cairo_line_to(cr, 76, 100);
    cairo_move_to(cr, 57, 114);
    cairo_line_to(cr, 71, 114);
    GlyphStroke(cr);
    cairo_move_to(cr, 64, 48);
    cairo_line_to(cr, 64, 66);
    GlyphStroke(cr, Ui::kStroke * 0.6);
}

void Undo(cairo_t* cr) {
    Chevron(cr, 46, 30, 28, 48, 46, 66);
    cairo_move_to(cr, 30, 48);
    cairo_line_to(cr, 74, 48);
    // The half circle starts at (74, 48), the end of the shaft, and finishes at (74, 96), where
    // the lower line sets off, so the bend has no steps.
    cairo_arc(cr, 74, 72, 24, -kPi / 2, kPi / 2);
    cairo_line_to(cr, 48, 96);
    GlyphStroke(cr);
}

void Commit(cairo_t* cr) {
    Chevron(cr, 28, 66, 52, 90, 100, 38);
    GlyphStroke(cr, Ui::kStroke * 1.2);
}

void Recall(cairo_t* cr) {
    // An arrow down into the hand's tray.
    cairo_move_to(cr, 64, 22);
    cairo_line_to(cr, 64, 74);
    Chevron(cr, 44, 56, 64, 76, 84, 56);
    cairo_move_to(cr, 26, 80);
    cairo_line_to(cr, 26, 104);
    cairo_line_to(cr, 102, 104);
    cairo_line_to(cr, 102, 80);
    GlyphStroke(cr);
}

void Discard(cairo_t* cr) {
    // A card dropping onto the pile, which lies flat below it.
    {
        // The card is built centred on the origin, then tilted about its own middle at (70, 46).
        // The path keeps that placement once the guard has restored the transform.
        Saved saved(cr);
        cairo_translate(cr, 70, 46);
        cairo_rotate(cr, 0.3);
        RoundedRect(cr, -20, -28, 40, 56, 7);
    }
    GlyphStroke(cr);
    RoundedRect(cr, 24, 92, 80, 22, 7);
    GlyphStroke(cr);
    cairo_move_to(cr, 30, 34);
    cairo_line_to(cr, 30, 58);
    cairo_move_to(cr, 16, 44);
    cairo_line_to(cr, 16, 62);
    GlyphStroke(cr, Ui::kStroke * 0.6);
}

void Speaker(cairo_t* cr) {
    cairo_move_to(cr, 22, 52);
    cairo_line_to(cr, 40, 52);
    cairo_line_to(cr, 62, 32);
    cairo_line_to(cr, 62, 96);
    cairo_line_to(cr, 40, 76);
    cairo_line_to(cr, 22, 76);
    cairo_close_path(cr);
    // Fill and outline are both white, so the outline only thickens the shape and rounds its
    // corners. It also uses up the path, leaving SoundOn and SoundOff to start afresh.
    FillAndOutline(cr, Ui::kWhite, Ui::kWhite, Ui::kOutline);
}

void SoundOn(cairo_t* cr) {
    Speaker(cr);
    for (double radius : {16.0, 32.0}) {
        cairo_new_sub_path(cr);
        // Each wave spans 45 degrees either side of the x axis and so bulges to the right; the
        // inner one runs from x of about 77.3 at its ends to 82 in the middle.
        cairo_arc(cr, 66, 64, radius, -kPi / 4, kPi / 4);
        GlyphStroke(cr);
    }
}

void SoundOff(cairo_t* cr) {
    Speaker(cr);
    cairo_move_to(cr, 80, 50);
    cairo_line_to(cr, 106, 78);
    cairo_move_to(cr, 106, 50);
    cairo_line_to(cr, 80, 78);
    GlyphStroke(cr);
}

void Close(cairo_t* cr) {
    cairo_move_to(cr, 38, 38);
    cairo_line_to(cr, 90, 90);
    cairo_move_to(cr, 90, 38);
    cairo_line_to(cr, 38, 90);
    GlyphStroke(cr, Ui::kStroke * 1.2);
}

void Back(cairo_t* cr) {
    Chevron(cr, 76, 28, 40, 64, 76, 100);
    GlyphStroke(cr, Ui::kStroke * 1.2);
}

void Play(cairo_t* cr) {
    cairo_move_to(cr, 44, 30);
    cairo_line_to(cr, 98, 64);
    cairo_line_to(cr, 44, 98);
    cairo_close_path(cr);
    // The doubled outline, in the same white, gives the triangle softly rounded corners.
    FillAndOutline(cr, Ui::kWhite, Ui::kWhite, Ui::kOutline * 2);
}

void Help(cairo_t* cr) {
    cairo_arc(cr, 64, 64, 46, 0, 2 * kPi);
    GlyphStroke(cr);
    // The hook runs from the left over the top to 45 degrees below the right side, ending near
    // (73.9, 61.9); the curve continues from there into the stem. The ring had to be stroked
    // first, or a line would join it to this arc.
    cairo_arc(cr, 64, 52, 14, kPi, kPi * 2.25);
    cairo_curve_to(cr, 68, 64, 64, 66, 64, 74);
    GlyphStroke(cr);
    cairo_arc(cr, 64, 90, 6, 0, 2 * kPi);
    SetColour(cr, Ui::kWhite);
    cairo_fill(cr);
}

void Stats(cairo_t* cr) {
    const double heights[3] = {30, 54, 76};
    for (int i = 0; i < 3; ++i) {
        // The bars stand at x = 36, 64 and 92 with tops at y = 70, 46 and 24, since y grows
        // downwards.
        const double x = 36 + i * 28.0;
        cairo_move_to(cr, x, 100);
        cairo_line_to(cr, x, 100 - heights[i]);
    }
    GlyphStroke(cr, Ui::kStroke * 1.4);
    cairo_move_to(cr, 20, 112);
    cairo_line_to(cr, 108, 112);
    GlyphStroke(cr, Ui::kOutline * 1.5);
}

void Themes(cairo_t* cr) {
    // A painter's palette.
    cairo_move_to(cr, 64, 20);
    cairo_curve_to(cr, 100, 20, 112, 48, 108, 66);
    cairo_curve_to(cr, 104, 84, 84, 76, 80, 88);
    cairo_curve_to(cr, 76, 100, 92, 108, 72, 108);
    cairo_curve_to(cr, 36, 108, 18, 86, 18, 62);
    cairo_curve_to(cr, 18, 38, 36, 20, 64, 20);
    cairo_close_path(cr);
    GlyphStroke(cr);
    const double dots[4][2] = {{44, 50}, {64, 38}, {86, 46}, {40, 76}};
    for (const auto& dot : dots) {
        // Without a new sub-path, cairo_arc would draw a line from one dot to the next.
        cairo_new_sub_path(cr);
        cairo_arc(cr, dot[0], dot[1], 7, 0, 2 * kPi);
    }
    SetColour(cr, Ui::kWhite);
    cairo_fill(cr);
}

void Outlined(cairo_t* cr, const Rgba& fill) {
    FillAndOutline(cr, fill, Ui::kInk, Ui::kOutline);
}

void Bolt(cairo_t* cr) {
    cairo_move_to(cr, 74, 10);
    cairo_line_to(cr, 30, 72);
    cairo_line_to(cr, 60, 72);
    cairo_line_to(cr, 50, 118);
    cairo_line_to(cr, 98, 52);
    cairo_line_to(cr, 68, 52);
    cairo_close_path(cr);
    // The gradient runs between the shape's own top and bottom, so both end colours appear.
    // StrokeWith does not choose a join, hence the explicit one below.
    FillVerticalPreserve(cr, 10, 118, Ui::kGold.Lighter(0.35), Ui::kGoldDark);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, Ui::kInk, Ui::kOutline);
}

void Dealer(cairo_t* cr) {
    // The dealer button of a card table.
    cairo_arc(cr, 64, 68, 50, 0, 2 * kPi);
    SetColour(cr, Rgba::Hex(0xB9B2A3));
    cairo_fill(cr);
    cairo_arc(cr, 64, 62, 50, 0, 2 * kPi);
    FillVerticalPreserve(cr, 12, 112, Ui::kWhite, Rgba::Hex(0xE6E0D4));
    StrokeWith(cr, Ui::kInk, Ui::kOutline);
    cairo_arc(cr, 64, 62, 40, 0, 2 * kPi);
    StrokeWith(cr, Ui::kInk.WithAlpha(0.35), 2);
    DrawCentredText(cr, Font::SansBold, 54, "D", 64, 62, Ui::kInk);
}

void Coin(cairo_t* cr) {
    DrawMedal(cr, 64, 64, 50, Ui::kGold);
    cairo_arc(cr, 64, 64, 50, 0, 2 * kPi);
    StrokeWith(cr, Ui::kGoldDark.Darker(0.3), Ui::kOutline);
    // Centred at 66 rather than 64 because a five-pointed star reaches less far down than up: the
    // tips span 66 - 22 = 44 to about 83.8, whose middle is close to 64.
    StarPath(cr, 64, 66, 22, 9.5);
    SetColour(cr, Ui::kGoldDark);
    cairo_fill(cr);
}

void Chip(cairo_t* cr) {
    const Rgba red = Rgba::Hex(0xD63A3A);
    cairo_arc(cr, 64, 64, 50, 0, 2 * kPi);
    Outlined(cr, red);
    cairo_new_path(cr);
    // Six white inlays round the edge.
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 64, 64, 46, a - 0.2, a + 0.2);
        // The inner arc has to run backwards to close a ring segment. Plain cairo_arc would raise
        // the smaller end angle by a full turn and sweep almost the whole circle.
        cairo_arc_negative(cr, 64, 64, 32, a + 0.2, a - 0.2);
        cairo_close_path(cr);
    }
    SetColour(cr, Ui::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, 64, 64, 26, 0, 2 * kPi);
    FillVerticalPreserve(cr, 38, 90, red.Lighter(0.15), red.Darker(0.15));
    StrokeWith(cr, Ui::kWhite, 3);
    const double dashes[] = {6, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_arc(cr, 64, 64, 39, 0, 2 * kPi);
    StrokeWith(cr, Ui::kWhite.WithAlpha(0.6), 2);
    // The dash pattern belongs to the context, so it is switched off here to keep later strokes
    // solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Joker(cairo_t* cr) {
    Saved saved(cr);
    // Puts the jester's origin at (64, 72) and draws it at 0.52 of its own units; the guard
    // removes both changes.
    cairo_translate(cr, 64, 72);
    cairo_scale(cr, 0.52, 0.52);
    DrawJester(cr, JokerHue(3), 0, 0);
}

void Lock(cairo_t* cr) {
    // A lambda because the path is needed twice: each stroke uses it up. The first is wider by two
    // outlines, so an ink border of kOutline shows on both sides of the metal. The body, painted
    // later from y = 58, hides the ends at y = 62.
    auto shackle = [cr] {
        cairo_move_to(cr, 40, 62);
        cairo_line_to(cr, 40, 44);
        cairo_arc(cr, 64, 44, 24, kPi, 2 * kPi);
        cairo_line_to(cr, 88, 62);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shackle();
    StrokeWith(cr, Ui::kInk, Ui::kStroke + 2 * Ui::kOutline);
    shackle();
    StrokeWith(cr, Rgba::Hex(0xC3CBD3), Ui::kStroke);
    RoundedRect(cr, 26, 58, 76, 56, 12);
    FillVerticalPreserve(cr, 58, 114, Ui::kGold.Lighter(0.2), Ui::kGoldDark);
    StrokeWith(cr, Ui::kInk, Ui::kOutline);
    cairo_arc(cr, 64, 80, 7, 0, 2 * kPi);
    cairo_move_to(cr, 61, 84);
    cairo_line_to(cr, 59, 98);
    cairo_line_to(cr, 69, 98);
    cairo_line_to(cr, 67, 84);
    cairo_close_path(cr);
    SetColour(cr, Ui::kInk);
    cairo_fill(cr);
}

void Video(cairo_t* cr) {
    RoundedRect(cr, 14, 28, 100, 72, 22);
    FillVerticalPreserve(cr, 28, 100, Ui::kRed.Lighter(0.15), Ui::kRed.Darker(0.2));
    StrokeWith(cr, Ui::kInk, Ui::kOutline);
    cairo_move_to(cr, 54, 46);
    cairo_line_to(cr, 84, 64);
    cairo_line_to(cr, 54, 82);
    cairo_close_path(cr);
    FillAndOutline(cr, Ui::kWhite, Ui::kWhite, 4);
}

void Star(cairo_t* cr) {
    StarPath(cr, 64, 68, 54, 23);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The gradient covers the centre plus and minus the outer radius, 14 to 122, but the lower
    // tips end near 111.7, so the darkest shade is never quite reached.
    FillVerticalPreserve(cr, 14, 122, Ui::kGold.Lighter(0.3), Ui::kGoldDark);
    StrokeWith(cr, Ui::kInk, Ui::kOutline);
}

void Trophy(cairo_t* cr) {
    // Handles, then the cup over them, a stem and a base.
    auto handles = [cr] {
        // Separate sub-paths keep a line from crossing between the handles. As with the lock, the
        // shape is stroked twice for its ink border, and the cup painted afterwards covers the
        // inner edges.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 34, 44, 14, kPi / 2, 3 * kPi / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 94, 44, 14, -kPi / 2, kPi / 2);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    handles();
    StrokeWith(cr, Ui::kInk, Ui::kStroke * 0.6 + 2 * Ui::kOutline);
    handles();
    StrokeWith(cr, Ui::kGold, Ui::kStroke * 0.6);
    cairo_move_to(cr, 34, 24);
    cairo_line_to(cr, 94, 24);
    cairo_curve_to(cr, 94, 62, 80, 78, 64, 78);
    cairo_curve_to(cr, 48, 78, 34, 62, 34, 24);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillVerticalPreserve(cr, 24, 78, Ui::kGold.Lighter(0.3), Ui::kGoldDark);
    StrokeWith(cr, Ui::kInk, Ui::kOutline);
    cairo_rectangle(cr, 57, 78, 14, 18);
    Outlined(cr, Ui::kGoldDark);
    RoundedRect(cr, 38, 96, 52, 16, 4);
    Outlined(cr, Ui::kGold);
}

void Sort(cairo_t* cr) {
    // Bars growing downwards beside an arrow down: the hand put in order.
    for (const auto& [y, length] : {std::pair{38.0, 22.0}, {64.0, 38.0}, {90.0, 54.0}}) {
        // Bars start at x = 26 and end at 48, 64 and 80. They stay in the path with the arrow, so
        // one stroke draws everything at equal weight.
        cairo_move_to(cr, 26, y);
        cairo_line_to(cr, 26 + length, y);
    }
    cairo_move_to(cr, 96, 28);
    cairo_line_to(cr, 96, 98);
    Chevron(cr, 80, 82, 96, 100, 112, 82);
    GlyphStroke(cr);
}

void Plus(cairo_t* cr) {
    cairo_arc(cr, 64, 64, 50, 0, 2 * kPi);
    FillVerticalPreserve(cr, 14, 114, Ui::kGreen.Lighter(0.15), Ui::kGreen.Darker(0.2));
    // Outlined in white instead of ink. Although the cross uses GlyphStroke, the table marks this
    // icon as coloured, so it gets no shadow.
    StrokeWith(cr, Ui::kWhite, Ui::kOutline);
    cairo_move_to(cr, 64, 36);
    cairo_line_to(cr, 64, 92);
    cairo_move_to(cr, 36, 64);
    cairo_line_to(cr, 92, 64);
    GlyphStroke(cr, Ui::kStroke * 1.3);
}

// The painter is a plain function pointer that receives nothing but the context, so scaling or
// moving an icon is up to the transform set beforehand.
struct Icon {
    const char* name;
    void (*paint)(cairo_t*);
    bool glyph;  // white line art that gets a shadow
};

// Names must be unique, since they serve both as lookup keys, where the first match wins, and as
// picture names. Change the 25 together with the list: too many entries do not compile, and too
// few would leave a null name and painter at the end.
const std::array<Icon, 25> kIcons = {{
    {"Menu", Menu, true},       {"Hint", Hint, true},         {"Undo", Undo, true},
    {"Commit", Commit, true},   {"Recall", Recall, true},     {"Discard", Discard, true},
    {"SoundOn", SoundOn, true}, {"SoundOff", SoundOff, true}, {"Close", Close, true},
    {"Back", Back, true},       {"Play", Play, true},         {"Help", Help, true},
    {"Stats", Stats, true},     {"Themes", Themes, true},     {"Coin", Coin, false},
    {"Chip", Chip, false},      {"Joker", Joker, false},      {"Lock", Lock, false},
    {"Video", Video, false},    {"Star", Star, false},        {"Trophy", Trophy, false},
    {"Plus", Plus, false},      {"Bolt", Bolt, false},        {"Dealer", Dealer, false},
    {"Sort", Sort, true},
}};

Canvas RenderIcon(const Icon& icon) {
    Canvas canvas(Ui::kIconSize, Ui::kIconSize);
    if (icon.glyph) {
        WithGlyphShadow(canvas, icon.paint);
    } else {
        icon.paint(canvas.Cr());
    }
    return canvas;
}

}  // namespace

// Draws at the caller's current transform; the guard restores colours, caps and joins afterwards.
// The path is not part of that saved state, so call this with an empty one, or the first arc may
// connect to it. Matching is exact, so "menu" throws where "Menu" draws.
void DrawIcon(cairo_t* cr, std::string_view name) {
    for (const Icon& icon : kIcons) {
        if (name == icon.name) {
            Saved saved(cr);
            icon.paint(cr);
            return;
        }
    }
    throw std::invalid_argument("no icon named " + std::string(name));
}

void GenerateIcons(AssetSink& sink) {
    for (const Icon& icon : kIcons) {
        // Capturing by reference stays valid however late the callback runs, because the entry
        // lives in the static kIcons table, not in this loop.
        sink.Picture(std::string("Icons/") + icon.name, [&icon] { return RenderIcon(icon); });
    }
}

}  // namespace AssetGen
