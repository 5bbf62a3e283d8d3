#pragma once
// LockedMenuCard: a mode that has not been unlocked yet. A tap asks for the unlock (the rewarded
// video, answered here by a local panel).

#include <string>
#include <vector>

#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "shell/main_menu_card.h"

namespace Shell {

class LockedMenuCard : public MainMenuCard {
public:
    Platform::Ref<Platform::Image> baseImage;
    std::vector<std::string> baseSprites;  // by GameMode number
    Platform::Ref<Platform::Image> gameTypeImage;
    std::vector<std::string> gameTypeSprites;  // by GameMode number
    Platform::Ref<Platform::Text> titleLabel;

    RummyLibrary::GameMode variant = RummyLibrary::GameMode::ThreePlayers;

    void SetGameMode(RummyLibrary::GameMode mode);
};

}  // namespace Shell
