/*
 * Builds the three-button question and keeps the answer in two flags while the alert leaves;
 * DismissAnimationDone then reads them to pick the event, so the opener hears nothing until the
 * animation has ended.
 */
#include "game/game_in_progress_alert.h"

#include "effects/screen_helpers.h"
#include "game/alert_layout.h"

namespace Game {

GameInProgressAlert& GameInProgressAlert::Open(Platform::Element& opener) {
    auto& alert = Effects::OpenDialog<GameInProgressAlert>(opener, kAlertPanelSize);
    LayOutAlert(alert,
                {"Game in progress",
                 "You have a game that is not finished yet. Resume it where you left it, or start "
                 "a new game in its place? A new game counts the unfinished one as lost."},
                {{"Cancel", "Cancel", Effects::ButtonStyle::Secondary,
                  [&alert] { alert.CancelSelected(); }},
                 {"NewGame", "New game", Effects::ButtonStyle::Danger,
                  [&alert] { alert.NewGameSelected(); }},
                 {"Resume", "Resume", Effects::ButtonStyle::Primary,
                  [&alert] { alert.ResumeSelected(); }}});
    return alert;
}

void GameInProgressAlert::NewGameSelected() {
    // The same test in ResumeSelected keeps both flags from being set, so the order in which they
    // are read later does not matter.
    if (!Closing()) {
        isNew = true;
        Close(kNewGame);
    }
}

void GameInProgressAlert::ResumeSelected() {
    if (!Closing()) {
        isResume = true;
        Close(kResume);
    }
}

void GameInProgressAlert::CancelSelected() {
    // Cancelling sets no flag, so a cancel that comes after another answer leaves that answer
    // standing.
    Close(kDismissed);
}

void GameInProgressAlert::DismissAnimationDone() {
    // With neither flag set, as after Cancel or the back key, the alert reports a cancel.
    if (isNew) {
        NewGame.Invoke();
    } else if (isResume) {
        ResumeGame.Invoke();
    } else {
        CancelGame.Invoke();
    }
    Dialog::DismissAnimationDone();
}

}  // namespace Game
