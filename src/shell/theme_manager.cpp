/*
 * Turns the stored theme into sprite names and tints. The static helpers read the theme from the
 * settings on each call, while the colours belong to the one manager registered in Awake, so
 * tinting needs Initialize first and sprite names do not. OnDestroy clears the registration, after
 * which Initialize makes a new manager.
 */
#include "shell/theme_manager.h"

#include "cards/enums.h"
#include "persistence/settings_access_layer.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_manager.h"

namespace Shell {

using RummyLibrary::Theme;

namespace {

// Maps 0 to 255 onto 0 to 1, so 61 becomes about 0.24.
constexpr Platform::Color Rgba(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

size_t IndexOf(Theme theme) {
    return theme == Theme::None ? 0 : static_cast<size_t>(theme);
}

}  // namespace

ThemeManager* ThemeManager::sharedManager = nullptr;

ThemeManager& ThemeManager::Initialize(Platform::Engine& engine) {
    if (sharedManager != nullptr) {
        return *sharedManager;
    }
    Platform::Element& holder = engine.CreateRoot(kHolderName);
    engine.Scenes().KeepAcrossLoads(holder);
    return holder.AddComponent<ThemeManager>();
}

void ThemeManager::Awake() {
    // A later manager stays unregistered and its themeColor stays empty.
    if (sharedManager == nullptr) {
        themeColor = {Rgba(61, 77, 38, 255), Rgba(77, 57, 72, 255), Rgba(89, 45, 0, 255)};
        sharedManager = this;
    }
}

void ThemeManager::OnDestroy() {
    // A second manager going away must not unregister the first.
    if (sharedManager == this) {
        sharedManager = nullptr;
    }
}

Theme ThemeManager::CurrentTheme() {
    const Theme theme = Persistence::SettingsAccessLayer::GetTheme();
    return theme == Theme::None ? Theme::Default : theme;
}

std::string ThemeManager::ThemeSprite(Theme theme, ThemeElement element) {
    const char* suffix = element == ThemeElement::Background ? "Bg" : "";
    return "Themes/" + RummyLibrary::EnumName(theme == Theme::None ? Theme::Default : theme) + "-" +
           suffix;
}

Platform::Color ThemeManager::ThemeColor(Theme theme) {
    // An index of 3 or more lies outside the three colours and gives white; None reads entry 0.
    if (sharedManager == nullptr || IndexOf(theme) >= sharedManager->themeColor.size()) {
        return Platform::Color::White();
    }
    return sharedManager->themeColor[IndexOf(theme)];
}

void ThemeManager::UpdateImage(Platform::Image* img, ThemeElement element) {
    if (img != nullptr) {
        img->SetSprite(ThemeSprite(CurrentTheme(), element));
    }
}

void ThemeManager::UpdateImageColor(Platform::Image* img) {
    // The manager is checked here too, as ThemeColor would answer white and replace the picture's
    // own tint.
    if (img != nullptr && sharedManager != nullptr) {
        img->SetColor(ThemeColor(CurrentTheme()));
    }
}

}  // namespace Shell
