// The stored bytes of a saved game stay exactly what they were: seeded computer games of every
// mode are played to a fixed move and the store's saved game and app state are compared with the
// texts kept in data/saved_game_bytes.txt. A change in the stored form, the codec, the card
// identities or the order of the saves shows up here, so games saved by an earlier build still
// read back as they did.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "computer/autoplay.h"
#include "platform/core/random.h"
#include "rules/persian_board.h"
#include "storage_fixture.h"

namespace {

using Persistence::StorageManager;
using RummyLibrary::Difficulty;
using RummyLibrary::EnumName;
using RummyLibrary::GameMode;
using RummyLibrary::GameType;
using RummyLibrary::RummyConfiguration;
using RummyLibrary::RummyMeld;

using namespace RummyLibrary;

struct SavedGameCase {
    GameMode mode;
    Difficulty difficulty;
    uint64_t seed;
    int32_t moves;  // steps played before the store is read
};

std::string CaseName(const SavedGameCase& c) {
    return std::string(EnumName(c.mode)) + "_" + std::string(EnumName(c.difficulty)) + "_" +
           std::to_string(c.seed) + "_" + std::to_string(c.moves);
}

// "name key value" lines; the value runs to the end of the line.
std::map<std::string, std::string> ExpectedTexts() {
    std::ifstream file(RUMMY_SOURCE_DIR "/tests/persistence/data/saved_game_bytes.txt");
    std::map<std::string, std::string> texts;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string key;
        std::string value;
        fields >> name >> key;
        fields.get();  // the space before the value, which may itself hold spaces
        std::getline(fields, value);
        texts[name + " " + key] = value;
    }
    return texts;
}

class SavedGameBytesTest : public StorageFixture,
                           public ::testing::WithParamInterface<SavedGameCase> {};

TEST_P(SavedGameBytesTest, StoresTheSameBytesAsBefore) {
    const SavedGameCase& c = GetParam();
    StartUp();
    // Meld numbers are counted per process; each game counts from 0, whatever ran before.
    RummyMeld::SetCurrentId(0);
    Platform::Random::SeedShared(c.seed);
    auto config = std::make_shared<RummyConfiguration>(c.mode);
    config->type = GameType::Single;
    config->difficulty = c.difficulty;
    AutoPlay play(CreateBoard(config), Difficulty::Medium);
    for (int32_t step = 0; step < c.moves && !play.IsOver(); ++step) {
        play.ApplyCurrentStage();
    }
    const auto expected = ExpectedTexts();
    for (const char* key : {StorageManager::kSavedGameKey, StorageManager::kAppStateKey}) {
        const std::string stored = Store().GetString(key, "");
        const auto found = expected.find(CaseName(c) + " " + key);
        if (found == expected.end()) {
            ADD_FAILURE() << "no expected text for\n" << CaseName(c) << " " << key << " " << stored;
        } else {
            EXPECT_EQ(stored, found->second) << key;
        }
    }
}

// One game per mode; the move counts reach past the first hand where a mode's hands are short.
INSTANTIATE_TEST_SUITE_P(
    Modes, SavedGameBytesTest,
    ::testing::Values(SavedGameCase{GameMode::Regular, Difficulty::Easy, 7, 60},
                      SavedGameCase{GameMode::ThreePlayers, Difficulty::Medium, 11, 45},
                      SavedGameCase{GameMode::Speed, Difficulty::Hard, 13, 30},
                      SavedGameCase{GameMode::Partnership, Difficulty::Expert, 17, 70},
                      SavedGameCase{GameMode::Persian, Difficulty::Medium, 19, 60},
                      SavedGameCase{GameMode::DealerGambit, Difficulty::Hard, 23, 60}),
    [](const ::testing::TestParamInfo<SavedGameCase>& param) { return CaseName(param.param); });

}  // namespace
