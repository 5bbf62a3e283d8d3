#pragma once
// AdService: the advertising service that phone builds of a game like this one talk to, reduced
// to the two requests the screens make of it. This product shows no advertising and sends
// nothing anywhere: the shell installs a local stand-in (a panel that says what will be unlocked
// and lets the player confirm or cancel), and a real service can be installed in its place.
//
// - RequestRewardedVideo: `done` is called exactly once, later (never from inside the call), with
//   true when the reward is earned and false when it is not (closed early, no service).
// - RequestInterstitial: a full-screen break; answers nothing.
// Without an installed service a rewarded video fails and an interstitial is skipped.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class Element;

class AdService {
public:
    using RewardDone = std::function<void(bool rewarded)>;

    virtual ~AdService() = default;

    // `reward` says, in the player's words, what watching earns ("the Speed game"); anything the
    // service shows opens under `opener`.
    virtual void RequestRewardedVideo(Element& opener, const std::string& reward,
                                      RewardDone done) = 0;
    virtual void RequestInterstitial() = 0;

    // The installed service; null when there is none.
    static AdService* Shared();
    static void SetShared(std::unique_ptr<AdService> service);
};

}  // namespace Platform
