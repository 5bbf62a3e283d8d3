#pragma once
// ThemeStoreDialog: the table themes, one card each. A tap on a theme the player has chooses it:
// the theme is stored (every screen repaints at once), `themeSelected` is set and the store closes
// with its exit. A tap on a locked theme asks the advertising service for a rewarded video (the
// local stand-in asks the player to confirm): when it is earned the theme is unlocked, stored and
// chosen as above; when it is not, nothing changes and the store stays open. The theme in use
// takes no taps; while a video is asked for, no card does.
//
// The close button and the back key close it with the exit. At the end of the exit `AlertDone`
// (and `onDone`) is raised once; the opener reads `themeSelected` and destroys the dialog.

#include <vector>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "shell/theme_menu_card.h"

namespace Shell {

class ThemeStoreDialog : public Effects::Dialog {
public:
    Platform::Event<> AlertDone;

    Platform::Ref<Platform::Element> contentTransform;
    std::vector<Platform::Ref<ThemeMenuCard>> cards;
    // A theme was applied.
    bool themeSelected = false;

    // The store over the whole window, opened by `opener`.
    static ThemeStoreDialog& Open(Platform::Element& opener);

    void ThemeSelected(RummyLibrary::Theme theme);
    void PurchaseTheme(RummyLibrary::Theme theme, RummyLibrary::UnlockType unlock);
    void BackButtonTapped() { Close(kDismissed); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void DismissAnimationDone() override;

private:
    void LoadThemeCards();
    void CardTapped(const ThemeMenuCard& card);
    void UpdateCards();

    bool videoPending = false;
};

}  // namespace Shell
