#pragma once
// Stage: a sequence of steps (tutorial notes) shown one after another. Each entry waits its timer
// (in fixed steps) and then shows its element; an entry marked TapContinue stays shown until
// IncrementStage (bound to a tap) and is then hidden, any other entry is hidden again at once (an
// entry marked Active is shown from the start, so its timer is how long it stays). Every entry
// raises its StageCompleted as it ends; an entry marked Dismiss also hides the whole stage.
//
// Guarantees:
// - At set-up the stage's opacity group is at 1 and every listed element that is shown without
//   being marked Active is hidden; the entries are numbered 1, 2, 3... in list order.
// - Entries run strictly in order, one at a time; when the last has ended the list is emptied.
// - A tap counts only for the entry that is shown and waiting for it: a tap while a timer runs
//   does not skip a note before it has been seen.

#include <vector>

#include "effects/fixed_step_effect.h"
#include "platform/core/event.h"
#include "platform/scene/scene_object.h"

namespace Effects {

struct clsStage {
    Platform::Ref<Platform::Element> Element;
    int Timer = 0;  // fixed steps before the element is shown
    bool TapContinue = false;
    bool Dismiss = false;
    Platform::Event<> StageCompleted;
    bool Active = false;  // shown from the start
    int Id = 0;
};

class Stage : public FixedStepEffect {
public:
    std::vector<clsStage> stage;

    // The tap that continues from a TapContinue entry.
    void IncrementStage();

    int StageIndex() const { return stageindex; }

protected:
    void SetUp() override;
    void Advance() override;

private:
    clsStage* Current();
    void Complete(clsStage& entry);

    int stageindex = 1;
    bool ready = false;
    bool waitingForTap = false;
};

}  // namespace Effects
