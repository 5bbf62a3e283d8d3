#pragma once
// InstantGameDialogs: every dialog of the game screen answered at once, the way a player who taps
// straight through would: notices and cards are dismissed, the game-over dialog records the
// game's experience and is dismissed, the menu is closed, a forfeit is not confirmed, the joker
// shop is left, the dealer's joker power is the random choice, introductions are dismissed.
// Each opening is logged.

#include "game/game_dialogs.h"

namespace Game {

class InstantGameDialogs : public GameDialogs {
public:
    void ShowRoundOver(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    void ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    void ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    void ShowGameMenu(const RummyLibrary::RummyConfiguration& configuration,
                      MenuAnswers answers) override;
    void ShowForfeitConfirmation(std::function<void(bool accepted)> answered) override;
    void ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) override;
    void ShowJokerShop(Done done) override;
    bool HasIntroduction(Introduction introduction) const override;
    void ShowIntroduction(Introduction introduction, Done done) override;
    void ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) override;
};

}  // namespace Game
