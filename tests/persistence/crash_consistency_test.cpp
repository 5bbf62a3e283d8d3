// A game whose process dies right after any one of its commits, and is then resumed from what the
// store kept and played to its end, leaves the statistics, experience, coins, level and backend
// reports that its results earn: each hand counted once, the game once, its experience once.
//
// Every commit of a short game of each mode is a kill point. The game is played once without a
// crash, keeping what the store held after each commit (a killed process leaves exactly that: the
// same seed plays the same moves up to the kill); each of those stores is then reopened as by a
// new process, the saved game resumed and finished, and the totals compared with those its score
// card's hands earn.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "computer/autoplay.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "progression/playfab_manager.h"
#include "rules/game_modes.h"
#include "rules/persian_board.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"

namespace {

using namespace RummyLibrary;
using namespace Persistence;
using namespace Progression;
using Platform::KeyValueStore;

using StoredEntry = std::variant<int64_t, std::string>;
// What a store's file holds: the keys of its last commit.
using Disk = std::map<std::string, StoredEntry>;

// An in-memory store that commits as the SQLite one does (a write on its own, or a transaction as
// a whole) and, when asked to, keeps a copy of its contents after every commit.
class RecordingStore final : public KeyValueStore {
public:
    RecordingStore(Disk start, bool keepCommits)
        : disk(std::move(start)), keepCommits(keepCommits) {}

    bool HasKey(const std::string& key) const override { return Find(key) != nullptr; }
    int64_t GetInt(const std::string& key, int64_t defaultValue) const override {
        const StoredEntry* entry = Find(key);
        return entry && std::holds_alternative<int64_t>(*entry) ? std::get<int64_t>(*entry)
                                                                : defaultValue;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        const StoredEntry* entry = Find(key);
        return entry && std::holds_alternative<std::string>(*entry) ? std::get<std::string>(*entry)
                                                                    : defaultValue;
    }
    void SetInt(const std::string& key, int64_t value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    void DeleteKey(const std::string& key) override { Write(key, std::nullopt); }
    void DeleteAll() override { ADD_FAILURE() << "the game never deletes every key"; }
    void Flush() override {}
    bool IsPersistent() const override { return true; }
    void BeginTransaction() override { ++depth; }
    void CommitTransaction() override {
        if (--depth == 0) {
            Commit();
        }
    }

    // The store's contents after each commit so far.
    const std::vector<Disk>& Commits() const { return commits; }

private:
    const StoredEntry* Find(const std::string& key) const {
        if (const auto it = pending.find(key); it != pending.end()) {
            return it->second ? &*it->second : nullptr;
        }
        const auto it = disk.find(key);
        return it != disk.end() ? &it->second : nullptr;
    }

    void Write(const std::string& key, std::optional<StoredEntry> value) {
        pending.insert_or_assign(key, std::move(value));
        if (depth == 0) {
            Commit();
        }
    }

    void Commit() {
        for (auto& [key, value] : pending) {
            if (value) {
                disk.insert_or_assign(key, std::move(*value));
            } else {
                disk.erase(key);
            }
        }
        pending.clear();
        if (keepCommits) {
            commits.push_back(disk);
        }
    }

    Disk disk;
    std::map<std::string, std::optional<StoredEntry>> pending;
    int32_t depth = 0;
    bool keepCommits;
    std::vector<Disk> commits;
};

// One run of the program over a store: the managers its start-up creates.
class Process {
public:
    explicit Process(const Disk& disk, bool keepCommits = false) {
        auto owned = std::make_unique<RecordingStore>(disk, keepCommits);
        store = owned.get();
        KeyValueStore::SetShared(std::move(owned));
        storage = std::make_unique<StorageManager>();
        playfab = std::make_unique<PlayFabManager>();
        player = std::make_unique<PlayerManager>();
        PlayerManager::Initialize(nullptr);
    }
    ~Process() {
        player.reset();
        playfab.reset();
        storage.reset();
        KeyValueStore::SetShared(nullptr);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    RecordingStore& Store() const { return *store; }

private:
    RecordingStore* store = nullptr;
    std::unique_ptr<StorageManager> storage;
    std::unique_ptr<PlayFabManager> playfab;
    std::unique_ptr<PlayerManager> player;
};

constexpr Difficulty kDifficulty = Difficulty::Medium;
// Short of level 2 by less than any game earns, so every game also pays a level's coins.
constexpr int32_t kStartExperience = 90;
constexpr int64_t kStartCoins = 500;

// Hands a short game has behind it when it starts.
int32_t HandsBefore(GameMode mode) {
    return mode == GameMode::Persian ? 1 : 0;
}

// A new game at the end of a longer one: every column a point short of the win score, so the
// first hand that leaves one ahead ends it; a Persian game in its second and last hand; a Speed
// game is one hand anyway.
RummyBoardPtr NewShortGame(GameMode mode) {
    auto config = std::make_shared<RummyConfiguration>(mode);
    config->SetType(GameType::Single);
    config->SetDifficulty(kDifficulty);
    RummyBoardPtr board = CreateBoard(config);
    const int32_t columns = ScoreColumnCountOf(mode);
    if (mode == GameMode::Persian) {
        board->ScoreCard()->RecordHandScore(std::make_shared<HandScore>(columns));
    } else if (mode != GameMode::Speed) {
        board->ScoreCard()->SetPlayerScores(
            std::vector<int32_t>(static_cast<size_t>(columns), ScoreCard::kDefaultWinScore - 1));
    }
    board->SaveGame();
    return board;
}

void PlayToTheEnd(const RummyBoardPtr& board) {
    AutoPlay play(board, kDifficulty);
    while (!play.IsOver()) {
        play.ApplyCurrentStage();
    }
}

int32_t Statistic(GameMode mode, StatisticType type) {
    return StatisticsAccessLayer::GetStatistic(mode, type, kDifficulty);
}

// The sum of the backend's pending reports of one statistic.
int64_t Reported(const std::string& name) {
    const Stored::Value* statistics = StorageManager::PlayfabObject().Find("Statistics");
    const Stored::Dictionary* entries = statistics ? statistics->AsDictionary() : nullptr;
    const Stored::Value* entry = entries ? entries->Find(name) : nullptr;
    return entry ? entry->ToInteger().value_or(-1) : 0;
}

// What the store holds when the game is over, against what the game's hands earn; one text per
// difference, empty when they agree.
std::vector<std::string> Differences(const RummyBoard& game) {
    const GameMode mode = game.Config()->Variant();
    const ScoreCard& score = *game.ScoreCard();
    const bool won = score.Winner() == 0;
    std::map<StatisticType, int32_t> expected = {
        {StatisticType::GameCount, 1},
        {StatisticType::Victory, won ? 1 : 0},
        {StatisticType::Loss, won ? 0 : 1},
        {StatisticType::HandsCount, score.HandCount() - HandsBefore(mode)},
        {StatisticType::HighScore, std::max(0, score.PlayerScores()[0])},
    };
    // Without teams each column is a seat, so the hand records say what the user's hands won.
    if (!HasTeams(mode)) {
        int32_t handsWon = 0;
        int32_t best = 0;
        for (const auto& hand : score.HandScores()) {  // no hands before, without teams
            const auto result = [&hand](size_t column) {
                return hand->meldPoints[column] - hand->handPoints[column];
            };
            bool all = true;
            for (size_t column = 1; column < hand->meldPoints.size(); ++column) {
                all = all && result(column) < result(0);
            }
            handsWon += all ? 1 : 0;
            best = std::max(best, result(0));
        }
        expected[StatisticType::HandsWon] = handsWon;
        expected[StatisticType::BestHand] = best;
    }
    const int32_t difficulty = static_cast<int32_t>(kDifficulty);
    const int32_t experience = won ? 60 + 20 * difficulty : 30 + 8 * difficulty;
    const int32_t level = PlayerManager::LevelForExperience(kStartExperience + experience);
    const int64_t coins = kStartCoins + PlayerManager::GetCoinsForLevel(level);

    std::vector<std::string> differences;
    const auto compare = [&differences](const std::string& what, int64_t actual, int64_t want) {
        if (actual != want) {
            differences.push_back(what + " " + std::to_string(actual) + " (want " +
                                  std::to_string(want) + ")");
        }
    };
    for (const auto& [type, value] : expected) {
        compare(std::string(EnumName(type)), Statistic(mode, type), value);
        if (type != StatisticType::HighScore && type != StatisticType::BestHand) {
            compare("reported " + std::string(EnumName(type)),
                    Reported(PlayFabManager::CreateStatisticName(mode, kDifficulty, type)), value);
        }
    }
    compare("Experience", StatisticsAccessLayer::GetExperience(), kStartExperience + experience);
    compare(
        "reported Experience",
        Reported(PlayFabManager::CreateStatisticName(mode, kDifficulty, StatisticType::Experience)),
        experience);
    compare("level", PlayerManager::GetCurrentLevel(), level);
    compare("coins", CurrencyManager::coinBalance(), coins);
    return differences;
}

class CrashConsistencyTest : public ::testing::TestWithParam<GameMode> {
protected:
    void SetUp() override {
        Platform::Resources::SetAssetsRoot(RUMMY_SOURCE_DIR "/assets");
        Process first(Disk{}, true);
        StorageManager::StatisticsObject().Set(StatisticsAccessLayer::kExperienceName,
                                               std::to_string(kStartExperience));
        StorageManager::StatisticsUpdated();
        CurrencyManager::SetCoinBalance(kStartCoins);
        start = first.Store().Commits().back();
    }
    void TearDown() override { KeyValueStore::SetShared(nullptr); }

    Disk start;
    Platform::ScopedLogCapture log;
};

TEST_P(CrashConsistencyTest, AKillAfterAnyCommitLosesNothingAndCountsNothingTwice) {
    const GameMode mode = GetParam();
    const uint64_t seed = 7 + static_cast<uint64_t>(mode);

    std::vector<Disk> commits;
    RummyBoardPtr crashFree;
    {
        Process process(start, true);
        Platform::Random::SeedShared(seed);
        crashFree = NewShortGame(mode);
        PlayToTheEnd(crashFree);
        ASSERT_EQ(Differences(*crashFree), std::vector<std::string>()) << "without a crash";
        commits = process.Store().Commits();
    }

    std::vector<std::string> wrong;  // one line per kill point that leaves wrong totals
    for (size_t kill = 0; kill < commits.size(); ++kill) {
        Process process(commits[kill]);
        Platform::Random::SeedShared(seed + 1 + kill);
        RummyBoardPtr game = StorageManager::SavedGame();
        if (game) {
            game->ResumeGame();
            PlayToTheEnd(game);
        } else if (Statistic(mode, StatisticType::GameCount) == 0) {
            // Killed before the game was first saved: the player starts it again.
            game = NewShortGame(mode);
            PlayToTheEnd(game);
        } else {
            // Killed after the game's end was stored.
            game = crashFree;
        }
        std::string line;
        for (const auto& difference : Differences(*game)) {
            line += (line.empty() ? "" : ", ") + difference;
        }
        if (!line.empty()) {
            wrong.push_back("kill after commit " + std::to_string(kill + 1) + ": " + line);
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>())
        << wrong.size() << " of " << commits.size() << " kill points leave wrong totals";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CrashConsistencyTest,
                         ::testing::Values(GameMode::Regular, GameMode::ThreePlayers,
                                           GameMode::Speed, GameMode::Partnership,
                                           GameMode::Persian, GameMode::DealerGambit),
                         [](const auto& param) { return std::string(EnumName(param.param)); });

}  // namespace
