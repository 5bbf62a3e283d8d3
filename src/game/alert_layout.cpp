/*
 * Places an alert's content by arithmetic around the panel's centre, where y grows upwards: the
 * title hangs from the top margin, the button row stands on the bottom one, and the message takes
 * the height between. LayOutAlert hands its buttons to LayOutButtonRow, which can also be called
 * alone for a row at another height or width. Both create their elements as children of the
 * dialog's panel, so the dialog must already have one.
 */
#include "game/alert_layout.h"

#include "game/panel_fit.h"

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
constexpr float kIconRatio = 0.5f;        // icon size to button height
constexpr float kIconInset = 24;          // from the button's left edge
constexpr float kIconLabelRatio = 0.27f;  // beside an icon the label is smaller than alone
constexpr float kButtonLift = 4;          // the slab's lip sits below its face

}  // namespace

Platform::Element& LayOutAlert(Effects::Dialog& dialog, const AlertText& text,
                               std::vector<AlertButton> buttons, Platform::Vec2 panelSize) {
    Platform::Element& panel = *dialog.Panel();
    const float inner = panelSize.x - 2 * kMargin;
    // For the default 1080 by 600 panel inner is 940, top 230 and bottom -230; the message then
    // runs from 140 down to -96, a body 236 high centred on 22.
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

    // The row takes the y of its centre, hence the half button height: -230 + 52 = -178 on the
    // default panel.
    LayOutButtonRow(dialog, std::move(buttons), bottom + kButtonHeight / 2, inner, kWidestButton,
                    kButtonHeight);
    PanelFit::Add(dialog);
    return body;
}

std::vector<Platform::Button*> LayOutButtonRow(Effects::Dialog& dialog,
                                               std::vector<AlertButton> buttons, float y,
                                               float maxWidth, float widest, float height) {
    Platform::Element& panel = *dialog.Panel();
    const auto count = static_cast<float>(buttons.size());
    // The gaps come off before the width is shared. In 940, three buttons get (940 - 72) / 3,
    // about 289 each, while two would get 452 and are held to 340. The test on count avoids
    // dividing by zero for an empty row.
    const float width =
        count > 0 ? std::min(widest, (maxWidth - kButtonGap * (count - 1)) / count) : 0;
    const float iconSize = height * kIconRatio;
    // This is the centre of the first button, half a button in from the row's left end: two
    // buttons of 340 stand at -188 and 188.
    float x = -(width * count + kButtonGap * (count - 1)) / 2 + width / 2;
    std::vector<Platform::Button*> made;
    for (AlertButton& entry : buttons) {
        Platform::Button& button =
            Effects::MakeButton(panel, std::move(entry.name), std::move(entry.text), entry.style,
                                {width, height}, {x, y, 0});
        button.onClick.Subscribe(&dialog, std::move(entry.tapped));
        if (!entry.icon.empty()) {
            // The icon sits at the left; the text moves over to make room.
            const float iconX = -width / 2 + kIconInset + iconSize / 2;
            Effects::Picture(button.GetElement(), "Icon", std::move(entry.icon),
                             {iconSize, iconSize}, {iconX, kButtonLift, 0});
            if (Platform::Element* label = button.GetElement().Find("Label")) {
                // The label moves right by half the icon and gives up the icon's width plus its
                // inset, 52 + 24 = 76 for a button 104 high.
                label->SetLocalPosition(label->LocalPosition() +
                                        Platform::Vec3{iconSize / 2, 0, 0});
                label->SetSize({width - iconSize - kIconInset, label->Size().y});
                label->GetComponent<Platform::Text>()->SetFontSize(height * kIconLabelRatio);
            }
        }
        made.push_back(&button);
        x += width + kButtonGap;
    }
    return made;
}

}  // namespace Game
