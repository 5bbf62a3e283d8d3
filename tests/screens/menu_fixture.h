#pragma once
// The shell headless over an in-memory store that outlives restarts: the start-up scene, the
// main menu and the game screens registered as rummy-table registers them, every dialog of a
// game answered at once, and taps on elements by their place on the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_scenes.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/element.h"
#include "rules/game_enums.h"
#include "rules/rummy_board.h"
#include "shell/game_type_options.h"
#include "shell/main_menu_script.h"

class MenuTest : public ::testing::Test {
protected:
    MenuTest();
    ~MenuTest() override;

    // As after closing and reopening the game: new engine, new managers, the same store.
    void Restart();
    // Loads the start-up scene and runs until the main menu is up; the seconds it took.
    double StartToMenu();
    bool RunUntilScene(const std::string& scene, double seconds = 5);
    const std::string& ActiveScene();

    Shell::MainMenuScript* Menu() const;
    Shell::GameTypeOptions* Options() const;
    // The strip's cards in order, as "Regular", "Locked ThreePlayers", "Resume Speed"...
    std::vector<std::string> StripCards() const;
    // The card of `mode` in the strip.
    Platform::Element* CardOf(RummyLibrary::GameMode mode) const;

    // A press and release on the element's centre.
    void TapOn(const Platform::Element& element);
    void TapOn(const std::string& name);

    // The onboarding decision answers `answer` from now on.
    static void AnswerOnboarding(bool answer);

    // A new game of `mode` saved as the game in progress.
    RummyLibrary::RummyBoardPtr SaveGameInProgress(RummyLibrary::GameMode mode);

    // The game screens' options for the next Restart: the shell's links, every dialog answered
    // at once, unless a test says otherwise.
    Game::GameSceneOptions sceneOptions;
    std::unique_ptr<Platform::Headless::HeadlessHost> host;
};
