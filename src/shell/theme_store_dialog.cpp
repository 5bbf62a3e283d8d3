/*
 * Runs the theme store, from building the cards to applying the chosen theme. Open builds the
 * frame, then the cards inside it, then lays them out. A tap goes through CardTapped either
 * straight to ThemeSelected or to PurchaseTheme, whose callback ends in ThemeSelected too when the
 * video was earned. While the dialog is enabled, notifications about the theme and the unlocks
 * refresh the cards.
 */
#include "shell/theme_store_dialog.h"

#include <string>

#include "cards/enums.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/log.h"
#include "platform/core/notification_manager.h"
#include "platform/scene/ad_service.h"
#include "progression/currency_manager.h"
#include "shell/sound_manager.h"
#include "shell/store_layout.h"

namespace Shell {

using Platform::Element;
using RummyLibrary::Theme;
using RummyLibrary::UnlockType;

namespace {

// One card is built per entry, in this order.
constexpr Theme kThemes[] = {Theme::Default, Theme::Theme2, Theme::Theme3};

}  // namespace

ThemeStoreDialog& ThemeStoreDialog::Open(Element& opener) {
    auto& dialog = Effects::OpenDialog<ThemeStoreDialog>(opener, {});
    StoreShape& shape = BuildStoreFrame(dialog.GetElement(), "Table Themes");
    shape.close->onClick.Subscribe(&dialog, [&dialog] { dialog.BackButtonTapped(); });
    dialog.contentTransform = shape.content;
    dialog.LoadThemeCards();
    // The frame can lay out only the cards it has been given, so Layout comes after this loop.
    for (const auto& card : dialog.cards) {
        shape.cards.emplace_back(&card->GetElement());
    }
    shape.Layout();
    return dialog;
}

// Needs `contentTransform`, which Open sets just before the call.
void ThemeStoreDialog::LoadThemeCards() {
    for (Theme theme : kThemes) {
        ThemeMenuCard& card = ThemeMenuCard::Build(*contentTransform);
        card.LoadTheme(theme);
        card.EventHandler.Subscribe(this, [this, &card](MainMenuCard&) { CardTapped(card); });
        cards.emplace_back(&card);
    }
}

void ThemeStoreDialog::OnEnable() {
    Effects::Dialog::OnEnable();
    for (const char* name : {Persistence::SettingsAccessLayer::ThemeUpdatedNotification,
                             Progression::CurrencyManager::GameModeUnlockedNotification}) {
        Platform::NotificationManager::AddObserver(
            name, this, [this](const Platform::Notification&) { UpdateCards(); });
    }
}

void ThemeStoreDialog::OnDisable() {
    // One call drops both observers added in OnEnable; their callbacks hold a bare `this`.
    Platform::NotificationManager::RemoveObserver(this);
    Effects::Dialog::OnDisable();
}

void ThemeStoreDialog::UpdateCards() {
    for (const auto& card : cards) {
        if (card) {
            card->UpdateCurrentTheme();
        }
    }
}

void ThemeStoreDialog::CardTapped(const ThemeMenuCard& card) {
    // Covers the time when cards are still on screen but a choice is already under way.
    if (Closing() || videoPending) {
        return;
    }
    if (card.IsPurchased()) {
        ThemeSelected(card.Theme());
    } else {
        PurchaseTheme(card.Theme(), card.Unlock());
    }
}

void ThemeStoreDialog::ThemeSelected(Theme theme) {
    Persistence::SettingsAccessLayer::UpdateTheme(theme);
    themeSelected = true;
    // The exit value is the theme's enum value plus one, the same number the card shows in its
    // name.
    Close(static_cast<int>(theme) + 1);
}

void ThemeStoreDialog::PurchaseTheme(Theme theme, UnlockType unlock) {
    Platform::AdService* ads = Platform::AdService::Shared();
    // Returns before `videoPending` is set, so the cards go on taking taps.
    if (ads == nullptr) {
        Platform::Log::Warning("No rewarded video can be shown; " + RummyLibrary::EnumName(theme) +
                               " stays locked");
        return;
    }
    // Set before the request: if the callback ran inside the call, setting it afterwards would
    // leave it true and block the cards.
    videoPending = true;
    const Platform::Ref<ThemeStoreDialog> self(this);
    ads->RequestRewardedVideo(GetElement(), "the " + RummyLibrary::EnumName(theme) + " table",
                              [self, theme, unlock](bool rewarded) {
                                  // The answer may come after the dialog is gone, so the reference
                                  // is tested before anything is touched.
                                  if (!self) {
                                      return;
                                  }
                                  // Cleared for both outcomes, so an unearned video leaves the
                                  // cards usable.
                                  self->videoPending = false;
                                  if (!rewarded || self->Closing()) {
                                      return;
                                  }
                                  SoundManager::PlaySound(RummyLibrary::Sounds::ButtonTap);
                                  // The unlock is recorded first, so the theme is already unlocked
                                  // when it is stored as the current one.
                                  Progression::CurrencyManager::UnlockPurchase(unlock, true);
                                  self->ThemeSelected(theme);
                              });
}

void ThemeStoreDialog::DismissAnimationDone() {
    AlertDone.Invoke();
    Effects::Dialog::DismissAnimationDone();
}

}  // namespace Shell
