#pragma once
// ShellDialog: a dialog of the shell's own screens (statistics, instructions) that closes with
// its exit from its close button but at once with the back key: a player who presses back wants
// to be out, not to watch the panel leave. Either way `DialogDone` (and the base's `onDone`) is
// raised once; the opener then destroys the dialog.

#include "effects/dialog.h"
#include "platform/core/event.h"

namespace Shell {

class ShellDialog : public Effects::Dialog {
public:
    Platform::Event<> DialogDone;

    // The close button: the exit plays, then DialogDone.
    void DismissSelected() { Close(kDismissed); }
    // The back key: DialogDone now, without the exit.
    void OnBackKey() override;

    bool Done() const { return done; }

protected:
    void DismissAnimationDone() override;

private:
    void Finish();

    bool done = false;
};

}  // namespace Shell
