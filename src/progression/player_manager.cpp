/*
 * Keeps the local player profile and works out the level from experience. The first instance
 * registers itself as the shared one, and the static profile calls go through it, doing nothing or
 * returning defaults when it is absent. Start-up reads account type and name from the key-value
 * store; experience comes from the statistics layer, whose update event leads to a new level
 * calculation, the coin unlock above level 1 and a signal to listeners. The level table is loaded
 * on first use, and beyond its last entry levels continue at a fixed experience step.
 */
#include "progression/player_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "progression/currency_manager.h"

namespace Progression {

using Persistence::StatisticsAccessLayer;
namespace Stored = Persistence::Stored;

using Persistence::StorageManager;
namespace Stored = Persistence::Stored;

using Platform::KeyValueStore;

// Raised after the new values are in place, so a handler can read them through the static getters.
Platform::Event<> PlayerManager::PlayerInfoUpdated;
// Does not own the instance; the constructor sets it and the destructor of that same instance
// clears it.
PlayerManager* PlayerManager::shared = nullptr;

namespace {

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A missing key throws the JSON library's own exception, which ParseLevels converts. The kind is
// tested before the range because get would quietly convert a fraction.
int32_t Int32Field(const nlohmann::json& entry, const char* key) {
    const nlohmann::json& value = entry.at(key);
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        throw std::runtime_error(std::string("The level entry \"") + key +
                                 "\" is not a 32-bit integer.");
    }
    return value.get<int32_t>();
}

}  // namespace

PlayerManager::PlayerManager() {
    // A further instance neither replaces the shared one nor subscribes, so an experience change
    // is handled once.
    if (shared != nullptr) {
        return;
    }
    shared = this;
    StatisticsAccessLayer::PlayerExperienceUpdated.Subscribe(this,
                                                             &PlayerManager::ExperienceUpdated);
}

PlayerManager::~PlayerManager() {
    // The event is static and outlives the object, so a subscription left behind would call into a
    // destroyed instance.
    StatisticsAccessLayer::PlayerExperienceUpdated.Unsubscribe(this);
    // Destroying an extra instance must not detach the one that is in use.
    if (shared == this) {
        shared = nullptr;
    }
}

// Without an instance the handler is not called, so create the manager before calling this.
void PlayerManager::Initialize(const std::function<void()>& handler) {
    if (shared != nullptr) {
        shared->_Initialize(handler);
    }
}

// Only the first call loads the profile, but every call runs the handler. With no stored account
// the state stays Started until CreateGuestProfile or CancelAutoLogin makes the player a guest.
void PlayerManager::_Initialize(const std::function<void()>& handler) {
    if (currentState == State::None) {
        currentState = State::Started;
        type = AccountType::None;
        KeyValueStore& store = KeyValueStore::Shared();
        if (store.HasKey(kAccountTypeKey)) {
            const int64_t stored = store.GetInt(kAccountTypeKey, 0);
            // The stored number is compared with the enum values, so renumbering AccountType would
            // change the meaning of saved profiles. Any number other than Guest or None is logged
            // and treated as no account.
            if (stored == static_cast<int64_t>(AccountType::Guest)) {
                type = AccountType::Guest;
            } else if (stored != static_cast<int64_t>(AccountType::None)) {
                Platform::Log::Warning("Ignoring the stored account type " +
                                       std::to_string(stored) + ".");
            }
        }
        // Calls the calculation directly, not ExperienceUpdated, so loading raises no event and
        // unlocks no currency.
        UpdateExperience();
        if (type != AccountType::None) {
            currentState = State::Guest;
            if (store.HasKey(kPlayerNameKey)) {
                playerName = store.GetString(kPlayerNameKey, "");
            }
            image.reset();
        }
    }
    if (handler) {
        handler();
    }
}

void PlayerManager::CreateGuestProfile() {
    if (shared == nullptr) {
        return;
    }
    // Both bounds have five digits, so the name is "Guest" followed by a five-digit number.
    UpdatePlayerName("Guest" + std::to_string(Platform::Random::Shared().Range(10000, 20000)));
    UpdateAccountType(AccountType::Guest);
    shared->currentState = State::Guest;
    // Comes last, when name, type and state already agree with each other.
    PlayerInfoUpdated();
}

void PlayerManager::UpdatePlayerName(std::string name) {
    if (shared == nullptr) {
        return;
    }
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetString(kPlayerNameKey, name);
    store.Flush();
    // The move has to follow SetString, which still needs the text.
    shared->playerName = std::move(name);
}

// Leaves `currentState` alone and raises no event; both callers here set the state and signal the
// change themselves.
void PlayerManager::UpdateAccountType(AccountType accountType) {
    if (shared == nullptr) {
        return;
    }
    shared->type = accountType;
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetInt(kAccountTypeKey, static_cast<int32_t>(accountType));
    store.Flush();
}

void PlayerManager::UpdateExperience() {
    experience = StatisticsAccessLayer::GetExperience();
    level = LevelForExperience(experience);
    const int64_t from = ExperienceNeededForLevel(level);
    const int64_t to = ExperienceNeededForLevel(level + 1);
    // Far beyond the table both thresholds stop at the 32-bit limit; such a level is complete.
    const double completion =
        to > from ? static_cast<double>(experience - from) / static_cast<double>(to - from) : 1.0;
    // With thresholds 100 and 300, an experience of 150 gives 50 / 200 = 0.25. A level just
    // reached would give 0 and is raised to 0.01.
    percentLevelCompletion = std::max(0.01f, static_cast<float>(completion));
}

void PlayerManager::ExperienceUpdated() {
    UpdateExperience();
    // Needs the level computed just above. The flag is checked first, so the unlock notification
    // is not repeated at each later experience change.
    if (!CurrencyManager::IsCurrencyUnlocked() && level > 1) {
        CurrencyManager::SetIsCurrencyUnlocked(true);
    }
    PlayerInfoUpdated();
}

int32_t PlayerManager::GetCurrentLevel() {
    return shared != nullptr ? shared->level : 0;
}

int32_t PlayerManager::GetExperience() {
    return shared != nullptr ? shared->experience : 0;
}

float PlayerManager::GetLevelCompletionPercent() {
    return shared != nullptr ? shared->percentLevelCompletion : 0.0f;
}

std::optional<std::string> PlayerManager::GetPlayerName() {
    return shared != nullptr ? std::optional<std::string>(shared->playerName) : std::nullopt;
}

PlayerManager::AccountType PlayerManager::GetAccountType() {
    return shared != nullptr ? shared->type : AccountType::None;
}

// Without an instance the answer is Started, not None.
PlayerManager::State PlayerManager::GetCurrentState() {
    return shared != nullptr ? shared->currentState : State::Started;
}

std::optional<std::string> PlayerManager::GetPlayerImage() {
    if (shared == nullptr) {
        return std::nullopt;
    }
    if (shared->currentState == State::SignedIn || shared->currentState == State::Guest) {
        return shared->image;
    }
    // While the profile is not ready the loading picture stands in. In the two states above the
    // result may be empty, as it is for a guest restored at start-up.
    return std::string(kLoadingCameoPicture);
}

// Looks for the exact level in the table, then continues in a straight line: if the table ends at
// level 50, level 52 needs the last threshold plus two steps. An empty table counts from level 0
// and 0 experience. The sum is done in 64 bits and clamped only at the end.
int32_t PlayerManager::ExperienceNeededForLevel(int32_t targetLevel) {
    const auto& levels = Levels();
    for (const LevelDefinition& entry : levels) {
        if (entry.level == targetLevel) {
            return entry.xpThreshold;
        }
    }
    const int64_t finalLevel = levels.empty() ? 0 : levels.back().level;
    const int64_t finalThreshold = levels.empty() ? 0 : levels.back().xpThreshold;
    return ClampToInt32((targetLevel - finalLevel) * kExperiencePerLevelBeyondTable +
                        finalThreshold);
}

int32_t PlayerManager::LevelForExperience(int32_t xp) {
    const auto& levels = Levels();
    int64_t reached = 0;
    // Thresholds ascend, so the last entry that matches is the highest level reached. Experience
    // below the first threshold leaves 0.
    for (const LevelDefinition& entry : levels) {
        if (entry.xpThreshold <= xp) {
            reached = entry.level;
        }
    }
    const int64_t finalThreshold = levels.empty() ? 0 : levels.back().xpThreshold;
    if (xp > finalThreshold) {
        // Whole steps only: two and a half steps past a table ending at level 50 give level 52.
        reached += (xp - finalThreshold) / kExperiencePerLevelBeyondTable;
    }
    return ClampToInt32(reached);
}

int32_t PlayerManager::GetCoinsForLevel(int32_t targetLevel) {
    const auto& levels = Levels();
    if (levels.empty()) {
        return 0;
    }
    // The position in the table decides, not the level field.
    if (targetLevel >= 1 && static_cast<size_t>(targetLevel) < levels.size()) {
        return levels[static_cast<size_t>(targetLevel) - 1].coins;
    }
    return levels.back().coins;
}

// Clears the login flag and attempt count and turns the player into a guest. Name, experience and
// balances are untouched.
void PlayerManager::CancelAutoLogin() {
    if (shared == nullptr) {
        return;
    }
    StorageManager::SetLocalValue(kAutoLoginKey, Stored::Value(false));
    StorageManager::SetLocalValue(kAutoLoginAttemptsKey, Stored::Value(int32_t{0}));
    shared->currentState = State::Guest;
    UpdateAccountType(AccountType::Guest);
    PlayerInfoUpdated();
}

void PlayerManager::LogoutOfFacebook() {
    CancelAutoLogin();
}

std::vector<PlayerManager::LevelDefinition> PlayerManager::ParseLevels(std::string_view json) {
    std::vector<LevelDefinition> levels;
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        if (!document.is_array()) {
            throw std::runtime_error("The level table is not a list.");
        }
        for (const nlohmann::json& entry : document) {
            levels.emplace_back(Int32Field(entry, "level"), Int32Field(entry, "xp"),
                                Int32Field(entry, "coins"));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(error.what());
    }
    // The empty test must come first, because front() needs an element.
    if (levels.empty() || levels.front().level != 1) {
        throw std::runtime_error("The level table does not start with level 1.");
    }
    // LevelForExperience and the uses of back() depend on this order. Equal neighbours are refused
    // too, so levels 1, 2, 2 fail, while a gap such as 1, 2, 5 passes.
    for (size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].level <= levels[i - 1].level ||
            levels[i].xpThreshold <= levels[i - 1].xpThreshold) {
            throw std::runtime_error("The level table is not in ascending order at level " +
                                     std::to_string(levels[i].level) + ".");
        }
    }
    return levels;
}

const std::vector<PlayerManager::LevelDefinition>& PlayerManager::Levels() {
    // Built once and then shared by reference. After a failed load it stays empty: levels follow
    // the fixed step from zero, and GetCoinsForLevel returns 0.
    static const std::vector<LevelDefinition> m_levels = [] {
        const auto text = Platform::Resources::LoadText(kLevelsResource);
        if (!text) {
            Platform::Log::Error("Could not load levels");
            return std::vector<LevelDefinition>();
        }
        try {
            return ParseLevels(*text);
        } catch (const std::exception& error) {
            Platform::Log::Error("Could not load levels");
            Platform::Log::Exception(error);
            return std::vector<LevelDefinition>();
        }
    }();
    return m_levels;
}

}  // namespace Progression
