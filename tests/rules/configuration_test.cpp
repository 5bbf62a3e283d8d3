/*
 * Checks how a RummyConfiguration trades its stored choices with the shared key-value store. Game
 * type, difficulty and difficulty level are read from the store when a configuration is built and
 * written back by its setters, while the variant and the seat live in the object alone. The tests
 * therefore either fill the store and then build a configuration, or call setters and then look at
 * the store or at a second configuration. Since the store is shared by the whole process, the
 * fixture replaces it around each test.
 */
#include "rules/rummy_configuration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/flush_observed_store.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "rules/game_modes.h"

namespace RummyLibrary {
namespace {

using Platform::KeyValueStore;

// The store is replaced both before and after a test. The flush test installs its own observing
// store, and without TearDown that one would stay shared for whatever suite runs next in the same
// process.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::SetShared(KeyValueStore::InMemory()); }
    void TearDown() override { KeyValueStore::SetShared(KeyValueStore::InMemory()); }
    static KeyValueStore& Store() { return KeyValueStore::Shared(); }
};

TEST_F(ConfigurationTest, StartsFromDefaultsWhenNothingIsStored) {
    const RummyConfiguration config;
    EXPECT_EQ(config.Type(), GameType::Single);
    EXPECT_EQ(config.Difficulty(), Difficulty::Easy);
    EXPECT_EQ(config.DifficultyLevel(), 0);
    EXPECT_EQ(config.Variant(), GameMode::Regular);
    EXPECT_EQ(config.PlayerCount(), 2);
    EXPECT_EQ(config.PlayerId(), PlayerId::One);
    for (const char* key : {"gameType", "difficulty", "difficultyLevel"}) {
        EXPECT_FALSE(Store().HasKey(key)) << "reading writes nothing: " << key;
    }
}

TEST_F(ConfigurationTest, StartsFromTheStoredChoices) {
    // The choices are stored as the numbers of their enum members: type 1 reads as Tutorial and
    // difficulty 3 as Expert. Renumbering a member would change what an existing store means.
    Store().SetInt("gameType", 1);
    Store().SetInt("difficulty", 3);
    Store().SetInt("difficultyLevel", 4);
    const RummyConfiguration config(GameMode::Partnership);
    EXPECT_EQ(config.Type(), GameType::Tutorial);
    EXPECT_EQ(config.Difficulty(), Difficulty::Expert);
    EXPECT_EQ(config.DifficultyLevel(), 4);
    EXPECT_EQ(config.Variant(), GameMode::Partnership);
    EXPECT_EQ(config.PlayerCount(), 4);
    EXPECT_EQ(config.PlayerId(), PlayerId::One);

    // For the game type -1 is a real member, None, so it is accepted. The same -1 under
    // "difficulty" names no member and reads as zero in a later test.
    Store().SetInt("gameType", -1);
    EXPECT_EQ(RummyConfiguration().Type(), GameType::None);
}

TEST_F(ConfigurationTest, SettingAChoiceChangesWhereTheNextConfigurationStarts) {
    RummyConfiguration first(GameMode::Speed);
    first.SetDifficulty(Difficulty::Hard);
    first.SetType(GameType::Tutorial);
    first.SetDifficultyLevel(2);
    EXPECT_EQ(first.Difficulty(), Difficulty::Hard);
    EXPECT_EQ(Store().GetInt("difficulty"), 2);
    EXPECT_EQ(Store().GetInt("gameType"), 1);
    EXPECT_EQ(Store().GetInt("difficultyLevel"), 2);

    const RummyConfiguration next;
    EXPECT_EQ(next.Difficulty(), Difficulty::Hard);
    EXPECT_EQ(next.Type(), GameType::Tutorial);
    EXPECT_EQ(next.DifficultyLevel(), 2);
    EXPECT_EQ(next.Variant(), GameMode::Regular) << "the variant is not a stored choice";

    // The seat is kept in the object only, so a new configuration starts at seat One again.
    first.SetPlayerId(PlayerId::Three);
    EXPECT_EQ(first.PlayerId(), PlayerId::Three);
    EXPECT_EQ(RummyConfiguration().PlayerId(), PlayerId::One);

    // Filling the stored members directly (as the saved-game reader does) stores nothing.
    first.difficulty = Difficulty::Medium;
    // The store still holds the 2 written by SetDifficulty, so a new configuration reads Hard, not
    // Medium.
    EXPECT_EQ(RummyConfiguration().Difficulty(), Difficulty::Hard);
}

TEST_F(ConfigurationTest, EachStoredChoiceIsFlushedAtOnce) {
    // What the store held each time it was flushed.
    const auto flushes = std::make_shared<std::vector<std::string>>();
    // The observer holds its own shared pointer to the list because the store stays installed
    // until TearDown, when the test's local variables are gone.
    KeyValueStore::SetShared(
        std::make_unique<Platform::FlushObservedStore>([flushes](const KeyValueStore& store) {
            // The fallback -9 marks a key that has not been stored yet.
            flushes->push_back(std::to_string(store.GetInt("gameType", -9)) + "/" +
                               std::to_string(store.GetInt("difficulty", -9)) + "/" +
                               std::to_string(store.GetInt("difficultyLevel", -9)));
        }));

    RummyConfiguration config;
    EXPECT_TRUE(flushes->empty());
    config.SetDifficulty(Difficulty::Medium);
    config.SetType(GameType::Online);
    config.SetDifficultyLevel(7);
    config.SetPlayerId(PlayerId::Two);
    config.UpdateVariant(GameMode::Persian);
    // Five calls give three entries, as the seat and the variant cause no flush. Each entry
    // already contains the value just set, so the write comes before the flush.
    EXPECT_EQ(*flushes, (std::vector<std::string>{"-9/1/-9", "2/1/-9", "2/1/7"}));
}

TEST_F(ConfigurationTest, StoredNumbersThatNameNoMemberAreLoggedAndReadAsZero) {
    Store().SetInt("gameType", 9);
    Store().SetInt("difficulty", -1);
    // This number needs more than 32 bits. Its low 32 bits are zero, so cutting it short would
    // also give level 0; only the warning count below shows that it was rejected.
    Store().SetInt("difficultyLevel", int64_t{1} << 40);
    Platform::ScopedLogCapture log;
    const RummyConfiguration config;
    EXPECT_EQ(config.Type(), GameType::Single);
    EXPECT_EQ(config.Difficulty(), Difficulty::Easy);
    EXPECT_EQ(config.DifficultyLevel(), 0);
    EXPECT_EQ(log->Count(Platform::LogLevel::Warning), 3u);
    // The quotes belong to the searched text: without the closing one, "difficulty" would also be
    // found in the message about "difficultyLevel".
    for (const char* key : {"\"gameType\"", "\"difficulty\"", "\"difficultyLevel\""}) {
        EXPECT_TRUE(log->ContainsFragment(key)) << key;
    }

    Store().SetString("difficulty", "Hard");
    EXPECT_EQ(RummyConfiguration().Difficulty(), Difficulty::Easy) << "a text is no number";
}

TEST_F(ConfigurationTest, TheVariantFixesTheNumberOfSeats) {
    RummyConfiguration config;
    for (const auto& member : Enums::Members<GameMode>()) {
        config.UpdateVariant(member.value);
        EXPECT_EQ(config.Variant(), member.value);
        EXPECT_EQ(config.PlayerCount(), PlayerCountOf(member.value)) << member.name;
        EXPECT_EQ(RummyConfiguration(member.value).PlayerCount(), PlayerCountOf(member.value));
    }
    // Going from four seats back to two shows that the count is replaced with each variant. The
    // literal numbers also check PlayerCountOf, which the loop takes as given.
    config.UpdateVariant(GameMode::Persian);
    EXPECT_EQ(config.PlayerCount(), 4);
    config.UpdateVariant(GameMode::DealerGambit);
    EXPECT_EQ(config.PlayerCount(), 2);
}

}  // namespace
}  // namespace RummyLibrary
