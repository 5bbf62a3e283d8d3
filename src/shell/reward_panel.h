#pragma once
// The local stand-in for the rewarded video: a short panel that says what will be unlocked and
// lets the player confirm (the reward is earned) or cancel (it is not; the back key cancels too).
// No video plays and nothing leaves the machine. The interstitial does nothing.

#include <string>

#include "effects/dialog.h"
#include "platform/scene/ad_service.h"

namespace Shell {

class RewardPanel : public Effects::Dialog {
public:
    static constexpr int kConfirmed = 1;
    static constexpr Platform::Vec2 kPanelSize{860, 500};

    static RewardPanel& Open(Platform::Element& opener, const std::string& reward);
};

class RewardPanelService : public Platform::AdService {
public:
    void RequestRewardedVideo(Platform::Element& opener, const std::string& reward,
                              RewardDone done) override;
    void RequestInterstitial() override {}
};

}  // namespace Shell
