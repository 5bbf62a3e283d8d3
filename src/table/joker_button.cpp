/*
 * Redraws the face from the currency manager's current balance at each trigger, without reading
 * the notification's content, so a change missed while disabled is picked up by the next refresh.
 */
#include "table/joker_button.h"

#include <string>

#include "progression/currency_manager.h"

namespace Table {

void JokerButton::Observe() {
    Platform::NotificationManager::AddObserver(
        Progression::CurrencyManager::PowerupBalanceUpdatedNotification, this,
        &JokerButton::OnBalanceUpdated);
}

void JokerButton::Start() {
    Refresh();
    Observe();
}

void JokerButton::OnEnable() {
    // The first enabling is followed by Start, which does both.
    if (HasStarted()) {
        Refresh();
        Observe();
    }
}

void JokerButton::OnDisable() {
    // Pairs with Observe, so each enabled period starts with a fresh registration.
    Platform::NotificationManager::RemoveObserver(this);
}

void JokerButton::OnBalanceUpdated(const Platform::Notification&) {
    Refresh();
}

void JokerButton::Refresh() {
    const int64_t balance = Progression::CurrencyManager::CurrentJokerBalance();
    if (countLabel) {
        countLabel->SetText(std::to_string(balance));
    }
    if (plusImage) {
        // Only a balance of exactly 0 shows the plus.
        plusImage->SetActive(balance == 0);
    }
}

}  // namespace Table
