#include "shell/shell_dialog.h"

namespace Shell {

void ShellDialog::OnBackKey() {
    Finish();
}

void ShellDialog::DismissAnimationDone() {
    Finish();
}

void ShellDialog::Finish() {
    if (done) {
        return;
    }
    done = true;
    DialogDone.Invoke();
    onDone.Invoke(Answer());
}

}  // namespace Shell
