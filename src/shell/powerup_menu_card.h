#pragma once
// PowerupMenuCard: a joker pack in the joker store: the pack's picture, how many jokers it holds
// and what it costs in coins (from the price table). The cost shows in red while the coins do not
// cover it. Large (the first card of the strip) or small (half of a DualMenuCard).

#include <string>
#include <vector>

#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "shell/main_menu_card.h"

namespace Shell {

class PowerupMenuCard : public MainMenuCard {
public:
    static constexpr Platform::Vec2 kLargeSize{460, 620};
    static constexpr Platform::Vec2 kSmallSize{620, 290};

    Platform::Ref<Platform::Image> iconImage;
    std::vector<std::string> iconSprites;  // by pack: JokerPack1, JokerPack2, JokerPack3
    Platform::Ref<Platform::Text> quantityLabel;
    Platform::Ref<Platform::Text> costLabel;

    // A card laid out large or small, not yet loaded.
    static PowerupMenuCard& Build(Platform::Element& parent, bool large);

    void LoadPurchase(RummyLibrary::UnlockType unlock);
    RummyLibrary::UnlockType Unlock() const { return unlock; }
    // Shows the cost in red unless the coins cover it.
    void UpdateAffordable();

private:
    RummyLibrary::UnlockType unlock = RummyLibrary::UnlockType::JokerPack1;
};

}  // namespace Shell
