// rummy-table: the game, in a window (or off-screen with --screenshot).

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "autoplay_run.h"
#include "backend_test_scene.h"
#include "cards/enums.h"
#include "game/game_scenes.h"
#include "options.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/data_folder_lock.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_placement.h"
#include "progression/player_manager.h"
#include "scenes.h"
#include "shell/shell_links.h"
#include "shell/shell_scenes.h"
#include "shell/sound_manager.h"
#include "shell/theme_manager.h"
#include "tour.h"

namespace {

using RummyTable::AppOptions;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 720;
constexpr int kScreenshotFrameRate = 60;
constexpr uint64_t kTourSeed = 1;

// A folder made under the system's temporary folder and removed with everything in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
        if (!error && mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!path.empty()) {
            std::filesystem::remove_all(path, error);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// The log goes to the data folder's log file and, for whoever started the game, to stderr.
void OpenStorage(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    Platform::Log::AddSink(
        std::make_shared<Platform::FileLogSink>((dataDir / "rummy-table.log").string()));
    Platform::Log::SetEchoToStderr(true);
    Platform::KeyValueStore::SetShared(
        Platform::KeyValueStore::OpenSqlite(dataDir / "store.sqlite3"));
    // The game goes on without the store (the store logged why); the player is told once. A screen
    // asks KeyValueStore::Shared().IsPersistent() for the same.
    if (!Platform::KeyValueStore::Shared().IsPersistent()) {
        Platform::Log::Warning("Progress will not be kept: the data folder " + dataDir.string() +
                               " cannot hold the store, so this game plays on in memory only");
    }
}

// The scene to open: the gallery or scene asked for, else the scene of the mode asked for, else
// the start-up scene, which goes on to the main menu.
std::string ChooseScene(const AppOptions& options, const Platform::SceneManager& scenes) {
    if (!options.preview.empty()) {
        return "Preview/" + options.preview;
    }
    if (!options.scene.empty()) {
        return options.scene;
    }
    if (!options.mode.empty()) {
        return Game::SceneForMode(RummyLibrary::Enums::Parse<RummyLibrary::GameMode>(options.mode));
    }
    return scenes.HasScene(Shell::kStartupScene) ? Shell::kStartupScene
                                                 : RummyTable::kBackendTestScene;
}

// A game screen plays the mode asked for (its own when none is), as if the menu had chosen it; a
// saved game of that screen's mode is resumed. False, with the reason on stderr, for a mode the
// screen does not lay out.
bool ChooseGameMode(const AppOptions& options, const std::string& scene) {
    const std::optional<RummyLibrary::GameMode> screenMode = Game::ModeOfScene(scene);
    if (!screenMode) {
        return true;
    }
    RummyLibrary::GameMode mode = *screenMode;
    if (!options.mode.empty()) {
        mode = RummyLibrary::Enums::Parse<RummyLibrary::GameMode>(options.mode);
        if (Game::SceneForMode(mode) != scene) {
            std::fprintf(stderr, "rummy-table: the scene \"%s\" does not play %s games\n",
                         scene.c_str(), options.mode.c_str());
            return false;
        }
    }
    Persistence::GameAccessLayer::Initialize({});
    Persistence::GameAccessLayer::gameVariant = mode;
    return true;
}

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Draws `options.frames` frames off-screen and writes the last one. Stopped (SIGINT, SIGTERM), it
// writes nothing and fails.
int RunOffscreen(Platform::Sdl::SdlHost& host, const AppOptions& options,
                 Clock::time_point started) {
    for (int frame = 1; frame <= options.frames; ++frame) {
        if (host.QuitRequested()) {
            Platform::Log::Warning("Stopped before frame " + std::to_string(frame) +
                                   ": no screenshot was written");
            return 1;
        }
        if (frame == options.frames) {
            // The screenshot is of a whole picture, whether or not anything changed.
            host.GetEngine().Redraw();
        }
        host.Frame(1.0 / kScreenshotFrameRate);
        if (frame == 1) {
            Platform::Log::Info("First frame drawn after " + std::to_string(Milliseconds(started)) +
                                " ms");
        }
        if (frame < options.frames) {
            host.Present();
        }
    }
    Platform::Sdl::SurfacePtr pixels = host.ReadPixels();
    host.Present();
    return pixels && Platform::Sdl::SavePng(*pixels, options.screenshot) ? 0 : 1;
}

// Runs the game in its window until it is closed; the window's place is remembered for the next
// run unless --size chose it for this one.
void RunWindow(Platform::Sdl::SdlHost& host, const AppOptions& options, Clock::time_point started) {
    host.Frame(1.0 / host.GetEngine().TargetFrameRate());
    host.Present();
    Platform::Log::Info("First frame drawn after " + std::to_string(Milliseconds(started)) + " ms");
    Platform::KeyValueStore& store = Platform::KeyValueStore::Shared();
    if (host.FoundSoftwareRasteriser()) {
        Platform::Sdl::SaveSoftwareRendering(store, true);
        store.Flush();
    }
    host.Run();
    if (const auto placement = host.Placement(); placement && options.width == 0) {
        Platform::Sdl::SaveWindowPlacement(store, *placement);
    }
    // Durable before the scenes are torn down.
    store.Flush();
}

int Play(const AppOptions& options, Clock::time_point started) {
    const bool touring = !options.tour.empty();
    const bool offscreen = !options.screenshot.empty() || touring;
    Platform::Sdl::SdlHostOptions hostOptions;
    hostOptions.offscreen = offscreen;
    hostOptions.sound = !offscreen;
    hostOptions.frameStats = options.frameStats;
    if (!offscreen && options.width == 0) {
        hostOptions.placement =
            Platform::Sdl::LoadWindowPlacement(Platform::KeyValueStore::Shared());
    }
    hostOptions.softwareRendering =
        Platform::Sdl::LoadSoftwareRendering(Platform::KeyValueStore::Shared());
    hostOptions.iconSprite = "AppIcon/128";
    hostOptions.appId = RUMMY_APP_ID;
    hostOptions.width = options.width > 0 ? options.width
                        : offscreen       ? static_cast<int>(Platform::Engine::kReferenceWidth)
                                          : kDefaultWindowWidth;
    hostOptions.height = options.height > 0 ? options.height
                         : offscreen        ? static_cast<int>(Platform::Engine::kReferenceHeight)
                                            : kDefaultWindowHeight;
    std::string error;
    std::unique_ptr<Platform::Sdl::SdlHost> host =
        Platform::Sdl::SdlHost::Create(hostOptions, error);
    if (!host) {
        if (offscreen) {
            std::fprintf(stderr, "rummy-table: off-screen drawing could not start: %s\n",
                         error.c_str());
        } else {
            std::fprintf(stderr,
                         "rummy-table: no display could be opened (%s); to draw off-screen "
                         "into a picture use --screenshot FILE.png\n",
                         error.c_str());
        }
        return 1;
    }
    host->SetSuspendHandler([] { Platform::KeyValueStore::Shared().Flush(); });
    // Once there is a game to show: without a display the one line saying so stays alone.
    Platform::Log::Info("Assets from " + Platform::Resources::AssetsRoot().string());

    // The long-lived sound and theme managers: every screen follows both settings from its first
    // frame.
    Shell::SoundManager::Initialize();
    Shell::ThemeManager::Initialize(host->GetEngine());

    Platform::SceneManager& scenes = host->GetEngine().Scenes();
    Game::GameSceneOptions gameOptions;
    // The tour's games play themselves, quickly, between its taps on the menus.
    gameOptions.watch = options.watch || touring;
    if (touring) {
        Persistence::SettingsAccessLayer::UpdateGameSpeed(RummyLibrary::GameSpeed::Zippy);
    }
    gameOptions.links = Shell::MakeShellLinks();
    if (options.autoplay > 0) {
        const Game::GestureAutoplayer::Settings settings = RummyTable::AutoplaySettings(options);
        gameOptions.autoplay = settings;
        RummyTable::RegisterScenes(scenes, gameOptions);
        const int status = RummyTable::RunAutoplay(*host, options, settings);
        host.reset();
        return status;
    }
    RummyTable::RegisterScenes(scenes, gameOptions);
    // --scene was checked against the names; a missing gallery is not part of this build.
    const std::string scene = ChooseScene(options, scenes);
    if (!scenes.HasScene(scene)) {
        std::fprintf(stderr, "rummy-table: error: the scene \"%s\" is not part of this build\n",
                     scene.c_str());
        return RummyTable::kUsageExitCode;
    }
    if (!ChooseGameMode(options, scene)) {
        return RummyTable::kUsageExitCode;
    }
    // Built before the first frame, so that frame already shows it.
    scenes.LoadScene(scene);
    scenes.ProcessPendingLoad();

    int status = 0;
    if (touring) {
        status = RummyTable::RunTour(*host, options.tour);
    } else if (offscreen) {
        status = RunOffscreen(*host, options, started);
    } else {
        RunWindow(*host, options, started);
    }
    if (const Platform::Sdl::FrameStats* stats = host->Stats()) {
        std::printf("%s\n", stats
                                ->Summary(Platform::Sdl::FrameStats::ProcessCpuSeconds(),
                                          Milliseconds(started) / 1000)
                                .c_str());
    }
    host.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    AppOptions options;
    if (const std::optional<int> exit = RummyTable::ParseCommandLine(argc, argv, options)) {
        return *exit;
    }
    if (!options.assets.empty()) {
        Platform::Resources::SetAssetsRoot(options.assets);
    }
    // A tour is the same walk every time, on a store of its own that it throws away.
    std::optional<TemporaryFolder> tourFolder;
    if (!options.tour.empty()) {
        tourFolder.emplace("rummy-table-tour");
        if (tourFolder->Path().empty()) {
            std::fprintf(stderr, "rummy-table: the tour found no temporary folder for its store\n");
            return 1;
        }
        options.dataDir = tourFolder->Path();
        options.seed = options.seed.value_or(kTourSeed);
    }
    if (options.seed) {
        Platform::Random::SeedShared(*options.seed);
    }
    // Games played by the autoplayer leave the player's own progress alone unless a data folder
    // is given.
    const bool inMemory = options.autoplay > 0 && !options.dataDirGiven;
    // Held until the process ends: one game per data folder.
    const Platform::DataFolderLock::Result folder =
        inMemory ? Platform::DataFolderLock::Result{}
                 : Platform::DataFolderLock::Acquire(options.dataDir, "rummy-table");
    if (folder.inUse) {
        std::fprintf(stderr, "rummy-table: the game is already open: %s\n", folder.reason.c_str());
        return 1;
    }
    if (inMemory) {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    } else {
        OpenStorage(options.dataDir);
    }
    // The long-lived managers of the start-up scene, kept for the life of the process.
    const Persistence::StorageManager storage;
    const Progression::PlayerManager player;
    const int status = Play(options, started);
    Platform::KeyValueStore::Shared().Flush();
    return status;
}
