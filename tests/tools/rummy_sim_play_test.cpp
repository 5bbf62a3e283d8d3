// Runs the built rummy-sim's play and bench subcommands: seeded runs reproduce their signature and
// checks do not change the play; a stopped game stays in the store and resumes to its end; a
// missing or unreadable saved game and every bad command line fail cleanly with one line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "rules/rummy_board.h"
#include "tools/run_tool.h"

namespace {

using Persistence::StorageManager;

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ToolTest::ReadFile;
using ToolTest::RunResult;

// Counts newlines, so a last line without one is not counted and a result of 1 also proves that a
// newline was written. The cast makes the signed count comparable with unsigned numbers.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Gives each test a folder of its own, in which Run starts the tool and under which the tests keep
// their stores, so no saved game passes from one test to another.
class RummySimPlayTest : public ::testing::Test {
protected:
    // The process id and the test's name together keep the folder apart from those of other tests
    // and processes. It is emptied first because process ids are reused, and a store left by an
    // earlier run would change what --resume finds.
    void SetUp() override {
        folder = fs::path(testing::TempDir()) /
                 ("rummy-sim-play-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override { fs::remove_all(folder); }

    RunResult Run(const std::vector<std::string>& arguments) const {
        return ToolTest::RunTool(RUMMY_SIM_PATH, folder, arguments);
    }

    // A successful run's one line of JSON.
    Json RunJson(const std::vector<std::string>& arguments) const {
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(Lines(result.out), 1u) << result.out;
        // Parsing is told not to throw: text that is not JSON gives a discarded value.
        return Json::parse(result.out, nullptr, false);
    }

    // A failed run: nothing on stdout, one error line on stderr.
    void ExpectFailure(const std::vector<std::string>& arguments, int status,
                       const std::string& fragment) const {
        std::string line;
        for (const auto& word : arguments) {
            line += word + " ";
        }
        SCOPED_TRACE(line);
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(Lines(result.err), 1u) << result.err;
        // rfind from position 0 can match only at the start, so this asks whether the error line
        // begins with the tool's prefix.
        EXPECT_EQ(result.err.rfind("rummy-sim: error: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(fragment), std::string::npos) << result.err;
    }

    // Only names the folder; SetUp does not make it. The tool makes it when it is given as
    // --data-dir, while a test that writes a store before the first run has to create it.
    std::string DataDir() const { return (folder / "data").string(); }

    fs::path folder;
};

TEST_F(RummySimPlayTest, TheSameSeedGivesTheSameGamesWhetherCheckedOrNot) {
    // The places in this list matter below: the seed's value is at index 10, and --json is last,
    // so that pop_back turns it off.
    const std::vector<std::string> play = {"play", "--mode",  "Speed", "--difficulty",
                                           "Hard", "--seat0", "Easy",  "--games",
                                           "3",    "--seed",  "11",    "--json"};
    const Json plain = RunJson(play);
    std::vector<std::string> checked = play;
    checked.insert(checked.end(), {"--check", "--check-saves"});
    const Json verified = RunJson(checked);

    EXPECT_EQ(plain["games"], 3);
    EXPECT_EQ(plain["mode"], "Speed");
    EXPECT_EQ(plain["difficulty"], "Hard");
    EXPECT_EQ(plain["seat0"], "Easy");
    EXPECT_EQ(plain["seed"], 11);
    EXPECT_EQ(plain["violations"], 0);
    ASSERT_EQ(plain["wins"].size(), 2u);
    // Each game has exactly one winner, so the two counts add up to the three games played.
    EXPECT_EQ(plain["wins"][0].get<int>() + plain["wins"][1].get<int>(), 3);
    EXPECT_DOUBLE_EQ(plain["seat0_win_rate"].get<double>(), plain["wins"][0].get<double>() / 3);
    // A game takes at least one hand, hence no fewer hands than games.
    EXPECT_GE(plain["hands"].get<int>(), 3);
    EXPECT_GT(plain["moves"].get<int>(), 0);
    EXPECT_EQ(plain["signature"].get<std::string>().size(), 16u);

    // The checks may only watch: the same signature and number of moves show that they took
    // nothing from the seeded random choices and altered no move.
    EXPECT_EQ(verified["signature"], plain["signature"]);
    EXPECT_EQ(verified["moves"], plain["moves"]);
    EXPECT_EQ(verified["violations"], 0);
    EXPECT_EQ(RunJson(play)["signature"], plain["signature"]);

    std::vector<std::string> otherSeed = play;
    // Replaces the seed 11 and nothing else, so a different signature can come only from the seed.
    otherSeed[10] = "12";
    EXPECT_NE(RunJson(otherSeed)["signature"], plain["signature"]);

    // The summary without --json names the same signature.
    std::vector<std::string> text = play;
    text.pop_back();
    const RunResult summary = Run(text);
    EXPECT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find("signature " + plain["signature"].get<std::string>()),
              std::string::npos)
        << summary.out;
}

// With "all", --games counts for each mode: 1 game in each of the six modes gives 6 games, and the
// wins of all modes are added by seat.
TEST_F(RummySimPlayTest, AllModesArePlayedInTurn) {
    const Json result = RunJson({"play", "--mode", "all", "--games", "1", "--seed", "4", "--json"});
    EXPECT_EQ(result["mode"], "all");
    EXPECT_EQ(result["games"], 6);
    // Three Players has a third score column.
    ASSERT_EQ(result["wins"].size(), 3u);
    EXPECT_EQ(
        result["wins"][0].get<int>() + result["wins"][1].get<int>() + result["wins"][2].get<int>(),
        6);
}

// Follows one saved game through three runs on the same store: the first leaves it there, the
// second plays it out, and the third must find nothing to resume.
TEST_F(RummySimPlayTest, AStoppedGameStaysSavedAndResumesToItsEnd) {
    const Json stopped =
        RunJson({"play", "--mode", "Regular", "--difficulty", "Medium", "--seed", "8", "--data-dir",
                 DataDir(), "--stop-after-moves", "25", "--json"});
    EXPECT_TRUE(stopped["stopped"].get<bool>());
    // A stopped game is not counted as played, though its 25 moves are.
    EXPECT_EQ(stopped["games"], 0);
    EXPECT_EQ(stopped["moves"], 25);
    {
        // The block lets go of the store before the tool opens the same file again in the next
        // run.
        auto store = Platform::KeyValueStore::OpenSqlite(fs::path(DataDir()) / "store.sqlite3");
        EXPECT_NE(store->GetString(StorageManager::kSavedGameKey, ""), "");
    }

    // Mode and difficulty are not given, since they come from the saved game; the strength of seat
    // 0 may be chosen anew, as Expert is here.
    const Json resumed = RunJson({"play", "--resume", "--seat0", "Expert", "--data-dir", DataDir(),
                                  "--check", "--check-saves", "--json"});
    EXPECT_EQ(resumed["games"], 1);
    EXPECT_EQ(resumed["mode"], "Regular");
    EXPECT_EQ(resumed["difficulty"], "Medium");
    EXPECT_EQ(resumed["seat0"], "Expert");
    EXPECT_EQ(resumed["violations"], 0);
    EXPECT_FALSE(resumed["stopped"].get<bool>());
    {
        // The finished game left the store, and its statistics are there.
        auto store = Platform::KeyValueStore::OpenSqlite(fs::path(DataDir()) / "store.sqlite3");
        // The default "x" would come back if the key were missing, so the empty result shows that
        // the key is there with an empty value. The earlier read used "" as default because it
        // only had to tell a game from no game.
        EXPECT_EQ(store->GetString(StorageManager::kSavedGameKey, "x"), "");
        EXPECT_NE(store->GetString(StorageManager::kAppStateKey, "").find("GameCount.Medium"),
                  std::string::npos);
    }

    // Having no game to resume is a failure of the run, status 1, and not a bad command line,
    // which gives 2.
    ExpectFailure({"play", "--resume", "--data-dir", DataDir()}, 1, "no saved game");
}

TEST_F(RummySimPlayTest, EveryDealerGivesTheJokerTheFixedPower) {
    // Three moves: the deal, the dealer's choice and the upturn, which saves the game.
    for (const char* power : {"Wild", "Double", "DiscardSplit"}) {
        SCOPED_TRACE(power);
        // Each power gets its own folder, so the game read back is the one just stopped and not
        // that of the power before.
        const std::string dataDir = DataDir() + "-" + power;
        const Json stopped =
            RunJson({"play", "--mode", "DealerGambit", "--joker-type", power, "--seed", "6",
                     "--data-dir", dataDir, "--stop-after-moves", "3", "--json"});
        EXPECT_EQ(stopped["joker_type"], power);
        // SavedGame is static and is handed no store, so the tool's store is made the shared one
        // of this process before the game is read.
        Platform::KeyValueStore::SetShared(
            Platform::KeyValueStore::OpenSqlite(fs::path(dataDir) / "store.sqlite3"));
        {
            // This block ends the storage object before the shared store is replaced below.
            const StorageManager storage;
            const auto saved = StorageManager::SavedGame();
            ASSERT_TRUE(saved);
            EXPECT_EQ(RummyLibrary::EnumName(saved->JokerType()), power);
        }
        // An empty store in memory takes the file's place, so that what runs later in this process
        // does not work on this test's data.
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    }
    // Whole games of one power play to their end with every check.
    const Json played = RunJson({"play", "--mode", "all", "--joker-type", "DiscardSplit", "--games",
                                 "1", "--seed", "6", "--check", "--json"});
    // --joker-type is accepted with "all", where one of the six modes uses it; with a single mode
    // other than Dealer Gambit it is refused, as the bad command lines below show.
    EXPECT_EQ(played["games"], 6);
    EXPECT_EQ(played["violations"], 0);
}

TEST_F(RummySimPlayTest, AnUnreadableSavedGameIsReportedAndLogged) {
    // No run of the tool has made the folder yet, so the test makes it before it opens a store
    // there.
    fs::create_directories(DataDir());
    {
        auto store = Platform::KeyValueStore::OpenSqlite(fs::path(DataDir()) / "store.sqlite3");
        // A value is present but is no game, which must be told apart from having none: the error
        // is "cannot be read" and not "no saved game".
        store->SetString(StorageManager::kSavedGameKey, "bm90IGEgc2F2ZWQgZ2FtZQ==");
        // Writes the value out before the tool, a separate process, opens the file.
        store->Flush();
    }
    ExpectFailure({"play", "--resume", "--data-dir", DataDir()}, 1, "cannot be read");
    EXPECT_NE(ReadFile(fs::path(DataDir()) / "rummy-sim.log"), "");
}

// A folder asked for that cannot hold the store is bad input: one line naming the folder and the
// reason, status 2, and the run does not go on in memory.
TEST_F(RummySimPlayTest, AFolderThatCannotHoldAStoreIsReported) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the first run.
    std::ofstream(folder / "a-file") << "not a folder";
    // Makes a folder with the very name of the store's file, so that the data folder itself is
    // usable but its store is not.
    fs::create_directories(folder / "store-a-folder" / "store.sqlite3");
    // Each path fails at a different point: it is a file itself, its parent is a file, its parent
    // is /proc, where no folder can be made even by the superuser, or the name of the store is
    // taken by a folder.
    const struct {
        fs::path dataDir;
        std::string reason;
    } cases[] = {
        {folder / "a-file", "it is a file, not a folder"},
        {folder / "a-file" / "data", "the folder cannot be made"},
        {"/proc/rummy-sim-data", "the folder cannot be made"},
        {folder / "store-a-folder", "its store.sqlite3 is not a file"},
    };
    for (const auto& c : cases) {
        ExpectFailure({"play", "--data-dir", c.dataDir.string()}, 2,
                      "no store can be kept in \"" + c.dataDir.string() + "\": " + c.reason);
    }
    // The refusal comes before the log is opened, so a folder that is turned down stays as it was.
    EXPECT_FALSE(fs::exists(folder / "store-a-folder" / "rummy-sim.log")) << "nothing is written";
    if (geteuid() != 0) {  // the superuser writes anywhere
        fs::create_directories(folder / "read-only");
        // Without the write permission the folder can be entered and listed, but no file can be
        // made in it.
        fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        ExpectFailure({"play", "--data-dir", (folder / "read-only").string()}, 2,
                      "nothing can be written in it");
        // The rights are given back before TearDown, because entries of a folder without write
        // permission cannot be deleted.
        fs::permissions(folder / "read-only", fs::perms::owner_all);
    }
}

TEST_F(RummySimPlayTest, BadCommandLinesAreOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string fragment;
    };
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, and -1 must be
    // refused rather than wrapped round to a large seed. --resume excludes the options that the
    // saved game settles, and needs --data-dir to find it. A stop without --data-dir is refused
    // because the stopped game would be lost. "all" is a mode for play but not for ladder.
    const Case cases[] = {
        {{"play", "--mode", "Chess"}, "unknown game mode \"Chess\""},
        {{"play", "--difficulty", "Impossible"}, "unknown difficulty \"Impossible\""},
        {{"play", "--seat0", "Nobody"}, "--seat0"},
        {{"play", "--games", "0"}, "--games"},
        {{"play", "--games", "many"}, "--games"},
        {{"play", "--seed", "-1"}, "--seed"},
        {{"play", "--seed", "18446744073709551616"}, "--seed"},
        {{"play", "--stop-after-moves", "0"}, "--stop-after-moves"},
        {{"play", "--resume", "--mode", "Regular"}, "excludes"},
        {{"play", "--resume", "--games", "2"}, "excludes"},
        {{"play", "--resume"}, "--data-dir"},
        {{"play", "--stop-after-moves", "5"}, "lost at exit"},
        {{"play", "--mode", "Persian", "--joker-type", "Double"}, "only Dealer Gambit"},
        {{"play", "--mode", "DealerGambit", "--joker-type", "Triple"}, "unknown joker type"},
        {{"play", "--colour", "red"}, "--colour"},
        {{"play", "--games", std::string(131000, '7')}, "(131000 characters)"},
        {{"bench", "--games", "0"}, "--games"},
        {{"bench", "--mode", "Chess"}, "unknown game mode"},
        {{"bench", "--seed", "x"}, "--seed"},
        {{"bench", "--mode", "Speed", "--joker-type", "Wild"}, "only Dealer Gambit"},
        {{"ladder", "--games", "0"}, "--games"},
        {{"ladder", "--mode", "all"}, "unknown game mode"},
        {{"ladder", "--seed", "-1"}, "--seed"},
    };
    for (const Case& c : cases) {
        ExpectFailure(c.arguments, 2, c.fragment);
    }
}

TEST_F(RummySimPlayTest, BenchTimesEveryStrengthAndReproducesItsSignature) {
    const std::vector<std::string> bench = {"bench", "--mode", "Speed", "--games",
                                            "1",     "--seed", "5",     "--json"};
    const Json result = RunJson(bench);
    // Checked before the loop: with exactly four entries, the four names below are all the
    // strengths there are.
    ASSERT_EQ(result["decisions"].size(), 4u);
    for (const char* strength : {"Easy", "Medium", "Hard", "Expert"}) {
        SCOPED_TRACE(strength);
        for (const char* kind : {"draw", "meld"}) {
            const Json& stats = result["decisions"][strength][kind];
            EXPECT_GT(stats["count"].get<int>(), 0);
            EXPECT_GT(stats["median_us"].get<double>(), 0);
            // Equality is allowed, as with few samples or equal times both figures can be the
            // same.
            EXPECT_GE(stats["p99_us"].get<double>(), stats["median_us"].get<double>());
        }
    }
    // Saving and loading are timed as well, although the command names no data folder.
    for (const char* kind : {"save", "load"}) {
        EXPECT_GT(result[kind]["count"].get<int>(), 0) << kind;
        EXPECT_GE(result[kind]["p99_us"].get<double>(), result[kind]["median_us"].get<double>());
    }
    EXPECT_GT(result["moves_per_s"].get<double>(), 0);
    // Times differ from run to run, so equal signatures show that the signature depends on the
    // play and not on the clock.
    EXPECT_EQ(RunJson(bench)["signature"], result["signature"]);
}

TEST_F(RummySimPlayTest, LadderGivesEveryPairOfStrengthsItsWinRateAndInterval) {
    const std::vector<std::string> ladder = {"ladder", "--mode", "Speed", "--games",
                                             "2",      "--seed", "3",     "--json"};
    const Json result = RunJson(ladder);
    EXPECT_EQ(result["mode"], "Speed");
    EXPECT_EQ(result["games"], 2);
    const std::vector<std::string> strengths = {"Easy", "Medium", "Hard", "Expert"};
    // Compared as an array, so the order from weakest to strongest is fixed too.
    EXPECT_EQ(result["strengths"], Json(strengths));
    ASSERT_EQ(result["table"].size(), 4u);
    // Every strength also meets itself, so the table has 4 x 4 = 16 cells, the diagonal included.
    for (const auto& row : strengths) {
        ASSERT_EQ(result["table"][row].size(), 4u) << row;
        for (const auto& column : strengths) {
            SCOPED_TRACE(row + " vs " + column);
            const Json& cell = result["table"][row][column];
            const int wins = cell["wins"].get<int>();
            const double rate = cell["win_rate"].get<double>();
            EXPECT_GE(wins, 0);
            EXPECT_LE(wins, 2);
            // Dividing by 2.0 keeps the fraction: 1 win of 2 gives 0.5, where whole numbers would
            // give 0.
            EXPECT_DOUBLE_EQ(rate, wins / 2.0);
            // The Wilson interval of two games is wide, and holds the rate.
            EXPECT_LT(cell["low"].get<double>(), cell["high"].get<double>());
            // One win of two, for example, gives a rate of 0.5 and an interval from about 0.09 to
            // 0.91. The comparisons with the rate allow equality because with no wins the low end
            // is 0, the rate itself, and with two wins the high end is 1.
            EXPECT_LE(cell["low"].get<double>(), rate);
            EXPECT_GE(cell["high"].get<double>(), rate);
            EXPECT_GE(cell["low"].get<double>(), 0.0);
            EXPECT_LE(cell["high"].get<double>(), 1.0);
        }
    }
    // 0 of 2: from 0 to z^2 / (2 + z^2).
    const double z = 1.959963984540054;
    for (const auto& [row, cells] : result["table"].items()) {
        for (const auto& [column, cell] : cells.items()) {
            if (cell["wins"] == 0) {
                // With no wins the centre and the half width of the interval are equal, and their
                // sum reduces to this form: z^2 is about 3.8415, so the high end is 3.8415 /
                // 5.8415, or about 0.6576. The small tolerance is for rounding, as the tool may
                // compute the value by other steps.
                EXPECT_NEAR(cell["high"].get<double>(), z * z / (2 + z * z), 1e-12);
            }
        }
    }
    Json again = RunJson(ladder);
    // The elapsed time differs between runs, so it is taken out of both results; everything else,
    // the intervals included, must be equal. The first result is const and is therefore copied
    // before the field is erased.
    again.erase("elapsed_s");
    Json first = result;
    first.erase("elapsed_s");
    EXPECT_EQ(again, first) << "the same seed gives the same table";
}

}  // namespace
