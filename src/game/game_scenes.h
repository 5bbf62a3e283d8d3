#pragma once
// The five game screens, one per table layout: "GameScene" (Regular, and Speed when that is the
// chosen mode), "ThreeGameScene", "PartnershipGameScene", "PersianGameScene" and
// "DealerGameScene". Each is the theme's felt, the card table of its mode (game_view_layout.h),
// the screen's buttons (menu, hint, joker with its confirmation) and the controller.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/game_dialogs.h"
#include "game/gesture_autoplayer.h"
#include "game/shell_links.h"
#include "rules/game_enums.h"

namespace Platform {
class Element;
class SceneManager;
}  // namespace Platform

namespace Game {

inline constexpr const char* kGameScene = "GameScene";
inline constexpr const char* kThreeGameScene = "ThreeGameScene";
inline constexpr const char* kPartnershipGameScene = "PartnershipGameScene";
inline constexpr const char* kPersianGameScene = "PersianGameScene";
inline constexpr const char* kDealerGameScene = "DealerGameScene";

struct GameSceneOptions {
    // Every seat is played by the computer.
    bool watch = false;
    // The dialogs of each new screen, opened under `opener`; TableDialogs when empty.
    std::function<std::unique_ptr<GameDialogs>(Platform::Element& opener)> dialogs;
    // The shell's screens that the table opens (empty without the shell).
    ShellLinks links;
    // The user's seat is played through gestures by a GestureAutoplayer with these settings.
    std::optional<GestureAutoplayer::Settings> autoplay;
};

void RegisterGameScenes(Platform::SceneManager& scenes, GameSceneOptions options = {});

// The screen of a mode, and the mode a screen is laid out for (Regular for "GameScene").
const char* SceneForMode(RummyLibrary::GameMode mode);
std::optional<RummyLibrary::GameMode> ModeOfScene(std::string_view scene);

}  // namespace Game
