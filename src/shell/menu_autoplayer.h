#pragma once
// MenuAutoplayer: takes the games of an autoplay run from the main menu the way a player would.
// It waits for the main menu (after the start-up scene, and again after every game), then for
// the next game of its list taps the mode's card, dragging the strip when the card lies outside
// the window; a locked mode is unlocked first through its reward panel; the in-progress question
// is answered with a new game; on the difficulty panel it taps the chosen strength (Expert is
// bought in its store first when it is locked and the coins cover it). The game is then played by
// the game screen's GestureAutoplayer, which also answers the game-over dialog and the level-up
// alert; the way back to the main menu is the table's own.
//
// A first start's tutorial panel is answered with "Play the tutorial" (its game comes before the
// list) or, when `playTutorial` is off, with "Skip".
//
// Every tap is the mouse pointer travelling to the control's centre, pressed and released there
// through the engine's event system. A tap that does not bring what it should (the next panel,
// the strip rebuilt, the game screen loading) within `patience` seconds is an error in the shared
// report, and the player stops there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/autoplay_input.h"
#include "game/gesture_autoplayer.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "rules/game_enums.h"

namespace Shell {

class GameTypeOptions;
class MainMenuCard;
class MainMenuScript;

class MenuAutoplayer : public Platform::Behaviour {
public:
    struct Settings {
        // The games to start from the menu, in order.
        std::vector<RummyLibrary::GameMode> games;
        RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Medium;
        bool playTutorial = true;
        std::shared_ptr<Game::AutoplayReport> report = std::make_shared<Game::AutoplayReport>();
        // Frames the pointer takes to travel to a control.
        int32_t travelFrames = 4;
        // Seconds (unscaled) a menu screen may take to answer a tap.
        double patience = 30;
    };

    Settings settings;

    // The player on an element of its own that every scene load keeps.
    static MenuAutoplayer& Create(Platform::Engine& engine, Settings settings);

    // Games started from the menu so far, the tutorial's included.
    int32_t GamesStarted() const { return started; }
    // Every game of the list was started and the main menu is back after the last one.
    bool Finished() const { return finished; }
    bool Failed() const { return failed; }

protected:
    void Start() override;

private:
    Platform::Routine Play();
    // Waits for the main menu with its panel, the fade gone.
    Platform::Routine MenuShown();
    Platform::Routine AnswerFirstTimePanel(GameTypeOptions& panel);
    Platform::Routine StartGame(RummyLibrary::GameMode mode);
    Platform::Routine UnlockMode(RummyLibrary::GameMode mode);
    Platform::Routine ChooseDifficulty();
    // Drags the strip towards the card when it lies outside the window.
    Platform::Routine BringIntoView(RummyLibrary::GameMode mode);
    Platform::Routine TapElement(const Platform::Element& element);
    // The pointer moved to `to` (screen pixels) over `travelFrames` frames.
    Platform::Routine Travel(Platform::Vec2 to);
    Platform::Routine TapButton(const char* name);
    Platform::Routine Settle();

    // Waits until `condition` holds; after `patience` it is an error naming `what`. The condition
    // and the text are taken by reference and wrapped here (see GestureAutoplayer::Expect): pass
    // only lambdas that capture nothing with a destructor, and texts made before the co_await.
    template <class Condition>
    Platform::WaitAwaiter Until(const Condition& condition, std::string_view what) {
        return UntilHolds(std::function<bool()>(condition), what);
    }
    Platform::WaitAwaiter UntilHolds(std::function<bool()> condition, std::string_view what);

    MainMenuScript* Menu() const;
    GameTypeOptions* Panel() const;
    MainMenuCard* CardOf(RummyLibrary::GameMode mode) const;
    bool InMenu() const;
    bool Leaving() const;
    void QueuePointer(Game::MouseStep step, Platform::Vec2 screen);
    void Error(const std::string& what);

    int32_t started = 0;
    size_t next = 0;
    bool finished = false;
    bool failed = false;
    Platform::Vec2 pointer;
};

}  // namespace Shell
