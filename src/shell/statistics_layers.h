#pragma once
// The statistics face that mode and difficulty cards share: the never-played layer while no game
// has been played, else the statistics layer with the won and lost totals.

#include <cstdint>
#include <initializer_list>

#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"

namespace Shell {

struct GameTotals {
    int64_t games = 0;
    int64_t won = 0;
    int64_t lost = 0;
};

// The mode's statistics at the given difficulties, summed.
GameTotals TotalsOf(RummyLibrary::GameMode mode,
                    std::initializer_list<RummyLibrary::Difficulty> difficulties);
// Summed over the four difficulties.
GameTotals TotalsOf(RummyLibrary::GameMode mode);

struct StatisticsLayers {
    Platform::Ref<Platform::Element> neverPlayedLayer;
    Platform::Ref<Platform::Element> gameStatsLayer;
    Platform::Ref<Platform::Text> wonLabel;
    Platform::Ref<Platform::Text> lostLabel;

    void Show(const GameTotals& totals) const;
    // Neither layer (a locked or resume card).
    void Hide() const;
};

}  // namespace Shell
