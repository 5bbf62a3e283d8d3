#pragma once
// ShellDialog: a dialog of the shell's own screens (statistics, instructions) that closes with
// its exit from its close button but at once with the back key: a player who presses back wants
// to be out, not to watch the panel leave. Either way `DialogDone` (and the base's `onDone`) is
// raised once; the opener then destroys the dialog.

#include <string>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Shell {

class ShellDialog : public Effects::Dialog {
public:
    Platform::Event<> DialogDone;
    // The header: the title on the panel and the round close button in its corner.
    Platform::Ref<Platform::Element> titleLabel;
    Platform::Ref<Platform::Element> closeButton;

    // Where an arrangement of the panel puts the header.
    struct HeaderPlace {
        Platform::Vec3 title;
        Platform::Vec2 titleSize;
        Platform::Vec3 close;
    };
    // The header of the shell's dialogs across a landscape window, on a panel of 1800x1000.
    static constexpr HeaderPlace kAcrossHeader{{0, 440, 0}, {900, 80}, {830, 445, 0}};

    // Makes the header on the panel; PlaceHeader puts it where the panel's arrangement wants it.
    void BuildHeader(const std::string& title);
    void PlaceHeader(const HeaderPlace& place);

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
