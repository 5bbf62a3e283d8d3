/*
 * Splits one card slot into an upper and a lower half and moves existing menu cards into them.
 */
#include "shell/dual_menu_card.h"

namespace Shell {

DualMenuCard& DualMenuCard::Build(Platform::Element& parent, Platform::Vec2 size) {
    Platform::Element& root = parent.CreateChild("DualMenuCard");
    root.SetSize(size);
    auto& dual = root.AddComponent<DualMenuCard>();
    dual.type = RummyLibrary::MenuCardType::Dual;
    const Platform::Vec2 half{size.x, size.y / 2};
    Platform::Element& top = root.CreateChild("Top");
    top.SetSize(half);
    // Sections are placed by their centres: a height of 400 gives two halves of 200 at y 100 and
    // -100, meeting at 0.
    top.SetLocalPosition({0, size.y / 4, 0});
    Platform::Element& bottom = root.CreateChild("Bottom");
    bottom.SetSize(half);
    bottom.SetLocalPosition({0, -size.y / 4, 0});
    dual.topSection = &top;
    dual.bottomSection = &bottom;
    return dual;
}

void DualMenuCard::AddCard(MainMenuCard& card) {
    // The list is tested before the card is appended, so the order of the calls decides the
    // section.
    Platform::Element* section = cards.empty() ? topSection.Get() : bottomSection.Get();
    Platform::Element& element = card.GetElement();
    if (section != nullptr) {
        element.SetParent(section, false);
    }
    element.SetLocalScale({1, 1, 1});
    element.SetLocalPosition({0, 0, 0});
    cards.emplace_back(&card);
}

}  // namespace Shell
