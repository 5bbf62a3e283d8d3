/*
 * Asks the player to confirm an unlock and reports the answer to the caller as true or false. Open
 * builds the dialog, whose two buttons close it with different answers. RequestRewardedVideo
 * listens for the panel's onDone, removes the panel and turns the answer into the caller's flag.
 */
#include "shell/reward_panel.h"

#include <utility>

#include "effects/screen_helpers.h"
#include "game/panel_fit.h"
#include "platform/scene/engine_core.h"

namespace Shell {

namespace {

const Effects::TextStyle kTitle{
    .size = 46, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kBody{.size = 32, .color = Effects::kInkColour};

}  // namespace

RewardPanel& RewardPanel::Open(Platform::Element& opener, const std::string& reward) {
    auto& panel = Effects::OpenDialog<RewardPanel>(opener, kPanelSize);
    panel.GetElement().SetName("RewardPanel");
    Platform::Element& content = *panel.Panel();
    Effects::Picture(content, "Icon", "Icons/Lock", {96, 96}, {0, 170, 0});
    Effects::Label(content, "Unlock " + reward, kTitle, {0, 80, 0}, {800, 64});
    Effects::Label(content, "Confirm to unlock it now. This edition shows no advertising.", kBody,
                   {0, -15, 0}, {760, 100});
    Effects::MakeButton(content, "Cancel", "Not now", Effects::ButtonStyle::Secondary, {300, 100},
                        {-170, -160, 0})
        .onClick.Subscribe(&panel, [&panel] { panel.Close(Effects::Dialog::kDismissed); });
    Effects::MakeButton(content, "Unlock", "Unlock", Effects::ButtonStyle::Primary, {300, 100},
                        {170, -160, 0})
        .onClick.Subscribe(&panel, [&panel] { panel.Close(kConfirmed); });
    Game::PanelFit::Add(panel);
    return panel;
}

void RewardPanelService::RequestRewardedVideo(Platform::Element& opener, const std::string& reward,
                                              RewardDone done) {
    RewardPanel& panel = RewardPanel::Open(opener, reward);
    // The callback is moved into the handler because the answer arrives after this function has
    // returned.
    panel.onDone.Subscribe(&panel, [&panel, done = std::move(done)](int answer) {
        Platform::Destroy(&panel.GetElement());
        // An empty callback is accepted; the panel has been told to go either way.
        if (done) {
            // Only kConfirmed counts as earned; every other answer gives false.
            done(answer == RewardPanel::kConfirmed);
        }
    });
}

}  // namespace Shell
