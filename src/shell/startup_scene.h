#pragma once
// The start-up scene's layout: the theme's backdrop with the game's name while the store and the
// profile load, the long-lived managers and the fade (kept across scene loads), and the start-up
// sequence.

namespace Platform {
class Engine;
}  // namespace Platform

namespace Shell {

void BuildStartupScene(Platform::Engine& engine);

}  // namespace Shell
