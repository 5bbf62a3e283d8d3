#pragma once
// StatisticsAccessLayer names, reads and records the per-mode, per-difficulty statistics and the
// player's experience, kept in the "statistics" dictionary of the app state, and reports every
// change to the backend cache.
//
// Names: an optional mode prefix ("ThreePlayers.", "Speed.", "Partnership.", "Persian.",
// "DealerGambit."; none for Regular), "StatisticType.<type>", and a difficulty suffix (".Easy",
// ".Medium", ".Hard"; none for Expert); the experience has no suffix. Values are written as decimal
// text (a value reset by the score correction as the number 0) and read back from any stored form
// as 32-bit integers; an absent or unreadable value reads as 0. Counts and totals stop at the
// 32-bit limit instead of wrapping.
//
// Without the storage manager's start-up every statistic reads 0 and recording does nothing.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "rules/game_enums.h"

namespace Persistence {

class StatisticsAccessLayer {
public:
    static constexpr const char* kExperienceName = "StatisticType.Experience";

    StatisticsAccessLayer() = delete;

    // Raised after the experience changed.
    static Platform::Event<> PlayerExperienceUpdated;

    static std::string GetStatisticName(RummyLibrary::GameMode variant,
                                        RummyLibrary::StatisticType type,
                                        RummyLibrary::Difficulty difficulty);
    static int32_t GetStatistic(RummyLibrary::GameMode variant, RummyLibrary::StatisticType type,
                                RummyLibrary::Difficulty difficulty);
    static int32_t GetExperience();

    // Called at the end of every hand: hands played, hands won, best hand.
    static void RecordHandStatistics(RummyLibrary::GameMode variant,
                                     RummyLibrary::Difficulty difficulty, bool won, int32_t score);
    // Called at the end of every game: games played, victories or losses, high score.
    static void RecordGameStatistics(RummyLibrary::GameMode variant,
                                     RummyLibrary::Difficulty difficulty, bool won, int32_t score);
    // Adds a game's experience; a level-up unlocks the coin currency and grants the coins of the
    // level reached (only that level's, however many were passed).
    static void RecordExperience(int32_t experience);
    // Resets best hands and high scores above their mode's cap (Regular to Persian; Speed and
    // Dealer Gambit have none) to 0, reporting each reset.
    static void CorrectScoreStatistics();

    // The caps of a mode; nothing where the mode has none.
    static std::optional<int32_t> BestHandCap(RummyLibrary::GameMode variant);
    static std::optional<int32_t> HighScoreCap(RummyLibrary::GameMode variant);

private:
    static int32_t GetStatistic(std::string_view name);
};

}  // namespace Persistence
