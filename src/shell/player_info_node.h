#pragma once
// PlayerInfoNode: the player's strip (picture, name, level and level bar, coin and chip
// balances), in the main menu and wherever a screen shows the player.
//
// It draws itself when it starts (unless `applyUpdatesAutomatically` is off) and follows the
// profile (PlayerInfoUpdated, animated when `animatedUpdates`) and the balances
// ("cmBalanceUpdated"). An animated change of level fills the bar to the end, shows the new level
// (raising PlayerInfoLevelUp), and fills again from almost empty to the new fraction; within a
// level the bar slides to the new fraction. Each slide takes 1 s. The level bar is the fill of
// `fillImage` (0..1, from its left edge). A tap on the picture raises PlayerInfoSelected.

#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"

namespace Shell {

class PlayerInfoNode : public Platform::Behaviour {
public:
    static constexpr const char* kLoadingPicture = "Player/OfflineCameoTimer";
    static constexpr const char* kOfflinePicture = "Player/ConnectionLost";
    static constexpr const char* kGuestPicture = "Player/Guest";
    static constexpr double kFillSeconds = 1;          // as designed
    static constexpr float kLevelUpStartFill = 0.01f;  // as designed

    // Layout.
    Platform::Ref<Platform::Image> playerImage;
    Platform::Ref<Platform::Text> nameLabel;
    Platform::Ref<Platform::Text> levelLabel;
    Platform::Ref<Platform::Image> fillImage;
    Platform::Ref<Platform::Image> overlayImage;
    Platform::Ref<Platform::Element> currencyElement;
    Platform::Ref<Platform::Text> currencyLabel;
    Platform::Ref<Platform::Element> chipsElement;
    Platform::Ref<Platform::Text> chipsLabel;
    bool animatedUpdates = true;
    bool applyUpdatesAutomatically = true;

    int currentLevel = -1;
    float currentFill = 0;

    Platform::Event<> PlayerInfoSelected;
    Platform::Event<> PlayerInfoLevelUp;

    void UpdatePlayerInfo(bool animated);
    void UpdateCurrency();
    void PlayerPictureTapped() { PlayerInfoSelected.Invoke(); }
    // A fill or level-up is running.
    bool Animating() const { return animation.IsRunning(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Routine AnimateToFill(float fill);
    Platform::Routine AnimateLevelUp();
    void ShowFill(float fill);
    void ShowOverlay(const char* picture);

    Platform::RoutineHandle animation;
};

}  // namespace Shell
