#pragma once
// CurrencyManager keeps the player's balances of coins, chips and jokers, the flags that say
// whether each currency has been introduced, the unlocked items, the price table and the daily
// bonus timer. Its state lives in the storage manager (local values and the "unlocks" dictionary);
// the class itself caches only the price table.
//
// Guarantees:
// - Reading a missing balance or flag stores its default (0, false) and returns it; a stored value
//   of another kind reads as the default and is left as it is.
// - Every stored balance posts "cmBalanceUpdated" (coins, chips) or "cmPowerupBalanceUpdated"
//   (jokers), and every stored coin or chip flag "cmCurrencyUnlocked", after the value is stored.
// - Every added or spent amount is queued in the backend cache (narrowed to 32 bits) after the
//   balance is stored; overwriting a balance queues nothing.
// - A spend the balance cannot cover changes nothing and queues nothing; the caller sees the
//   unchanged balance. That includes jokers: a spend never takes the balance below zero.
// - An item is unlocked exactly when the unlocks dictionary holds its UnlockType name.
// Without the storage manager's start-up the balances read 0, the flags false, nothing is unlocked
// and writes are ignored. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "rules/game_enums.h"

namespace Progression {

class CurrencyManager {
public:
    static constexpr const char* BalanceUpdatedNotification = "cmBalanceUpdated";
    static constexpr const char* PowerupBalanceUpdatedNotification = "cmPowerupBalanceUpdated";
    static constexpr const char* GameModeUnlockedNotification = "cmGameModeUnlocked";
    static constexpr const char* CurrencyUnlockedNotification = "cmCurrencyUnlocked";

    static constexpr const char* kCoinBalanceKey = "coinBalance";
    static constexpr const char* kChipsBalanceKey = "chipsBalance";
    static constexpr const char* kJokerBalanceKey = "jokerBalance";
    static constexpr const char* kCurrencyUnlockedKey = "currencyUnlocked";
    static constexpr const char* kChipsCurrencyUnlockedKey = "chipsCurrencyUnlocked";
    static constexpr const char* kJokerUnlockedKey = "jokerUnlocked";
    static constexpr const char* kNextDailyBonusKey = "CurrencyManager.NextDailyBonus";
    static constexpr const char* kDisplayedSlotFtueFlag = "MainMenu.DisplayedSlotFTUE";
    static constexpr const char* kPurchasesResource = "Data/Purchases";

    // One entry of the price table.
    struct PurchaseDefinition {
        PurchaseDefinition(std::string purchaseType, int32_t purchaseCost)
            : type(std::move(purchaseType)), cost(purchaseCost) {}
        int32_t Cost() const { return cost; }

        std::string type;
        int32_t cost;
    };

    CurrencyManager() = delete;

    static int64_t coinBalance();
    static void SetCoinBalance(int64_t value);
    static int64_t chipsBalance();
    static void SetChipsBalance(int64_t value);
    static int64_t jokerBalance();
    static void SetJokerBalance(int64_t value);
    static int64_t CurrentBalance() { return coinBalance(); }
    static int64_t CurrentChipsBalance() { return chipsBalance(); }
    static int64_t CurrentJokerBalance() { return jokerBalance(); }

    static bool IsCurrencyUnlocked();
    static void SetIsCurrencyUnlocked(bool value);
    static bool IsChipsCurrencyUnlocked();
    static void SetIsChipsCurrencyUnlocked(bool value);
    // False whenever the coin currency is locked (without reading "jokerUnlocked").
    static bool IsJokerUnlocked();
    // Posts nothing.
    static void SetIsJokerUnlocked(bool value);

    // Each returns the balance after the call; `publishNow` goes to the backend cache.
    static int64_t AddCurrency(int64_t amount, bool publishNow);
    static int64_t AddChips(int64_t amount, bool publishNow);
    static int64_t AddJokers(int64_t amount, bool publishNow);
    static int64_t SpendCurrency(int64_t amount, bool publishNow);
    static int64_t SpendChips(int64_t amount, bool publishNow);
    // Spends when at least one joker is held and the balance covers `amount`.
    static int64_t SpendJokers(int64_t amount);
    static int64_t SetCurrency(int64_t amount);
    static int64_t SetChips(int64_t amount);
    static void ResetCurrency();
    static bool HasSufficientFunds(int64_t amount);
    static bool HasSufficientChips(int64_t amount);
    static bool HasJokersAvailable();

    static bool IsPurchaseUnlocked(RummyLibrary::UnlockType type);
    // Stores the unlock, writes the app state and posts "cmGameModeUnlocked" (also when it was
    // unlocked already). Checks and spends nothing. Returns true.
    static bool UnlockPurchase(RummyLibrary::UnlockType type, bool publishNow);
    // Removes the unlock and writes the app state; posts nothing.
    static void LockPurchase(RummyLibrary::UnlockType type);
    // The cost at the position of `type` in the price table; when the table is missing or too
    // short (logged when it is loaded) the largest cost, so that nothing can be bought with it.
    static int32_t CostForPurchase(RummyLibrary::UnlockType type);

    // The jokers in a joker pack (5, 10, 20); 0 for any other item.
    static int32_t JokerPackCount(RummyLibrary::UnlockType pack);
    // Buys a joker pack with coins when the balance covers its cost: true when bought. A pack is
    // never recorded as unlocked.
    static bool BuyJokerPack(RummyLibrary::UnlockType pack);

    static bool ShouldDisplayDailyBonus();
    // The time left as "hh:mm:ss" (hours may exceed 24 and take more digits); "00:00:00" when no
    // bonus is pending.
    static std::string TimeLeftForDailyBonus();

    // Reads the price table from the JSON text of "Data/Purchases"; throws std::runtime_error when
    // it is not an array of {"type": text, "cost": 32-bit integer}.
    static std::vector<PurchaseDefinition> ParsePurchases(std::string_view json);

private:
    static const std::vector<PurchaseDefinition>& Purchases();
    static std::optional<Platform::DateTime> NextDailyBonus();
};

}  // namespace Progression
