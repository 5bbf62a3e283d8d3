/*
 * Offers the Expert strength for coins in a small dialog. Open reads the price and the balance to
 * choose the message and whether the buy button works, and BuyTapped checks both again before it
 * spends and unlocks. The dialog closes with a different result for a purchase and for a
 * dismissal.
 */
#include "shell/expert_store.h"

#include <string>

#include "effects/screen_helpers.h"
#include "game/panel_fit.h"
#include "progression/currency_manager.h"

namespace Shell {

using Progression::CurrencyManager;
using RummyLibrary::UnlockType;

ExpertStore& ExpertStore::Open(Platform::Element& opener) {
    auto& store = Effects::OpenDialog<ExpertStore>(opener, kPanelSize);
    store.GetElement().SetName("ExpertStore");
    Platform::Element& panel = *store.Panel();
    const int64_t cost = CurrencyManager::CostForPurchase(UnlockType::Expert);
    // Settled once at opening: the message and the button's state do not follow later changes of
    // the balance.
    const bool affordable = CurrencyManager::HasSufficientFunds(cost);
    Effects::Label(panel, "Unlock Expert",
                   {.size = 54, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold},
                   {0, 175, 0}, {800, 70});
    Effects::Picture(panel, "Coin", "Icons/Coin", {72, 72}, {-150, 80, 0});
    Effects::Label(panel, std::to_string(cost) + " coins",
                   {.size = 44,
                    .color = Effects::kInkColour,
                    .font = Platform::FontStyle::Bold,
                    .wrap = false},
                   {40, 80, 0}, {360, 60});
    Effects::Label(panel,
                   affordable ? "The strongest opponents, in every mode, from now on."
                              : "You have " + std::to_string(CurrencyManager::coinBalance()) +
                                    " coins: level up to earn more.",
                   {.size = 30, .color = Effects::kInkColour}, {0, -20, 0}, {800, 90});
    Effects::MakeButton(panel, "NotNow", "Not now", Effects::ButtonStyle::Secondary, {300, 100},
                        {-170, -170, 0})
        .onClick.Subscribe(&store, [&store] { store.Close(kDismissed); });
    Platform::Button& buy = Effects::MakeButton(
        panel, "Buy", "Unlock", Effects::ButtonStyle::Primary, {300, 100}, {170, -170, 0});
    // With too few coins the button is shown but cannot be pressed, and the message above gives
    // the balance instead.
    buy.SetInteractable(affordable);
    buy.onClick.Subscribe(&store, [&store] { store.BuyTapped(); });
    Game::PanelFit::Add(store);
    return store;
}

void ExpertStore::BuyTapped() {
    const int64_t cost = CurrencyManager::CostForPurchase(UnlockType::Expert);
    // The closing test keeps a repeated tap from paying twice, and the funds are checked again
    // because the balance may have changed since the dialog opened.
    if (Closing() || !CurrencyManager::HasSufficientFunds(cost)) {
        return;
    }
    CurrencyManager::SpendCurrency(cost, true);
    CurrencyManager::UnlockPurchase(UnlockType::Expert, true);
    // Runs after the coins are spent and Expert is unlocked, so whoever receives kBought finds the
    // purchase done.
    Close(kBought);
}

}  // namespace Shell
