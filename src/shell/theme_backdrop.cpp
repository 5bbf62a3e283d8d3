/*
 * Tints a picture through ThemeManager. The observer lives only from OnEnable to OnDisable, so
 * OnEnable also updates once itself, to catch a theme changed while the backdrop was off.
 */
#include "shell/theme_backdrop.h"

#include "persistence/settings_access_layer.h"
#include "shell/theme_manager.h"

namespace Shell {

void ThemeBackdrop::OnEnable() {
    Platform::NotificationManager::AddObserver(
        Persistence::SettingsAccessLayer::ThemeUpdatedNotification, this,
        [this](const Platform::Notification&) { UpdateTheme(); });
    UpdateTheme();
}

void ThemeBackdrop::Start() {
    // For a picture given after the backdrop was added to a live screen.
    UpdateTheme();
}

void ThemeBackdrop::OnDisable() {
    Platform::NotificationManager::RemoveObserver(this);
}

void ThemeBackdrop::UpdateTheme() {
    const RummyLibrary::Theme theme = ThemeManager::CurrentTheme();
    // The theme is recorded only when a picture is set, so a call made before that leaves the
    // tinting to a later one.
    if (theme != currentTheme && backgroundImage) {
        ThemeManager::UpdateImageColor(backgroundImage.Get());
        currentTheme = theme;
    }
}

}  // namespace Shell
