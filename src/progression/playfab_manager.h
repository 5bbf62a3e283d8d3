#pragma once
// PlayFabManager owns the local cache of pending backend updates: every balance change, statistic
// increment, statistic reset and unlock is recorded under "playfab" in the app state until a
// backend client sends it. No backend client is part of the game, so nothing reads the cache back.
//
// Cache entries (each created on first use):
//   "Currencies"  currency code ("CO", "CH", "JK") -> sum of the changes not yet sent
//   "Statistics"  backend statistic name -> sum of the increments not yet sent
//   "Reset"       backend statistic name -> the value it must be reset to (last write wins)
//   "Unlocks"     list of "<UnlockType name>.Id", without duplicates
// Amounts are 32-bit. Every change is a read-modify-write of the cache followed by a write and
// flush of the app state. `publishNow` is accepted and has no effect: every change is recorded
// the same way.
//
// A cache entry of another kind than the one above (stored text edited by hand) makes the
// operation fail: it is logged as a type error and the cache stays as it was; the game goes on.
//
// The cache operations are static and need the storage manager's start-up; without it they do
// nothing. The instance only carries the backend identity. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_enums.h"

namespace Progression {

class PlayFabManager {
public:
    // The instance, set when the first one is created.
    static PlayFabManager* sharedManager;

    PlayFabManager();
    ~PlayFabManager();
    PlayFabManager(const PlayFabManager&) = delete;
    PlayFabManager& operator=(const PlayFabManager&) = delete;

    // "Currencies"[name] += value.
    static void PublishCurrencyUpdate(std::string_view name, int32_t value, bool publishNow);
    // "Statistics"[name] += value.
    static void PublishStatisticsUpdate(std::string_view name, int32_t value, bool publishNow);
    // "Reset"[name] = value.
    static void PublishStatisticsReset(std::string_view name, int32_t value, bool publishNow);
    // Appends "<type name>.Id" to "Unlocks" unless present; writes only when it appended.
    static void PublishItemUnlock(RummyLibrary::UnlockType type, bool publishNow);
    // Remove their entry if present; always write.
    static void ClearCurrencyCache();
    static void ClearStatisticsCache();
    // Folds an older experience entry "StatisticType.Experience" of "Statistics" into
    // "Experience" and writes; changes and writes nothing when there is none.
    static void FixPendingExperience();

    // "Experience" for the experience statistic, else "<mode>.<statistic>.<difficulty>"
    // (Persian.Victory.Hard).
    static std::string CreateStatisticName(RummyLibrary::GameMode mode,
                                           RummyLibrary::Difficulty difficulty,
                                           RummyLibrary::StatisticType type);
    // The instance's backend identifier, or "None" without an instance.
    static std::string PlayFabIdentifier();

    // The player's backend identifier; no backend sets it here.
    std::string PlayFabId;
};

}  // namespace Progression
