#pragma once
// The look shared by the game's small alerts (the game-in-progress question, the forfeit
// confirmation, the introductions, the level-up alert): a title, a message that wraps, and one row
// of buttons along the bottom of the dialog's panel, the first button on the left.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/dialog.h"
#include "effects/screen_helpers.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"

namespace Game {

struct AlertButton {
    AlertButton(std::string name, std::string text, Effects::ButtonStyle style,
                std::function<void()> tapped, std::string icon = {})
        : name(std::move(name)),
          text(std::move(text)),
          style(style),
          tapped(std::move(tapped)),
          icon(std::move(icon)) {}

    std::string name;
    std::string text;
    Effects::ButtonStyle style = Effects::ButtonStyle::Primary;
    std::function<void()> tapped;
    std::string icon;  // a picture left of the text, none when empty
};

struct AlertText {
    std::string title;
    std::string message;
};

inline constexpr Platform::Vec2 kAlertPanelSize{1080, 600};

// Lays `text` and `buttons` out on the panel of `dialog`, fitted to the window's shape
// (PanelFit); a button's tap is bound for as long as the dialog lives. Returns the body: the space
// between the title and the buttons, which holds the message (none for an empty one), for alerts
// that add to it.
Platform::Element& LayOutAlert(Effects::Dialog& dialog, const AlertText& text,
                               std::vector<AlertButton> buttons,
                               Platform::Vec2 panelSize = kAlertPanelSize);

// Lays `buttons` out in one row centred on `y` of `dialog`'s panel, each as wide as `maxWidth`
// allows up to `widest`, `height` high; returns them in order. A button's tap is bound for as
// long as the dialog lives; an icon's picture is the button's child "Icon".
std::vector<Platform::Button*> LayOutButtonRow(Effects::Dialog& dialog,
                                               std::vector<AlertButton> buttons, float y,
                                               float maxWidth, float widest, float height);

}  // namespace Game
