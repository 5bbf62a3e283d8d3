#pragma once
// GameVariantMenuCard: the card of one game mode in the game selection strip. It shows either the
// saved game of that mode still in progress (a resume card: the player's score and the first
// opponent's) or the mode's statistics summed over the four difficulties (never played, or won and
// lost). The statistics are drawn again whenever the experience changes.

#include <string>
#include <vector>

#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "rules/rummy_board.h"
#include "shell/main_menu_card.h"
#include "shell/statistics_layers.h"

namespace Shell {

class GameVariantMenuCard : public MainMenuCard {
public:
    // Layout.
    Platform::Ref<Platform::Element> resumeLayer;
    StatisticsLayers statistics;
    Platform::Ref<Platform::Image> baseImage;
    std::vector<std::string> baseSprites;  // by GameMode number
    Platform::Ref<Platform::Image> gameTypeImage;
    std::vector<std::string> gameTypeSprites;  // by GameMode number
    Platform::Ref<Platform::Text> titleLabel;
    Platform::Ref<Platform::Text> descriptionLabel;
    Platform::Ref<Platform::Text> playerLabel;
    Platform::Ref<Platform::Text> opponentLabel;

    RummyLibrary::GameMode gameVariant = RummyLibrary::GameMode::Regular;
    bool isResume = false;

    // Shows the saved game of `mode` when one is in progress, else the mode's statistics.
    void UpdateGameVariant(RummyLibrary::GameMode mode);
    void LoadSavedGame(const RummyLibrary::RummyBoard& board);
    // Nothing on a resume card.
    void ReloadStatistics();
    // Summed over the four difficulties.
    int64_t GetStatistic(RummyLibrary::StatisticType type) const;
    bool IsResume() const { return isResume; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMode();
};

}  // namespace Shell
