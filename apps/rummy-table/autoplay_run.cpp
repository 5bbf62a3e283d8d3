#include "autoplay_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cards/enums.h"
#include "game/game_scene_script.h"
#include "game/game_scenes.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/screenshot.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"

namespace RummyTable {

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;
using RummyLibrary::GameMode;

constexpr double kFrameTime = 1.0 / 60;
// A game that has not ended after this many frames (an hour and a half at 60 frames a second)
// is stuck.
constexpr int64_t kGameFrameLimit = 324000;

std::vector<GameMode> ModesOf(const std::string& mode) {
    if (mode.empty() || mode == "all") {
        return {GameMode::Regular,     GameMode::ThreePlayers, GameMode::Speed,
                GameMode::Partnership, GameMode::Persian,      GameMode::DealerGambit};
    }
    return {RummyLibrary::Enums::Parse<GameMode>(mode)};
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Rounded(double milliseconds) {
    return std::round(milliseconds * 1000) / 1000;
}

// The game the menu would start: a single game of `mode` at the chosen strength, not resumed.
void ChooseGame(GameMode mode, RummyLibrary::Difficulty difficulty) {
    Persistence::GameAccessLayer::Initialize({});
    Persistence::GameAccessLayer::UpdateCurrentGame(RummyLibrary::GameType::Single);
    Persistence::GameAccessLayer::UpdateCurrentGameMode(mode);
    Persistence::GameAccessLayer::UpdateLoadSavedGame(false);
    RummyLibrary::RummyConfiguration(RummyLibrary::GameType::Single).SetDifficulty(difficulty);
}

RummyLibrary::RummyBoardPtr BoardOnScreen(Platform::Engine& engine) {
    Platform::Element* controls = engine.FindByName("Controls");
    auto* controller =
        controls != nullptr ? controls->GetComponent<Game::GameSceneScript>() : nullptr;
    return controller != nullptr ? controller->Board() : nullptr;
}

}  // namespace

Game::GestureAutoplayer::Settings AutoplaySettings(const AppOptions& options) {
    Game::GestureAutoplayer::Settings settings;
    settings.strength = RummyLibrary::Enums::Parse<RummyLibrary::Difficulty>(options.difficulty);
    return settings;
}

int RunAutoplay(Platform::Sdl::SdlHost& host, const AppOptions& options,
                const Game::GestureAutoplayer::Settings& settings) {
    Platform::Engine& engine = host.GetEngine();
    Platform::SceneManager& scenes = engine.Scenes();
    const Game::AutoplayReport& report = *settings.report;
    Persistence::SettingsAccessLayer::UpdateGameSpeed(
        RummyLibrary::Enums::Parse<RummyLibrary::GameSpeed>(options.speed));
    int loads = 0;
    scenes.sceneLoaded.Subscribe(nullptr, [&loads](const std::string&) { ++loads; });

    std::vector<double> frameMs;
    int64_t frames = 0;
    bool stopped = false;
    bool quit = false;
    int32_t stuckGames = 0;
    int32_t played = 0;
    for (const GameMode mode : ModesOf(options.autoplayMode)) {
        for (int game = 0; game < options.autoplay && !stopped; ++game) {
            ChooseGame(mode, settings.strength);
            const Game::AutoplayReport before = report;
            scenes.LoadScene(Game::SceneForMode(mode));
            scenes.ProcessPendingLoad();
            const int loadsBefore = loads;
            const Clock::time_point started = Clock::now();
            RummyLibrary::RummyBoardPtr board;
            int64_t gameFrames = 0;
            bool stuck = false;
            while (true) {
                if (host.QuitRequested() || (options.framesGiven && frames >= options.frames)) {
                    quit = host.QuitRequested();
                    stopped = true;
                    break;
                }
                const Clock::time_point frameStart = Clock::now();
                host.Frame(kFrameTime);
                const bool last = options.framesGiven && frames + 1 >= options.frames;
                if (!last) {
                    host.Present();
                }
                const double spent =
                    std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
                frameMs.push_back(spent);
                ++frames;
                ++gameFrames;
                if (!host.IsOffscreen() && spent < kFrameTime * 1000) {
                    std::this_thread::sleep_for(
                        std::chrono::duration<double, std::milli>(kFrameTime * 1000 - spent));
                }
                if (board == nullptr) {
                    board = BoardOnScreen(engine);
                }
                const bool over = report.games > before.games && loads > loadsBefore;
                stuck = gameFrames > kGameFrameLimit;
                if (over || stuck || report.errors.size() > before.errors.size()) {
                    break;
                }
            }
            if (stopped && report.games == before.games) {
                break;
            }
            ++played;
            Json line;
            line["game"] = played;
            line["mode"] = RummyLibrary::EnumName(mode);
            line["difficulty"] = options.difficulty;
            line["hands"] = report.hands - before.hands;
            line["moves"] = report.moves - before.moves;
            line["movesByGesture"] = report.movesByGesture - before.movesByGesture;
            line["gesturesRefused"] = report.gesturesRefused - before.gesturesRefused;
            line["errors"] = report.errors.size() - before.errors.size() + (stuck ? 1 : 0);
            line["winner"] =
                board != nullptr ? board->Winner() : RummyLibrary::ScoreCard::kNoWinner;
            line["scores"] = board != nullptr ? board->PlayerScores() : std::vector<int32_t>{};
            line["frames"] = gameFrames;
            line["seconds"] =
                Rounded(std::chrono::duration<double>(Clock::now() - started).count());
            if (options.json) {
                std::printf("%s\n", line.dump().c_str());
            } else {
                std::printf("game %d %s: %d hands, %d moves, winner %d\n", played,
                            RummyLibrary::EnumName(mode).c_str(), line["hands"].get<int>(),
                            line["moves"].get<int>(), line["winner"].get<int>());
            }
            std::fflush(stdout);
            for (size_t index = before.errors.size(); index < report.errors.size(); ++index) {
                std::fprintf(stderr, "rummy-table: autoplay error: %s\n",
                             report.errors[index].c_str());
            }
            for (size_t index = before.refusals.size(); index < report.refusals.size(); ++index) {
                std::fprintf(stderr, "rummy-table: refused gesture: %s\n",
                             report.refusals[index].c_str());
            }
            if (stuck) {
                ++stuckGames;
                std::fprintf(stderr, "rummy-table: autoplay error: game %d did not end\n", played);
            }
        }
    }
    int status = 0;
    if (!options.screenshot.empty()) {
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
    const size_t errors = report.errors.size() + static_cast<size_t>(stuckGames);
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
    const bool clean = errors == 0 && report.gesturesRefused == 0 && !quit;
    return status != 0 ? status : (clean ? 0 : 1);
}

}  // namespace RummyTable
