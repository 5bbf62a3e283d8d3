/*
 * Records pending currency, statistic, reset and unlock changes in the playfab dictionary that
 * StorageManager keeps. Each cache operation hands a lambda to ChangeCache, which supplies the
 * dictionary and turns a wrong stored kind into a logged failure. AppStateUpdated is called only
 * after the lambda has succeeded, so a failed change triggers no write. The instance plays no part
 * in this; it matters only to PlayFabIdentifier.
 */
#include "progression/playfab_manager.h"

#include <algorithm>
#include <functional>

#include "persistence/storage_manager.h"
#include "platform/core/log.h"

namespace Progression {

using Persistence::StorageManager;
namespace Stored = Persistence::Stored;

using RummyLibrary::Enums;

PlayFabManager* PlayFabManager::sharedManager = nullptr;

namespace {

constexpr const char* kCurrencies = "Currencies";
constexpr const char* kStatistics = "Statistics";
constexpr const char* kReset = "Reset";
constexpr const char* kUnlocks = "Unlocks";
constexpr const char* kExperience = "Experience";
constexpr const char* kOldExperience = "StatisticType.Experience";

// Runs one change of the cache: true when it ran, false when there is no storage or the cache
// holds an entry of another kind (logged; nothing is changed then).
bool ChangeCache(const std::function<void(Stored::Dictionary& cache)>& change) {
    // Without a storage manager there is no cache to change; returning false makes the callers
    // skip AppStateUpdated as well.
    if (StorageManager::s_sharedManager == nullptr) {
        return false;
    }
    try {
        // Every change checks the kinds it relies on before it alters anything.
        change(StorageManager::PlayfabObject());
        return true;
    } catch (const Stored::KindError& error) {
        // Only a kind mismatch ends here; an exception of another type passes on to the caller.
        Platform::Log::Exception(error);
        return false;
    }
}

int32_t StoredAmount(const Stored::Value& value, std::string_view name) {
    const auto amount = value.AsInteger();
    if (!amount) {
        throw Stored::KindError("The cached amount \"" + std::string(name) + "\" is a " +
                                std::string(Stored::Value::KindName(value.GetKind())) +
                                ", not an integer.");
    }
    return static_cast<int32_t>(*amount);
}

// map[name] += value, starting from 0; amounts wrap as 32-bit integers do.
void Accumulate(Stored::Dictionary& map, std::string_view name, int32_t value) {
    const Stored::Value* existing = map.Find(name);
    // The old amount is read before Set, so a KindError thrown here leaves the map unchanged.
    const int32_t before = existing != nullptr ? StoredAmount(*existing, name) : 0;
    // Adding as unsigned avoids the undefined overflow of signed integers: 2147483647 plus 1
    // becomes -2147483648.
    map.Set(name,
            static_cast<int32_t>(static_cast<uint32_t>(before) + static_cast<uint32_t>(value)));
}

void Publish(const char* entry, std::string_view name, int32_t value) {
    if (ChangeCache([&](Stored::Dictionary& cache) {
            Accumulate(cache.DictionaryEntry(entry), name, value);
        })) {
        StorageManager::AppStateUpdated();
    }
}

void Clear(const char* entry) {
    // Removing an absent entry still counts as a change that ran, so the app state is written in
    // that case too.
    if (ChangeCache([entry](Stored::Dictionary& cache) { cache.Remove(entry); })) {
        StorageManager::AppStateUpdated();
    }
}

}  // namespace

PlayFabManager::PlayFabManager() {
    if (sharedManager == nullptr) {
        sharedManager = this;
    }
}

PlayFabManager::~PlayFabManager() {
    if (sharedManager == this) {
        sharedManager = nullptr;
    }
}

void PlayFabManager::PublishCurrencyUpdate(std::string_view name, int32_t value, bool) {
    Publish(kCurrencies, name, value);
}

void PlayFabManager::PublishStatisticsUpdate(std::string_view name, int32_t value, bool) {
    Publish(kStatistics, name, value);
}

void PlayFabManager::PublishStatisticsReset(std::string_view name, int32_t value, bool) {
    // Set replaces an earlier value instead of adding to it, so resets to 10 and then to 0 leave
    // 0.
    if (ChangeCache(
            [&](Stored::Dictionary& cache) { cache.DictionaryEntry(kReset).Set(name, value); })) {
        StorageManager::AppStateUpdated();
    }
}

void PlayFabManager::PublishItemUnlock(RummyLibrary::UnlockType type, bool) {
    const std::string identifier = Enums::Name(type) + ".Id";
    // ChangeCache returns true for a duplicate as well, so this separate flag decides whether a
    // write is needed.
    bool appended = false;
    ChangeCache([&](Stored::Dictionary& cache) {
        Stored::List& unlocks = cache.ListEntry(kUnlocks);
        if (std::find(unlocks.begin(), unlocks.end(), Stored::Value(identifier)) == unlocks.end()) {
            unlocks.push_back(Stored::Value(identifier));
            appended = true;
        }
    });
    if (appended) {
        StorageManager::AppStateUpdated();
    }
}

void PlayFabManager::ClearCurrencyCache() {
    Clear(kCurrencies);
}

void PlayFabManager::ClearStatisticsCache() {
    Clear(kStatistics);
}

void PlayFabManager::FixPendingExperience() {
    bool folded = false;
    ChangeCache([&folded](Stored::Dictionary& cache) {
        // DictionaryEntry would create "Statistics" when it is absent, so its presence is tested
        // first.
        if (!cache.Contains(kStatistics)) {
            return;
        }
        Stored::Dictionary& statistics = cache.DictionaryEntry(kStatistics);
        const Stored::Value* old = statistics.Find(kOldExperience);
        if (old == nullptr) {
            return;
        }
        // With 100 under "Experience" and 50 under the old name, "Experience" becomes 150. Both
        // amounts are read before anything is stored, so a value that is not an integer leaves
        // both entries as they were. Removing the old entry afterwards keeps a second call from
        // adding it again.
        Accumulate(statistics, kExperience, StoredAmount(*old, kOldExperience));
        statistics.Remove(kOldExperience);
        folded = true;
    });
    if (folded) {
        StorageManager::AppStateUpdated();
    }
}

std::string PlayFabManager::CreateStatisticName(RummyLibrary::GameMode mode,
                                                RummyLibrary::Difficulty difficulty,
                                                RummyLibrary::StatisticType type) {
    // Experience is one total across modes and difficulties, so both of those arguments are
    // ignored here.
    if (type == RummyLibrary::StatisticType::Experience) {
        return kExperience;
    }
    return Enums::Name(mode) + "." + Enums::Name(type) + "." + Enums::Name(difficulty);
}

std::string PlayFabManager::PlayFabIdentifier() {
    return sharedManager != nullptr ? sharedManager->PlayFabId : "None";
}

}  // namespace Progression
