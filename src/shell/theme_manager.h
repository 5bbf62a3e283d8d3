#pragma once
// ThemeManager: the table themes' pictures and colours. One manager lives for the whole run on an
// element kept across scene loads (Initialize makes it when there is none); the first one made is
// `sharedManager` and fills `themeColor`, the colour of each theme by its number.
//
// - UpdateImage gives a picture the stored theme's picture of an element ("Themes/<Theme>-Bg");
//   UpdateImageColor tints it with the stored theme's colour. Both do nothing for an absent
//   picture; UpdateImageColor also does nothing without the manager.
// - A stored theme that is no theme to show (None) reads as Default.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "rules/game_enums.h"

namespace Shell {

// The parts of the screen a theme gives a picture.
enum class ThemeElement : int32_t { Background = 0 };

class ThemeManager : public Platform::Behaviour {
public:
    static constexpr const char* kHolderName = "ThemeManager";

    static ThemeManager* sharedManager;

    // By theme number: Default, Theme2, Theme3 (as designed).
    std::vector<Platform::Color> themeColor;

    // The manager, made on a root of `engine` kept across scene loads when there is none.
    static ThemeManager& Initialize(Platform::Engine& engine);

    static void UpdateImage(Platform::Image* img, ThemeElement element);
    static void UpdateImageColor(Platform::Image* img);

    // The stored theme, Default for None.
    static RummyLibrary::Theme CurrentTheme();
    // "Themes/" + theme name + "-" + the element's suffix.
    static std::string ThemeSprite(RummyLibrary::Theme theme, ThemeElement element);
    // The colour of `theme` (Default's for None); white without the manager.
    static Platform::Color ThemeColor(RummyLibrary::Theme theme);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Shell
