/*
 * Keeps counts, best scores and experience in the storage manager's statistics dictionary and
 * passes changes on to PlayFabManager. A recording call first makes sure the storage manager
 * exists, then changes entries in memory and reports them, and finally saves them together through
 * StatisticsUpdated. Reads go back to the dictionary each time, so a value set earlier in the same
 * call is already visible to the next read.
 */
#include "persistence/statistics_access_layer.h"

#include <algorithm>
#include <limits>

#include "persistence/storage_manager.h"
#include "platform/core/log.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "progression/playfab_manager.h"

namespace Persistence {

using Progression::CurrencyManager;
using Progression::PlayerManager;
using Progression::PlayFabManager;
using RummyLibrary::Difficulty;
using RummyLibrary::Enums;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;

Platform::Event<> StatisticsAccessLayer::PlayerExperienceUpdated;

namespace {

// The prefix is part of the stored key, so changing one cuts the mode off from its recorded
// values. A mode without a case here would get the empty prefix and share Regular's entries.
std::string_view ModePrefix(GameMode variant) {
    switch (variant) {
        case GameMode::Regular:
            return "";
        case GameMode::ThreePlayers:
            return "ThreePlayers.";
        case GameMode::Speed:
            return "Speed.";
        case GameMode::Partnership:
            return "Partnership.";
        case GameMode::Persian:
            return "Persian.";
        case GameMode::DealerGambit:
            return "DealerGambit.";
    }
    return "";
}

// Expert has the bare name, so a difficulty without a case here would be counted into Expert's
// entries.
std::string_view DifficultySuffix(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return ".Easy";
        case Difficulty::Medium:
            return ".Medium";
        case Difficulty::Hard:
            return ".Hard";
        case Difficulty::Expert:
            return "";
    }
    return "";
}

// Tested before StatisticsObject is used, because that goes through StorageManager::Instance,
// which throws when there is no manager.
bool HasStorage() {
    return StorageManager::s_sharedManager != nullptr;
}

// The 64-bit amount makes the addition 64-bit, so the sum is exact before it is clamped:
// 2147483647 + 1 gives 2147483648 and is stored as 2147483647. A negative amount stops at the
// lower limit in the same way.
int32_t AddCapped(int32_t value, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(
        value + amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Changes only the dictionary in memory; the recording method has to call StatisticsUpdated
// afterwards for the value to be stored.
void SetStatistic(const std::string& name, int32_t value) {
    StorageManager::StatisticsObject().Set(name, std::to_string(value));
}

// The backend report of one change.
void Report(GameMode variant, Difficulty difficulty, StatisticType type, int32_t value) {
    PlayFabManager::PublishStatisticsUpdate(
        PlayFabManager::CreateStatisticName(variant, difficulty, type), value, false);
}

// Adds one to a count and reports it.
void Increment(GameMode variant, Difficulty difficulty, StatisticType type) {
    const std::string name = StatisticsAccessLayer::GetStatisticName(variant, type, difficulty);
    SetStatistic(name,
                 AddCapped(StatisticsAccessLayer::GetStatistic(variant, type, difficulty), 1));
    // The report carries the step of 1, not the new total, while RecordBest reports the whole
    // score.
    Report(variant, difficulty, type, 1);
}

// Keeps a score that beats the stored best and reports it.
void RecordBest(GameMode variant, Difficulty difficulty, StatisticType type, int32_t score) {
    // An absent statistic reads 0, so a first score is kept only when it is above 0. Equalling the
    // best neither writes nor reports.
    if (score > StatisticsAccessLayer::GetStatistic(variant, type, difficulty)) {
        SetStatistic(StatisticsAccessLayer::GetStatisticName(variant, type, difficulty), score);
        Report(variant, difficulty, type, score);
    }
}

}  // namespace

// Speed, HandsWon and Easy give "Speed.StatisticType.HandsWon.Easy"; Regular, HandsWon and Expert
// give just "StatisticType.HandsWon". For Regular, the experience name comes out as
// kExperienceName, whatever the difficulty.
std::string StatisticsAccessLayer::GetStatisticName(GameMode variant, StatisticType type,
                                                    Difficulty difficulty) {
    std::string name(ModePrefix(variant));
    name += "StatisticType.";
    name += Enums::Name(type);
    if (type != StatisticType::Experience) {
        name += DifficultySuffix(difficulty);
    }
    return name;
}

int32_t StatisticsAccessLayer::GetStatistic(std::string_view name) {
    if (!HasStorage()) {
        return 0;
    }
    const Stored::Value* value = StorageManager::StatisticsObject().Find(name);
    if (value == nullptr) {
        return 0;
    }
    const auto number = value->ToInteger();
    if (!number || *number < std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max()) {
        // The stored value is left as it is; the next write under this name replaces it, so a
        // count continues from 0.
        Platform::Log::Warning("The statistic \"" + std::string(name) +
                               "\" is not a 32-bit integer; reading it as 0.");
        return 0;
    }
    return static_cast<int32_t>(*number);
}

int32_t StatisticsAccessLayer::GetStatistic(GameMode variant, StatisticType type,
                                            Difficulty difficulty) {
    return GetStatistic(GetStatisticName(variant, type, difficulty));
}

int32_t StatisticsAccessLayer::GetExperience() {
    return GetStatistic(kExperienceName);
}

// The score competes for the best hand whether or not the hand was won. One StatisticsUpdated at
// the end saves the two or three entries together.
void StatisticsAccessLayer::RecordHandStatistics(GameMode variant, Difficulty difficulty, bool won,
                                                 int32_t score) {
    if (!HasStorage()) {
        return;
    }
    Increment(variant, difficulty, StatisticType::HandsCount);
    if (won) {
        Increment(variant, difficulty, StatisticType::HandsWon);
    }
    RecordBest(variant, difficulty, StatisticType::BestHand, score);
    StorageManager::StatisticsUpdated();
}

void StatisticsAccessLayer::RecordGameStatistics(GameMode variant, Difficulty difficulty, bool won,
                                                 int32_t score) {
    if (!HasStorage()) {
        return;
    }
    Increment(variant, difficulty, StatisticType::GameCount);
    // Exactly one of the two outcomes goes up with GameCount, so each recorded game adds one to
    // the games and one to victories or losses.
    Increment(variant, difficulty, won ? StatisticType::Victory : StatisticType::Loss);
    RecordBest(variant, difficulty, StatisticType::HighScore, score);
    StorageManager::StatisticsUpdated();
}

void StatisticsAccessLayer::RecordExperience(int32_t experience) {
    if (!HasStorage()) {
        return;
    }
    // Must be read before the experience changes, as the comparison at the end needs the level the
    // player had until now.
    const int32_t levelBefore = PlayerManager::GetCurrentLevel();
    SetStatistic(kExperienceName, AddCapped(GetExperience(), experience));
    PlayFabManager::FixPendingExperience();
    // Reports the experience added, not the total. Experience is not kept per mode or difficulty,
    // so Regular and Easy are fixed arguments here and every game reports under the same name.
    PlayFabManager::PublishStatisticsUpdate(
        PlayFabManager::CreateStatisticName(GameMode::Regular, Difficulty::Easy,
                                            StatisticType::Experience),
        experience, true);
    StorageManager::StatisticsUpdated();
    // Raised after the new total is set and saved, so a handler that calls GetExperience gets the
    // new total.
    PlayerExperienceUpdated();
    const int32_t levelAfter = PlayerManager::GetCurrentLevel();
    // An amount that leaves the level unchanged, or lowers it, grants nothing.
    if (levelAfter > levelBefore) {
        CurrencyManager::SetIsCurrencyUnlocked(true);
        CurrencyManager::AddCurrency(PlayerManager::GetCoinsForLevel(levelAfter), true);
    }
}

// The cap is the highest value CorrectScoreStatistics lets stand: a Regular best hand of 385
// stays, 386 is reset.
std::optional<int32_t> StatisticsAccessLayer::BestHandCap(GameMode variant) {
    switch (variant) {
        case GameMode::Regular:
            return 385;
        case GameMode::ThreePlayers:
            return 378;
        case GameMode::Partnership:
            return 330;
        case GameMode::Persian:
            return 760;
        case GameMode::Speed:
        case GameMode::DealerGambit:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int32_t> StatisticsAccessLayer::HighScoreCap(GameMode variant) {
    switch (variant) {
        case GameMode::Regular:
            return 880;
        case GameMode::ThreePlayers:
            return 875;
        case GameMode::Partnership:
            return 830;
        case GameMode::Persian:
            return 1570;
        case GameMode::Speed:
        case GameMode::DealerGambit:
            return std::nullopt;
    }
    return std::nullopt;
}

// Running it again is harmless to corrected entries: they read 0, which is above no cap, so they
// are neither reset nor reported a second time.
void StatisticsAccessLayer::CorrectScoreStatistics() {
    if (!HasStorage()) {
        return;
    }
    bool reset = false;
    const auto correct = [&reset](GameMode variant, Difficulty difficulty, StatisticType type,
                                  std::optional<int32_t> cap) {
        const std::string name = GetStatisticName(variant, type, difficulty);
        const int32_t stored = GetStatistic(name);
        if (!cap || stored <= *cap) {
            return;
        }
        // Reports the value being removed; it was copied into a local before the entry is
        // overwritten.
        PlayFabManager::PublishStatisticsReset(
            PlayFabManager::CreateStatisticName(variant, difficulty, type), stored, false);
        // Stored as a number where SetStatistic stores text; GetStatistic reads both through
        // ToInteger.
        StorageManager::StatisticsObject().Set(name, 0);
        reset = true;
    };
    // Dealer Gambit is absent from the list and has no cap in either table. Speed is listed, but
    // its missing caps make the lambda return at once. A mode that gains a cap must also appear
    // here for the cap to be applied.
    for (const GameMode variant : {GameMode::Regular, GameMode::ThreePlayers, GameMode::Speed,
                                   GameMode::Partnership, GameMode::Persian}) {
        for (const auto& member : Enums::Members<Difficulty>()) {
            correct(variant, member.value, StatisticType::BestHand, BestHandCap(variant));
            correct(variant, member.value, StatisticType::HighScore, HighScoreCap(variant));
        }
    }
    // The app state is written once after all modes, and not at all when nothing was over its cap.
    if (reset) {
        StorageManager::StatisticsUpdated();
    }
}

}  // namespace Persistence
