/*
 * Fills one strength card and keeps its lock and statistics current while it is enabled.
 * UpdateGameMode stores the mode and strength, settles the lock, and then calls ReloadStatistics,
 * which reads all three. The two subscriptions made in OnEnable lead back to ModeUnlocked and
 * ReloadStatistics.
 */
#include "shell/difficulty_menu_card.h"

#include "game/mode_titles.h"
#include "persistence/statistics_access_layer.h"
#include "platform/core/notification_manager.h"
#include "progression/currency_manager.h"
#include "shell/mode_descriptions.h"

namespace Shell {

using Progression::CurrencyManager;
using RummyLibrary::UnlockType;

void DifficultyMenuCard::OnEnable() {
    Platform::NotificationManager::AddObserver(
        CurrencyManager::GameModeUnlockedNotification, this,
        [this](const Platform::Notification&) { ModeUnlocked(); });
    Persistence::StatisticsAccessLayer::PlayerExperienceUpdated.Subscribe(
        this, [this] { ReloadStatistics(); });
}

// Both subscriptions are keyed by this card and their callbacks capture it, so they must go before
// the card does.
void DifficultyMenuCard::OnDisable() {
    Platform::NotificationManager::RemoveObserver(this);
    Persistence::StatisticsAccessLayer::PlayerExperienceUpdated.Unsubscribe(this);
}

void DifficultyMenuCard::UpdateGameMode(RummyLibrary::GameMode mode,
                                        RummyLibrary::Difficulty strength) {
    gameVariant = mode;
    difficulty = strength;
    if (titleLabel) {
        titleLabel->SetText(Game::DifficultyTitle(strength));
    }
    if (descriptionLabel) {
        descriptionLabel->SetText(DifficultyDescription(strength));
    }
    if (starsLayer) {
        int index = 0;
        for (Platform::Element* star : starsLayer->ChildrenSnapshot()) {
            // Strength number 2 lights children 0, 1 and 2 and turns the later ones off.
            star->SetActive(index++ <= static_cast<int>(strength));
        }
    }
    // A layout without a lockedLayer never locks, which lets ModeUnlocked use that layer without
    // testing it.
    isLocked = strength == RummyLibrary::Difficulty::Expert && lockedLayer &&
               !CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert);
    if (lockedLayer) {
        lockedLayer->SetActive(isLocked);
    }
    // Must follow the lock decision, because a locked card hides its figures.
    ReloadStatistics();
}

void DifficultyMenuCard::ReloadStatistics() {
    if (isLocked) {
        statistics.Hide();
        return;
    }
    statistics.Show(TotalsOf(gameVariant, {difficulty}));
}

void DifficultyMenuCard::ModeUnlocked() {
    if (isLocked && CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert)) {
        isLocked = false;
        lockedLayer->SetActive(false);
        ReloadStatistics();
    }
}

}  // namespace Shell
