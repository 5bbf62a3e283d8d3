#pragma once
// StatisticsCardView: the statistics dialog's strip of difficulty cards, a horizontal scroll view
// that settles on a card when it is let go. Released, it waits for a flick to slow below 250
// units a second, then glides (linearly, in at most 0.3 s) to the snap target nearest to where
// it is; a new drag stops the glide. DifficultySelected brings a difficulty's card to its target
// the same way (the win-rate chart's rows and the keyboard use it).

#include <cstddef>
#include <vector>

#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scroll_rect.h"
#include "rules/game_enums.h"
#include "shell/statistics_card.h"

namespace Shell {

class StatisticsCardView : public Platform::Behaviour, public Platform::BeginDragHandler {
public:
    static constexpr float kSnapVelocity = 250;
    static constexpr double kLongestSnap = 0.3;
    static constexpr float kCardSpacing = 40;

    Platform::Ref<Platform::ScrollRect> scrollRect;
    std::vector<Platform::Ref<StatisticsCard>> cards;

    // The strip of one card per difficulty in a viewport of `viewport` size, under `parent`.
    static StatisticsCardView& Build(Platform::Element& parent, Platform::Vec2 viewport);

    // Where a strip of `cardCount` cards released at `start` settles (normalised positions), and
    // how long the glide there takes.
    static float SnapTarget(float start, size_t cardCount);
    static double SnapDuration(float start, float target);
    // The snap target that shows card `index` of `cardCount`.
    static float CardTarget(size_t index, size_t cardCount);

    void GameModeSelected(RummyLibrary::GameMode mode);
    void OnEndDrag(const Platform::PointerEventData& data);
    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void DifficultySelected(RummyLibrary::Difficulty difficulty);
    // The strip shown at a difficulty's card at once (opening on the player's own difficulty).
    void ShowDifficulty(RummyLibrary::Difficulty difficulty);
    bool Snapping() const { return snap.IsRunning(); }

protected:
    void Start() override;

private:
    Platform::Routine SnapRect();
    Platform::Routine GlideTo(float target);
    void StartSnap(Platform::Routine routine);
    size_t IndexOf(RummyLibrary::Difficulty difficulty) const;

    Platform::RoutineHandle snap;
};

}  // namespace Shell
