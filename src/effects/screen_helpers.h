#pragma once
// The building blocks of every screen and dialog, so that screens are short declarative builders:
// pictures, labels, panels, buttons and dialogs in the game's own look (the generated UI art with
// its nine-slice borders). Each helper creates one child of `parent`, places its centre `at` (in
// the parent's space, from its centre) and returns it; anchor it afterwards to hug an edge:
//
//     Platform::Element& canvas = ...;
//     Effects::Label(canvas, "Statistics", {.size = 56, .font = Platform::FontStyle::Bold}, {},
//                    {900, 80})
//         .AnchorTo(Platform::Anchor::Top, {0, -24});
//     Platform::Button& back = Effects::MakeButton(canvas, "Back", "Back",
//                                                  Effects::ButtonStyle::Secondary, {220, 90});
//     back.GetElement().AnchorTo(Platform::Anchor::BottomLeft, {24, 24});
//     back.onClick.Subscribe(this, [this] { ... });
//
//     auto& dialog = Effects::OpenDialog<RoundOverDialog>(opener, {720, 480});
//     Effects::Label(*dialog.Panel(), "Round over", kTitle, {0, 160, 0}, {640, 60});
//     dialog.onDone.Subscribe(this, [this, &dialog](int) { Platform::Destroy(&dialog.GetElement());
//     });
//
// Buttons come with every look (normal, hovered, pressed, disabled and the keyboard focus ring)
// and the tap sound; labels never catch pointers; pictures and panels do not either, unless asked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "effects/dialog.h"
#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"

namespace Effects {

enum class ButtonStyle : int32_t { Primary = 0, Secondary = 1, Danger = 2, Round = 3 };
enum class PanelStyle : int32_t { Paper = 0, Dark = 1, Inset = 2, Header = 3 };

inline constexpr Platform::Color kInkColour{0.25f, 0.2f, 0.15f, 1};  // text on paper panels

struct TextStyle {
    float size = 32;
    Platform::Color color = Platform::Color::White();
    Platform::FontStyle font = Platform::FontStyle::Regular;
    Platform::TextAlignment alignment = Platform::TextAlignment::MiddleCenter;
    bool wrap = true;
};

// The nine-slice border of a generated picture, none for pictures drawn whole.
std::optional<Platform::NineSliceBorder> BorderOf(std::string_view sprite);

Platform::Element& Picture(Platform::Element& parent, std::string name, std::string sprite,
                           Platform::Vec2 size, Platform::Vec3 at = {},
                           Platform::Color color = Platform::Color::White());

Platform::Element& Label(Platform::Element& parent, std::string text, const TextStyle& style,
                         Platform::Vec3 at, Platform::Vec2 size);

Platform::Element& Panel(Platform::Element& parent, std::string name, PanelStyle style,
                         Platform::Vec2 size, Platform::Vec3 at = {},
                         Platform::Color tint = Platform::Color::White());

// A button with its label (a child "Label"; none for an empty text).
Platform::Button& MakeButton(Platform::Element& parent, std::string name, std::string text,
                             ButtonStyle style, Platform::Vec2 size, Platform::Vec3 at = {});

// The looks of a button style, for buttons built by hand.
Platform::ButtonLooks LooksOf(ButtonStyle style);

// A dialog of type D (an Effects::Dialog) over the whole window, opened by `opener` (its element
// is a child of the opener's), with a panel of `panelSize` in the middle to fill.
template <class D = Dialog, class... Args>
D& OpenDialog(Platform::Element& opener, Platform::Vec2 panelSize,
              PanelStyle style = PanelStyle::Paper, Args&&... args);

// Makes `layer` (an element with no children yet, such as a template's root) a dialog of type D
// with a panel of `panelSize` in the middle to fill: for dialogs handed over as templates.
template <class D = Dialog, class... Args>
D& BuildDialog(Platform::Element& layer, Platform::Vec2 panelSize,
               PanelStyle style = PanelStyle::Paper, Args&&... args);

namespace Detail {
// The dialog's panel, a child of `layer`, made before the dialog behaviour is added.
void DialogPanel(Platform::Element& layer, Platform::Vec2 panelSize, PanelStyle style);
}  // namespace Detail

template <class D, class... Args>
D& BuildDialog(Platform::Element& layer, Platform::Vec2 panelSize, PanelStyle style,
               Args&&... args) {
    static_assert(std::is_base_of_v<Dialog, D>, "dialogs derive from Effects::Dialog");
    // The panel is there before the dialog wakes, so the entrance moves it.
    Detail::DialogPanel(layer, panelSize, style);
    return layer.AddComponent<D>(std::forward<Args>(args)...);
}

template <class D, class... Args>
D& OpenDialog(Platform::Element& opener, Platform::Vec2 panelSize, PanelStyle style,
              Args&&... args) {
    return BuildDialog<D>(opener.CreateChild("Dialog"), panelSize, style,
                          std::forward<Args>(args)...);
}

}  // namespace Effects
