#pragma once
// SettingsAccessLayer reads and writes the user's settings as plain keys of the key-value store,
// each with its default:
//   "GameSpeed"           GameSpeed number          Fast
//   "CurrentTheme"        Theme number              Default
//   "PlaySounds"          "True" / "False"          true
//   "FTUE.Difficulty"     Difficulty number         Easy   (the tutorial's difficulty)
//   "FTUE.UserScore"      integer                   400    (the tutorial's starting scores)
//   "FTUE.OpponentScore"  integer                   100
//   "FTUE.BetterHands"    "True" / "False"          true   (improved tutorial deals)
// A boolean reads true only when its text is exactly "True"; a stored number that names no member
// of its enumeration, or does not fit 32 bits, reads as the default. Every setter writes its key
// and flushes the store; the speed and theme setters then post "Settings.SpeedUpdated" and
// "Settings.ThemeUpdated" with no sender, and the sound setter raises SoundSettingUpdated, on which
// the sound player re-reads the setting. Main thread only.

#include <cstdint>

#include "platform/core/event.h"
#include "rules/game_enums.h"

namespace Persistence {

class SettingsAccessLayer {
public:
    static constexpr const char* kGameSpeedKey = "GameSpeed";
    static constexpr const char* kCurrentThemeKey = "CurrentTheme";
    static constexpr const char* kPlaySoundsKey = "PlaySounds";
    static constexpr const char* kFtueDifficultyKey = "FTUE.Difficulty";
    static constexpr const char* kFtueUserScoreKey = "FTUE.UserScore";
    static constexpr const char* kFtueOpponentScoreKey = "FTUE.OpponentScore";
    static constexpr const char* kFtueBetterHandsKey = "FTUE.BetterHands";
    static constexpr const char* SpeedUpdatedNotification = "Settings.SpeedUpdated";
    static constexpr const char* ThemeUpdatedNotification = "Settings.ThemeUpdated";

    SettingsAccessLayer() = delete;

    // Raised after the sound setting was stored.
    static Platform::Event<> SoundSettingUpdated;

    static RummyLibrary::GameSpeed GetSpeed();
    static void UpdateGameSpeed(RummyLibrary::GameSpeed speed);
    static RummyLibrary::Theme GetTheme();
    static void UpdateTheme(RummyLibrary::Theme theme);
    static bool GetPlaySounds();
    static void UpdateSounds(bool sounds);
    static RummyLibrary::Difficulty GetFTUEDifficulty();
    static void UpdateFTUEDifficulty(RummyLibrary::Difficulty difficulty);
    static int32_t GetFTUEUserScore();
    static void UpdateFTUEUserScore(int32_t score);
    static int32_t GetFTUEOpponentScore();
    static void UpdateFTUEOpponentScore(int32_t score);
    static bool GetFTUEBetterHands();
    static void UpdateFTUEBetterHands(bool better);
};

}  // namespace Persistence
