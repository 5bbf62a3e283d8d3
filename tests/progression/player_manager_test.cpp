// The player profile: levels from experience against the game's level table, completion, coins
// per level, the level-up reward, guest profiles and the profile set-up from the store.

#include "progression/player_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "persistence/statistics_access_layer.h"
#include "persistence/storage_fixture.h"
#include "platform/core/flush_observed_store.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "progression/currency_manager.h"

namespace {

using Persistence::StorageManager;
using Progression::CurrencyManager;
using Progression::PlayerManager;
namespace Stored = Persistence::Stored;

using Persistence::StatisticsAccessLayer;
using LevelDefinition = PlayerManager::LevelDefinition;

// Gives each test a started storage, a store that counts its flushes and a PlayerManager. The
// static calls of PlayerManager work on that instance, which is why several tests destroy and
// recreate it.
class PlayerManagerTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // The observed store is put in place before StartUp. Its callback holds its own copy of
        // the shared pointer, so a flush that comes after this fixture is gone still has a valid
        // counter to raise.
        Platform::KeyValueStore::SetShared(std::make_unique<Platform::FlushObservedStore>(
            [count = flushes](const Platform::KeyValueStore&) { ++*count; }));
        StartUp();
        player = std::make_unique<PlayerManager>();
    }
    void TearDown() override {
        // Handlers subscribed with this object as owner capture local variables of the test body.
        // Those no longer exist here, so the handlers must go before anything else can raise the
        // event.
        PlayerManager::PlayerInfoUpdated.Unsubscribe(this);
        player.reset();
        StorageFixture::TearDown();
    }

    static const LevelDefinition& Final() { return PlayerManager::Levels().back(); }

    std::unique_ptr<PlayerManager> player;
    // The shared store's flushes (it may flush once more when the next test replaces it).
    std::shared_ptr<int> flushes = std::make_shared<int>(0);
};

TEST_F(PlayerManagerTest, TheLevelTableStartsAtLevelOneAndGrowsAsDesigned) {
    const auto& levels = PlayerManager::Levels();
    ASSERT_GE(levels.size(), 30u);
    // The coins are taken from the table itself, so this fixes just the level and its threshold of
    // 0 and leaves the reward free to be tuned.
    EXPECT_EQ(levels.front(), LevelDefinition(1, 0, levels.front().coins));
    // The tutorial's experience takes a new player exactly to level 2.
    EXPECT_EQ(PlayerManager::LevelForExperience(PlayerManager::ExperienceForLevel(2)), 2);
    // From level 2 on, a level takes three to five wins at Medium (80 experience each), more as
    // the levels rise.
    int32_t previousStep = 0;
    // The loop starts at index 2 because the step from level 1 to level 2 belongs to the tutorial.
    // From there a step must lie between 240 and 400 and may not be smaller than the one before
    // it.
    for (size_t i = 2; i < levels.size(); ++i) {
        const int32_t step = levels[i].xpThreshold - levels[i - 1].xpThreshold;
        EXPECT_GE(step, 3 * 80) << "level " << levels[i].level;
        EXPECT_LE(step, 5 * 80) << "level " << levels[i].level;
        EXPECT_GE(step, previousStep) << "level " << levels[i].level;
        previousStep = step;
    }
    // A level-up reward buys the small joker pack.
    for (size_t level = 2; level <= levels.size(); ++level) {
        EXPECT_GE(PlayerManager::GetCoinsForLevel(static_cast<int32_t>(level)),
                  CurrencyManager::CostForPurchase(RummyLibrary::UnlockType::JokerPack1));
    }
}

TEST_F(PlayerManagerTest, LevelsBeyondTheTableCostTwoThousandEach) {
    const int32_t t = Final().xpThreshold;
    const int32_t last = Final().level;
    EXPECT_EQ(PlayerManager::LevelForExperience(t), last);
    // One point short of 2000 still belongs to the final level of the table, and the full 2000
    // gives the next. Two levels beyond therefore need t + 2 * 2000 = t + 4000.
    EXPECT_EQ(PlayerManager::LevelForExperience(t + 1999), last);
    EXPECT_EQ(PlayerManager::LevelForExperience(t + 2000), last + 1);
    EXPECT_EQ(PlayerManager::ExperienceNeededForLevel(last + 2), t + 4000);
    // Level 0 stands for negative experience; zero experience is already level 1.
    EXPECT_EQ(PlayerManager::LevelForExperience(-1), 0);
    EXPECT_EQ(PlayerManager::LevelForExperience(0), 1);
    // Nothing overflows at the ends of the range.
    EXPECT_EQ(PlayerManager::ExperienceNeededForLevel(std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
    EXPECT_GT(PlayerManager::LevelForExperience(std::numeric_limits<int32_t>::max()), last);
}

TEST_F(PlayerManagerTest, CoinsGoByPositionInTheTableAndStopAtTheFinalEntry) {
    const auto& levels = PlayerManager::Levels();
    // Level n reads entry n - 1. Past the end the final entry is used again, so even 50 levels
    // beyond the table pay its coins.
    EXPECT_EQ(PlayerManager::GetCoinsForLevel(1), levels[0].coins);
    EXPECT_EQ(PlayerManager::GetCoinsForLevel(2), levels[1].coins);
    EXPECT_EQ(PlayerManager::GetCoinsForLevel(Final().level), Final().coins);
    EXPECT_EQ(PlayerManager::GetCoinsForLevel(Final().level + 50), Final().coins);
}

TEST_F(PlayerManagerTest, CompletionRunsFromTheLevelThresholdToTheNext) {
    const auto& levels = PlayerManager::Levels();
    // Index 4 is level 5. Experience is stored as text, and writing it straight into the
    // dictionary goes around RecordExperience, so UpdateExperience has to be called for the player
    // to take it over.
    StorageManager::StatisticsObject().Set(StatisticsAccessLayer::kExperienceName,
                                           std::to_string(levels[4].xpThreshold));
    player->UpdateExperience();
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), 5);
    // Exactly on the threshold the completion is 0.01 and not 0, so a progress bar has something
    // to show at the start of a level.
    EXPECT_FLOAT_EQ(PlayerManager::GetLevelCompletionPercent(), 0.01f);

    const int32_t halfway = (levels[4].xpThreshold + levels[5].xpThreshold) / 2;
    StorageManager::StatisticsObject().Set(StatisticsAccessLayer::kExperienceName,
                                           std::to_string(halfway));
    player->UpdateExperience();
    EXPECT_EQ(PlayerManager::GetExperience(), halfway);
    // The midpoint is a whole number and may be rounded down by half a point, so a small tolerance
    // is needed.
    EXPECT_NEAR(PlayerManager::GetLevelCompletionPercent(), 0.5f, 0.01f);
}

TEST_F(PlayerManagerTest, ExperienceThatPassesTwoLevelsGrantsOnlyTheHigherLevelsCoins) {
    int infoUpdates = 0;
    PlayerManager::PlayerInfoUpdated.Subscribe(this, [&] { ++infoUpdates; });
    const auto& levels = PlayerManager::Levels();
    // This settles the player at level 1 first, so that the experience recorded next counts as a
    // rise from there.
    player->UpdateExperience();
    ASSERT_EQ(PlayerManager::GetCurrentLevel(), 1);
    EXPECT_FALSE(CurrencyManager::IsCurrencyUnlocked());

    // The amount lies 10 above the threshold of level 3, so levels 2 and 3 are both passed in one
    // call. RecordExperience brings the player up to date by itself, the first reward also unlocks
    // coins, and the balance shows the reward of level 3 alone.
    StatisticsAccessLayer::RecordExperience(levels[2].xpThreshold + 10);
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), 3);
    EXPECT_EQ(infoUpdates, 1);
    EXPECT_TRUE(CurrencyManager::IsCurrencyUnlocked());
    EXPECT_EQ(CurrencyManager::CurrentBalance(), levels[2].coins);
    EXPECT_EQ(StatisticsAccessLayer::GetExperience(), levels[2].xpThreshold + 10);

    // Experience within the level changes no balance.
    StatisticsAccessLayer::RecordExperience(5);
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), 3);
    EXPECT_EQ(CurrencyManager::CurrentBalance(), levels[2].coins);
    EXPECT_EQ(infoUpdates, 2);

    const Stored::Dictionary* statistics =
        StorageManager::PlayfabObject().Find("Statistics")->AsDictionary();
    // The backend queue adds up both recordings, 10 and 5 above the threshold, but holds the coins
    // once because the second recording reached no new level.
    EXPECT_EQ(statistics->Find("Experience")->AsInteger(), levels[2].xpThreshold + 15);
    EXPECT_EQ(
        StorageManager::PlayfabObject().Find("Currencies")->AsDictionary()->Find("CO")->AsInteger(),
        levels[2].coins);
}

TEST_F(PlayerManagerTest, GuestNamesAreGuestAndFiveDigitsBelowTwentyThousand) {
    // A fixed seed gives the same names on each run, so the count of distinct names below cannot
    // fail by chance.
    Platform::Random::SeedShared(7);
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        PlayerManager::CreateGuestProfile();
        const std::string name = *PlayerManager::GetPlayerName();
        // The first digit is fixed at 1, so the numbers run from 10000 to 19999.
        ASSERT_TRUE(std::regex_match(name, std::regex("Guest1[0-9]{4}"))) << name;
        names.insert(name);
    }
    // With 10000 possible numbers, 2000 even draws give about 1800 different names. The limit of
    // 1000 leaves ample room and still catches a generator that keeps repeating itself.
    EXPECT_GT(names.size(), 1000u);
    EXPECT_EQ(PlayerManager::GetAccountType(), PlayerManager::AccountType::Guest);
    EXPECT_EQ(PlayerManager::GetCurrentState(), PlayerManager::State::Guest);
    EXPECT_EQ(Store().GetInt(PlayerManager::kAccountTypeKey), 1);
    EXPECT_EQ(Store().GetString(PlayerManager::kPlayerNameKey), *PlayerManager::GetPlayerName());
    EXPECT_EQ(PlayerManager::GetPlayerImage(), std::nullopt);

    // Each profile value is made durable as soon as it is stored.
    const int before = *flushes;
    PlayerManager::UpdatePlayerName("Guest12345");
    EXPECT_EQ(*flushes, before + 1);
    PlayerManager::UpdateAccountType(PlayerManager::AccountType::Guest);
    EXPECT_EQ(*flushes, before + 2);
}

TEST_F(PlayerManagerTest, SetUpRestoresAStoredGuestAndOtherwiseOnlyStarts) {
    int handled = 0;
    PlayerManager::Initialize([&] { ++handled; });
    EXPECT_EQ(handled, 1);
    // With no account stored, set-up makes no guest by itself. It calls the handler, stays in the
    // Started state and shows a placeholder image.
    EXPECT_EQ(PlayerManager::GetCurrentState(), PlayerManager::State::Started);
    EXPECT_EQ(PlayerManager::GetPlayerImage(), std::string("Player/LoadingCameo"));

    // Set-up has already run for this instance, so it is destroyed and a new one is made after the
    // stored values are in place.
    player.reset();
    // The account type 1 is the value a guest profile stores, as the test of guest names checks.
    Store().SetInt(PlayerManager::kAccountTypeKey, 1);
    Store().SetString(PlayerManager::kPlayerNameKey, "Guest15555");
    StorageManager::StatisticsObject().Set(StatisticsAccessLayer::kExperienceName, "400");
    player = std::make_unique<PlayerManager>();
    PlayerManager::Initialize([&] { ++handled; });
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(PlayerManager::GetCurrentState(), PlayerManager::State::Guest);
    EXPECT_EQ(PlayerManager::GetPlayerName(), "Guest15555");
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), PlayerManager::LevelForExperience(400));

    // Set-up runs once: a second call only calls the handler.
    Store().SetString(PlayerManager::kPlayerNameKey, "Other");
    // A null handler is accepted. The name remains the one read at the first set-up, although the
    // store now holds another.
    PlayerManager::Initialize(nullptr);
    EXPECT_EQ(PlayerManager::GetPlayerName(), "Guest15555");
}

TEST_F(PlayerManagerTest, ReturningToGuestStoresTheAutoLoginValues) {
    int infoUpdates = 0;
    PlayerManager::PlayerInfoUpdated.Subscribe(this, [&] { ++infoUpdates; });
    // Leaving the account turns the player into a guest and stores that account type. Automatic
    // login is switched off and its attempts go back to 0, and the listeners hear of the change
    // once.
    PlayerManager::LogoutOfFacebook();
    EXPECT_EQ(StorageManager::LocalValue(PlayerManager::kAutoLoginKey)->AsBool(), false);
    EXPECT_EQ(StorageManager::LocalValue(PlayerManager::kAutoLoginAttemptsKey)->AsInteger(), 0);
    EXPECT_EQ(PlayerManager::GetCurrentState(), PlayerManager::State::Guest);
    EXPECT_EQ(Store().GetInt(PlayerManager::kAccountTypeKey), 1);
    EXPECT_EQ(infoUpdates, 1);
}

TEST_F(PlayerManagerTest, TheFirstManagerCreatedBecomesShared) {
    // The fixture's own manager is the shared one and has to be destroyed first, otherwise the
    // next one would not take its place.
    player.reset();
    PlayerManager later;
    EXPECT_EQ(PlayerManager::shared, &later);
    // A further manager does not displace the shared one, so static calls keep going to the first.
    PlayerManager inert;
    EXPECT_EQ(PlayerManager::shared, &later);
}

TEST(PlayerManagerNeutralTest, StaticAccessorsAnswerNeutralValuesWithoutAnInstance) {
    // No fixture is used, so no manager may exist here. The assertion depends on earlier tests
    // having destroyed theirs, and on a destroyed manager clearing the shared pointer.
    ASSERT_EQ(PlayerManager::shared, nullptr);
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), 0);
    EXPECT_EQ(PlayerManager::GetExperience(), 0);
    EXPECT_EQ(PlayerManager::GetLevelCompletionPercent(), 0.0f);
    EXPECT_EQ(PlayerManager::GetPlayerName(), std::nullopt);
    EXPECT_EQ(PlayerManager::GetAccountType(), PlayerManager::AccountType::None);
    EXPECT_EQ(PlayerManager::GetCurrentState(), PlayerManager::State::Started);
    EXPECT_EQ(PlayerManager::GetPlayerImage(), std::nullopt);
    int handled = 0;
    PlayerManager::Initialize([&] { ++handled; });
    // Without an instance the handler is not called at all, so code that waits for it has to
    // create the manager before calling Initialize.
    EXPECT_EQ(handled, 0);
}

TEST(LevelTableTest, OnlyAnAscendingTableFromLevelOneIsRead) {
    // The coins fall from 5 to 1 and the table is still accepted: the ascending order applies to
    // levels and experience, not to rewards.
    EXPECT_EQ(PlayerManager::ParseLevels(
                  R"([{"level":1,"xp":0,"coins":5},{"level":2,"xp":9,"coins":1}])"),
              (std::vector<LevelDefinition>{{1, 0, 5}, {2, 9, 1}}));
    // The refused texts are an empty one, an object, an empty array, a start at level 2, a
    // threshold that does not rise, a repeated level, missing coins, experience as text,
    // fractional experience, and coins too large for 32 bits.
    for (const char* text :
         {"", "{}", "[]", R"([{"level":2,"xp":0,"coins":5}])",
          R"([{"level":1,"xp":0,"coins":5},{"level":2,"xp":0,"coins":1}])",
          R"([{"level":1,"xp":0,"coins":5},{"level":1,"xp":9,"coins":1}])",
          R"([{"level":1,"xp":0}])", R"([{"level":1,"xp":"0","coins":5}])",
          R"([{"level":1,"xp":0.5,"coins":5}])", R"([{"level":1,"xp":0,"coins":9999999999}])"}) {
        EXPECT_THROW(PlayerManager::ParseLevels(text), std::runtime_error) << text;
    }
}

}  // namespace
