/*
 * Builds the two-button question and holds the answer in isForfeit until the exit animation is
 * over, when DismissAnimationDone turns it into one of the two events.
 */
#include "game/forfeit_alert_dialog.h"

#include "effects/screen_helpers.h"
#include "game/alert_layout.h"

namespace Game {

ForfeitAlertDialog& ForfeitAlertDialog::Open(Platform::Element& opener) {
    auto& alert = Effects::OpenDialog<ForfeitAlertDialog>(opener, kAlertPanelSize);
    LayOutAlert(alert,
                {"Forfeit the game?",
                 "The game ends now and counts as a loss. A forfeited game earns no experience."},
                {{"Cancel", "Keep playing", Effects::ButtonStyle::Secondary,
                  [&alert] { alert.CancelSelected(); }},
                 {"Forfeit", "Forfeit", Effects::ButtonStyle::Danger,
                  [&alert] { alert.ForfeitSelected(); }}});
    return alert;
}

void ForfeitAlertDialog::ForfeitSelected() {
    // Once the dialog is closing the answer is fixed, so a late tap on the other button cannot
    // change isForfeit before the event is chosen.
    if (!Closing()) {
        isForfeit = true;
        Close(kForfeited);
    }
}

void ForfeitAlertDialog::CancelSelected() {
    if (!Closing()) {
        isForfeit = false;
        Close(kDismissed);
    }
}

void ForfeitAlertDialog::DismissAnimationDone() {
    // A close that passed through neither button finds isForfeit still false and so counts as a
    // cancel.
    if (isForfeit) {
        ForfeitAccepted.Invoke();
    } else {
        ForfeitCanceled.Invoke();
    }
    Dialog::DismissAnimationDone();
}

}  // namespace Game
