#pragma once
// Dialog: the base of every dialog and alert. Its element is a full-window layer laid over the
// screen under whatever element opened it:
// - it covers the whole window at any size, with a shade that catches every pointer (the blocker:
//   an Image of `shade`, added unless the element has an Image of its own);
// - while it is enabled it is on the engine's modal stack, so only it (or a dialog opened over
//   it) gets pointers, the keyboard focus and the back key;
// - its panel (`panel`, else its first child) comes in and goes out with the Pop effect (a Pop of
//   the element's own is used when it has one; else one rising from below and leaving below);
// - Close(answer) records the answer, stops the dialog's buttons and plays the exit; at its end
//   the dialog leaves the modal stack, stops catching pointers, and DismissAnimationDone raises
//   `onDone` with the answer. A second Close while closing is ignored;
// - the back key closes it with `backAnswer` (kDismissed unless set; none keeps it open);
// - the opener destroys it once it is done (Platform::Destroy(&dialog.GetElement())).
// Derived dialogs raise their own events (DialogDone, AlertDone) by overriding
// DismissAnimationDone, and may call the base's to raise `onDone` too.

#include <optional>

#include "effects/pop.h"
#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"

namespace Effects {

class Dialog : public Platform::Behaviour, public Platform::BackKeyHandler {
public:
    // The answer of a dialog closed without a choice (the back key, by default).
    static constexpr int kDismissed = 0;
    static constexpr Platform::Color kDefaultShade{0, 0, 0, 0.55f};

    // Layout, read when the dialog wakes.
    Platform::Ref<Platform::Element> panel;
    Platform::Color shade = kDefaultShade;
    std::optional<int> backAnswer = kDismissed;

    Platform::Element* Panel() const;
    Pop* GetPop() const { return pop.Get(); }

    void Close(int answer);
    bool Closing() const { return closing; }
    int Answer() const { return answer; }

    void OnBackKey() override;

    Platform::Event<int> onDone;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { CoverWindow(); }
    // At the end of the exit; raises `onDone`.
    virtual void DismissAnimationDone();

private:
    void CoverWindow();
    void Dismissed();

    Platform::Ref<Pop> pop;
    bool closing = false;
    int answer = kDismissed;
};

}  // namespace Effects
