/*
 * Changes to coins, chips and jokers by an amount share one path: read the stored balance, add
 * with saturation, store and notify, queue the signed amount for the backend, then read the
 * balance again for the caller. Unlocked items are names in a separate dictionary, and unlocking
 * one takes no payment. Joker packs instead join price lookup, funds check, spending and granting
 * in a single call. The daily bonus compares the clock with a stored date, and asking whether to
 * show it can itself write that date.
 */
#include "progression/currency_manager.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persistence/storage_manager.h"
#include "platform/core/log.h"
#include "platform/core/notification_manager.h"
#include "platform/core/resources.h"
#include "progression/playfab_manager.h"

namespace Progression {

using Persistence::StorageManager;
namespace Stored = Persistence::Stored;

using Platform::DateTime;
using Platform::NotificationManager;
using RummyLibrary::UnlockType;

namespace {

// The backend tells the three currencies apart by these codes, so each balance key has to stay
// paired with its own code in the add and spend methods.
constexpr const char* kCoinCode = "CO";
constexpr const char* kChipsCode = "CH";
constexpr const char* kJokerCode = "JK";

// The stored integer under `key`, storing and returning 0 when it is missing; a value of another
// kind reads as 0 and is left alone.
int64_t ReadBalance(const char* key) {
    const auto value = StorageManager::LocalValue(key);
    if (!value) {
        StorageManager::SetLocalValue(key, Stored::Value(int64_t{0}));
        return 0;
    }
    return value->AsInteger().value_or(0);
}

// The counterpart of ReadBalance for flags. The default is written straight to storage without a
// notification, so merely asking about a flag does not announce an unlock.
bool ReadFlag(const char* key) {
    const auto value = StorageManager::LocalValue(key);
    if (!value) {
        StorageManager::SetLocalValue(key, Stored::Value(false));
        return false;
    }
    return value->AsBool().value_or(false);
}

// The value goes in before the notification, so a listener that reads the balance back gets the
// new amount.
void StoreBalance(const char* key, int64_t value, const char* notification) {
    StorageManager::SetLocalValue(key, Stored::Value(value));
    NotificationManager::PostNotification(nullptr, notification);
}

// Used only for the amount queued for the backend; the local balance is worked out from the full
// 64-bit amount. Anything within the 32-bit range passes unchanged.
int32_t Narrow(int64_t amount) {
    return static_cast<int32_t>(amount);
}

// Balances stop at the ends of the 64-bit range rather than wrap (a stored balance may have been
// edited by hand).
int64_t SaturatingAdd(int64_t balance, int64_t amount) {
    int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of `amount` alone
    // tells which end was passed. With a balance 5 below the maximum, adding 10 gives the maximum.
    if (__builtin_add_overflow(balance, amount, &sum)) {
        return amount > 0 ? std::numeric_limits<int64_t>::max()
                          : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

}  // namespace

int64_t CurrencyManager::coinBalance() {
    return ReadBalance(kCoinBalanceKey);
}

void CurrencyManager::SetCoinBalance(int64_t value) {
    StoreBalance(kCoinBalanceKey, value, BalanceUpdatedNotification);
}

int64_t CurrencyManager::chipsBalance() {
    return ReadBalance(kChipsBalanceKey);
}

void CurrencyManager::SetChipsBalance(int64_t value) {
    StoreBalance(kChipsBalanceKey, value, BalanceUpdatedNotification);
}

int64_t CurrencyManager::jokerBalance() {
    return ReadBalance(kJokerBalanceKey);
}

void CurrencyManager::SetJokerBalance(int64_t value) {
    StoreBalance(kJokerBalanceKey, value, PowerupBalanceUpdatedNotification);
}

bool CurrencyManager::IsCurrencyUnlocked() {
    return ReadFlag(kCurrencyUnlockedKey);
}

void CurrencyManager::SetIsCurrencyUnlocked(bool value) {
    StorageManager::SetLocalValue(kCurrencyUnlockedKey, Stored::Value(value));
    NotificationManager::PostNotification(nullptr, CurrencyUnlockedNotification);
}

bool CurrencyManager::IsChipsCurrencyUnlocked() {
    return ReadFlag(kChipsCurrencyUnlockedKey);
}

void CurrencyManager::SetIsChipsCurrencyUnlocked(bool value) {
    StorageManager::SetLocalValue(kChipsCurrencyUnlockedKey, Stored::Value(value));
    NotificationManager::PostNotification(nullptr, CurrencyUnlockedNotification);
}

bool CurrencyManager::IsJokerUnlocked() {
    // The order matters: while coins are locked the second read is skipped, so a missing joker
    // flag is not given its stored default yet.
    return IsCurrencyUnlocked() && ReadFlag(kJokerUnlockedKey);
}

void CurrencyManager::SetIsJokerUnlocked(bool value) {
    StorageManager::SetLocalValue(kJokerUnlockedKey, Stored::Value(value));
}

// With 40 coins and an amount of 25, this stores 65, queues +25 and returns 65. The result is read
// from storage instead of being the computed sum, so it shows what was really kept.
int64_t CurrencyManager::AddCurrency(int64_t amount, bool publishNow) {
    SetCoinBalance(SaturatingAdd(coinBalance(), amount));
    PlayFabManager::PublishCurrencyUpdate(kCoinCode, Narrow(amount), publishNow);
    return coinBalance();
}

int64_t CurrencyManager::AddChips(int64_t amount, bool publishNow) {
    SetChipsBalance(SaturatingAdd(chipsBalance(), amount));
    PlayFabManager::PublishCurrencyUpdate(kChipsCode, Narrow(amount), publishNow);
    return chipsBalance();
}

int64_t CurrencyManager::AddJokers(int64_t amount, bool publishNow) {
    SetJokerBalance(SaturatingAdd(jokerBalance(), amount));
    PlayFabManager::PublishCurrencyUpdate(kJokerCode, Narrow(amount), publishNow);
    return jokerBalance();
}

// Spending is an addition of the negated amount: 40 coins less 15 stores 25 and queues -15. The
// caller gets a balance, not a success flag, so code that must know whether the spend happened
// checks the funds first, as BuyJokerPack does.
int64_t CurrencyManager::SpendCurrency(int64_t amount, bool publishNow) {
    if (HasSufficientFunds(amount)) {
        SetCoinBalance(SaturatingAdd(coinBalance(), -amount));
        PlayFabManager::PublishCurrencyUpdate(kCoinCode, Narrow(-amount), publishNow);
    }
    return coinBalance();
}

int64_t CurrencyManager::SpendChips(int64_t amount, bool publishNow) {
    if (HasSufficientChips(amount)) {
        SetChipsBalance(SaturatingAdd(chipsBalance(), -amount));
        PlayFabManager::PublishCurrencyUpdate(kChipsCode, Narrow(-amount), publishNow);
    }
    return chipsBalance();
}

int64_t CurrencyManager::SpendJokers(int64_t amount) {
    // For a positive amount the second test would be enough. The first one makes an amount of 0 do
    // nothing when no joker is held, so no update is stored or queued.
    if (HasJokersAvailable() && jokerBalance() >= amount) {
        SetJokerBalance(SaturatingAdd(jokerBalance(), -amount));
        PlayFabManager::PublishCurrencyUpdate(kJokerCode, Narrow(-amount), true);
    }
    return jokerBalance();
}

int64_t CurrencyManager::SetCurrency(int64_t amount) {
    SetCoinBalance(amount);
    return coinBalance();
}

int64_t CurrencyManager::SetChips(int64_t amount) {
    SetChipsBalance(amount);
    return chipsBalance();
}

// Goes through the setters, so listeners hear about each balance. Currency flags and unlocked
// items stay as they are.
void CurrencyManager::ResetCurrency() {
    SetCoinBalance(0);
    SetChipsBalance(0);
    SetJokerBalance(0);
}

bool CurrencyManager::HasSufficientFunds(int64_t amount) {
    return coinBalance() >= amount;
}

bool CurrencyManager::HasSufficientChips(int64_t amount) {
    return chipsBalance() >= amount;
}

bool CurrencyManager::HasJokersAvailable() {
    return jokerBalance() > 0;
}

// Only the presence of the name counts; the value stored with it is not looked at. That is why
// LockPurchase removes the entry and does not set it to false.
bool CurrencyManager::IsPurchaseUnlocked(UnlockType type) {
    return StorageManager::s_sharedManager != nullptr &&
           StorageManager::UnlocksObject().Contains(RummyLibrary::Enums::Name(type));
}

// The second parameter is unnamed because it has no effect here. The notification is posted even
// when there is no storage manager to hold the unlock.
bool CurrencyManager::UnlockPurchase(UnlockType type, bool) {
    if (StorageManager::s_sharedManager != nullptr) {
        StorageManager::UnlocksObject().Set(RummyLibrary::Enums::Name(type), true);
        StorageManager::UnlocksUpdated();
    }
    NotificationManager::PostNotification(nullptr, GameModeUnlockedNotification);
    return true;
}

void CurrencyManager::LockPurchase(UnlockType type) {
    if (StorageManager::s_sharedManager == nullptr) {
        return;
    }
    StorageManager::UnlocksObject().Remove(RummyLibrary::Enums::Name(type));
    StorageManager::AppStateUpdated();
}

std::vector<CurrencyManager::PurchaseDefinition> CurrencyManager::ParsePurchases(
    std::string_view json) {
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        if (!document.is_array()) {
            throw std::runtime_error("The price table is not a list.");
        }
        std::vector<PurchaseDefinition> purchases;
        for (const nlohmann::json& entry : document) {
            // A missing field, or an entry that is not an object, makes at() throw a library
            // exception, which the handler below turns into std::runtime_error.
            const nlohmann::json& type = entry.at("type");
            const nlohmann::json& cost = entry.at("cost");
            // The integer test must come first, since get would convert a fraction such as 2.5
            // without complaint. One bad entry rejects the whole table, because skipping it would
            // shift the positions that CostForPurchase relies on.
            if (!type.is_string() || !cost.is_number_integer() ||
                cost.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                cost.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                throw std::runtime_error(
                    "A price table entry needs a text type and an integer "
                    "cost.");
            }
            purchases.emplace_back(type.get<std::string>(), cost.get<int32_t>());
        }
        return purchases;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(error.what());
    }
}

const std::vector<CurrencyManager::PurchaseDefinition>& CurrencyManager::Purchases() {
    // Loaded on the first call and kept for the rest of the run. A failed load is kept as well:
    // the table stays empty and is not tried again.
    static const std::vector<PurchaseDefinition> m_unlocks = [] {
        const auto text = Platform::Resources::LoadText(kPurchasesResource);
        if (!text) {
            Platform::Log::Error("Could not load purchases");
            return std::vector<PurchaseDefinition>();
        }
        try {
            return ParsePurchases(*text);
        } catch (const std::exception& error) {
            Platform::Log::Error("Could not load purchases");
            Platform::Log::Exception(error);
            return std::vector<PurchaseDefinition>();
        }
    }();
    return m_unlocks;
}

int32_t CurrencyManager::CostForPurchase(UnlockType type) {
    const auto& purchases = Purchases();
    // The numeric value of the enum is the index, and the entry's type text is not compared. An
    // item with value 3 reads the fourth entry, so the order of the table and that of the enum
    // must change together.
    const auto position = static_cast<size_t>(type);
    if (type < UnlockType::Expert || position >= purchases.size()) {
        return std::numeric_limits<int32_t>::max();
    }
    return purchases[position].Cost();
}

// The zero for other items doubles as the "not a joker pack" answer that BuyJokerPack tests.
int32_t CurrencyManager::JokerPackCount(UnlockType pack) {
    switch (pack) {
        case UnlockType::JokerPack1:
            return 5;
        case UnlockType::JokerPack2:
            return 10;
        case UnlockType::JokerPack3:
            return 20;
        default:
            return 0;
    }
}

bool CurrencyManager::BuyJokerPack(UnlockType pack) {
    const int32_t count = JokerPackCount(pack);
    const int32_t cost = CostForPurchase(pack);
    if (count == 0 || !HasSufficientFunds(cost)) {
        return false;
    }
    // The funds were checked just above, so the returned balance is not needed. Only the second
    // call asks for immediate publishing, once both balances are stored. With 100 coins and a
    // price of 80, the first pack leaves 20 coins and adds 5 jokers.
    SpendCurrency(cost, false);
    AddJokers(count, true);
    return true;
}

// Empty when no date is stored or the value is not text. ShouldDisplayDailyBonus takes that as a
// bonus that is due, TimeLeftForDailyBonus as no time left.
std::optional<DateTime> CurrencyManager::NextDailyBonus() {
    const auto value = StorageManager::LocalValue(kNextDailyBonusKey);
    const std::string* text = value ? value->AsText() : nullptr;
    if (text == nullptr) {
        return std::nullopt;
    }
    // A value that does not read as a date is the earliest moment, as a missing date is.
    return DateTime::FromStoredText(*text).value_or(DateTime());
}

// Not a pure query. Until chips are unlocked and the slot introduction flag is set, each call
// stores the current moment as the next bonus date and answers true. Once both hold, that date
// already lies in the past, so the bonus is due until a later one is stored.
bool CurrencyManager::ShouldDisplayDailyBonus() {
    const DateTime now = DateTime::UtcNow();
    if (IsChipsCurrencyUnlocked() && StorageManager::LocalFlag(kDisplayedSlotFtueFlag)) {
        const auto next = NextDailyBonus();
        return !next || now >= *next;
    }
    StorageManager::SetLocalValue(kNextDailyBonusKey,
                                  Stored::Value(std::to_string(now.ToLocalBinary())));
    return true;
}

std::string CurrencyManager::TimeLeftForDailyBonus() {
    const DateTime now = DateTime::UtcNow();
    const auto next = NextDailyBonus();
    if (!IsChipsCurrencyUnlocked() || !next || now >= *next) {
        return "00:00:00";
    }
    // Positive here, because a date that has been reached returned above. With 3725 seconds left,
    // the hours are 1, the remaining 125 seconds give 2 minutes, and 5 seconds are over:
    // "01:02:05". Fractions are dropped, so the last second before the bonus already reads
    // "00:00:00".
    const int64_t left = next->TicksSince(now);
    const int64_t hours = left / DateTime::TicksPerHour;
    const int64_t minutes = left % DateTime::TicksPerHour / DateTime::TicksPerMinute;
    const int64_t seconds = left % DateTime::TicksPerMinute / DateTime::TicksPerSecond;
    // Minutes and seconds take two digits each, which leaves ample room for the longest 64-bit
    // hour count.
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    return text;
}

}  // namespace Progression
