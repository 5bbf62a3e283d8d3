#pragma once
// TableDialogs: the game screen's dialogs as far as they exist. The hand score card
// (ScoreCardScene), the game-over dialog (GameOverScene), the dealer's choice of the joker's power
// (JokerSelectionDialog) and the discard-pile inspection (DiscardInspectAlert) open over the
// screen and answer when the player is done with them; the others are answered at once, as
// InstantGameDialogs answers them. Each dialog is destroyed before its answer is passed on.
//
// A watched game has nobody to tap: with `hold` set, the score card and the game-over dialog
// continue by themselves after that many seconds.

#include <functional>
#include <optional>

#include "game/instant_game_dialogs.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"

namespace Game {

class TableDialogs : public InstantGameDialogs {
public:
    // The dialogs open under `opener` (they cover the whole window whatever it is).
    explicit TableDialogs(Platform::Element& opener, std::optional<double> hold = std::nullopt)
        : opener(&opener), hold(hold) {}

    void ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    void ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) override;

    void ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) override;
    void ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) override;

private:
    Platform::Ref<Platform::Element> opener;
    std::optional<double> hold;
};

}  // namespace Game
