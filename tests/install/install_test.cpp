// Installs the build into a temporary DESTDIR under an unusual prefix and checks the result as a
// desktop and a player meet it: the files a desktop looks for, the validators of the launcher and
// the AppStream metadata, manual pages that render and name every option the programs accept, and
// the installed programs running from their installed place with the build and source folders
// hidden from them (a mount namespace lays empty folders over both), keeping their data under
// $XDG_DATA_HOME. Last, the installed game opens a window on a virtual X server, and the window
// carries the launcher's id as its class, its title and its icon.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;
using ToolTest::Environment;
using ToolTest::ReadFile;
using ToolTest::RunResult;

constexpr const char* kPrefix = "/opt/rummy-table";
constexpr const char* kAppId = RUMMY_APP_ID;

// The first of the usual system folders that holds the program.
std::string SystemProgram(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) {
        const fs::path path = fs::path(folder) / name;
        if (access(path.c_str(), X_OK) == 0) {
            return path.string();
        }
    }
    return name;
}

// What the installed programs see: no RUMMY_ASSETS (the test runner sets it to the build's
// assets), their own home and data folders, and the sanitizers' settings.
Environment PlayerEnvironment(const fs::path& home, const fs::path& dataHome) {
    Environment environment{"PATH=/usr/bin:/bin", "HOME=" + home.string(), "LC_ALL=C.UTF-8"};
    if (!dataHome.empty()) {
        environment.push_back("XDG_DATA_HOME=" + dataHome.string());
    }
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    return environment;
}

// Width and height from a PNG's header, or 0x0 when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every long option ("--data-dir") written in the text.
std::set<std::string> LongOptions(const std::string& text) {
    static const std::regex option(R"((^|[^A-Za-z0-9_-])(--[a-z][a-z0-9-]*[a-z0-9]))");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        found.insert((*it)[2].str());
    }
    return found;
}

// The manual page's source as it reads: roff writes a hyphen as "\-".
std::string ManualText(const fs::path& page) {
    std::string text = ReadFile(page);
    for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
        text.erase(at, 1);
    }
    return text;
}

class InstalledGame : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::path(testing::TempDir()) / ("rummy-install-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const Environment environment{"PATH=/usr/bin:/bin", "DESTDIR=" + (root / "dest").string()};
        installed = ToolTest::RunTool(CMAKE_COMMAND, root,
                                      {"--install", RUMMY_BINARY_DIR, "--prefix", kPrefix}, {},
                                      &environment);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override {
        ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
        work = root / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work);
        fs::create_directories(work);
    }

    static fs::path Installed(const std::string& relative) {
        return root / "dest" / fs::path(kPrefix).relative_path() / relative;
    }

    // Runs an installed program with the build and source folders covered by empty ones, when
    // this system lets an ordinary user make a mount namespace (then `hidden` is set).
    RunResult RunInstalled(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& environment, bool* hidden = nullptr) const {
        const std::string path = Installed("bin/" + program).string();
        const std::string unshare = SystemProgram("unshare");
        const RunResult probe = ToolTest::RunTool(unshare, work, {"-rm", "true"});
        if (hidden != nullptr) {
            *hidden = probe.status == 0;
        }
        if (probe.status != 0) {
            return ToolTest::RunTool(path, work, arguments, {}, &environment);
        }
        // The build folder first: it may lie inside the source folder.
        std::vector<std::string> words{
            "-rm",
            "sh",
            "-c",
            "mount -t tmpfs none \"$0\" && mount -t tmpfs none \"$1\" && shift && exec \"$@\"",
            RUMMY_BINARY_DIR,
            RUMMY_SOURCE_DIR,
            path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return ToolTest::RunTool(unshare, work, words, {}, &environment);
    }

    static fs::path root;
    static RunResult installed;
    fs::path work;
};

fs::path InstalledGame::root;
RunResult InstalledGame::installed;

TEST_F(InstalledGame, PlacesEveryFileWhereTheDesktopLooks) {
    const std::string id = kAppId;
    for (const std::string& relative :
         {std::string("bin/rummy-table"), std::string("bin/rummy-sim"),
          "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
          std::string("share/man/man6/rummy-table.6"), std::string("share/man/man6/rummy-sim.6"),
          std::string("share/rummy-table/assets/Data/Levels.json"),
          std::string("share/rummy-table/assets/Cards/AS.qoi"),
          std::string("share/rummy-table/assets/Fonts/DejaVuSans.ttf")}) {
        EXPECT_TRUE(fs::is_regular_file(Installed(relative))) << relative;
    }
    for (const uint32_t size : {16u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = Installed("share/icons/hicolor/" + folder + "/apps/" + id + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    const std::string svg = ReadFile(Installed("share/icons/hicolor/scalable/apps/" + id + ".svg"));
    EXPECT_TRUE(Contains(svg, "<svg") && Contains(svg, "viewBox=\"0 0 512 512\"")) << svg.size();

    const std::string desktop = ReadFile(Installed("share/applications/" + id + ".desktop"));
    for (const std::string& line :
         {std::string("Exec=rummy-table"), "Icon=" + id, "StartupWMClass=" + id,
          std::string("Categories=Game;CardGame;")}) {
        EXPECT_TRUE(Contains(desktop, line + "\n")) << line;
    }
}

TEST_F(InstalledGame, LauncherAndMetadataPassTheirValidators) {
    const fs::path desktop = Installed("share/applications/" + std::string(kAppId) + ".desktop");
    const RunResult launcher =
        ToolTest::RunTool(SystemProgram("desktop-file-validate"), work, {desktop.string()});
    EXPECT_EQ(launcher.status, 0) << launcher.out << launcher.err;
    EXPECT_EQ(launcher.out + launcher.err, "");

    // The whole tree: the metadata, and that its launcher and icon are installed beside it.
    const RunResult metadata = ToolTest::RunTool(
        SystemProgram("appstreamcli"), work, {"validate-tree", "--no-net", Installed("").string()});
    EXPECT_EQ(metadata.status, 0) << metadata.out << metadata.err;
    EXPECT_TRUE(Contains(metadata.out, "Validation was successful")) << metadata.out;
}

TEST_F(InstalledGame, ManualPagesRender) {
    for (const char* page : {"rummy-table", "rummy-sim"}) {
        const Environment environment{"PATH=/usr/bin:/bin", "MANWIDTH=80", "LC_ALL=C.UTF-8"};
        const fs::path source = Installed(std::string("share/man/man6/") + page + ".6");
        const RunResult shown = ToolTest::RunTool(
            SystemProgram("man"), work, {"--warnings", "-l", source.string()}, {}, &environment);
        EXPECT_EQ(shown.status, 0) << page << shown.err;
        EXPECT_EQ(shown.err, "") << page;
        for (const std::string& part : {std::string("NAME"), std::string("SYNOPSIS"),
                                        std::string("OPTIONS"), std::string(page) + " -"}) {
            EXPECT_TRUE(Contains(shown.out, part)) << page << ": " << part;
        }
    }
}

// A manual page drifts from its program when an option is added, renamed or removed on one side
// only. rummy-sim's commands are read from its own help, so a new command is covered too.
TEST_F(InstalledGame, ManualPagesNameEveryOptionOfTheHelpAndNoOther) {
    const Environment environment = PlayerEnvironment(work, work);
    const auto help = [&](const std::string& program, const std::vector<std::string>& command) {
        std::vector<std::string> arguments = command;
        arguments.push_back("--help");
        const RunResult shown = ToolTest::RunTool(Installed("bin/" + program).string(), work,
                                                  arguments, {}, &environment);
        EXPECT_EQ(shown.status, 0) << program << shown.err;
        return shown.out;
    };
    const std::string simHelp = help("rummy-sim", {});
    std::vector<std::string> simCommands;
    const size_t listed = simHelp.find("Subcommands:");
    ASSERT_NE(listed, std::string::npos) << simHelp;
    static const std::regex command(R"(\n  ([a-z][a-z0-9-]*) )");
    for (auto it = std::sregex_iterator(simHelp.begin() + static_cast<ptrdiff_t>(listed),
                                        simHelp.end(), command);
         it != std::sregex_iterator(); ++it) {
        simCommands.push_back((*it)[1].str());
    }
    ASSERT_GE(simCommands.size(), 6u) << simHelp;

    struct Program {
        std::string name;
        std::vector<std::string> commands;
    };
    for (const Program& program : {Program{"rummy-table", {}}, Program{"rummy-sim", simCommands}}) {
        std::string helpText = help(program.name, {});
        for (const std::string& name : program.commands) {
            helpText += help(program.name, {name});
        }
        const std::string manual = ManualText(Installed("share/man/man6/" + program.name + ".6"));
        for (const std::string& name : program.commands) {
            EXPECT_TRUE(Contains(manual, ".B " + program.name + " " + name + "\n"))
                << program.name << " " << name << " is not in the synopsis";
        }
        const std::set<std::string> inHelp = LongOptions(helpText);
        const std::set<std::string> inManual = LongOptions(manual);
        for (const std::string& option : inHelp) {
            EXPECT_TRUE(inManual.count(option))
                << program.name << " " << option << " is missing from the manual page";
        }
        for (const std::string& option : inManual) {
            EXPECT_TRUE(inHelp.count(option))
                << program.name << " " << option << " is in the manual page but not in --help";
        }
    }
}

// The game reads its assets from beside its installed bin/ folder and keeps its store and log in
// $XDG_DATA_HOME/rummy-table, or ~/.local/share/rummy-table without it.
TEST_F(InstalledGame, GameDrawsFromItsInstalledAssetsAndKeepsDataInTheXdgFolder) {
    const fs::path assets = fs::weakly_canonical(Installed("share/rummy-table/assets"));
    struct Case {
        const char* name;
        bool xdgSet;
    };
    for (const Case& c : {Case{"xdg", true}, Case{"home", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path home = work / c.name / "home";
        const fs::path xdg = work / c.name / "xdg";
        fs::create_directories(home);
        const fs::path dataDir =
            c.xdgSet ? xdg / "rummy-table" : home / ".local" / "share" / "rummy-table";
        const fs::path shot = work / c.name / "shot.png";
        bool hidden = false;
        const RunResult run =
            RunInstalled("rummy-table", {"--screenshot", shot.string(), "--frames", "3"},
                         PlayerEnvironment(home, c.xdgSet ? xdg : fs::path()), &hidden);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        if (!hidden) {
            std::printf("note: no mount namespace here; the build folder stayed visible\n");
        }
        EXPECT_EQ(PngSize(shot), std::make_pair(1920u, 1080u));

        const std::string log = ReadFile(dataDir / "rummy-table.log");
        EXPECT_TRUE(Contains(log, "Assets from " + assets.string() + "\n")) << log;
        // A missing picture, sound or font is logged as not found.
        EXPECT_FALSE(Contains(log, "not found")) << log;
        EXPECT_TRUE(fs::is_regular_file(dataDir / "store.sqlite3"));
        if (c.xdgSet) {
            EXPECT_TRUE(fs::is_empty(home)) << "the game wrote into the home folder";
        }
    }
}

TEST_F(InstalledGame, SimulatorPlaysAGame) {
    const RunResult run = RunInstalled("rummy-sim", {"play", "--games", "1", "--seed", "1"},
                                       PlayerEnvironment(work, work / "xdg"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "Played 1 Regular game(s)")) << run.out;
    EXPECT_TRUE(Contains(run.out, " 0 violations")) << run.out;
}

// A child process that is ended when the guard goes.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& arguments,
          const Environment& environment, const fs::path& output) {
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        Environment entries = environment;
        pid = fork();
        if (pid == 0) {
            const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, STDOUT_FILENO);
            dup2(file, STDERR_FILENO);
            std::vector<char*> argv;
            for (auto& word : words) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (auto& entry : entries) {
                envp.push_back(entry.data());
            }
            envp.push_back(nullptr);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

private:
    pid_t pid = -1;
};

// Polls `ready` for up to `seconds`.
template <typename Ready>
bool WaitFor(double seconds, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ready();
}

TEST_F(InstalledGame, WindowCarriesTheLaunchersIdTitleAndIcon) {
    // A display number no other server holds; starting from the process id keeps parallel runs
    // apart.
    int number = 100 + getpid() % 800;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
        ++number;
    }
    const std::string display = ":" + std::to_string(number);
    const Environment serverEnvironment{"PATH=/usr/bin:/bin"};
    Child server(SystemProgram("Xvfb"),
                 {display, "-nolisten", "tcp", "-screen", "0", "1280x800x24"}, serverEnvironment,
                 work / "xvfb.log");
    Environment environment = PlayerEnvironment(work, work / "xdg");
    environment.push_back("DISPLAY=" + display);
    // The software renderer is the lightest on a virtual display.
    environment.push_back("SDL_RENDER_DRIVER=software");
    const Environment xEnvironment{"PATH=/usr/bin:/bin", "DISPLAY=" + display};
    const std::string xwininfo = SystemProgram("xwininfo");
    ASSERT_TRUE(WaitFor(10, [&] {
        return ToolTest::RunTool(xwininfo, work, {"-root"}, {}, &xEnvironment).status == 0;
    })) << ReadFile(work / "xvfb.log");

    Child game(Installed("bin/rummy-table").string(), {}, environment, work / "game.log");
    // SDL may replace its first window while it sets up the renderer: the window to look at is
    // the one standing once the first frame is drawn (a sanitizer build takes seconds to it).
    ASSERT_TRUE(WaitFor(60, [&] { return Contains(ReadFile(work / "game.log"), "First frame"); }))
        << ReadFile(work / "game.log");
    const RunResult tree = ToolTest::RunTool(xwininfo, work, {"-root", "-tree"}, {}, &xEnvironment);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(tree.out, match, std::regex(R"((0x[0-9a-f]+) "Rummy Table")")))
        << tree.out;
    const std::string window = match[1].str();
    ASSERT_TRUE(game.Running());
    const RunResult properties = ToolTest::RunTool(
        SystemProgram("xprop"), work, {"-id", window, "WM_CLASS", "_NET_WM_NAME", "_NET_WM_ICON"},
        {}, &xEnvironment);
    ASSERT_EQ(properties.status, 0) << properties.err;
    const std::string id = kAppId;
    EXPECT_TRUE(Contains(properties.out, "WM_CLASS(STRING) = \"" + id + "\", \"" + id + "\""))
        << properties.out.substr(0, 400);
    EXPECT_TRUE(Contains(properties.out, "_NET_WM_NAME(UTF8_STRING) = \"Rummy Table\""))
        << properties.out.substr(0, 400);
    EXPECT_TRUE(Contains(properties.out, "Icon (128 x 128)")) << properties.out.substr(0, 400);
}

}  // namespace
