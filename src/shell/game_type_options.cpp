/*
 * Builds the strip of mode cards and turns taps on them into the panel's events. LoadMenuCards
 * fills mainMenuCards in display order and then copies that order onto the scene's siblings, so
 * the list decides where a card stands. A playable card's tap goes through GameModeTapped to one
 * of the events; a locked card's tap goes through the rewarded video to Unlocked, which stores the
 * unlock and rebuilds the strip. Scrolling is separate: each drag end restarts one snap routine,
 * held in `snapping`.
 */
#include "shell/game_type_options.h"

#include <algorithm>
#include <cmath>

#include "game/mode_titles.h"
#include "persistence/storage_manager.h"
#include "platform/scene/ad_service.h"
#include "platform/scene/button.h"
#include "platform/scene/engine.h"
#include "platform/scene/layout_group.h"
#include "progression/currency_manager.h"
#include "shell/game_variant_menu_card.h"
#include "shell/locked_menu_card.h"
#include "shell/resume_game_menu_card.h"

namespace Shell {

using RummyLibrary::GameMode;
using RummyLibrary::UnlockType;

namespace {

// The unlock a locked mode's card asks for.
UnlockType UnlockOf(GameMode variant) {
    // Every mode but Speed falls to ThreePlayers, so ask only for the two modes that can be
    // locked.
    return variant == GameMode::Speed ? UnlockType::Speed : UnlockType::ThreePlayers;
}

}  // namespace

void GameTypeOptions::Start() {
    mainMenuCards.clear();
    if (!isFirstTime) {
        LoadMenuCards();
    }
    if (scrollRect) {
        scrollRect->SetHorizontalNormalizedPosition(0);
        scrollRect->onEndDrag.Subscribe(this,
                                        [this](const Platform::PointerEventData&) { OnEndDrag(); });
    }
}

void GameTypeOptions::AddModeCard(GameMode mode, bool secondWhenResumed) {
    if (!contentTransform || gameMenuCard == nullptr) {
        return;
    }
    auto* card =
        Platform::Instantiate(*gameMenuCard, *contentTransform).GetComponent<GameVariantMenuCard>();
    card->UpdateGameVariant(mode);
    card->EventHandler.Subscribe(
        this, [this, mode](MainMenuCard& tapped) { GameModeTapped(mode, tapped); });
    // Place 1 exists only behind a first card, hence the test for an empty list. With Regular and
    // two locked cards in the list, a resumed Persian goes in at index 1 and pushes the locked
    // ones back.
    const bool second = secondWhenResumed && card->IsResume() && !mainMenuCards.empty();
    mainMenuCards.insert(second ? mainMenuCards.begin() + 1 : mainMenuCards.end(), card);
}

void GameTypeOptions::AddLockedCard(GameMode mode) {
    if (!contentTransform || lockedMenuCard == nullptr) {
        return;
    }
    auto* card =
        Platform::Instantiate(*lockedMenuCard, *contentTransform).GetComponent<LockedMenuCard>();
    card->SetGameMode(mode);
    // The mode is captured by value, because the handler runs long after this call has returned.
    card->EventHandler.Subscribe(this, [this, mode](MainMenuCard&) { GameTypeStoreTapped(mode); });
    mainMenuCards.emplace_back(card);
}

void GameTypeOptions::LoadMenuCards() {
    AddModeCard(GameMode::Regular, false);
    for (GameMode mode : {GameMode::ThreePlayers, GameMode::Speed}) {
        if (Progression::CurrencyManager::IsPurchaseUnlocked(UnlockOf(mode))) {
            AddModeCard(mode, true);
        } else {
            AddLockedCard(mode);
        }
    }
    // The table modes that need no unlock.
    for (GameMode mode : {GameMode::Partnership, GameMode::Persian, GameMode::DealerGambit}) {
        AddModeCard(mode, true);
    }
    // Cards were created in mode order, but a resumed one was inserted earlier in the list.
    // Numbering the siblings from firstCardIndex brings the scene into the list's order and leaves
    // the strip's own children in front.
    int index = firstCardIndex;
    for (const Platform::Ref<MainMenuCard>& card : mainMenuCards) {
        card->GetElement().SetSiblingIndex(index++);
    }
    // The strip has its length at once, so that its scroll position means what it says.
    if (auto* row =
            contentTransform ? contentTransform->GetComponent<Platform::LayoutGroup>() : nullptr) {
        row->Arrange();
    }
}

void GameTypeOptions::ReloadMenuCards() {
    for (const Platform::Ref<MainMenuCard>& card : mainMenuCards) {
        if (card) {
            Platform::Destroy(&card->GetElement());
        }
    }
    // The list must be empty before loading, since AddModeCard and AddLockedCard only add to it
    // and judge the second place by what it holds.
    mainMenuCards.clear();
    LoadMenuCards();
}

void GameTypeOptions::GameModeTapped(GameMode variant, MainMenuCard& card) {
    // Comes before the events, so that a second tap cannot raise another choice while the first is
    // handled.
    DisableButtons();
    const auto* modeCard = dynamic_cast<GameVariantMenuCard*>(&card);
    if ((modeCard != nullptr && modeCard->IsResume()) ||
        card.GetElement().GetComponent<ResumeGameMenuCard>() != nullptr) {
        ResumeGame.Invoke();
    } else {
        GameModeSelected.Invoke(variant);
    }
}

void GameTypeOptions::GameTypeStoreTapped(GameMode variant) {
    Platform::AdService* ads = Platform::AdService::Shared();
    if (ads == nullptr) {
        return;
    }
    // The video's answer may come after the panel has gone, so the callback holds a Ref and tests
    // it instead of using `this`.
    const Platform::Ref<GameTypeOptions> self(this);
    ads->RequestRewardedVideo(GetElement(), Game::ModeTitle(variant),
                              [self, variant](bool rewarded) {
                                  if (rewarded && self) {
                                      self->Unlocked(variant);
                                  }
                              });
}

void GameTypeOptions::Unlocked(GameMode variant) {
    // Stored as the unlock itself: this path posts nothing on the bus.
    Persistence::StorageManager::UnlocksObject().Set(RummyLibrary::Enums::Name(UnlockOf(variant)),
                                                     true);
    // The unlock is set before the rebuild, because LoadMenuCards asks again which modes are
    // unlocked.
    Persistence::StorageManager::UnlocksUpdated();
    if (!isFirstTime) {
        ReloadMenuCards();
    }
}

void GameTypeOptions::RegularModeTapped() {
    GameModeSelected.Invoke(GameMode::Regular);
}

void GameTypeOptions::SkipTutorialTapped() {
    SkipTutorial.Invoke();
}

void GameTypeOptions::DisableButtons() {
    for (Platform::Button* button : GetElement().GetComponentsInChildren<Platform::Button>()) {
        button->SetInteractable(false);
    }
}

void GameTypeOptions::OnEndDrag() {
    // A new drag may end while the last snap still runs; two routines would both write the scroll
    // position.
    snapping.Stop();
    snapping = StartRoutine(SnapRect());
}

bool GameTypeOptions::Snapping() const {
    return snapping.IsRunning();
}

Platform::Routine GameTypeOptions::SnapRect() {
    while (scrollRect && std::abs(scrollRect->Velocity().x) > kSnapVelocity) {
        co_await Platform::WaitFrame();
    }
    if (!scrollRect) {
        co_return;
    }
    const float start = scrollRect->HorizontalNormalizedPosition();
    const float target = start > 0.5f ? 1.0f : 0.0f;
    // From 0.3 the target is 0 and the move takes 0.3 x 0.5 = 0.15 s. From 0.5 it also goes left,
    // and its 0.25 s is cut to 0.2 s.
    const double duration = std::min(std::abs(target - start) * kSnapTimePerSpan, kLongestSnap);
    double t = 0;
    while (scrollRect) {
        // A strip already at its end has a duration of 0; t then becomes 1 at once and nothing is
        // divided by zero.
        t = duration > 0 ? std::min(1.0, t + GetEngine().GetClock().DeltaTime() / duration) : 1.0;
        // A linear curve from (0, 0) to (1, 1).
        scrollRect->SetHorizontalNormalizedPosition(start +
                                                    (target - start) * static_cast<float>(t));
        co_await Platform::WaitEndOfFrame();
        if (t >= 1) {
            break;
        }
    }
}

}  // namespace Shell
