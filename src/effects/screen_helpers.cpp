/*
 * Builds screen parts by creating a child element, placing it and adding the components it needs.
 * Panel and MakeButton both go through Picture, which looks up the nine-slice border by sprite
 * name and turns pointer catching off; MakeButton and DialogPanel turn it on again for what they
 * make. The style enums serve as indexes into the sprite tables, and LooksOf derives a button's
 * other looks from its resting sprite.
 */
#include "effects/screen_helpers.h"

#include <array>

namespace Effects {
namespace {

using Platform::Color;
using Platform::Element;
using Platform::NineSliceBorder;

// The sprite name is only a view; the table below fills it with string literals, which live as
// long as the program.
struct Art {
    std::string_view sprite;
    NineSliceBorder border;  // left, bottom, right, top, as the generator draws them
};

// The generated pictures that stretch (the asset generator's manifest gives the same borders).
constexpr std::array<Art, 20> kNineSlices = {{
    {"UI/Button-Primary", {34, 42, 34, 34}},
    {"UI/Button-Primary-Pressed", {34, 42, 34, 34}},
    {"UI/Button-Secondary", {34, 42, 34, 34}},
    {"UI/Button-Secondary-Pressed", {34, 42, 34, 34}},
    {"UI/Button-Danger", {34, 42, 34, 34}},
    {"UI/Button-Danger-Pressed", {34, 42, 34, 34}},
    {"UI/Panel", {64, 64, 64, 64}},
    {"UI/Panel-Header", {40, 40, 40, 40}},
    {"UI/Panel-Header-Easy", {40, 40, 40, 40}},
    {"UI/Panel-Header-Medium", {40, 40, 40, 40}},
    {"UI/Panel-Header-Hard", {40, 40, 40, 40}},
    {"UI/Panel-Header-Expert", {40, 40, 40, 40}},
    {"UI/Panel-Dark", {28, 28, 28, 28}},
    {"UI/Panel-Inset", {28, 28, 28, 28}},
    {"UI/Badge", {24, 22, 24, 22}},
    {"UI/Badge-Score", {28, 26, 28, 26}},
    {"UI/Glow-Area", {80, 80, 80, 80}},
    {"UI/DropArea", {40, 40, 40, 40}},
    {"UI/Bar-Track", {16, 15, 16, 15}},
    {"UI/Bar-Fill", {16, 15, 16, 15}},
}};

// Indexed by the value of PanelStyle, so the order must match the enum: Dark is 1 and picks the
// second name.
constexpr std::array<const char*, 4> kPanelSprites = {"UI/Panel", "UI/Panel-Dark", "UI/Panel-Inset",
                                                      "UI/Panel-Header"};
// Indexed by the value of ButtonStyle in the same way. The round button has no row in kNineSlices,
// so it gets no border and is drawn whole.
constexpr std::array<const char*, 4> kButtonSprites = {"UI/Button-Primary", "UI/Button-Secondary",
                                                       "UI/Button-Danger", "UI/Button-Round"};

// Resting buttons sit a little below full brightness, so a hovered one lights up.
constexpr Color kRestingTint{0.9f, 0.9f, 0.9f, 1};
// Dimmed and partly transparent, so a disabled button differs from a resting one although both use
// the same sprite.
constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.7f};
constexpr Color kFocusRingTint{1, 1, 1, 0.95f};
constexpr float kFocusRingOutset = 48;      // puts the glow's bright band just outside the button
// A button 100 high gets a label of size 36.
constexpr float kButtonLabelRatio = 0.36f;  // label size to button height
constexpr float kButtonLabelLift = 4;       // the slab's lip sits below its face

}  // namespace

// The whole name must match, which is why the pressed pictures have rows of their own. A name not
// in the table gives no border.
std::optional<NineSliceBorder> BorderOf(std::string_view sprite) {
    for (const Art& art : kNineSlices) {
        if (art.sprite == sprite) {
            return art.border;
        }
    }
    return std::nullopt;
}

Element& Picture(Element& parent, std::string name, std::string sprite, Platform::Vec2 size,
                 Platform::Vec3 at, Color color) {
    Element& element = parent.CreateChild(std::move(name));
    element.SetSize(size);
    element.SetLocalPosition(at);
    auto& image = element.AddComponent<Platform::Image>(std::move(sprite), color);
    // `sprite` was moved into the image above, so the name is read back from there.
    image.SetBorder(BorderOf(image.Sprite()));
    image.SetRaycastTarget(false);
    return element;
}

Element& Label(Element& parent, std::string text, const TextStyle& style, Platform::Vec3 at,
               Platform::Vec2 size) {
    Element& element = parent.CreateChild("Label");
    element.SetSize(size);
    element.SetLocalPosition(at);
    auto& label = element.AddComponent<Platform::Text>(std::move(text), style.size);
    label.SetColor(style.color);
    label.SetFont(style.font);
    label.SetAlignment(style.alignment);
    label.SetWrap(style.wrap);
    return element;
}

Element& Panel(Element& parent, std::string name, PanelStyle style, Platform::Vec2 size,
               Platform::Vec3 at, Color tint) {
    return Picture(parent, std::move(name), kPanelSprites[static_cast<size_t>(style)], size, at,
                   tint);
}

// The pressed sprite's name is the resting one plus "-Pressed", so a new stretching style needs
// that picture and its row in kNineSlices. Only the focus ring's border is handed over here; the
// button's own was set by Picture, and the table gives resting and pressed pictures the same one.
Platform::ButtonLooks LooksOf(ButtonStyle style) {
    const std::string sprite = kButtonSprites[static_cast<size_t>(style)];
    Platform::ButtonLooks looks;
    looks.normal = {sprite, kRestingTint};
    looks.hovered = {sprite, Color::White()};
    looks.pressed = {sprite + "-Pressed", Color::White()};
    looks.disabled = {sprite, kDisabledTint};
    looks.focusRing = {"UI/Glow-Area", kFocusRingTint};
    looks.ringBorder = BorderOf("UI/Glow-Area");
    looks.ringOutset = kFocusRingOutset;
    return looks;
}

Platform::Button& MakeButton(Element& parent, std::string name, std::string text, ButtonStyle style,
                             Platform::Vec2 size, Platform::Vec3 at) {
    Element& element =
        Picture(parent, std::move(name), kButtonSprites[static_cast<size_t>(style)], size, at);
    // Picture switched this off, but a button has to catch pointers.
    element.GetComponent<Platform::Image>()->SetRaycastTarget(true);
    auto& button = element.AddComponent<Platform::Button>();
    button.SetLooks(LooksOf(style));
    if (!text.empty()) {
        // The label covers the full button and stays on one line; colour and alignment keep the
        // TextStyle defaults, white and centred.
        Label(
            element, std::move(text),
            {.size = size.y * kButtonLabelRatio, .font = Platform::FontStyle::Bold, .wrap = false},
            {0, kButtonLabelLift, 0}, size);
    }
    return button;
}

namespace Detail {

// Unlike a plain panel, a dialog's panel catches the pointers that land on it.
void DialogPanel(Element& layer, Platform::Vec2 panelSize, PanelStyle style) {
    Panel(layer, "Panel", style, panelSize).GetComponent<Platform::Image>()->SetRaycastTarget(true);
}

}  // namespace Detail

}  // namespace Effects
