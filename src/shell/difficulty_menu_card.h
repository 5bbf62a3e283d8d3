#pragma once
// DifficultyMenuCard: one strength of the computer for one mode in the difficulty panel, with the
// player's won and lost games at it. Expert is locked until it is bought (its card then shows the
// lock and no statistics, and unlocks itself when "cmGameModeUnlocked" finds Expert held). The
// statistics are drawn again whenever the experience changes.

#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "shell/main_menu_card.h"
#include "shell/statistics_layers.h"

namespace Shell {

class DifficultyMenuCard : public MainMenuCard {
public:
    // Layout.
    Platform::Ref<Platform::Element> lockedLayer;
    StatisticsLayers statistics;
    Platform::Ref<Platform::Text> titleLabel;
    Platform::Ref<Platform::Text> descriptionLabel;
    Platform::Ref<Platform::Element> starsLayer;  // one star per step of strength

    RummyLibrary::GameMode gameVariant = RummyLibrary::GameMode::Regular;
    bool isLocked = false;

    void UpdateGameMode(RummyLibrary::GameMode mode, RummyLibrary::Difficulty difficulty);
    void ReloadStatistics();
    RummyLibrary::Difficulty Difficulty() const { return difficulty; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ModeUnlocked();

    RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Easy;
};

}  // namespace Shell
