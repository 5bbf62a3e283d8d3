/*
 * Keeps the player's strip in step with PlayerManager and CurrencyManager. Start draws the current
 * values without animation and subscribes to changes; UpdatePlayerInfo then compares the profile
 * with currentLevel and currentFill, and either writes the new values directly or starts a routine
 * that slides the bar. Those two fields hold what the strip last settled on, and the routines
 * update them as their slides end.
 */
#include "shell/player_info_node.h"

#include <string>

#include "platform/core/notification_manager.h"
#include "platform/scene/tween.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"

namespace Shell {

using Progression::CurrencyManager;
using Progression::PlayerManager;

void PlayerInfoNode::Start() {
    if (applyUpdatesAutomatically) {
        UpdatePlayerInfo(false);
        UpdateCurrency();
        PlayerManager::PlayerInfoUpdated.Subscribe(this,
                                                   [this] { UpdatePlayerInfo(animatedUpdates); });
    }
    // Balance changes are followed even when applyUpdatesAutomatically is off; that flag governs
    // only the first drawing and the profile.
    Platform::NotificationManager::AddObserver(
        CurrencyManager::BalanceUpdatedNotification, this,
        [this](const Platform::Notification&) { UpdateCurrency(); });
}

// Both callbacks capture `this`, so they must be removed before the node goes away.
void PlayerInfoNode::OnDestroy() {
    PlayerManager::PlayerInfoUpdated.Unsubscribe(this);
    Platform::NotificationManager::RemoveObserver(this);
}

void PlayerInfoNode::ShowOverlay(const char* picture) {
    if (!overlayImage) {
        return;
    }
    overlayImage->GetElement().SetActive(picture != nullptr);
    if (picture != nullptr) {
        overlayImage->SetSprite(picture);
    }
}

void PlayerInfoNode::ShowFill(float fill) {
    if (fillImage) {
        fillImage->SetFillAmount(fill);
    }
}

void PlayerInfoNode::UpdatePlayerInfo(bool animated) {
    if (!nameLabel) {
        return;
    }
    const PlayerManager::State state = PlayerManager::GetCurrentState();
    // The profile is not ready yet: show a loading face, start the initialisation and leave the
    // rest to its callback.
    if (state == PlayerManager::State::Started) {
        nameLabel->SetText("Loading...");
        if (playerImage) {
            playerImage->SetSprite(PlayerManager::GetPlayerImage().value_or(kGuestPicture));
        }
        ShowOverlay(kLoadingPicture);
        // The callback may run after the node is gone, so it holds a Ref and tests it before use.
        const Platform::Ref<PlayerInfoNode> self(this);
        PlayerManager::Initialize([self] {
            if (self && PlayerManager::GetCurrentState() == PlayerManager::State::SignedIn) {
                self->UpdatePlayerInfo(self->animatedUpdates);
            }
        });
        return;
    }
    if (PlayerManager::GetAccountType() == PlayerManager::AccountType::None) {
        return;
    }
    nameLabel->SetText(PlayerManager::GetPlayerName().value_or(""));
    if (playerImage) {
        playerImage->SetSprite(PlayerManager::GetPlayerImage().value_or(kGuestPicture));
    }
    ShowOverlay(state == PlayerManager::State::Loading   ? kLoadingPicture
                : state == PlayerManager::State::Offline ? kOfflinePicture
                                                         : nullptr);
    const int level = PlayerManager::GetCurrentLevel();
    const float fill = PlayerManager::GetLevelCompletionPercent();
    // currentLevel starts at -1, so the first real level gets past this check.
    if (level == currentLevel && fill == currentFill) {
        return;
    }
    if (animated) {
        // Stops the earlier routine so that its remaining steps do not compete with the new one.
        animation.Stop();
        animation = StartRoutine(level == currentLevel ? AnimateToFill(fill) : AnimateLevelUp());
        return;
    }
    if (levelLabel) {
        levelLabel->SetText("Level " + std::to_string(level));
    }
    ShowFill(fill);
    currentFill = fill;
    currentLevel = level;
}

Platform::Routine PlayerInfoNode::AnimateToFill(float fill) {
    if (fillImage) {
        Platform::Tween::Value(fillImage->GetElement(), currentFill, fill, kFillSeconds,
                               [this](float value) { ShowFill(value); });
    }
    // The tween runs beside this routine, so the wait has to last as long as the slide. The exact
    // end value is set afterwards, and currentFill keeps the starting value until then.
    co_await Platform::WaitSeconds(kFillSeconds);
    ShowFill(fill);
    currentFill = fill;
}

// Going from level 3 at 0.7 to level 4 at 0.25, the bar slides from 0.7 to 1, the text becomes
// "Level 4" and the event is raised, then the bar slides from 0.01 to 0.25: two slides, about 2 s.
Platform::Routine PlayerInfoNode::AnimateLevelUp() {
    co_await AnimateToFill(1);
    const int level = PlayerManager::GetCurrentLevel();
    if (levelLabel) {
        levelLabel->SetText("Level " + std::to_string(level));
    }
    PlayerInfoLevelUp.Invoke();
    currentFill = kLevelUpStartFill;
    ShowFill(currentFill);
    co_await AnimateToFill(PlayerManager::GetLevelCompletionPercent());
    currentLevel = level;
}

void PlayerInfoNode::UpdateCurrency() {
    if (currencyElement) {
        currencyElement->SetActive(CurrencyManager::IsCurrencyUnlocked());
    }
    if (currencyLabel) {
        currencyLabel->SetText(std::to_string(CurrencyManager::coinBalance()));
    }
    if (chipsElement && chipsLabel) {
        chipsLabel->SetText(std::to_string(CurrencyManager::chipsBalance()));
    }
}

}  // namespace Shell
