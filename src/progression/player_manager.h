#pragma once
// PlayerManager holds the local player's profile (account type, display name, picture, state) and
// turns the experience total of the statistics into a level and a completion fraction towards the
// next level, using the level table of the resource "Data/Levels" (which also says how many coins
// each level grants). Every player is a local guest.
//
// The first manager created becomes `shared` until it is destroyed and follows the experience
// statistic (PlayerExperienceUpdated of StatisticsAccessLayer); later instances stay inert. The
// static operations work on `shared` and answer neutral values without it.
//
// Levels: a level is reached at its table threshold; beyond the table every level costs 2000
// experience more than the one before. Computations are done in 64 bits and kept within the
// 32-bit range, so no experience total or level number can overflow them.
//
// Stored: "Player.AccountType" (integer) and "Player.PlayerName" (text) directly in the key-value
// store, each flushed at once. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace Progression {

class PlayerManager {
public:
    static constexpr const char* kAccountTypeKey = "Player.AccountType";
    static constexpr const char* kPlayerNameKey = "Player.PlayerName";
    static constexpr const char* kAutoLoginKey = "AutoLoginToFacebook";
    static constexpr const char* kAutoLoginAttemptsKey = "AutoLoginAttempts";
    static constexpr const char* kLevelsResource = "Data/Levels";
    static constexpr const char* kLoadingCameoPicture = "Player/LoadingCameo";
    static constexpr int32_t kExperiencePerLevelBeyondTable = 2000;

    enum class AccountType : int32_t { None = 0, Guest = 1 };
    enum class State : int32_t {
        None = 0,
        Started = 1,
        Loading = 2,
        Offline = 3,
        SignedIn = 4,
        Guest = 5,
    };

    struct LevelDefinition {
        LevelDefinition(int32_t levelNumber, int32_t threshold, int32_t levelCoins)
            : level(levelNumber), xpThreshold(threshold), coins(levelCoins) {}
        friend bool operator==(const LevelDefinition&, const LevelDefinition&) = default;

        int32_t level;
        int32_t xpThreshold;  // the experience total at which the level is reached
        int32_t coins;        // granted on reaching the level
    };

    // Raised when the profile, the level or the experience changed.
    static Platform::Event<> PlayerInfoUpdated;
    static PlayerManager* shared;

    PlayerManager();
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // Sets up the shared profile (when there is one) and then calls the handler; without `shared`
    // nothing happens and the handler is not called.
    static void Initialize(const std::function<void()>& handler);
    // Only while the state is None: state Started, account type from the store, the experience,
    // and for a stored account the state Guest with the stored name. Always calls the handler.
    void _Initialize(const std::function<void()>& handler);

    // "Guest" and five digits from 10000 to 19999; account type and state Guest.
    static void CreateGuestProfile();
    // Both do nothing without `shared`.
    static void UpdatePlayerName(std::string name);
    static void UpdateAccountType(AccountType type);
    // Recomputes experience, level and completion from the experience statistic.
    void UpdateExperience();

    static int32_t GetCurrentLevel();
    static int32_t GetExperience();
    static float GetLevelCompletionPercent();
    static std::optional<std::string> GetPlayerName();
    static AccountType GetAccountType();
    static State GetCurrentState();
    // The resource name of the picture to show: the player's own for a signed-in or guest
    // profile (none for a guest), otherwise "Player/LoadingCameo"; nothing without `shared`.
    static std::optional<std::string> GetPlayerImage();

    static int32_t ExperienceNeededForLevel(int32_t level);
    static int32_t ExperienceForLevel(int32_t level) { return ExperienceNeededForLevel(level); }
    static int32_t LevelForExperience(int32_t xp);
    static int32_t GetCoinsForLevel(int32_t level);

    // Back to a guest profile: auto-login off, state and account type Guest.
    static void CancelAutoLogin();
    static void LogoutOfFacebook();

    // The level table (loaded on first use; "Could not load levels" when it is missing or
    // unreadable, and then empty).
    static const std::vector<LevelDefinition>& Levels();
    // Reads the level table from the JSON text of "Data/Levels"; throws std::runtime_error when it
    // is not a list of {"level", "xp", "coins"} 32-bit integers starting at level 1, ascending in
    // level and threshold.
    static std::vector<LevelDefinition> ParseLevels(std::string_view json);

    State currentState = State::None;
    AccountType type = AccountType::None;
    std::string playerName;
    std::optional<std::string> image;
    int32_t level = 0;
    int32_t experience = 0;
    float percentLevelCompletion = 0.0f;

private:
    void ExperienceUpdated();
};

}  // namespace Progression
