// The backend cache of PlayFabManager and the event records' outgoing and incoming forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/storage_fixture.h"
#include "progression/app_event.h"
#include "progression/playfab_manager.h"

namespace {

using Persistence::StorageManager;
using Progression::AppEvent;
using Progression::GameEvent;
using Progression::PlayFabManager;
using Progression::SessionEvent;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;
namespace Stored = Persistence::Stored;
using Progression::UnlockEvent;
using RummyLibrary::UnlockType;

using namespace RummyLibrary;
using Stored::Dictionary;
using Stored::Value;

// Runs the static PlayFabManager calls against storage that SetUp has started. Cache returns a
// reference to the live dictionary, so a test can plant entries there directly and then see what
// the next call makes of them.
class BackendCacheTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        StartUp();
    }
    static Dictionary& Cache() { return StorageManager::PlayfabObject(); }
    // Whether the app state was written since the last call.
    bool Written() {
        const bool written = Store().HasKey(StorageManager::kAppStateKey);
        // Without this delete, one early write would keep the answer true for the rest of the
        // test, and the checks that nothing was written could not work.
        Store().DeleteKey(StorageManager::kAppStateKey);
        return written;
    }
};

// Two ways of merging are compared. Currency and statistic updates are summed under their name, so
// 100 and -30 leave 70 and two victories leave 2. A reset keeps the last value given, so 881
// replaces 900 although it is the lower high score.
TEST_F(BackendCacheTest, ChangesAccumulateAsDeltasAndResetsReplace) {
    PlayFabManager::PublishCurrencyUpdate("CO", 100, false);
    PlayFabManager::PublishCurrencyUpdate("CO", -30, true);
    PlayFabManager::PublishStatisticsUpdate("Regular.Victory.Easy", 1, false);
    PlayFabManager::PublishStatisticsUpdate("Regular.Victory.Easy", 1, false);
    PlayFabManager::PublishStatisticsReset("Regular.HighScore.Easy", 900, false);
    PlayFabManager::PublishStatisticsReset("Regular.HighScore.Easy", 881, false);

    // The cache is read after Restart, so the sums have to outlive it and not just the calls that
    // made them.
    Restart();
    EXPECT_EQ(Cache().DictionaryEntry("Currencies"), (Dictionary{{"CO", 70}}));
    EXPECT_EQ(Cache().DictionaryEntry("Statistics"), (Dictionary{{"Regular.Victory.Easy", 2}}));
    EXPECT_EQ(Cache().DictionaryEntry("Reset"), (Dictionary{{"Regular.HighScore.Easy", 881}}));

    // Clearing removes the whole entry instead of leaving an empty dictionary behind, and the
    // pending resets are not touched by either call.
    PlayFabManager::ClearCurrencyCache();
    PlayFabManager::ClearStatisticsCache();
    EXPECT_FALSE(Cache().Contains("Currencies"));
    EXPECT_FALSE(Cache().Contains("Statistics"));
    EXPECT_TRUE(Cache().Contains("Reset"));
    // This answer covers everything since the test began. Its delete leaves the key absent, so the
    // next answer speaks for the repeated clear alone.
    EXPECT_TRUE(Written());
    // Clearing what is not there still writes.
    PlayFabManager::ClearCurrencyCache();
    EXPECT_TRUE(Written());
}

TEST_F(BackendCacheTest, AnUnlockIsListedOnceAndWrittenOnce) {
    PlayFabManager::PublishItemUnlock(UnlockType::Expert, false);
    EXPECT_TRUE(Written());
    // The item is already in the list, so the call leaves the list as it is and skips the write.
    // The different second argument makes no difference to that.
    PlayFabManager::PublishItemUnlock(UnlockType::Expert, true);
    EXPECT_FALSE(Written());
    PlayFabManager::PublishItemUnlock(UnlockType::Theme2, false);
    // Items are listed in the order they were first published, under their name with \".Id\"
    // added.
    EXPECT_EQ(Cache().ListEntry("Unlocks"), (Stored::List{Value("Expert.Id"), Value("Theme2.Id")}));
}

TEST_F(BackendCacheTest, PendingExperienceUnderTheOldNameIsFoldedIn) {
    // With just the current name present there is nothing to fold in, so the call must not write.
    // The Set itself goes straight into the dictionary in memory and does not count as a write
    // either.
    Cache().DictionaryEntry("Statistics").Set("Experience", 100);
    PlayFabManager::FixPendingExperience();
    EXPECT_FALSE(Written());
    EXPECT_EQ(Cache().DictionaryEntry("Statistics"), (Dictionary{{"Experience", 100}}));

    // The 40 under the old name is added to the 100 already pending, giving 140. The comparison is
    // with the whole dictionary, so it also proves that the old name is gone.
    Cache().DictionaryEntry("Statistics").Set("StatisticType.Experience", 40);
    PlayFabManager::FixPendingExperience();
    EXPECT_TRUE(Written());
    EXPECT_EQ(Cache().DictionaryEntry("Statistics"), (Dictionary{{"Experience", 140}}));

    // Here the current name is absent and counts as zero, so the old 25 simply moves over to it.
    Cache().DictionaryEntry("Statistics") = Dictionary{{"StatisticType.Experience", 25}};
    PlayFabManager::FixPendingExperience();
    EXPECT_EQ(Cache().DictionaryEntry("Statistics"), (Dictionary{{"Experience", 25}}));
}

TEST_F(BackendCacheTest, AnEntryOfAnotherKindFailsTheChangeAndKeepsTheCache) {
    // Three mismatches are planted: text where a dictionary belongs, text where a number belongs,
    // and a dictionary where a list belongs. Each of the three calls below runs into one of them.
    Cache().Set("Currencies", "broken");
    Cache().DictionaryEntry("Statistics").Set("Experience", "ten");
    Cache().Set("Unlocks", Dictionary{});
    PlayFabManager::PublishCurrencyUpdate("CO", 5, false);
    Cache().DictionaryEntry("Statistics").Set("StatisticType.Experience", 1);
    PlayFabManager::FixPendingExperience();
    PlayFabManager::PublishItemUnlock(UnlockType::Speed, false);
    EXPECT_FALSE(Written());
    // One exception is logged per failed call and none reaches the caller, so a damaged cache does
    // not stop the game.
    EXPECT_EQ(log->Count(Platform::LogLevel::Exception), 3u);
    EXPECT_EQ(*Cache().Find("Currencies")->AsText(), "broken");
    // The fold fails on \"ten\" and must leave the old entry in place. Removing it before the sum
    // succeeded would lose the pending experience.
    EXPECT_TRUE(Cache().DictionaryEntry("Statistics").Contains("StatisticType.Experience"));
    EXPECT_TRUE(Cache().Find("Unlocks")->AsDictionary()->Empty());
}

TEST_F(BackendCacheTest, BackendNamesPutTheModeFirstAndExperienceAlone) {
    // The parts are joined as mode, statistic, difficulty. Experience leaves out both mode and
    // difficulty, so whatever game earned it, it adds up under one name.
    EXPECT_EQ(PlayFabManager::CreateStatisticName(GameMode::DealerGambit, Difficulty::Expert,
                                                  StatisticType::HighScore),
              "DealerGambit.HighScore.Expert");
    EXPECT_EQ(PlayFabManager::CreateStatisticName(GameMode::Persian, Difficulty::Hard,
                                                  StatisticType::Victory),
              "Persian.Victory.Hard");
    EXPECT_EQ(PlayFabManager::CreateStatisticName(GameMode::Speed, Difficulty::Easy,
                                                  StatisticType::Experience),
              "Experience");
    EXPECT_EQ(PlayFabManager::PlayFabIdentifier(), "None");
    // Before this object exists the static call answers the text \"None\". Afterwards it reads the
    // id of this local manager, although nothing hands the object over.
    PlayFabManager backend;
    backend.PlayFabId = "ABC123";
    EXPECT_EQ(PlayFabManager::PlayFabIdentifier(), "ABC123");
}

TEST(AppEventTest, OutgoingFormsOfEachKind) {
    const GameEvent game(GameMode::Regular, Difficulty::Easy, StatisticType::Victory);
    // An event key has another order and separator than a backend statistic name: mode,
    // difficulty, statistic, joined by hyphens. The two forms cannot be used for each other.
    EXPECT_EQ(GameEvent::CreateKey(GameMode::Persian, Difficulty::Hard, StatisticType::HandsWon),
              "Persian-Hard-HandsWon");
    EXPECT_EQ(game.ToDictionary(),
              (Dictionary{{"type", "Game"}, {"key", "Regular-Easy-Victory"}, {"value", 1}}));

    const SessionEvent session(3, *Platform::DateTime::FromParts(2024, 5, 6, 15, 4, 5));
    // The hour is written on a twelve-hour clock without a morning or afternoon mark: 15:04:05
    // becomes 03:04:05, and midnight below becomes 12:00:00.
    EXPECT_EQ(session.ToDictionary(),
              (Dictionary{{"type", "Session"}, {"date", "2024-05-06 03:04:05"}, {"count", 3}}));
    EXPECT_EQ(SessionEvent::FormatDate(*Platform::DateTime::FromParts(2024, 5, 6, 0, 0, 0)),
              "2024-05-06 12:00:00");

    const UnlockEvent unlock(UnlockType::JokerPack3);
    // The value of an unlock goes out as the text \"true\", not as a boolean, and a comparison
    // with a boolean would fail.
    EXPECT_EQ(unlock.ToDictionary(),
              (Dictionary{{"type", "Unlock"}, {"unlock", "JokerPack3"}, {"value", "true"}}));
}

TEST(AppEventTest, IncomingFormsAreRecognisedByTheirType) {
    // The value arrives as text here and is still read as the number 4. The key is split at its
    // hyphens into mode, difficulty and statistic.
    const auto game = AppEvent::FromDictionary(
        Dictionary{{"type", "Game"}, {"key", "Speed-Medium-Loss"}, {"value", "4"}});
    const auto* gameEvent = dynamic_cast<const GameEvent*>(game.get());
    ASSERT_NE(gameEvent, nullptr);
    EXPECT_EQ(gameEvent->GameMode(), GameMode::Speed);
    EXPECT_EQ(gameEvent->Difficulty(), Difficulty::Medium);
    EXPECT_EQ(gameEvent->StatisticType(), StatisticType::Loss);
    EXPECT_EQ(gameEvent->Value(), 4);

    const auto session = AppEvent::FromDictionary(
        Dictionary{{"type", "Session"}, {"date", "2023-01-02 11:30:00"}, {"count", int64_t{9}}});
    const auto* sessionEvent = dynamic_cast<const SessionEvent*>(session.get());
    ASSERT_NE(sessionEvent, nullptr);
    EXPECT_EQ(sessionEvent->Count(), 9);
    EXPECT_EQ(sessionEvent->Date(), *Platform::DateTime::FromParts(2023, 1, 2, 11, 30, 0));
    // A date that does not parse is now.
    const SessionEvent undated(Dictionary{{"count", 1}, {"date", "yesterday"}});
    // The minute of slack allows for the time that passes between building the event and this
    // check.
    EXPECT_LT(Platform::DateTime::UtcNow().TicksSince(undated.Date()),
              60 * Platform::DateTime::TicksPerSecond);

    // FromDictionary answers null for an unlock, just as it does for a missing type or a type that
    // is not text. An UnlockEvent has to be built through its own constructor, as the last check
    // does.
    EXPECT_EQ(AppEvent::FromDictionary(Dictionary{{"type", "Unlock"}, {"unlock", "Speed"}}),
              nullptr);
    EXPECT_EQ(AppEvent::FromDictionary(Dictionary{{"key", "Speed-Medium-Loss"}}), nullptr);
    EXPECT_EQ(AppEvent::FromDictionary(Dictionary{{"type", 1}}), nullptr);
    EXPECT_EQ(UnlockEvent(Dictionary{{"unlock", "Theme3"}}).Unlock(), UnlockType::Theme3);
}

TEST(AppEventTest, MalformedIncomingFormsAreRefused) {
    // A recognised type with bad contents throws, whereas an unrecognised type gives null. The
    // cases are a key of two parts, a key of four, an unknown mode, a missing value, a value of
    // 2^40 that does not fit 32 bits, and a count that is not a number.
    for (const Dictionary& map : {
             Dictionary{{"type", "Game"}, {"key", "Speed-Medium"}, {"value", 1}},
             Dictionary{{"type", "Game"}, {"key", "Speed-Medium-Loss-X"}, {"value", 1}},
             Dictionary{{"type", "Game"}, {"key", "Fast-Medium-Loss"}, {"value", 1}},
             Dictionary{{"type", "Game"}, {"key", "Speed-Medium-Loss"}},
             Dictionary{
                 {"type", "Game"}, {"key", "Speed-Medium-Loss"}, {"value", int64_t{1} << 40}},
             Dictionary{{"type", "Session"}, {"count", "many"}},
         }) {
        EXPECT_THROW(AppEvent::FromDictionary(map), std::invalid_argument);
    }
    EXPECT_THROW(UnlockEvent(Dictionary{{"unlock", "Theme9"}}), std::invalid_argument);
}

TEST(AppEventTest, StoredPropertiesOutsideTheirRangeReadAsDefaults) {
    GameEvent game;
    // Properties already held by an event are read leniently, unlike incoming forms. The mode 42
    // falls back to Regular and the text value to 0, and the key is built from the corrected mode.
    game.properties.Set("gameMode", 42);
    game.properties.Set("value", "x");
    EXPECT_EQ(game.GameMode(), GameMode::Regular);
    EXPECT_EQ(game.Value(), 0);
    EXPECT_EQ(game.Key(), "Regular-Easy-GameCount");
}

}  // namespace
