#pragma once
// ThemeBackdrop: a picture tinted in the colour of the stored theme (the table's colour behind a
// store or a dialog). It tints its picture when it starts and when it is enabled again, for a
// theme it has not shown yet, and again whenever the theme changes while it is enabled, so a
// backdrop on screen follows a theme chosen over it.

#include "platform/core/notification_manager.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"

namespace Shell {

class ThemeBackdrop : public Platform::Behaviour {
public:
    // The theme it was last tinted for; None until it starts.
    RummyLibrary::Theme currentTheme = RummyLibrary::Theme::None;
    Platform::Ref<Platform::Image> backgroundImage;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateTheme();
};

}  // namespace Shell
