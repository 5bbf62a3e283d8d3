#pragma once
// GameTypeOptions: the game selection panel of the main menu. Either the strip of game mode cards
// (a horizontal scroll view) or, with `isFirstTime`, the first-time tutorial panel with its own
// two buttons and no cards.
//
// The strip: Regular first; ThreePlayers and Speed as playable cards once unlocked, else as locked
// cards; then Partnership, Persian and Dealer's Gambit. A mode whose saved game is in progress
// shows as a resume card and moves to the second place, straight after Regular. A tap on a card
// stops every button of the panel (one choice per visit) and raises ResumeGame for a resume card
// (a mode's, or the strip's resume slot), else GameModeSelected. A tap on a locked card asks for
// the rewarded video; when it is earned the mode is unlocked and the strip is rebuilt in place;
// when not, nothing changes.
//
// Snapping: when a drag ends the strip waits until it glides slower than 250 units a second, then
// moves to its nearer end (left below 0.5, right above) in |distance| x 0.5 s, at most 0.2 s.

#include <vector>

#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scroll_rect.h"
#include "rules/game_enums.h"
#include "shell/main_menu_card.h"

namespace Shell {

class GameTypeOptions : public Platform::Behaviour {
public:
    static constexpr float kSnapVelocity = 250;      // as designed
    static constexpr double kSnapTimePerSpan = 0.5;  // as designed
    static constexpr double kLongestSnap = 0.2;      // as designed

    Platform::Event<> ResumeGame;
    Platform::Event<RummyLibrary::GameMode> GameModeSelected;
    Platform::Event<> SkipTutorial;

    // Layout.
    bool isFirstTime = false;
    Platform::Ref<Platform::Element> contentTransform;
    Platform::Ref<Platform::ScrollRect> scrollRect;
    const Platform::Template* gameMenuCard = nullptr;
    const Platform::Template* lockedMenuCard = nullptr;
    // The place of the first mode card among the content's children: after the strip's own cards.
    int firstCardIndex = 0;

    std::vector<Platform::Ref<MainMenuCard>> mainMenuCards;

    void LoadMenuCards();
    void ReloadMenuCards();
    void GameModeTapped(RummyLibrary::GameMode variant, MainMenuCard& card);
    void GameTypeStoreTapped(RummyLibrary::GameMode variant);
    void RegularModeTapped();
    void SkipTutorialTapped();
    void DisableButtons();
    void OnEndDrag();

    // The routine moving the strip to its end; nothing between snaps.
    bool Snapping() const;

protected:
    void Start() override;

private:
    Platform::Routine SnapRect();
    void AddModeCard(RummyLibrary::GameMode mode, bool secondWhenResumed);
    void AddLockedCard(RummyLibrary::GameMode mode);
    void Unlocked(RummyLibrary::GameMode variant);

    Platform::RoutineHandle snapping;
};

}  // namespace Shell
