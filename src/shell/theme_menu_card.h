#pragma once
// ThemeMenuCard: one table theme in the theme store: its preview and swatch, its name, and one
// line of state: "In use" on the stored theme, "Watch to unlock" while the theme needs a video,
// "Tap to use" otherwise. The card takes taps unless its theme is the one in use.

#include <string>
#include <vector>

#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "shell/main_menu_card.h"

namespace Shell {

class ThemeMenuCard : public MainMenuCard {
public:
    static constexpr Platform::Vec2 kSize{440, 620};

    Platform::Ref<Platform::Image> baseImage;
    std::vector<Platform::Ref<Platform::Image>> cardImages;
    std::vector<std::string> cardSprites;  // by theme
    Platform::Ref<Platform::Image> iconImage;
    std::vector<std::string> iconSprites;  // by theme
    Platform::Ref<Platform::Text> themeName;
    Platform::Ref<Platform::Element> selectedTransform;
    Platform::Ref<Platform::Element> videoIconTransform;
    Platform::Ref<Platform::Element> useTransform;
    Platform::Ref<Platform::Button> tapButton;

    // A card laid out under `parent`, not yet loaded.
    static ThemeMenuCard& Build(Platform::Element& parent);

    void LoadTheme(RummyLibrary::Theme cardTheme);
    // Purchased, the video icon, the markers and the tap, from the stored theme and unlocks.
    void UpdateCurrentTheme();

    bool IsPurchased() const { return isPurchased; }
    RummyLibrary::Theme Theme() const { return theme; }
    RummyLibrary::UnlockType Unlock() const { return unlock; }

private:
    RummyLibrary::Theme theme = RummyLibrary::Theme::None;
    RummyLibrary::UnlockType unlock = RummyLibrary::UnlockType::Theme2;
    bool isPurchased = false;
};

}  // namespace Shell
