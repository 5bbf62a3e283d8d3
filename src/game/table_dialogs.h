#pragma once
// TableDialogs: the game screen's dialogs as far as they exist. The dealer's choice of the joker's
// power (JokerSelectionDialog) and the discard-pile inspection (DiscardInspectAlert) open over the
// screen and answer when the player is done with them; the others are answered at once, as
// InstantGameDialogs answers them. Each dialog is destroyed before its answer is passed on.

#include <functional>

#include "game/instant_game_dialogs.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"

namespace Game {

class TableDialogs : public InstantGameDialogs {
public:
    // The dialogs open under `opener` (they cover the whole window whatever it is).
    explicit TableDialogs(Platform::Element& opener) : opener(&opener) {}

    void ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) override;
    void ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) override;

private:
    Platform::Ref<Platform::Element> opener;
};

}  // namespace Game
