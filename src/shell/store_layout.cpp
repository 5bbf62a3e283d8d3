#include "shell/store_layout.h"

#include <utility>

#include "platform/scene/image.h"
#include "shell/theme_backdrop.h"

namespace Shell {

using Platform::Color;
using Platform::Element;
using Platform::Vec2;

StoreFrame BuildStoreFrame(Element& panel, const std::string& title) {
    StoreFrame frame;
    const Vec2 size = panel.Size();
    Element& header = Effects::Panel(panel, "Header", Effects::PanelStyle::Paper,
                                     {size.x - 40, kStoreHeaderHeight},
                                     {0, size.y / 2 - 20 - kStoreHeaderHeight / 2, 0});
    auto& backdrop = header.AddComponent<ThemeBackdrop>();
    backdrop.backgroundImage = header.GetComponent<Platform::Image>();
    frame.header = &header;
    Effects::Label(header, title, kStoreTitle, {0, 4, 0}, {size.x - 400, kStoreHeaderHeight});
    frame.close = &Effects::MakeButton(header, "Close", "", Effects::ButtonStyle::Round, {104, 104},
                                       {size.x / 2 - 110, 4, 0});
    Effects::Picture(frame.close->GetElement(), "Icon", "Icons/Close", {64, 64}, {0, 4, 0},
                     Effects::kInkColour);
    Element& content = panel.CreateChild("Content");
    content.SetSize({size.x - 80, size.y - kStoreHeaderHeight - 80});
    content.SetLocalPosition({0, -kStoreHeaderHeight / 2 - 10, 0});
    frame.content = &content;
    return frame;
}

Platform::Button& StoreCard(Element& parent, std::string name, Vec2 size) {
    Element& card = Effects::Panel(parent, std::move(name), Effects::PanelStyle::Paper, size);
    card.GetComponent<Platform::Image>()->SetRaycastTarget(true);
    auto& button = card.AddComponent<Platform::Button>();
    Platform::ButtonLooks looks = Effects::LooksOf(Effects::ButtonStyle::Secondary);
    const std::string sprite = card.GetComponent<Platform::Image>()->Sprite();
    looks.normal = {sprite, Color{0.96f, 0.95f, 0.92f, 1}};
    looks.hovered = {sprite, Color::White()};
    looks.pressed = {sprite, Color{0.84f, 0.8f, 0.72f, 1}};
    looks.disabled = {sprite, Color{0.7f, 0.7f, 0.7f, 1}};
    button.SetLooks(looks);
    return button;
}

}  // namespace Shell
