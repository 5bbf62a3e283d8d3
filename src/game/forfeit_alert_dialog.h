#pragma once
// ForfeitAlertDialog: asks the player to confirm giving up the game in play.
//
// Guarantees: exactly one of ForfeitAccepted and ForfeitCanceled is raised, once, at the end of
// the exit animation; the first answer holds; the back key cancels. The opener destroys the
// dialog when it has answered.

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"

namespace Game {

class ForfeitAlertDialog : public Effects::Dialog {
public:
    static constexpr int kForfeited = 1;  // onDone's answer; a cancel gives kDismissed

    bool isForfeit = false;

    Platform::Event<> ForfeitAccepted;
    Platform::Event<> ForfeitCanceled;

    static ForfeitAlertDialog& Open(Platform::Element& opener);

    void ForfeitSelected();
    void CancelSelected();

protected:
    void DismissAnimationDone() override;
};

}  // namespace Game
