#pragma once
// RoundOverNotification: the short notice between the end of a hand and its score card: which
// hand is over, who went out, and what the hand scored for each column. It leaves by itself after
// a few seconds, or at once on its button or the back key.
//
// Guarantees: NotificationDone is raised once, at the end of the exit animation, whichever way
// the notice ended (a tap during the exit it started itself changes nothing); the opener then
// destroys it.

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/scene/element.h"
#include "rules/rummy_board.h"

namespace Game {

class RoundOverNotification : public Effects::Dialog {
public:
    static constexpr int kDone = 1;
    // How long the notice stays when nobody taps it, from the end of its entrance.
    static constexpr double kShowSeconds = 3.0;

    // The table stays in view behind it.
    static constexpr Platform::Color kLightShade{0, 0, 0, 0.3f};

    RoundOverNotification() { shade = kLightShade; }

    Platform::Event<> NotificationDone;

    // The notice of the hand `board` has just ended, over the whole window.
    static RoundOverNotification& Open(Platform::Element& opener,
                                       const RummyLibrary::RummyBoard& board);

    void DoneButtonTapped();

protected:
    void Start() override;
    void DismissAnimationDone() override;

private:
    Platform::Routine LeaveLater();
};

}  // namespace Game
