// The game, settings and statistics access layers: keys, defaults, statistic names, caps and the
// recording rules, and the configuration built for a game type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_fixture.h"
#include "progression/playfab_manager.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"

namespace {

using Persistence::GameAccessLayer;
using Persistence::SettingsAccessLayer;
using Persistence::StatisticsAccessLayer;
using Persistence::StorageManager;
using Progression::PlayFabManager;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameType;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyBoard;
using RummyLibrary::RummyConfiguration;
using RummyLibrary::StatisticType;
namespace Stored = Persistence::Stored;
using RummyLibrary::Theme;

using namespace RummyLibrary;

// Of the three fixtures, this is the one whose tests never call StartUp: the settings are read and
// written through the key store that Store() returns, with no saved game or statistics involved.
class SettingsAccessLayerTest : public StorageFixture {};

TEST_F(SettingsAccessLayerTest, AbsentKeysGiveTheDefaults) {
    // A getter with no stored value answers with its own default, so a first run already has
    // usable settings. These values also serve as the baseline for the test of unreadable values
    // below, where GameSpeed, CurrentTheme and FTUE.UserScore fall back to the same results.
    EXPECT_EQ(SettingsAccessLayer::GetSpeed(), GameSpeed::Fast);
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Default);
    EXPECT_TRUE(SettingsAccessLayer::GetPlaySounds());
    EXPECT_EQ(SettingsAccessLayer::GetFTUEDifficulty(), Difficulty::Easy);
    EXPECT_EQ(SettingsAccessLayer::GetFTUEUserScore(), 400);
    EXPECT_EQ(SettingsAccessLayer::GetFTUEOpponentScore(), 100);
    EXPECT_TRUE(SettingsAccessLayer::GetFTUEBetterHands());
}

TEST_F(SettingsAccessLayerTest, SettersWriteTheirKeysAndAnnounceSpeedThemeAndSound) {
    // The observers have to be in place before the setters run, since a notification posted
    // earlier would not be counted and the expected totals of 1 would fail.
    Observe(SettingsAccessLayer::SpeedUpdatedNotification);
    Observe(SettingsAccessLayer::ThemeUpdatedNotification);
    int soundUpdates = 0;
    // The handler is registered under this as its key and captures a local counter by reference.
    // It therefore has to be unsubscribed before the test returns, or a later sound update would
    // write to a dead variable.
    SettingsAccessLayer::SoundSettingUpdated.Subscribe(this, [&] { ++soundUpdates; });

    SettingsAccessLayer::UpdateGameSpeed(GameSpeed::Zippy);
    SettingsAccessLayer::UpdateTheme(Theme::Theme3);
    SettingsAccessLayer::UpdateSounds(false);
    SettingsAccessLayer::UpdateFTUEDifficulty(Difficulty::Hard);
    SettingsAccessLayer::UpdateFTUEUserScore(450);
    SettingsAccessLayer::UpdateFTUEOpponentScore(-20);
    SettingsAccessLayer::UpdateFTUEBetterHands(false);
    // Unsubscribing here also keeps the second UpdateSounds call, near the end of the test, out of
    // the count.
    SettingsAccessLayer::SoundSettingUpdated.Unsubscribe(this);

    // Enumerations are stored as their numbers, so Zippy, Theme3 and Hard all appear as 2, while
    // booleans are stored as the texts "True" and "False". Changing the order of the enumerators
    // or the spelling of the texts would make existing saves read back differently.
    EXPECT_EQ(Store().GetInt("GameSpeed"), 2);
    EXPECT_EQ(Store().GetInt("CurrentTheme"), 2);
    EXPECT_EQ(Store().GetString("PlaySounds"), "False");
    EXPECT_EQ(Store().GetInt("FTUE.Difficulty"), 2);
    EXPECT_EQ(Store().GetInt("FTUE.UserScore"), 450);
    EXPECT_EQ(Store().GetInt("FTUE.OpponentScore"), -20);
    EXPECT_EQ(Store().GetString("FTUE.BetterHands"), "False");
    // One update gives exactly one announcement. The FTUE setters also ran above, and they must
    // not add to these counts.
    EXPECT_EQ(Posts(SettingsAccessLayer::SpeedUpdatedNotification), 1);
    EXPECT_EQ(Posts(SettingsAccessLayer::ThemeUpdatedNotification), 1);
    EXPECT_EQ(soundUpdates, 1);

    // The same values come back through the getters, which shows that the two halves agree on key
    // and form. A negative score is legal and survives as -20.
    EXPECT_EQ(SettingsAccessLayer::GetSpeed(), GameSpeed::Zippy);
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Theme3);
    EXPECT_FALSE(SettingsAccessLayer::GetPlaySounds());
    EXPECT_EQ(SettingsAccessLayer::GetFTUEDifficulty(), Difficulty::Hard);
    EXPECT_EQ(SettingsAccessLayer::GetFTUEOpponentScore(), -20);
    EXPECT_FALSE(SettingsAccessLayer::GetFTUEBetterHands());
    SettingsAccessLayer::UpdateSounds(true);
    EXPECT_EQ(Store().GetString("PlaySounds"), "True");
}

TEST_F(SettingsAccessLayerTest, StoredValuesOutsideTheirFormReadAsFalseOrTheDefault) {
    // The comparison with "True" is case-sensitive, so "true" reads as false. That differs from an
    // absent key, for which GetPlaySounds gives true: a boolean that is present but unreadable
    // does not fall back to its default.
    Store().SetString("PlaySounds", "true");
    Store().SetInt("FTUE.BetterHands", 1);
    // Numeric settings do fall back: 7 names no speed, the theme is text where a number is
    // expected, and 2^40 does not fit a 32-bit score, so the defaults Fast, Default and 400 come
    // back.
    Store().SetInt("GameSpeed", 7);
    Store().SetString("CurrentTheme", "Theme2");
    Store().SetInt("FTUE.UserScore", int64_t{1} << 40);
    EXPECT_FALSE(SettingsAccessLayer::GetPlaySounds());
    EXPECT_FALSE(SettingsAccessLayer::GetFTUEBetterHands());
    EXPECT_EQ(SettingsAccessLayer::GetSpeed(), GameSpeed::Fast);
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Default);
    EXPECT_EQ(SettingsAccessLayer::GetFTUEUserScore(), 400);
}

class GameAccessLayerTest : public StorageFixture {
protected:
    // A saved game of the given type and mode, left in the store by an earlier run.
    void StoreSavedGame(GameType type, GameMode mode) {
        // Storage has to be running before SaveGame is called. The closing Restart then makes the
        // test meet the game as stored data, not as the object that was just saved.
        StartUp();
        // The mode is passed to the constructor and the type is set by hand. The constructor that
        // takes a game type would pick up the current mode from GameAccessLayer instead of the one
        // asked for here.
        auto config = std::make_shared<RummyConfiguration>(mode);
        config->type = type;
        StorageManager::SaveGame(std::make_shared<RummyBoard>(config));
        Restart();
    }
};

TEST_F(GameAccessLayerTest, WithNothingStoredThereIsNoCurrentGame) {
    StartUp();
    // A handler is called on each Initialize, not just the first, and a null handler is accepted.
    // Three calls with two real handlers therefore give a count of 2.
    int handled = 0;
    GameAccessLayer::Initialize([&] { ++handled; });
    GameAccessLayer::Initialize([&] { ++handled; });
    GameAccessLayer::Initialize(nullptr);
    EXPECT_EQ(handled, 2);
    // With neither a stored number nor a saved game to go by, the type is None and the mode is
    // Regular. The load flag starts out true and changes only when it is updated.
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::None);
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Regular);
    EXPECT_TRUE(GameAccessLayer::GetLoadSavedGame());
    GameAccessLayer::UpdateLoadSavedGame(false);
    EXPECT_FALSE(GameAccessLayer::GetLoadSavedGame());
}

TEST_F(GameAccessLayerTest, UpdatesAreStoredAndReadBackByTheNextRun) {
    StartUp();
    GameAccessLayer::UpdateCurrentGame(GameType::Tutorial);
    GameAccessLayer::UpdateCurrentGameMode(GameMode::DealerGambit);
    // Both values are written to the store at once as enumerator numbers, 1 for Tutorial and 5 for
    // DealerGambit, under the keys GameType and GameVariant.
    EXPECT_EQ(Store().GetInt("GameType"), 1);
    EXPECT_EQ(Store().GetInt("GameVariant"), 5);
    // Reset drops the values held in memory but leaves the store alone. The getters that follow
    // must therefore read 1 and 5 back from their keys, as a new run would.
    GameAccessLayer::Reset();
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Tutorial);
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::DealerGambit);
}

TEST_F(GameAccessLayerTest, ASavedTutorialCountsAsASingleGameUnlessGameTypeIsStored) {
    StoreSavedGame(GameType::Tutorial, GameMode::Persian);
    // The rest of the test means nothing unless the saved game was loaded, so a missing one stops
    // the test here.
    ASSERT_NE(StorageManager::SavedGame(), nullptr);
    // No GameType key exists yet, so the type is derived from the saved game, and a saved Tutorial
    // is reported as Single. The mode is taken from the saved game unchanged.
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Single);
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Persian);

    // The getters above have already settled on a type and mode. Without this Reset they could
    // answer from memory and the two numbers stored next would go unnoticed.
    GameAccessLayer::Reset();
    Store().SetInt("GameType", 0);
    Store().SetInt("GameVariant", 2);
    // The saved game's mode overrides the stored mode; the stored type overrides the saved one.
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Single);
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Persian);
    // The type passed in does not filter the result: asking for Online returns the one saved game
    // although it was saved as a Tutorial. ClearGameOfType behaves the same way below and removes
    // that game when given Online.
    EXPECT_EQ(GameAccessLayer::SavedGame(GameType::Online), StorageManager::SavedGame());

    GameAccessLayer::ClearGameOfType(GameType::Online);
    EXPECT_EQ(StorageManager::SavedGame(), nullptr);
}

TEST_F(GameAccessLayerTest, StoredNumbersThatNameNoMemberAreIgnored) {
    StartUp();
    // Neither 9 nor -3 belongs to its enumeration. The getters treat them like absent keys and
    // give None and Regular, and the log names the offending key in quotes so that the bad entry
    // can be found.
    Store().SetInt("GameType", 9);
    Store().SetInt("GameVariant", -3);
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::None);
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Regular);
    EXPECT_TRUE(log->ContainsFragment("\"GameType\""));
}

TEST_F(GameAccessLayerTest, AConfigurationForAGameTypeTakesTheCurrentModeAndStoresNothing) {
    StartUp();
    // The difficulty comes from the store as well, where 2 stands for Hard. It is set before the
    // configuration is built because the constructor reads it.
    Store().SetInt("difficulty", 2);
    GameAccessLayer::UpdateCurrentGameMode(GameMode::Partnership);
    const RummyConfiguration config(GameType::Tutorial);
    // The type is the argument, while the variant is the current mode set two steps earlier. The
    // player count follows from that variant: Partnership gives 4.
    EXPECT_EQ(config.Type(), GameType::Tutorial);
    EXPECT_EQ(config.Variant(), GameMode::Partnership);
    EXPECT_EQ(config.PlayerCount(), 4);
    EXPECT_EQ(config.Difficulty(), Difficulty::Hard);
    EXPECT_EQ(config.PlayerId(), PlayerId::One);
    EXPECT_FALSE(Store().HasKey("gameType"));
}

// Starts storage for each test and offers views of the two documents that the statistics are
// written to. StatisticsObject holds them under their full statistic names, and PlayfabObject
// holds a second copy grouped under entries such as "Statistics" and "Reset", with differently
// built names.
class StatisticsAccessLayerTest : public StorageFixture {
protected:
    // The base fixture has to be set up first, since StartUp builds the storage on top of it.
    void SetUp() override {
        StorageFixture::SetUp();
        StartUp();
    }
    // Returns null when the statistic was never recorded, which tests use to tell "not written"
    // from "written as zero". Dereference the result only where the value is known to exist.
    static const Stored::Value* Statistic(const std::string& name) {
        return StorageManager::StatisticsObject().Find(name);
    }
    // Gives 0 when the entry or the name is missing and -1 when a value is present but is not an
    // integer, so an expectation of 0 cannot be met by a malformed value. An entry that exists
    // must be a dictionary, because the result of AsDictionary is used unchecked.
    static int64_t Cached(const char* entry, const std::string& name) {
        const Stored::Value* map = StorageManager::PlayfabObject().Find(entry);
        const Stored::Value* value = map ? map->AsDictionary()->Find(name) : nullptr;
        return value ? value->AsInteger().value_or(-1) : 0;
    }
};

TEST_F(StatisticsAccessLayerTest, NamesCarryAModePrefixAndADifficultySuffix) {
    struct Case {
        GameMode mode;
        StatisticType type;
        Difficulty difficulty;
        const char* name;
    };
    // Regular adds no prefix and Expert adds no suffix, so GameCount for that pair is the bare
    // "StatisticType.GameCount". Experience keeps the mode prefix but drops the suffix at any
    // difficulty, since it is not kept per difficulty. These names are storage keys: changing the
    // scheme would orphan recorded values.
    const std::vector<Case> cases = {
        {GameMode::Regular, StatisticType::GameCount, Difficulty::Easy,
         "StatisticType.GameCount.Easy"},
        {GameMode::Regular, StatisticType::GameCount, Difficulty::Expert,
         "StatisticType.GameCount"},
        {GameMode::Persian, StatisticType::Victory, Difficulty::Hard,
         "Persian.StatisticType.Victory.Hard"},
        {GameMode::Speed, StatisticType::BestHand, Difficulty::Expert,
         "Speed.StatisticType.BestHand"},
        {GameMode::Speed, StatisticType::Experience, Difficulty::Hard,
         "Speed.StatisticType.Experience"},
        {GameMode::Regular, StatisticType::Experience, Difficulty::Medium,
         "StatisticType.Experience"},
        {GameMode::ThreePlayers, StatisticType::Loss, Difficulty::Medium,
         "ThreePlayers.StatisticType.Loss.Medium"},
        {GameMode::Partnership, StatisticType::HandsCount, Difficulty::Easy,
         "Partnership.StatisticType.HandsCount.Easy"},
        {GameMode::DealerGambit, StatisticType::HighScore, Difficulty::Hard,
         "DealerGambit.StatisticType.HighScore.Hard"},
        {GameMode::Regular, StatisticType::HandsWon, Difficulty::Hard,
         "StatisticType.HandsWon.Hard"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatisticsAccessLayer::GetStatisticName(c.mode, c.type, c.difficulty), c.name);
    }
}

TEST_F(StatisticsAccessLayerTest, HandStatisticsCountHandsWinsAndStrictlyBetterBestHands) {
    // A lost hand raises only HandsCount. The other two statistics are not created as zeros but
    // stay absent, and the count is stored as the text "1".
    StatisticsAccessLayer::RecordHandStatistics(GameMode::Regular, Difficulty::Easy, false, 0);
    EXPECT_EQ(*Statistic("StatisticType.HandsCount.Easy")->AsText(), "1");
    EXPECT_EQ(Statistic("StatisticType.HandsWon.Easy"), nullptr);
    EXPECT_EQ(Statistic("StatisticType.BestHand.Easy"), nullptr);

    // A won hand counts as a win even with a negative score, but -15 does not beat the implied
    // best of 0, so no BestHand is written.
    StatisticsAccessLayer::RecordHandStatistics(GameMode::Regular, Difficulty::Easy, true, -15);
    EXPECT_EQ(Statistic("StatisticType.BestHand.Easy"), nullptr);
    StatisticsAccessLayer::RecordHandStatistics(GameMode::Regular, Difficulty::Easy, true, 85);
    StatisticsAccessLayer::RecordHandStatistics(GameMode::Regular, Difficulty::Easy, false, 40);
    // Four hands were recorded in all, two of them won. Of the scores 0, -15, 85 and 40 the best
    // is 85, set by a winning hand, and the later 40 leaves it alone.
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::HandsCount,
                                                  Difficulty::Easy),
              4);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::HandsWon,
                                                  Difficulty::Easy),
              2);
    EXPECT_EQ(*Statistic("StatisticType.BestHand.Easy")->AsText(), "85");
    // The copy for the backend spells out "Regular" and omits "StatisticType.", unlike the
    // statistic names above. Both copies must be updated by the same recording call.
    EXPECT_EQ(Cached("Statistics", "Regular.HandsCount.Easy"), 4);
    EXPECT_EQ(Cached("Statistics", "Regular.HandsWon.Easy"), 2);
    EXPECT_EQ(Cached("Statistics", "Regular.BestHand.Easy"), 85);

    // After a restart the value can only come from what was written to the store, so this shows
    // that recording also saves.
    Restart();
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::BestHand,
                                                  Difficulty::Easy),
              85);
}

TEST_F(StatisticsAccessLayerTest, GameStatisticsCountVictoriesLossesAndHighScores) {
    // One game is won with 900 and one lost with 300. Both raise GameCount, each raises either
    // Victory or Loss, and the lower second score leaves HighScore at 900.
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Persian, Difficulty::Hard, true, 900);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Persian, Difficulty::Hard, false, 300);
    const auto get = [](StatisticType type) {
        return StatisticsAccessLayer::GetStatistic(GameMode::Persian, type, Difficulty::Hard);
    };
    EXPECT_EQ(get(StatisticType::GameCount), 2);
    EXPECT_EQ(get(StatisticType::Victory), 1);
    EXPECT_EQ(get(StatisticType::Loss), 1);
    EXPECT_EQ(get(StatisticType::HighScore), 900);
    EXPECT_EQ(Cached("Statistics", "Persian.Loss.Hard"), 1);
    EXPECT_EQ(Cached("Statistics", "Persian.HighScore.Hard"), 900);
}

TEST_F(StatisticsAccessLayerTest, StoredValuesAreReadFromAnyFormAsThirtyTwoBitIntegers) {
    // Recording writes text, but a stored integer is accepted too and reads as 12. Text that is no
    // number and a number beyond 32 bits, here 2^33, both read as 0 without failing.
    StorageManager::StatisticsObject().Set("StatisticType.Victory.Easy", int64_t{12});
    StorageManager::StatisticsObject().Set("StatisticType.Loss.Easy", "x");
    StorageManager::StatisticsObject().Set("StatisticType.GameCount.Easy", int64_t{1} << 33);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::Victory,
                                                  Difficulty::Easy),
              12);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::Loss,
                                                  Difficulty::Easy),
              0);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::GameCount,
                                                  Difficulty::Easy),
              0);
    // The counter already holds the largest 32-bit value. Recording another hand leaves it there,
    // where a plain increment would overflow.
    StorageManager::StatisticsObject().Set("StatisticType.HandsCount.Easy", "2147483647");
    StatisticsAccessLayer::RecordHandStatistics(GameMode::Regular, Difficulty::Easy, false, 0);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::HandsCount,
                                                  Difficulty::Easy),
              2147483647);
}

TEST_F(StatisticsAccessLayerTest, TheCorrectionResetsOnlyScoresAboveTheirCap) {
    struct Case {
        GameMode mode;
        StatisticType type;
        Difficulty difficulty;
        int32_t stored;
        bool reset;
    };
    // The cases sit on both sides of the caps where they matter: for Regular, a high score of 880
    // and a best hand of 385 are kept, while 881 and 386 are reset. The caps depend on mode and
    // kind of score, and 99999 passes untouched for the Speed and DealerGambit cases. No two cases
    // share a statistic name, so one cannot overwrite another.
    const std::vector<Case> cases = {
        {GameMode::Regular, StatisticType::HighScore, Difficulty::Expert, 881, true},
        {GameMode::Regular, StatisticType::HighScore, Difficulty::Easy, 880, false},
        {GameMode::Regular, StatisticType::BestHand, Difficulty::Medium, 386, true},
        {GameMode::Regular, StatisticType::BestHand, Difficulty::Hard, 385, false},
        {GameMode::ThreePlayers, StatisticType::BestHand, Difficulty::Easy, 379, true},
        {GameMode::ThreePlayers, StatisticType::HighScore, Difficulty::Easy, 875, false},
        {GameMode::Partnership, StatisticType::HighScore, Difficulty::Hard, 831, true},
        {GameMode::Partnership, StatisticType::BestHand, Difficulty::Hard, 330, false},
        {GameMode::Persian, StatisticType::BestHand, Difficulty::Expert, 761, true},
        {GameMode::Persian, StatisticType::HighScore, Difficulty::Medium, 1570, false},
        {GameMode::Speed, StatisticType::HighScore, Difficulty::Easy, 99999, false},
        {GameMode::DealerGambit, StatisticType::BestHand, Difficulty::Easy, 99999, false},
    };
    for (const Case& c : cases) {
        StorageManager::StatisticsObject().Set(
            StatisticsAccessLayer::GetStatisticName(c.mode, c.type, c.difficulty),
            std::to_string(c.stored));
    }
    // With the saved state removed, its return after the correction proves that the correction
    // itself wrote it, and not the setup above.
    Store().DeleteKey(StorageManager::kAppStateKey);

    StatisticsAccessLayer::CorrectScoreStatistics();
    ASSERT_TRUE(Store().HasKey(StorageManager::kAppStateKey));
    for (const Case& c : cases) {
        const std::string name =
            StatisticsAccessLayer::GetStatisticName(c.mode, c.type, c.difficulty);
        SCOPED_TRACE(name);
        const Stored::Value* value = Statistic(name);
        // The Reset entry is keyed by the backend's name for the statistic, whose arguments come
        // in a different order from those of GetStatisticName.
        const std::string backend =
            PlayFabManager::CreateStatisticName(c.mode, c.difficulty, c.type);
        if (c.reset) {
            // A reset statistic holds the integer 0, and its former value, such as 881, is kept
            // under Reset. An untouched one is still the text stored above, so it is read with
            // ToInteger, which also converts text.
            EXPECT_EQ(value->AsInteger(), 0);
            EXPECT_EQ(Cached("Reset", backend), c.stored);
        } else {
            EXPECT_EQ(value->ToInteger(), c.stored);
            EXPECT_EQ(Cached("Reset", backend), 0);
        }
    }

    // Nothing above a cap: nothing is written.
    Store().DeleteKey(StorageManager::kAppStateKey);
    // The first pass replaced the five scores above their caps with 0, so a second pass finds
    // nothing to correct. Running the correction repeatedly therefore does no harm.
    StatisticsAccessLayer::CorrectScoreStatistics();
    EXPECT_FALSE(Store().HasKey(StorageManager::kAppStateKey));
}

TEST_F(StatisticsAccessLayerTest, WithoutStorageEveryStatisticIsZeroAndNothingIsRecorded) {
    // Destroying the manager takes the storage layer away but leaves the key store, which can
    // still be asked whether anything was written. Recording must be a silent no-op in this state
    // and reading must give 0.
    manager.reset();
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Easy, true, 10);
    StatisticsAccessLayer::RecordExperience(100);
    EXPECT_EQ(StatisticsAccessLayer::GetExperience(), 0);
    EXPECT_FALSE(Store().HasKey(StorageManager::kAppStateKey));
}

}  // namespace
