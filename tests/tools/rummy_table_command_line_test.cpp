// Runs the built rummy-table on command lines it must refuse, and without a display: each ends
// with one readable line on stderr and the right status, before any window or picture is made.
// Also how a running game ends when the system asks it to.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/data_folder_lock.h"
#include "platform/core/key_value_store.h"
#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;
using ToolTest::RunResult;

class RummyTableCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) /
                 ("rummy-table-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override { fs::remove_all(folder); }

    // The game on its own data folder, never the user's.
    RunResult Run(std::vector<std::string> arguments) const {
        return ToolTest::WaitForTool(Start(std::move(arguments)));
    }
    ToolTest::StartedTool Start(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--data-dir", (folder / "data").string()});
        return ToolTest::StartTool(RUMMY_TABLE_PATH, folder, arguments);
    }

    fs::path folder;
};

size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(RummyTableCommandLineTest, MistakesAreOneLineAndStatusTwo) {
    const fs::path picture = folder / "table.jpg";
    const struct {
        std::vector<std::string> arguments;
        std::string named;  // what the error line must mention
    } cases[] = {
        {{"--seed", "-3"}, "a seed is a whole number"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--screenshot", picture.string()}, "ending in .png"},
        {{"--screenshot", (folder / "table").string()}, "ending in .png"},
        // An unknown scene: the line names the scenes there are.
        {{"--scene", "Nope"}, "Preview/cards"},
        {{"--size", "12x"}, "--size"},
        {{"--size", std::string(131000, '9')}, "(131000 characters)"},
        {{"--scene", std::string(131000, 'S')}, "(131000 characters)"},
        {{"--colour", "red"}, "--colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back().substr(0, 40));
        const RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(Lines(result.err), 1u) << result.err;
        EXPECT_TRUE(result.err.starts_with("rummy-table: error: ")) << result.err;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_LT(result.err.size(), 400u) << "long input is cut";
    }
    EXPECT_FALSE(fs::exists(picture));
}

TEST_F(RummyTableCommandLineTest, HelpNamesTheScenes) {
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* scene : {"BackendTest", "Preview/cards", "Preview/fans", "Preview/effects"}) {
        EXPECT_NE(help.out.find(scene), std::string::npos) << scene;
    }
}

// Without a display the game says so in one line and names only what works instead: nothing from
// SDL or the Wayland library before it, and no hint at a driver that opens an invisible window.
TEST_F(RummyTableCommandLineTest, WithoutADisplayOneLineNamesTheScreenshot) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const RunResult result = Run({});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Lines(result.err), 1u) << result.err;
    EXPECT_TRUE(result.err.starts_with("rummy-table: no display")) << result.err;
    EXPECT_NE(result.err.find("--screenshot"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("SDL_VIDEODRIVER"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

// One game per data folder: while another process holds it, the game says so and draws nothing.
TEST_F(RummyTableCommandLineTest, ASecondGameOnOneFolderSaysTheGameIsOpen) {
    const auto held = Platform::DataFolderLock::Acquire(folder / "data", "rummy-table");
    ASSERT_NE(held.lock, nullptr) << held.reason;
    const fs::path picture = folder / "table.png";
    const RunResult result = Run({"--screenshot", picture.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "rummy-table: the game is already open: the data folder " +
                              (folder / "data").string() + " is in use by rummy-table (process " +
                              std::to_string(getpid()) + ")\n");
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_FALSE(fs::exists(folder / "data" / "store.sqlite3"));
}

// A data folder that cannot hold the store does not stop the game; it plays on in memory and says
// once that progress will not be kept.
TEST_F(RummyTableCommandLineTest, AFolderThatCannotHoldTheStoreIsSaidOnce) {
    std::ofstream(folder / "a-file") << "not a folder";
    const RunResult result =
        ToolTest::RunTool(RUMMY_TABLE_PATH, folder,
                          {"--data-dir", (folder / "a-file").string(), "--screenshot",
                           (folder / "table.png").string(), "--frames", "1"});
    EXPECT_EQ(result.status, 0) << result.err;
    size_t notices = 0;
    for (size_t at = result.err.find("Progress will not be kept"); at != std::string::npos;
         at = result.err.find("Progress will not be kept", at + 1)) {
        ++notices;
    }
    EXPECT_EQ(notices, 1u) << result.err;
    EXPECT_TRUE(fs::exists(folder / "table.png"));
}

// SIGINT and SIGTERM end a running game as closing its window does: the window's place is
// stored and the store flushed (the window's place is written only on that way out), status 0.
// Drawing a screenshot, the run stops at once and writes no picture.
TEST_F(RummyTableCommandLineTest, AStopSignalEndsTheGameInOrder) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path picture = folder / "table.png";
    const struct {
        int signal;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {SIGTERM, {"--preview", "cards"}, 0},
        {SIGINT, {"--scene", "GameScene", "--watch", "--seed", "3"}, 0},
        {SIGTERM, {"--screenshot", picture.string(), "--frames", "100000"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " " + c.arguments.front());
        fs::remove_all(folder / "data");
        const ToolTest::StartedTool game = Start(c.arguments);
        ASSERT_GT(game.pid, 0);
        // Running once its first frame is drawn; a sanitizer build starts slowly.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto running = [&] {
            return ToolTest::ReadFile(folder / "err").find("First frame drawn") !=
                   std::string::npos;
        };
        while (!running() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(running());
        kill(game.pid, c.signal);
        const RunResult result = ToolTest::WaitForTool(game);
        EXPECT_EQ(result.status, c.status) << result.err;
        const bool windowed = c.status == 0;
        EXPECT_EQ(Platform::KeyValueStore::OpenSqlite(folder / "data" / "store.sqlite3")
                      ->HasKey("Window.Width"),
                  windowed);
        if (!windowed) {
            EXPECT_NE(result.err.find("no screenshot was written"), std::string::npos)
                << result.err;
            EXPECT_FALSE(fs::exists(picture));
        }
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

// The tour reaches every screen a player can reach, writes each one's picture, and plays on a
// store of its own: the data folder it was given stays as it was.
TEST_F(RummyTableCommandLineTest, TheTourWritesAPictureOfEveryStopAndLeavesTheDataFolderAlone) {
    const fs::path pictures = folder / "tour";
    const RunResult result = Run({"--tour", pictures.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::set<std::string> written;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_GT(fs::file_size(line), 0u) << line;
        EXPECT_EQ(fs::path(line).parent_path(), pictures) << line;
        written.insert(fs::path(line).stem().string());
    }
    for (const char* stop :
         {"Startup",          "FirstStart",      "MainMenu",         "UnlockPanel",
          "DifficultyPanel",  "GameScene",       "ThreeGameScene",   "PartnershipGameScene",
          "PersianGameScene", "DealerGameScene", "GameMenu",         "Forfeit",
          "InProgressAlert",  "RoundOver",       "ScoreCard",        "GameOver",
          "LevelUp",          "ThemeStore",      "ThemeUnlockPanel", "JokerStore"}) {
        EXPECT_EQ(written.count(stop), 1u) << stop;
    }
    EXPECT_FALSE(fs::exists(folder / "data"));
}
