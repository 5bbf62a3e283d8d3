#include "game/alert_layout.h"

#include <algorithm>
#include <utility>

namespace Game {
namespace {

const Effects::TextStyle kTitle{
    .size = 54, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kMessage{.size = 34, .color = Effects::kInkColour};

constexpr float kMargin = 70;  // between the panel's edge and its content
constexpr float kTitleHeight = 70;
constexpr float kButtonHeight = 104;
constexpr float kButtonGap = 36;
constexpr float kWidestButton = 340;

}  // namespace

Platform::Element& LayOutAlert(Effects::Dialog& dialog, const AlertText& text,
                               std::vector<AlertButton> buttons, Platform::Vec2 panelSize) {
    Platform::Element& panel = *dialog.Panel();
    const float inner = panelSize.x - 2 * kMargin;
    const float top = panelSize.y / 2 - kMargin;
    const float bottom = -panelSize.y / 2 + kMargin;
    Effects::Label(panel, text.title, kTitle, {0, top - kTitleHeight / 2, 0},
                   {inner, kTitleHeight});
    // The message fills what the title and the buttons leave, centred in it.
    const float messageTop = top - kTitleHeight - 20;
    const float messageBottom = bottom + kButtonHeight + 30;
    Platform::Element& body = panel.CreateChild("Body");
    body.SetLocalPosition({0, (messageTop + messageBottom) / 2, 0});
    body.SetSize({inner, messageTop - messageBottom});
    if (!text.message.empty()) {
        Effects::Label(body, text.message, kMessage, {}, body.Size());
    }

    const auto count = static_cast<float>(buttons.size());
    const float width =
        count > 0 ? std::min(kWidestButton, (inner - kButtonGap * (count - 1)) / count) : 0;
    float x = -(width * count + kButtonGap * (count - 1)) / 2 + width / 2;
    for (AlertButton& button : buttons) {
        Effects::MakeButton(panel, std::move(button.name), std::move(button.text), button.style,
                            {width, kButtonHeight}, {x, bottom + kButtonHeight / 2, 0})
            .onClick.Subscribe(&dialog, std::move(button.tapped));
        x += width + kButtonGap;
    }
    return body;
}

}  // namespace Game
