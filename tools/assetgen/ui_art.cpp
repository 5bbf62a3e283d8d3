#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "card_art.h"
#include "generators.h"
#include "ui_style.h"

namespace AssetGen {

namespace {

// Buttons are raised slabs: a body with a gradient over a darker lip; pressed, the body sinks
// onto the lip. Drawn small and stretched by their nine-slice borders.
struct ButtonStyle {
    std::string name;
    Rgba top;
    Rgba bottom;
    Rgba lip;
};

const std::array<ButtonStyle, 3> kButtonStyles = {
    ButtonStyle{"Primary", Rgba::Hex(0xFFD45E), Rgba::Hex(0xF0A21E), Rgba::Hex(0xB66A08)},
    ButtonStyle{"Secondary", Rgba::Hex(0x4A7DB0), Rgba::Hex(0x2C5580), Rgba::Hex(0x1A3555)},
    ButtonStyle{"Danger", Rgba::Hex(0xF0665A), Rgba::Hex(0xC9372C), Rgba::Hex(0x8A2018)},
};

constexpr int kButtonW = 160;
constexpr int kButtonH = 104;
constexpr double kButtonRadius = 28;
constexpr double kLip = 9;
constexpr NineSlice kButtonSlice{34, 34, 34, 42};

void DrawSlab(cairo_t* cr, const ButtonStyle& style, double x, double y, double w, double h,
              double radius, bool pressed) {
    const double lip = pressed ? 3 : kLip;
    const double bodyH = h - kLip;
    const double bodyY = y + (kLip - lip);
    RoundedRect(cr, x, bodyY + lip, w, bodyH, radius);
    SetColour(cr, style.lip);
    cairo_fill(cr);
    const Rgba top = pressed ? style.top.Darker(0.1) : style.top;
    const Rgba bottom = pressed ? style.bottom.Darker(0.1) : style.bottom;
    RoundedRect(cr, x, bodyY, w, bodyH, radius);
    FillVerticalPreserve(cr, bodyY, bodyY + bodyH, top, bottom);
    StrokeWith(cr, style.lip.WithAlpha(0.6), 2);
    // A glossy line just inside the top edge.
    RoundedRect(cr, x + 4, bodyY + 3, w - 8, bodyH - 8, radius - 4);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, bodyY, 0, bodyY + bodyH);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 0.45, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(gloss);
}

Canvas RenderButton(const ButtonStyle& style, bool pressed) {
    Canvas canvas(kButtonW, kButtonH);
    DrawSlab(canvas.Cr(), style, 1, 1, kButtonW - 2, kButtonH - 2, kButtonRadius, pressed);
    return canvas;
}

Canvas RenderRoundButton(bool pressed) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize + 8);
    DrawSlab(canvas.Cr(), kButtonStyles[1], 2, 2, kSize - 4, kSize + 4, (kSize - 4) / 2.0, pressed);
    return canvas;
}

// The dialog frame: cream paper with a gold double border over a soft shadow.
constexpr int kPanelSize = 200;
constexpr int kPanelPad = 16;
constexpr NineSlice kPanelSlice{64, 64, 64, 64};

Canvas RenderPanel() {
    Canvas canvas(kPanelSize, kPanelSize);
    cairo_t* cr = canvas.Cr();
    const double x = kPanelPad;
    const double w = kPanelSize - 2 * kPanelPad;
    const Painter body = [&](cairo_t* context) { RoundedRect(context, x, x, w, w, 34); };
    PaintSoftShape(canvas, body, Rgba{0, 0, 0, 0.45}, 14, 0, 6);
    body(cr);
    FillVerticalPreserve(cr, x, x + w, Ui::kCream, Rgba::Hex(0xF1E6CF));
    StrokeWith(cr, Rgba::Hex(0x8C6A2A), 3);
    RoundedRect(cr, x + 8, x + 8, w - 16, w - 16, 27);
    StrokeWith(cr, Ui::kGold, 3);
    RoundedRect(cr, x + 13, x + 13, w - 26, w - 26, 22);
    StrokeWith(cr, Ui::kGold.WithAlpha(0.5), 1.2);
    return canvas;
}

// A title plate for the top of a dialog.
Canvas RenderHeader(const Rgba& top, const Rgba& bottom) {
    Canvas canvas(200, 96);
    cairo_t* cr = canvas.Cr();
    const Painter plate = [](cairo_t* context) { RoundedRect(context, 8, 8, 184, 76, 24); };
    PaintSoftShape(canvas, plate, Rgba{0, 0, 0, 0.4}, 8, 0, 4);
    plate(cr);
    FillVerticalPreserve(cr, 8, 84, top, bottom);
    StrokeWith(cr, Ui::kGold, 4);
    RoundedRect(cr, 15, 15, 170, 62, 18);
    StrokeWith(cr, Ui::kGold.WithAlpha(0.45), 1.5);
    return canvas;
}

// The computer's four strengths, each with its colour (a header band and a medal with one to
// four stars), so a saved game's strength reads at a glance.
struct DifficultyStyle {
    std::string name;
    Rgba top;
    Rgba bottom;
};

const std::array<DifficultyStyle, 4> kDifficultyStyles = {
    DifficultyStyle{"Easy", Rgba::Hex(0x4AA66A), Rgba::Hex(0x2A6E40)},
    DifficultyStyle{"Medium", Rgba::Hex(0x3A6496), Rgba::Hex(0x23436B)},
    DifficultyStyle{"Hard", Rgba::Hex(0x8A58B4), Rgba::Hex(0x58327C)},
    DifficultyStyle{"Expert", Rgba::Hex(0xC2404F), Rgba::Hex(0x7E1F2D)},
};

// `count` gold stars on a medal of radius 44: one large, or a row, or a triangle, or a square.
void DrawStarsEmblem(cairo_t* cr, int count) {
    struct Place {
        double x;
        double y;
    };
    static const std::array<std::array<Place, 4>, 4> kPlaces = {{
        {{{0, 2}}},
        {{{-14, 2}, {14, 2}}},
        {{{0, -12}, {-15, 13}, {15, 13}}},
        {{{-14, -12}, {14, -12}, {-14, 14}, {14, 14}}},
    }};
    const double outer = count == 1 ? 24 : 12.5;
    for (int star = 0; star < count; ++star) {
        const Place& at = kPlaces[count - 1][star];
        StarPath(cr, at.x, at.y, outer, outer * 0.45);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillVerticalPreserve(cr, at.y - outer, at.y + outer, Ui::kGold.Lighter(0.3), Ui::kGoldDark);
        StrokeWith(cr, Ui::kInk, 2.5);
    }
}

// Translucent dark plates for seat panels and strips over the felt; the inset one is a well for
// score tables.
Canvas RenderDarkPanel(bool inset) {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 2, 2, 92, 92, 22);
    SetColour(cr, inset ? Rgba{0, 0, 0, 0.35} : Rgba::Hex(0x0E1A14, 0.72));
    cairo_fill_preserve(cr);
    StrokeWith(cr, inset ? Rgba{0, 0, 0, 0.35} : Rgba{1, 1, 1, 0.22}, 2);
    if (inset) {
        // Light falls into the well from above: a shadow along its top inner edge.
        Saved saved(cr);
        RoundedRect(cr, 2, 2, 92, 92, 22);
        cairo_clip(cr);
        RoundedRect(cr, 2, 8, 92, 92, 22);
        StrokeWith(cr, Rgba{0, 0, 0, 0.25}, 6);
        RoundedRect(cr, 2, -2, 92, 96, 22);
        StrokeWith(cr, Rgba{1, 1, 1, 0.12}, 2);
    }
    return canvas;
}

// A pill: stretched sideways it holds a number or a short word.
Canvas RenderPill(const Rgba& fill, const Rgba& border, int height) {
    Canvas canvas(height + 8, height);
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 2, 2, height + 4, height - 4, (height - 4) / 2.0);
    FillVerticalPreserve(cr, 2, height - 2, fill.Lighter(0.12), fill.Darker(0.12));
    StrokeWith(cr, border, 3);
    return canvas;
}

Canvas RenderSelectedBadge() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, 40, 40, 36, 0, 2 * std::numbers::pi);
    FillVerticalPreserve(cr, 4, 76, Ui::kGreen.Lighter(0.15), Ui::kGreen.Darker(0.15));
    StrokeWith(cr, Ui::kWhite, 4);
    cairo_move_to(cr, 23, 41);
    cairo_line_to(cr, 35, 53);
    cairo_line_to(cr, 58, 28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, Ui::kWhite, 8);
    return canvas;
}

// Glows are warm light; a highlight tints and pulses them.
Canvas RenderCardGlow(int pad) {
    Canvas canvas(kCardWidth + 2 * pad, kCardHeight + 2 * pad);
    const Painter ring = [pad](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(cr, pad - 14, pad - 14, kCardWidth + 28, kCardHeight + 28, kCardRadius + 14);
        RoundedRect(cr, pad + 6, pad + 6, kCardWidth - 12, kCardHeight - 12, kCardRadius - 6);
    };
    PaintSoftShape(canvas, ring, Ui::kGlow, 24);
    return canvas;
}

Canvas RenderRoundGlow() {
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* light = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
    cairo_pattern_add_color_stop_rgba(light, 0, Ui::kGlow.r, Ui::kGlow.g, Ui::kGlow.b, 0.95);
    cairo_pattern_add_color_stop_rgba(light, 0.35, Ui::kGlow.r, Ui::kGlow.g, Ui::kGlow.b, 0.55);
    cairo_pattern_add_color_stop_rgba(light, 1, Ui::kGlow.r, Ui::kGlow.g, Ui::kGlow.b, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    return canvas;
}

// A stretchable soft glow round an area (a hand, the stock, a meld).
constexpr int kAreaGlowSize = 208;
constexpr NineSlice kAreaGlowSlice{80, 80, 80, 80};

Canvas RenderAreaGlow() {
    Canvas canvas(kAreaGlowSize, kAreaGlowSize);
    const Painter ring = [](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(cr, 30, 30, kAreaGlowSize - 60, kAreaGlowSize - 60, 36);
        RoundedRect(cr, 46, 46, kAreaGlowSize - 92, kAreaGlowSize - 92, 22);
    };
    PaintSoftShape(canvas, ring, Ui::kGlow, 22);
    RoundedRect(canvas.Cr(), 38, 38, kAreaGlowSize - 76, kAreaGlowSize - 76, 30);
    StrokeWith(canvas.Cr(), Ui::kGlow.Lighter(0.5).WithAlpha(0.9), 3);
    return canvas;
}

// The keyboard cursor round a card or a meld: a crisp bright line in a cool blue halo, unlike the
// warm glow of the drop targets, with nothing inside the line so the card's corner stays
// readable. Stretchable, so one picture rings a card, the visible strip of a card in a hand and
// a whole meld.
constexpr int kCursorSize = 160;
constexpr NineSlice kCursorSlice{56, 56, 56, 56};

Canvas RenderCursor() {
    Canvas canvas(kCursorSize, kCursorSize);
    const Painter ring = [](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(cr, 14, 14, kCursorSize - 28, kCursorSize - 28, 30);
        RoundedRect(cr, 30, 30, kCursorSize - 60, kCursorSize - 60, 16);
    };
    PaintSoftShape(canvas, ring, Rgba::Hex(0x6FD8FF), 12);
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 28, 28, kCursorSize - 56, kCursorSize - 56, 22);
    StrokeWith(cr, Rgba::Hex(0x1C6FA8).WithAlpha(0.9), 7);
    RoundedRect(cr, 28, 28, kCursorSize - 56, kCursorSize - 56, 22);
    StrokeWith(cr, Rgba::Hex(0xF2FCFF), 4);
    // Clear inside the line: the halo must not wash over the card.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, 32, 32, kCursorSize - 64, kCursorSize - 64, 18);
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas;
}

// Where cards may be dropped: a dashed outline over a faint wash.
Canvas RenderDropArea() {
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 4, 4, 152, 152, 26);
    SetColour(cr, Rgba{1, 1, 1, 0.08});
    cairo_fill_preserve(cr);
    const double dashes[] = {16, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    StrokeWith(cr, Rgba{1, 1, 1, 0.65}, 4);
    return canvas;
}

Canvas RenderBar(bool fill) {
    Canvas canvas(64, 32);
    cairo_t* cr = canvas.Cr();
    if (fill) {
        RoundedRect(cr, 3, 3, 58, 26, 13);
        FillVerticalPreserve(cr, 3, 29, Rgba::Hex(0x9BE15D), Rgba::Hex(0x2EAD5B));
        cairo_new_path(cr);
        RoundedRect(cr, 9, 6, 46, 8, 4);
        SetColour(cr, Rgba{1, 1, 1, 0.35});
        cairo_fill(cr);
    } else {
        RoundedRect(cr, 1, 1, 62, 30, 15);
        SetColour(cr, Rgba{0, 0, 0, 0.45});
        cairo_fill_preserve(cr);
        StrokeWith(cr, Rgba{1, 1, 1, 0.3}, 2);
    }
    return canvas;
}

// A thin gold rule that fades out at both ends.
Canvas RenderDivider() {
    Canvas canvas(256, 8);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* rule = cairo_pattern_create_linear(0, 0, 256, 0);
    cairo_pattern_add_color_stop_rgba(rule, 0, Ui::kGold.r, Ui::kGold.g, Ui::kGold.b, 0);
    cairo_pattern_add_color_stop_rgba(rule, 0.5, Ui::kGold.r, Ui::kGold.g, Ui::kGold.b, 1);
    cairo_pattern_add_color_stop_rgba(rule, 1, Ui::kGold.r, Ui::kGold.g, Ui::kGold.b, 0);
    cairo_rectangle(cr, 0, 3, 256, 2);
    cairo_set_source(cr, rule);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
    return canvas;
}

// The Speed table's overlay: streaks of motion along both sides, clear in the middle.
Canvas RenderSpeedOverlay() {
    constexpr int kW = 1920;
    constexpr int kH = 1080;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 44; ++i) {
        const double y = 30 + Hash01(static_cast<uint32_t>(i), 1, 31) * (kH - 60);
        const double length = 180 + Hash01(static_cast<uint32_t>(i), 2, 31) * 340;
        const double width = 2 + Hash01(static_cast<uint32_t>(i), 3, 31) * 5;
        const bool left = i % 2 == 0;
        const double x0 = left ? 0 : kW;
        const double x1 = left ? length : kW - length;
        cairo_pattern_t* streak = cairo_pattern_create_linear(x0, 0, x1, 0);
        cairo_pattern_add_color_stop_rgba(streak, 0, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(streak, 1, 1, 1, 1, 0);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_set_source(cr, streak);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        cairo_pattern_destroy(streak);
    }
    return canvas;
}

Canvas RenderSolid(const Rgba& colour) {
    Canvas canvas(16, 16);
    SetColour(canvas.Cr(), colour);
    cairo_paint(canvas.Cr());
    return canvas;
}

}  // namespace

void GenerateUiArt(AssetSink& sink) {
    for (const ButtonStyle& style : kButtonStyles) {
        for (bool pressed : {false, true}) {
            sink.NineSlicePicture(
                "UI/Button-" + style.name + (pressed ? "-Pressed" : ""),
                [&style, pressed] { return RenderButton(style, pressed); }, kButtonSlice);
        }
    }
    sink.Picture("UI/Button-Round", [] { return RenderRoundButton(false); });
    sink.Picture("UI/Button-Round-Pressed", [] { return RenderRoundButton(true); });
    sink.NineSlicePicture("UI/Panel", RenderPanel, kPanelSlice);
    sink.NineSlicePicture("UI/Panel-Header",
                          [] { return RenderHeader(Rgba::Hex(0x3A6496), Rgba::Hex(0x23436B)); },
                          {40, 40, 40, 40});
    int stars = 0;
    for (const DifficultyStyle& style : kDifficultyStyles) {
        sink.NineSlicePicture("UI/Panel-Header-" + style.name,
                              [&style] { return RenderHeader(style.top, style.bottom); },
                              {40, 40, 40, 40});
        ++stars;
        sink.Picture("Badges/Difficulty-" + style.name, [&style, stars] {
            return RenderMedalBadge(96, style.top,
                                    [stars](cairo_t* cr) { DrawStarsEmblem(cr, stars); });
        });
    }
    sink.NineSlicePicture("UI/Panel-Dark", [] { return RenderDarkPanel(false); }, {28, 28, 28, 28});
    sink.NineSlicePicture("UI/Panel-Inset", [] { return RenderDarkPanel(true); }, {28, 28, 28, 28});
    sink.NineSlicePicture("UI/Badge", [] { return RenderPill(Ui::kRed, Ui::kWhite, 48); },
                          {24, 22, 24, 22});
    sink.NineSlicePicture("UI/Badge-Score",
                          [] { return RenderPill(Rgba::Hex(0x1E2A36), Ui::kGold, 56); },
                          {28, 26, 28, 26});
    sink.Picture("UI/Badge-Double", [] {
        return RenderMedalBadge(96, Ui::kGold, [](cairo_t* cr) { DrawDoubleEmblem(cr, 26); });
    });
    sink.Picture("UI/Badge-Selected", RenderSelectedBadge);
    constexpr int kCardGlowPad = 40;
    sink.Picture(
        "UI/Glow-Card", [] { return RenderCardGlow(kCardGlowPad); },
        "pad " + std::to_string(kCardGlowPad));
    sink.Picture("UI/Glow-Round", RenderRoundGlow);
    sink.NineSlicePicture("UI/Glow-Area", RenderAreaGlow, kAreaGlowSlice);
    sink.NineSlicePicture("UI/DropArea", RenderDropArea, {40, 40, 40, 40});
    sink.NineSlicePicture("UI/Cursor", RenderCursor, kCursorSlice);
    sink.NineSlicePicture("UI/Bar-Track", [] { return RenderBar(false); }, {16, 15, 16, 15});
    sink.NineSlicePicture("UI/Bar-Fill", [] { return RenderBar(true); }, {16, 15, 16, 15});
    sink.Picture("UI/Divider", RenderDivider);
    sink.Picture("UI/SpeedOverlay", RenderSpeedOverlay);
    sink.Picture("UI/Fade", [] { return RenderSolid(Rgba{0, 0, 0, 1}); });
}

}  // namespace AssetGen
