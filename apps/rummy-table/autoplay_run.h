#pragma once
// rummy-table --autoplay: the whole way from the start-up scene through the main menu to each game
// and back, by taps through the engine's event system: the menu's choices made by a
// Shell::MenuAutoplayer (a first start plays the tutorial first), the user's seat of every game
// played through gestures by Game::GestureAutoplayer, in a window or off-screen. One line per game
// and a summary: games, hands, moves, moves made by gesture, gestures refused, frame times, errors.

#include <memory>

#include "game/gesture_autoplayer.h"
#include "options.h"
#include "platform/sdl/sdl_host.h"

namespace RummyTable {

// Prepares the settings and the game options: every game screen gets the autoplayer.
Game::GestureAutoplayer::Settings AutoplaySettings(const AppOptions& options);

// Starts the start-up scene and plays the games from the menu, the scenes registered with
// AutoplaySettings; writes the screenshot at the end (or at --frames) when asked. The exit status:
// 0 when every game ended with no error and no refused gesture.
int RunAutoplay(Platform::Sdl::SdlHost& host, const AppOptions& options,
                const Game::GestureAutoplayer::Settings& settings);

}  // namespace RummyTable
