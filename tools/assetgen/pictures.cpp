/*
 * Composes the larger pictures: player cameos, game results, joker packs, power badges and game
 * modes. GeneratePictures hands the sink a name and a function returning a finished canvas for
 * each one, and main calls the sink's Run with a thread count after the queueing. The functions
 * therefore must not refer to locals of GeneratePictures or share changing state. Many build on
 * other finished canvases, such as card faces, a trophy or a felt, which they scale and paint into
 * their own.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "card_art.h"
#include "generators.h"
#include "icons.h"
#include "themes.h"
#include "ui_style.h"

namespace AssetGen {

namespace {

constexpr double kPi = std::numbers::pi;

// Player pictures: a round cameo with a head-and-shoulders silhouette.
constexpr int kCameoSize = 256;

// Adds a head and shoulders to the current path and leaves clearing, colour and filling to the
// caller. At scale 1 the head spans y -68 to 12 and the shoulders 22 to 84, so a gap of 10 stands
// for the neck.
void SilhouettePath(cairo_t* cr, double cx, double cy, double scale) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - 28 * scale, 40 * scale, 0, 2 * kPi);
    cairo_move_to(cr, cx - 78 * scale, cy + 84 * scale);
    cairo_curve_to(cr, cx - 78 * scale, cy + 34 * scale, cx - 38 * scale, cy + 22 * scale, cx,
                   cy + 22 * scale);
    cairo_curve_to(cr, cx + 38 * scale, cy + 22 * scale, cx + 78 * scale, cy + 34 * scale,
                   cx + 78 * scale, cy + 84 * scale);
    cairo_close_path(cr);
}

Canvas RenderCameo(const Rgba& top, const Rgba& bottom, const Rgba& figure) {
    Canvas canvas(kCameoSize, kCameoSize);
    cairo_t* cr = canvas.Cr();
    const double c = kCameoSize / 2.0;
    cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
    FillVerticalPreserve(cr, 0, kCameoSize, top, bottom);
    {
        Saved saved(cr);
        // The fill above kept the disc's path, which becomes the clip here. The lower corners of
        // the shoulders lie about 139 from the disc's centre, beyond its radius of 124, so the
        // clip rounds them off.
        cairo_clip(cr);
        cairo_new_path(cr);
        SilhouettePath(cr, c, c + 10, 1.15);
        SetColour(cr, figure);
        cairo_fill(cr);
    }
    // Stroked after the clip has ended. The ring covers radii 120 to 126, hiding the disc's edge
    // at 124 and staying inside the canvas half-width of 128.
    cairo_arc(cr, c, c, c - 5, 0, 2 * kPi);
    StrokeWith(cr, Ui::kWhite, 6);
    return canvas;
}

// Overlays laid over a cameo: a dark veil with a white glyph.
Canvas RenderCameoOverlay(const Painter& glyph) {
    Canvas canvas(kCameoSize, kCameoSize);
    cairo_t* cr = canvas.Cr();
    const double c = kCameoSize / 2.0;
    // Same centre and radius as the cameo's disc, so the veil fits it exactly.
    cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
    SetColour(cr, Rgba{0, 0, 0, 0.55});
    cairo_fill(cr);
    // Set here once for the glyphs, which do not choose their own caps and joins.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glyph(cr);
    return canvas;
}

// Drawn in the overlay's own 256 square, centred on 128. The two hands are one line through the
// centre, so their meeting point gets a rounded join.
void ClockGlyph(cairo_t* cr) {
    cairo_arc(cr, 128, 128, 58, 0, 2 * kPi);
    StrokeWith(cr, Ui::kWhite, 14);
    cairo_move_to(cr, 128, 92);
    cairo_line_to(cr, 128, 128);
    cairo_line_to(cr, 154, 146);
    StrokeWith(cr, Ui::kWhite, 14);
}

void ConnectionLostGlyph(cairo_t* cr) {
    for (double radius : {30.0, 62.0, 94.0}) {
        // Keeps the three arcs apart; without it cairo would join the end of one to the start of
        // the next. The angles cover the upper quarter of each circle, since y grows downwards.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 128, 172, radius, -kPi * 0.75, -kPi * 0.25);
    }
    StrokeWith(cr, Ui::kWhite, 14);
    cairo_arc(cr, 128, 172, 10, 0, 2 * kPi);
    SetColour(cr, Ui::kWhite);
    cairo_fill(cr);
    cairo_move_to(cr, 70, 70);
    cairo_line_to(cr, 186, 186);
    // A wider dark stroke under the red one leaves a margin of 6 on each side, (26 - 14) / 2,
    // which sets the slash off from the white arcs.
    StrokeWith(cr, Rgba{0, 0, 0, 0.55}, 26);
    cairo_move_to(cr, 70, 70);
    cairo_line_to(cr, 186, 186);
    StrokeWith(cr, Ui::kRed, 14);
}

// Game results. Picture 0: an opponent won; 1: the player won; 2: the other side won (the
// opposing team, or the second opponent).
constexpr int kResultW = 480;
constexpr int kResultH = 320;

// Sixteen wedges, 22.5 degrees apart and about 10 wide, are filled in one go with a shared
// gradient. It reaches zero alpha at 260, before the wedges end at 300, so their outer edges do
// not show.
void DrawRays(cairo_t* cr, double cx, double cy, const Rgba& colour) {
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 260);
    cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 300, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only the one made here.
    cairo_pattern_destroy(fade);
}

// Scales the context before drawing, so the trophy stays sharp instead of being an enlarged
// bitmap. The side is cut to whole pixels: 128 * 1.6 = 204.8 becomes 204.
Canvas RenderTrophy(double scale) {
    Canvas trophy(static_cast<int>(Ui::kIconSize * scale), static_cast<int>(Ui::kIconSize * scale));
    cairo_scale(trophy.Cr(), scale, scale);
    DrawIcon(trophy.Cr(), "Trophy");
    return trophy;
}

Canvas RenderWon() {
    Canvas canvas(kResultW, kResultH);
    cairo_t* cr = canvas.Cr();
    DrawRays(cr, kResultW / 2.0, kResultH / 2.0, Ui::kGlow.WithAlpha(0.6));
    const Canvas trophy = RenderTrophy(2);
    // 128 is half the trophy's side at scale 2; 132 instead of 128 lifts it by 4.
    PaintCanvas(cr, trophy, kResultW / 2.0 - 128, kResultH / 2.0 - 132, 1);
    // Confetti stars.
    for (int i = 0; i < 14; ++i) {
        // Hashing the star's number in place of a random generator gives the same picture in each
        // build. The second argument differs for x, y, size and turn, so they vary apart from each
        // other.
        const double x = 40 + Hash01(static_cast<uint32_t>(i), 1, 51) * (kResultW - 80);
        const double y = 24 + Hash01(static_cast<uint32_t>(i), 2, 51) * (kResultH - 48);
        // Stars near the middle column are dropped, not moved, to keep the trophy clear; the
        // picture may thus hold fewer than 14.
        if (std::abs(x - kResultW / 2.0) < 110) {
            continue;
        }
        const double size = 8 + Hash01(static_cast<uint32_t>(i), 3, 51) * 10;
        cairo_new_path(cr);
        StarPath(cr, x, y, size, size * 0.45, 5, Hash01(static_cast<uint32_t>(i), 4, 51));
        SetColour(cr, i % 3 == 0 ? Ui::kWhite : Ui::kGold);
        cairo_fill(cr);
    }
    return canvas;
}

// A silver trophy for the winning side, one or two of them, seen without the rays of a win.
Canvas RenderLost(int trophies) {
    Canvas canvas(kResultW, kResultH);
    cairo_t* cr = canvas.Cr();
    cairo_new_path(cr);
    cairo_arc(cr, kResultW / 2.0, kResultH / 2.0, 150, 0, 2 * kPi);
    FillRadialPreserve(cr, kResultW / 2.0, kResultH / 2.0, 150, Rgba{0.75, 0.82, 0.9, 0.35},
                       Rgba{0.75, 0.82, 0.9, 0});
    cairo_new_path(cr);
    // Two trophies need 2.24 times the width of one: at scale 1.6 that is about 457 of the 480
    // available, while at scale 2 it would be 573.
    const Canvas trophy = RenderTrophy(trophies == 1 ? 2 : 1.6);
    // Changes the canvas's pixels in place, so it must come before the trophy is painted.
    Desaturate(trophy, 0.92, Rgba{0.92, 0.96, 1.0});
    const double w = trophy.Width();
    for (int i = 0; i < trophies; ++i) {
        // Placement is made for one or two: a third would land on the second.
        const double offset = trophies == 1 ? 0 : (i == 0 ? -0.62 : 0.62) * w;
        PaintCanvas(cr, trophy, kResultW / 2.0 - w / 2 + offset, kResultH / 2.0 - w / 2 - 4, 1);
    }
    return canvas;
}

// Joker packs: a fan of jokers, larger packs fanning more cards.
Canvas RenderJokerPack(int cards) {
    constexpr int kSize = 320;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    const double scale = 0.46;
    const double w = kCardWidth * scale;
    const double h = kCardHeight * scale;
    // Fanned about a point below the picture; the fan opens wider with more cards, up to a limit
    // that keeps the outer cards inside the square.
    const double spread = cards > 1 ? std::min(0.7, 0.24 * (cards - 1)) / (cards - 1) : 0;
    // Moves the origin to the card's top left corner after turning about (160, 360), with the
    // card's lower edge 80 above that point. Shadows and faces share it, so they line up. It
    // changes the context, hence a Saved around each use.
    auto place = [&](cairo_t* context, int i) {
        cairo_translate(context, kSize / 2.0, kSize + 40.0);
        cairo_rotate(context, (i - (cards - 1) / 2.0) * spread);
        cairo_translate(context, -w / 2, -h - 80);
    };
    if (cards >= 4) {
        cairo_new_path(cr);
        cairo_arc(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0, 0, 2 * kPi);
        FillRadialPreserve(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0, Ui::kGlow.WithAlpha(0.75),
                           Ui::kGlow.WithAlpha(0));
        cairo_new_path(cr);
    }
    const Painter shadows = [&](cairo_t* context) {
        for (int i = 0; i < cards; ++i) {
            Saved saved(context);
            place(context, i);
            RoundedRect(context, 0, 0, w, h, kCardRadius * scale);
        }
    };
    // The shadows go down together before the first face, so none darkens a neighbouring card.
    PaintSoftShape(canvas, shadows, Rgba{0, 0, 0, 0.45}, 10, 3, 6);
    for (int i = 0; i < cards; ++i) {
        // The remainder keeps the rank in range and gives neighbours different hues.
        const Canvas face = RenderJokerFace(i % kJokerRanks);
        Saved saved(cr);
        place(cr, i);
        PaintCanvas(cr, face, 0, 0, scale);
    }
    return canvas;
}

// The dealer's joker powers, by `JokerType`: Wild, Double, DiscardSplit.
constexpr int kPowerSize = 160;

// Draws about the origin, like the other emblems. Half scale brings the jester to about 51 on each
// side, and the shift of 20 balances its tall cap against the shorter lower part.
void WildEmblem(cairo_t* cr) {
    cairo_scale(cr, 0.5, 0.5);
    DrawJester(cr, JokerHue(3), 0, 20);
}

void DoubleEmblem(cairo_t* cr) {
    DrawDoubleEmblem(cr, 44);
}

void SplitEmblem(cairo_t* cr) {
    // A card cut in two along a diagonal, the halves drawn apart.
    for (int half = 0; half < 2; ++half) {
        Saved saved(cr);
        const double shift = half == 0 ? -6 : 6;
        cairo_translate(cr, shift, shift);
        RoundedRect(cr, -28, -38, 56, 76, 8);
        // The card's outline is the clip and the triangle is filled inside it, so each half keeps
        // its rounded corners and its suit sign cannot spill over the edge. Saved drops clip and
        // shift before the other half.
        cairo_clip(cr);
        cairo_new_path(cr);
        if (half == 0) {
            cairo_move_to(cr, -40, -50);
            cairo_line_to(cr, 40, -50);
            cairo_line_to(cr, -40, 50);
        } else {
            cairo_move_to(cr, 40, -50);
            cairo_line_to(cr, 40, 50);
            cairo_line_to(cr, -40, 50);
        }
        cairo_close_path(cr);
        SetColour(cr, Ui::kWhite);
        cairo_fill(cr);
        SuitPath(cr, half == 0 ? Suit::Hearts : Suit::Spades, half == 0 ? -12 : 12,
                 half == 0 ? -14 : 14, 24);
        SetColour(cr, SuitInk(half == 0 ? Suit::Hearts : Suit::Spades));
        cairo_fill(cr);
    }
}

// Game modes as small tables: the seats in their team colours round a felt, and the mode's sign
// in the middle. Partners share a colour.
struct Mode {
    const char* name;
    int seats;
    // Chooses the colouring: by seat parity when true, one colour for each seat when false.
    bool teams;
    const char* emblem;  // an icon name, or empty for a pair of cards
};

const std::array<Mode, 6> kModes = {{{"Regular", 2, false, ""},
                                     {"ThreePlayers", 3, false, ""},
                                     {"Speed", 2, false, "Bolt"},
                                     {"Partnership", 4, true, ""},
                                     {"Persian", 4, true, "Joker"},
                                     {"DealerGambit", 2, false, "Dealer"}}};

Canvas RenderMode(const Mode& mode) {
    constexpr int kSize = 256;
    const double c = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    // One path serves the shadow, the clip and the rim, so they match.
    const Painter table = [c](cairo_t* context) { cairo_arc(context, c, c, 92, 0, 2 * kPi); };
    PaintSoftShape(canvas, table, Rgba{0, 0, 0, 0.5}, 10, 0, 4);
    {
        const Canvas felt = RenderFelt(AllThemes()[0], kSize, kSize);
        Saved saved(cr);
        table(cr);
        cairo_clip(cr);
        cairo_set_source_surface(cr, felt.Surface(), 0, 0);
        cairo_paint(cr);
    }
    // Stroked outside the clip, which would have cut off the outer half of the rim.
    table(cr);
    StrokeWith(cr, Rgba::Hex(0x6B4423), 10);
    const Rgba seatColours[4] = {Rgba::Hex(0x2E86DE), Rgba::Hex(0xE0533D), Rgba::Hex(0x27AE60),
                                 Rgba::Hex(0x9B59B6)};
    for (int seat = 0; seat < mode.seats; ++seat) {
        // Seat 0 sits at the bottom; the others follow round the table.
        const double a = kPi / 2 + seat * 2 * kPi / mode.seats;
        const double x = c + 100 * std::cos(a);
        const double y = c + 100 * std::sin(a);
        const Rgba colour = seatColours[mode.teams ? seat % 2 : seat];
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 24, 0, 2 * kPi);
        FillVerticalPreserve(cr, y - 24, y + 24, colour.Lighter(0.2), colour.Darker(0.2));
        StrokeWith(cr, Ui::kWhite, 4);
        // Lives until the end of this pass of the loop, so the clip does not reach the next seat.
        // Its radius of 22 is the inner edge of the white ring.
        Saved saved(cr);
        cairo_arc(cr, x, y, 22, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_new_path(cr);
        SilhouettePath(cr, x, y + 4, 0.24);
        SetColour(cr, Ui::kWhite.WithAlpha(0.9));
        cairo_fill(cr);
    }
    if (*mode.emblem != '\0') {
        Saved saved(cr);
        // The icon is 128 * 0.75 = 96 wide, so half of that centres it.
        cairo_translate(cr, c - 48, c - 48);
        cairo_scale(cr, 0.75, 0.75);
        DrawIcon(cr, mode.emblem);
        return canvas;
    }
    // A pair of cards fanned about their bottom centres, clear of the seats.
    const double scale = 0.22;
    const Canvas cards[2] = {RenderCardFace(Suit::Spades, kAce),
                             RenderCardFace(Suit::Hearts, kKing)};
    for (int i = 0; i < 2; ++i) {
        Saved saved(cr);
        // The origin moves to the bottom centre of the cards, which makes it the point they turn
        // about. The king is painted second and overlaps the ace.
        cairo_translate(cr, c, c + 46);
        cairo_rotate(cr, i == 0 ? -0.22 : 0.22);
        PaintCanvas(cr, cards[i], -kCardWidth * scale / 2, -kCardHeight * scale, scale);
    }
    return canvas;
}

}  // namespace

void GeneratePictures(AssetSink& sink) {
    sink.Picture("Player/Guest", [] {
        return RenderCameo(Rgba::Hex(0x6B9BF2), Rgba::Hex(0x3556B0), Ui::kWhite.WithAlpha(0.92));
    });
    sink.Picture("Player/LoadingCameo", [] {
        return RenderCameo(Rgba::Hex(0xA7B0BA), Rgba::Hex(0x6E7783), Rgba::Hex(0xD5DBE1));
    });
    sink.Picture("Player/OfflineCameoTimer", [] { return RenderCameoOverlay(ClockGlyph); });
    sink.Picture("Player/ConnectionLost", [] { return RenderCameoOverlay(ConnectionLostGlyph); });

    sink.Picture("Results/Lost", [] { return RenderLost(1); });
    sink.Picture("Results/Won", RenderWon);
    sink.Picture("Results/LostTeam", [] { return RenderLost(2); });

    const int packCards[3] = {2, 3, 5};
    for (int pack = 0; pack < 3; ++pack) {
        const int cards = packCards[pack];
        // The count is captured by value because the local is gone once the loop moves on.
        sink.Picture("Store/JokerPack" + std::to_string(pack + 1),
                     [cards] { return RenderJokerPack(cards); });
    }

    sink.Picture("Badges/JokerPower-Wild",
                 [] { return RenderMedalBadge(kPowerSize, Rgba::Hex(0xB07CE0), WildEmblem); });
    sink.Picture("Badges/JokerPower-Double",
                 [] { return RenderMedalBadge(kPowerSize, Ui::kGold, DoubleEmblem); });
    sink.Picture("Badges/JokerPower-DiscardSplit",
                 [] { return RenderMedalBadge(kPowerSize, Rgba::Hex(0x35B2A8), SplitEmblem); });

    for (const Mode& mode : kModes) {
        // Capturing by reference works because the modes live in a namespace-level array that
        // outlasts this call; a local copy would not.
        sink.Picture(std::string("Modes/") + mode.name, [&mode] { return RenderMode(mode); });
    }
}

}  // namespace AssetGen
