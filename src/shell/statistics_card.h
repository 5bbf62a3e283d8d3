#pragma once
// StatisticsCard: one difficulty's record in a game mode, as the statistics dialog's strip shows
// it: games played, won and lost, hands played, won and lost, and, set apart in gold, the high
// score and the best hand. Every figure is read from the stored statistics; hands lost is hands
// played less hands won. The card only reads.

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"

namespace Shell {

class StatisticsCard : public Platform::Behaviour {
public:
    static constexpr Platform::Vec2 kSize{600, 560};

    RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Easy;
    Platform::Ref<Platform::Text> gamesPlayedLabel;
    Platform::Ref<Platform::Text> gamesWonLabel;
    Platform::Ref<Platform::Text> gamesLostLabel;
    Platform::Ref<Platform::Text> handsPlayedLabel;
    Platform::Ref<Platform::Text> handsWonLabel;
    Platform::Ref<Platform::Text> handsLostLabel;
    Platform::Ref<Platform::Text> highScoreLabel;
    Platform::Ref<Platform::Text> bestHandLabel;

    // A card of `difficulty`, laid out under `parent`.
    static StatisticsCard& Build(Platform::Element& parent, RummyLibrary::Difficulty difficulty);

    // Shows the figures of `mode` at `difficulty` (the card's own difficulty becomes it).
    void DifficultySelected(RummyLibrary::GameMode mode, RummyLibrary::Difficulty value);
    // Shows the figures of `mode` at the card's difficulty.
    void UpdateGameMode(RummyLibrary::GameMode mode) { DifficultySelected(mode, difficulty); }

protected:
    // A new configuration's mode, until the dialog chooses one.
    void Start() override;
};

}  // namespace Shell
