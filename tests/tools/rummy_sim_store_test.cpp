// Runs the built rummy-sim on real data folders: one copy per folder, a full disk that is told and
// ends with a failure status, a damaged store that is said on stderr, and a log that is created
// only when there is something to log.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/data_folder_lock.h"
#include "platform/core/key_value_store.h"
#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;
using ToolTest::ReadFile;
using ToolTest::RunResult;

class RummySimStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) /
                 ("rummy-sim-store-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        dataDir = folder / "data";
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Run(const std::vector<std::string>& arguments) const {
        return ToolTest::RunTool(RUMMY_SIM_PATH, folder, arguments);
    }

    // Starts the tool without waiting; stdout is dropped, stderr goes to "err".
    pid_t Spawn(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), RUMMY_SIM_PATH);
        std::vector<char*> argv;
        for (auto& word : arguments) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = -1;
        EXPECT_EQ(posix_spawn(&child, RUMMY_SIM_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }

    // A statistic as the game would read it from the data folder.
    int32_t StoredStatistic(GameMode mode, StatisticType type) const {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::OpenSqlite(Store()));
        int32_t value = 0;
        {
            const Persistence::StorageManager storage;
            value =
                Persistence::StatisticsAccessLayer::GetStatistic(mode, type, Difficulty::Medium);
        }
        Platform::KeyValueStore::SetShared(nullptr);
        return value;
    }

    fs::path Store() const { return dataDir / "store.sqlite3"; }

    fs::path folder;
    fs::path dataDir;
};

// The second copy is refused at once with status 2; the first plays on and loses nothing.
TEST_F(RummySimStoreTest, ASecondCopyOnOneFolderIsRefusedAndTheFirstLosesNothing) {
    const std::string games = "3";
    const pid_t first = Spawn({"play", "--mode", "Regular", "--games", games, "--seed", "5",
                               "--data-dir", dataDir.string()});
    ASSERT_GT(first, 0);
    const std::string holder = "rummy-sim (process " + std::to_string(first) + ")";
    const fs::path lockFile = dataDir / Platform::DataFolderLock::kFileName;
    while (ReadFile(lockFile).find(holder) == std::string::npos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const RunResult second = Run({"play", "--mode", "Speed", "--data-dir", dataDir.string()});
    int status = 0;
    const bool firstStillRuns = waitpid(first, &status, WNOHANG) == 0;
    if (firstStillRuns) {
        ASSERT_EQ(waitpid(first, &status, 0), first);
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (!firstStillRuns) {
        GTEST_SKIP() << "the first copy ended before the second one had started";
    }
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "rummy-sim: error: --data-dir: the data folder " + dataDir.string() +
                              " is in use by " + holder + "\n");
    EXPECT_EQ(StoredStatistic(GameMode::Regular, StatisticType::GameCount), std::stoi(games));
    EXPECT_EQ(StoredStatistic(GameMode::Speed, StatisticType::GameCount), 0);
}

// The disk fills up under a running game: every commit fails from then on. The run says so in one
// line and ends with status 1; the log tells the outage once and stays short.
TEST_F(RummySimStoreTest, AFullDiskIsToldOnceAndFailsTheRun) {
    const pid_t sim = Spawn({"play", "--mode", "Regular", "--games", "2", "--seed", "3",
                             "--data-dir", dataDir.string()});
    // Once the game has saved a few moves, the store's files are open and past the limit; from then
    // on a file-size limit below their size fails every write as a full disk would (the store
    // ignores SIGXFSZ).
    const fs::path wal = Store().string() + "-wal";
    std::error_code error;
    int status = 0;
    while (fs::file_size(wal, error) < 64 * 1024 || error) {
        ASSERT_EQ(waitpid(sim, &status, WNOHANG), 0) << "the game ended before it had saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const rlimit full{8 * 1024, RLIM_INFINITY};
    ASSERT_EQ(prlimit(sim, RLIMIT_FSIZE, &full, nullptr), 0);
    ASSERT_EQ(waitpid(sim, &status, 0), sim);
    const std::string err = ReadFile(folder / "err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << err;
    EXPECT_EQ(err.rfind("rummy-sim: error: progress could not be saved: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const std::string log = ReadFile(dataDir / "rummy-sim.log");
    EXPECT_NE(log.find("Progress cannot be saved"), std::string::npos) << log;
    EXPECT_EQ(log.find("Progress cannot be saved"), log.rfind("Progress cannot be saved")) << log;
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 4) << log;
}

TEST_F(RummySimStoreTest, ADamagedStoreIsSaidOnStderrAndAQuietRunLeavesNoLog) {
    const RunResult quiet = Run({"play", "--mode", "Speed", "--seed", "2", "--data-dir", dataDir});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_FALSE(fs::exists(dataDir / "rummy-sim.log"));

    fs::remove(Store());
    std::ofstream(Store()) << "not a database, but long enough to be read as one's header....";
    const RunResult resumed = Run({"play", "--resume", "--data-dir", dataDir});
    EXPECT_EQ(resumed.status, 1);
    EXPECT_NE(resumed.err.find("rummy-sim: warning: Key-value store " + Store().string() +
                               " is not a sound database"),
              std::string::npos)
        << resumed.err;
    EXPECT_NE(resumed.err.find("moved it aside to " + Store().string() + ".corrupt-1"),
              std::string::npos)
        << resumed.err;
    EXPECT_NE(resumed.err.find("the store holds no saved game"), std::string::npos);
    EXPECT_EQ(std::count(resumed.err.begin(), resumed.err.end(), '\n'), 2) << resumed.err;
}

}  // namespace
