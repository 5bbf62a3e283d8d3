#pragma once
// LoadingSceneScript: the start-up sequence, run once per launch by the start-up scene.
//
// One frame after it starts: the first start's balances (the level-1 coins and 200 chips, each
// once, when its currency is not yet unlocked), the correction of impossible stored best hands and
// high scores, the player's profile; then "MainMenu". On the very first start (no
// "Welcome.FacebokConnect" yet) it waits 0.3 s first, writes that key as "false", creates the guest
// profile and makes the tutorial the current game type (single games for a player who already has
// experience). The engine runs at 30 frames a second from here on.

#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"

namespace Shell {

class LoadingSceneScript : public Platform::Behaviour {
public:
    static constexpr const char* kWelcomeKey = "Welcome.FacebokConnect";
    static constexpr int kTargetFrameRate = 30;  // as designed
    static constexpr double kWelcomeWait = 0.3;  // as designed
    static constexpr int64_t kFirstChips = 200;  // as designed

    // Layout: the backdrop showing the stored theme.
    Platform::Ref<Platform::Image> backgroundImage;

    // Shows the stored theme's backdrop when it is not the one shown.
    void UpdateCurrentTheme();

protected:
    void Awake() override { UpdateCurrentTheme(); }
    void Start() override;

private:
    Platform::Routine LoadMainMenu();
    Platform::Routine LoadWelcomeScene();
    void InitializeDesktop();
    void OpenMainMenu();

    RummyLibrary::Theme currentTheme = RummyLibrary::Theme::Default;
};

}  // namespace Shell
