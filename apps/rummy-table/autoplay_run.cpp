/*
 * Plays unattended games through the menus in its own frame loop, times every frame, and turns the
 * counters of one shared report into a line per game, a summary and an exit status. The counters
 * run on through the whole run, so a GameRecord copies them when a game screen loads and PrintLine
 * prints the differences. The sceneLoaded handler closes one record and opens the next, while the
 * loop counts frames and picks up the board. RunAutoplay dereferences settings.report at once and
 * reads it to the end, so it must be set and outlive the call.
 */
#include "autoplay_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cards/enums.h"
#include "game/game_scene_script.h"
#include "game/game_scenes.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/screenshot.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"
#include "shell/menu_autoplayer.h"
#include "shell/shell_scenes.h"

namespace RummyTable {

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;
using RummyLibrary::GameMode;

// Both the time step given to every frame and, in a window, the shortest time a frame may take.
constexpr double kFrameTime = 1.0 / 60;
// A run that has neither loaded a game nor come back from one after this many frames (an hour and
// a half at 60 frames a second) is stuck.
constexpr int64_t kGameFrameLimit = 324000;

// An empty name or "all" gives six modes, played in this order; another name gives a list of one.
std::vector<GameMode> ModesOf(const std::string& mode) {
    if (mode.empty() || mode == "all") {
        return {GameMode::Regular,     GameMode::ThreePlayers, GameMode::Speed,
                GameMode::Partnership, GameMode::Persian,      GameMode::DealerGambit};
    }
    return {RummyLibrary::Enums::Parse<GameMode>(mode)};
}

// Nearest-rank percentile, with no interpolation: for ten values, 0.5 gives rank 5, the fifth
// smallest, and 0.99 gives ceil(9.9) = 10, the largest. The vector is taken by value, so sorting
// leaves the caller's order alone.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    // The clamp keeps a share of 0 from giving rank 0, where the subtraction would wrap below the
    // first element.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Keeps three decimals, so 16.66667 becomes 16.667; PrintLine uses it for seconds too.
double Rounded(double milliseconds) {
    return std::round(milliseconds * 1000) / 1000;
}

// Null while the screen has no "Controls" element, no script on it or no board yet, so the frame
// loop asks again after each frame until it gets one.
RummyLibrary::RummyBoardPtr BoardOnScreen(Platform::Engine& engine) {
    Platform::Element* controls = engine.FindByName("Controls");
    auto* controller =
        controls != nullptr ? controls->GetComponent<Game::GameSceneScript>() : nullptr;
    return controller != nullptr ? controller->Board() : nullptr;
}

// One game of the run, from its screen's load to the way back to the menu.
struct GameRecord {
    // The totals at the start of the game; the sizes of its error and refusal lists are also the
    // indexes where this game's own entries begin.
    Game::AutoplayReport before;
    Clock::time_point started;
    int64_t frames = 0;
    // Kept here because the game's line is printed once the next scene has loaded, when the game
    // screen may no longer be there to search.
    RummyLibrary::RummyBoardPtr board;
};

// Results go to stdout and errors to stderr, so JSON output stays one object per line. Without a
// board the line still appears, with an empty mode, the difficulty from the options, no winner and
// no scores.
void PrintLine(const AppOptions& options, int32_t number, const GameRecord& game,
               const Game::AutoplayReport& report, bool stuck) {
    const RummyLibrary::RummyBoardPtr& board = game.board;
    Json line;
    line["game"] = number;
    line["mode"] = board != nullptr ? RummyLibrary::EnumName(board->Config()->Variant()) : "";
    line["difficulty"] = board != nullptr ? RummyLibrary::EnumName(board->Config()->Difficulty())
                                          : options.difficulty;
    line["hands"] = report.hands - game.before.hands;
    line["moves"] = report.moves - game.before.moves;
    line["movesByGesture"] = report.movesByGesture - game.before.movesByGesture;
    line["gesturesRefused"] = report.gesturesRefused - game.before.gesturesRefused;
    // A stuck game leaves no entry in the report, so it is added here: three errors now, two
    // before and stuck gives 2.
    line["errors"] = report.errors.size() - game.before.errors.size() + (stuck ? 1 : 0);
    line["winner"] = board != nullptr ? board->Winner() : RummyLibrary::ScoreCard::kNoWinner;
    line["scores"] = board != nullptr ? board->PlayerScores() : std::vector<int32_t>{};
    line["frames"] = game.frames;
    line["seconds"] = Rounded(std::chrono::duration<double>(Clock::now() - game.started).count());
    if (options.json) {
        std::printf("%s\n", line.dump().c_str());
    } else {
        const bool tutorial =
            board != nullptr && board->Config()->Type() == RummyLibrary::GameType::Tutorial;
        // The text form reads its values back from the JSON object, so both forms show the same
        // numbers.
        std::printf("game %d %s%s: %d hands, %d moves, winner %d\n", number,
                    line["mode"].get<std::string>().c_str(), tutorial ? " (tutorial)" : "",
                    line["hands"].get<int>(), line["moves"].get<int>(), line["winner"].get<int>());
    }
    // Stdout is buffered when piped; flushing shows each game as it ends and keeps its line ahead
    // of the errors below.
    std::fflush(stdout);
    for (size_t index = game.before.errors.size(); index < report.errors.size(); ++index) {
        std::fprintf(stderr, "rummy-table: autoplay error: %s\n", report.errors[index].c_str());
    }
    for (size_t index = game.before.refusals.size(); index < report.refusals.size(); ++index) {
        std::fprintf(stderr, "rummy-table: refused gesture: %s\n", report.refusals[index].c_str());
    }
    if (stuck) {
        std::fprintf(stderr, "rummy-table: autoplay error: game %d did not end\n", number);
    }
}

}  // namespace

// Sets the strength only. The caller gives the same settings to the game scenes and to
// RunAutoplay, which is how the loop sees what the players count.
Game::GestureAutoplayer::Settings AutoplaySettings(const AppOptions& options) {
    Game::GestureAutoplayer::Settings settings;
    settings.strength = RummyLibrary::Enums::Parse<RummyLibrary::Difficulty>(options.difficulty);
    return settings;
}

int RunAutoplay(Platform::Sdl::SdlHost& host, const AppOptions& options,
                const Game::GestureAutoplayer::Settings& settings) {
    Platform::Engine& engine = host.GetEngine();
    Platform::SceneManager& scenes = engine.Scenes();
    // A reference to the live report, not a copy: its counters change during host.Frame.
    const Game::AutoplayReport& report = *settings.report;
    Persistence::SettingsAccessLayer::UpdateGameSpeed(
        RummyLibrary::Enums::Parse<RummyLibrary::GameSpeed>(options.speed));

    Shell::MenuAutoplayer::Settings menuSettings;
    // Games of one mode stay together: with a count of 2, "all" gives two Regular games, then two
    // ThreePlayers games, twelve in all.
    for (const GameMode mode : ModesOf(options.autoplayMode)) {
        menuSettings.games.insert(menuSettings.games.end(), static_cast<size_t>(options.autoplay),
                                  mode);
    }
    menuSettings.difficulty = settings.strength;
    menuSettings.report = settings.report;
    scenes.LoadScene(Shell::kStartupScene);
    // Carries out the load now, so the start-up scene exists before the menu player is created and
    // its load comes before the subscription below.
    scenes.ProcessPendingLoad();
    const Platform::Ref<Shell::MenuAutoplayer> menu(
        &Shell::MenuAutoplayer::Create(engine, std::move(menuSettings)));

    // A game begins when its screen is loaded and ends when the screen is left.
    std::optional<GameRecord> game;
    int32_t played = 0;
    int32_t stuckGames = 0;
    int64_t sinceProgress = 0;
    size_t errorsShown = 0;
    // Prints a line only if the game was counted, got stuck or brought new errors; a game screen
    // left otherwise is dropped silently. Clearing the record makes a second call harmless, which
    // the call after the loop relies on.
    const auto finishGame = [&](bool stuck) {
        if (game && (report.games > game->before.games || stuck ||
                     report.errors.size() > game->before.errors.size())) {
            PrintLine(options, ++played, *game, report, stuck);
            stuckGames += stuck ? 1 : 0;
            errorsShown = report.errors.size();
        }
        game.reset();
    };
    Platform::EventConnection loaded =
        scenes.sceneLoaded.Subscribe(nullptr, [&](const std::string& scene) {
            // Any scene load counts as progress. The old record must be closed before a new one is
            // assigned over it.
            sinceProgress = 0;
            finishGame(false);
            if (Game::ModeOfScene(scene)) {
                game = GameRecord{report, Clock::now(), 0, nullptr};
            }
        });

    std::vector<double> frameMs;
    int64_t frames = 0;
    bool quit = false;
    while (menu && !menu->Finished() && !menu->Failed()) {
        if (host.QuitRequested() || (options.framesGiven && frames >= options.frames)) {
            // Reaching the frame limit is a normal end; only a quit request makes the exit status
            // a failure.
            quit = host.QuitRequested();
            break;
        }
        const size_t errorsBefore = report.errors.size();
        const Clock::time_point frameStart = Clock::now();
        host.Frame(kFrameTime);
        // The last frame of a limited run is left unpresented so that ReadPixels can still read it
        // after the loop.
        const bool last = options.framesGiven && frames + 1 >= options.frames;
        if (!last) {
            host.Present();
        }
        // Covers drawing and presenting but not the sleep below, so the percentiles measure work,
        // not pacing.
        const double spent =
            std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        frameMs.push_back(spent);
        ++frames;
        // Off-screen runs go as fast as they can. In a window, a frame that took 6 ms sleeps for
        // about 10.7 ms more.
        if (!host.IsOffscreen() && spent < kFrameTime * 1000) {
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>(kFrameTime * 1000 - spent));
        }
        if (game) {
            ++game->frames;
            if (game->board == nullptr) {
                game->board = BoardOnScreen(engine);
            }
        }
        // An error stops the player that made it: the run ends with the game it happened in.
        if (report.errors.size() > errorsBefore) {
            break;
        }
        if (++sinceProgress > kGameFrameLimit) {
            finishGame(true);
            break;
        }
    }
    finishGame(false);
    // The handler captures locals by reference, and the screenshot below may draw another frame,
    // so it is detached first.
    loaded.Disconnect();
    int status = 0;
    if (!options.screenshot.empty()) {
        // Without a frame limit the loop has already presented its last frame, so one more is
        // drawn to read from.
        if (!options.framesGiven) {
            // The screenshot is of a whole picture, whether or not anything changed.
            engine.Redraw();
            host.Frame(kFrameTime);
        }
        Platform::Sdl::SurfacePtr pixels = host.ReadPixels();
        host.Present();
        status = pixels && Platform::Sdl::SavePng(*pixels, options.screenshot) ? 0 : 1;
    }
    Json summary;
    summary["games"] = report.games;
    summary["hands"] = report.hands;
    summary["moves"] = report.moves;
    summary["movesByGesture"] = report.movesByGesture;
    summary["gestures"] = report.gestures;
    summary["gesturesRefused"] = report.gesturesRefused;
    summary["frames"] = frames;
    summary["frameMedianMs"] = Rounded(Percentile(frameMs, 0.5));
    summary["frameP99Ms"] = Rounded(Percentile(frameMs, 0.99));
    // Stuck games are counted apart because the report does not know of them.
    const size_t errors = report.errors.size() + static_cast<size_t>(stuckGames);
    // Errors outside the games (on the way through the menus) have no line of their own.
    for (size_t index = errorsShown; index < report.errors.size(); ++index) {
        std::fprintf(stderr, "rummy-table: autoplay error: %s\n", report.errors[index].c_str());
    }
    summary["errors"] = errors;
    if (options.json) {
        std::printf("%s\n", summary.dump().c_str());
    } else {
        std::printf(
            "%d games, %d hands, %d moves (%d by gesture), %d gestures refused, frame median "
            "%.3f ms, p99 %.3f ms, %zu errors\n",
            report.games, report.hands, report.moves, report.movesByGesture, report.gesturesRefused,
            summary["frameMedianMs"].get<double>(), summary["frameP99Ms"].get<double>(), errors);
    }
    // Refused gestures fail the run even though they are not counted as errors.
    const bool clean = errors == 0 && report.gesturesRefused == 0 && !quit;
    return status != 0 ? status : (clean ? 0 : 1);
}

}  // namespace RummyTable
