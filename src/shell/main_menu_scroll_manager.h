#pragma once
// MainMenuScrollManager: the main menu's strip of cards, as far as its own cards go (those its
// layout places before the game modes). When it starts it fills the resume slot: the first of
// its cards that carries a ResumeGameMenuCard shows the saved single game still in progress, or
// is hidden when there is none.

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "shell/main_menu_card.h"

namespace Shell {

class MainMenuScrollManager : public Platform::Behaviour {
public:
    // Layout.
    std::vector<Platform::Ref<MainMenuCard>> mainMenuCards;

protected:
    void Start() override;
};

}  // namespace Shell
