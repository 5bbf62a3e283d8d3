#pragma once
// ExpertStore: the offer of the Expert opponents, bought with coins at the price table's cost.
// Unlock is offered only while the coins cover it; buying spends them, unlocks Expert (which
// posts "cmGameModeUnlocked") and closes the panel with kBought. "Not now" and the back key close
// it with nothing changed. The opener destroys it once it is done.

#include "effects/dialog.h"
#include "platform/scene/element.h"

namespace Shell {

class ExpertStore : public Effects::Dialog {
public:
    static constexpr int kBought = 1;
    static constexpr Platform::Vec2 kPanelSize{900, 520};

    static ExpertStore& Open(Platform::Element& opener);

    void BuyTapped();
};

}  // namespace Shell
