#pragma once
// WinRateChart: the statistics dialog's summary, one bar per difficulty of the share of games
// won in a mode, so a player sees at a glance how they fare at each strength. A row shows the
// difficulty, the bar, and "62%  (5 of 8)"; with no games played "No games yet" and an empty
// bar. Each row is a button that raises `DifficultyTapped` (the dialog brings that card into
// view). Figures come from the stored statistics only.

#include <vector>

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"

namespace Shell {

class WinRateChart : public Platform::Behaviour {
public:
    struct Bar {
        RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Easy;
        Platform::Ref<Platform::Image> fill;
        Platform::Ref<Platform::Text> figure;
    };

    std::vector<Bar> bars;
    Platform::Event<RummyLibrary::Difficulty> DifficultyTapped;

    // The chart in a panel of `size` under `parent`, its centre at `at`: the title beside the
    // rows in a wide panel, above them in a narrow one (upright), the bars taking what is left.
    static WinRateChart& Build(Platform::Element& parent, Platform::Vec2 size, Platform::Vec3 at);

    // The share of games won: 0 with none played (and never above 1, whatever is stored).
    static float WinRate(int32_t won, int32_t played);
    // "62%  (5 of 8)", or "No games yet".
    static std::string Figure(int32_t won, int32_t played);

    void GameModeSelected(RummyLibrary::GameMode mode);
};

}  // namespace Shell
