#pragma once
// PowerupStoreDialog: the joker store, opened from the table when the player has no joker left.
// A large card for the pack of 20 and a dual card with the packs of 10 (top) and 5 (bottom), each
// priced from the price table ("Data/Purchases"), and the player's coins and jokers in the header.
//
// - A tap on a pack the coins cover buys it once: the cost is spent, the pack's jokers are added,
//   the cards stop taking taps and the store closes with its exit. The answer is the pack's index
//   (1, 2, 3).
// - A tap on a pack the coins do not cover buys nothing; the store stays open and says how many
//   coins are missing.
// - The close button closes it with the exit, as does the back key, answering kDismissed.
// At the end of the exit `AlertDone` (and `onDone`) is raised once; the opener destroys it.

#include <vector>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/core/notification_manager.h"
#include "platform/core/routine.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "shell/main_menu_card.h"

namespace Shell {

class PowerupStoreDialog : public Effects::Dialog {
public:
    Platform::Event<> AlertDone;

    Platform::Ref<Platform::Element> contentTransform;
    // The strip's cards: the large card, then the dual card.
    std::vector<Platform::Ref<MainMenuCard>> menuCards;
    Platform::Ref<Platform::Text> coinsLabel;
    Platform::Ref<Platform::Text> jokersLabel;
    Platform::Ref<Platform::Text> noticeLabel;

    // The store over the whole window, opened by `opener`.
    static PowerupStoreDialog& Open(Platform::Element& opener);

    void PowerupSelected(RummyLibrary::UnlockType unlock, int index);
    void BackButtonTapped() { Close(kDismissed); }
    // Every button under `contentTransform`.
    void UpdateButtons(bool interactable);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void DismissAnimationDone() override;

private:
    void LoadStoreCards();
    void UpdateBalances();
    Platform::Routine ShowNotice(int64_t missing);

    int notices = 0;
};

}  // namespace Shell
