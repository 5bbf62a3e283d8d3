#pragma once
// rummy-table --autoplay: whole games on the real screens with the user's seat played through
// gestures (Game::GestureAutoplayer), in a window or off-screen, with one line per game and a
// summary: games, hands, moves, moves made by gesture, gestures refused, frame times, errors.

#include <memory>

#include "game/gesture_autoplayer.h"
#include "options.h"
#include "platform/sdl/sdl_host.h"

namespace RummyTable {

// Prepares the settings and the game options: every game screen gets the autoplayer.
Game::GestureAutoplayer::Settings AutoplaySettings(const AppOptions& options);

// Plays the games, the scenes registered with AutoplaySettings; writes the screenshot at the end
// (or at --frames) when asked. The exit status: 0 when every game ended with no error and no
// refused gesture.
int RunAutoplay(Platform::Sdl::SdlHost& host, const AppOptions& options,
                const Game::GestureAutoplayer::Settings& settings);

}  // namespace RummyTable
