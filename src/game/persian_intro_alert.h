#pragma once
// PersianIntroAlert: a one-button alert that explains a variant before its first game (Persian,
// Dealer Gambit) and, over the dealer's joker dialog, what the joker's three powers do.
//
// Guarantees: AlertDone is raised once, at the end of the exit animation, however the alert was
// closed (its button, or the back key); the opener then destroys it.

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"

namespace Game {

class PersianIntroAlert : public Effects::Dialog {
public:
    static constexpr int kContinued = 1;

    enum class Topic { Persian, DealerGambit, DealerJoker };

    Platform::Event<> AlertDone;

    static PersianIntroAlert& Open(Platform::Element& opener, Topic topic);
    // The alert as a template, for dialogs that open their help from one.
    static Platform::Template TemplateOf(Topic topic);

    void ContinueSelected();

protected:
    void DismissAnimationDone() override;

private:
    // Lays the alert on `layer` (an empty element).
    static PersianIntroAlert& Build(Platform::Element& layer, Topic topic);
};

}  // namespace Game
