/*
 * Gives the shell's dialogs a common header and one place, Finish, where they report that they are
 * done. The close button gets there through the base's exit and DismissAnimationDone, the back key
 * directly. BuildHeader must run before PlaceHeader, which moves the elements it made.
 */
#include "shell/shell_dialog.h"

#include "effects/screen_helpers.h"
#include "platform/scene/button.h"

namespace Shell {

namespace {

const Effects::TextStyle kTitle{
    .size = 60, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};

}  // namespace

void ShellDialog::BuildHeader(const std::string& title) {
    Platform::Element& panel = *Panel();
    titleLabel = &Effects::Label(panel, title, kTitle, {}, {900, 80});
    Platform::Button& close =
        Effects::MakeButton(panel, "Close", "", Effects::ButtonStyle::Round, {100, 100}, {});
    Effects::Picture(close.GetElement(), "Icon", "Icons/Close", {64, 64}, {0, 4, 0},
                     Effects::kInkColour);
    close.onClick.Subscribe(this, [this] { DismissSelected(); });
    closeButton = &close.GetElement();
}

void ShellDialog::PlaceHeader(const HeaderPlace& place) {
    titleLabel->SetLocalPosition(place.title);
    titleLabel->SetSize(place.titleSize);
    closeButton->SetLocalPosition(place.close);
}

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
    // Set before the events are raised, so a back key during the exit, or a handler that leads
    // back here, cannot raise them twice.
    done = true;
    DialogDone.Invoke();
    onDone.Invoke(Answer());
}

}  // namespace Shell
