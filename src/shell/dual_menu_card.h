#pragma once
// DualMenuCard: two small menu cards stacked in the slot of one large card (a menu card itself,
// with no tap of its own). The first card added goes into `topSection`, every later one into
// `bottomSection`, each placed at the section's centre at scale 1.

#include <vector>

#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "shell/main_menu_card.h"

namespace Shell {

class DualMenuCard : public MainMenuCard {
public:
    Platform::Ref<Platform::Element> topSection;
    Platform::Ref<Platform::Element> bottomSection;
    std::vector<Platform::Ref<MainMenuCard>> cards;

    // A dual card of `size` under `parent` with its two sections, each half its height.
    static DualMenuCard& Build(Platform::Element& parent, Platform::Vec2 size);

    void AddCard(MainMenuCard& card);
    int Count() const { return static_cast<int>(cards.size()); }
};

}  // namespace Shell
