/*
 * Sets the picture of the Image on its own element. The observer's callback captures this, so
 * OnDisable removes what OnEnable added.
 */
#include "shell/theme_button.h"

#include "persistence/settings_access_layer.h"
#include "platform/core/notification_manager.h"
#include "platform/scene/image.h"

namespace Shell {

void ThemeButton::OnEnable() {
    Platform::NotificationManager::AddObserver(
        Persistence::SettingsAccessLayer::ThemeUpdatedNotification, this,
        [this](const Platform::Notification&) { UpdateImage(); });
}

void ThemeButton::Start() {
    UpdateImage();
}

void ThemeButton::OnDisable() {
    Platform::NotificationManager::RemoveObserver(this);
}

void ThemeButton::UpdateImage() {
    auto* image = GetComponent<Platform::Image>();
    // Without an Image the call does nothing, and with an empty list, where front() would be
    // undefined, the picture stays as it was.
    if (image != nullptr && !themeSprites.empty()) {
        image->SetSprite(themeSprites.front());
    }
}

}  // namespace Shell
