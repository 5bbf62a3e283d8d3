#pragma once
// GameInProgressAlert: the main menu's question when a mode is chosen while a saved game exists:
// resume the saved game, start a new one, or cancel and choose again.
//
// Guarantees: exactly one of NewGame, ResumeGame and CancelGame is raised, once, at the end of the
// exit animation; the first answer holds (a second tap while the alert leaves is ignored); the
// back key cancels. The opener destroys the alert when it has answered.

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"

namespace Game {

class GameInProgressAlert : public Effects::Dialog {
public:
    // Its answers (onDone's); the back key and Cancel give kDismissed.
    static constexpr int kNewGame = 1;
    static constexpr int kResume = 2;

    bool isNew = false;
    bool isResume = false;

    Platform::Event<> CancelGame;
    Platform::Event<> NewGame;
    Platform::Event<> ResumeGame;

    // The alert over the whole window, opened by `opener`, its buttons bound.
    static GameInProgressAlert& Open(Platform::Element& opener);

    void NewGameSelected();
    void ResumeSelected();
    void CancelSelected();

protected:
    void DismissAnimationDone() override;
};

}  // namespace Game
