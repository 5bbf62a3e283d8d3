#pragma once
// GameDialogs: the dialogs the game screen's controller opens (the round-over notice, the score
// card, the game-over dialog, the game menu and its forfeit confirmation, the dealer's joker
// choice, the joker shop, the introductions and the discard-pile inspection), each reduced to
// what the controller needs of it: it opens, and later answers once through its callback, after
// which the controller carries on. The controller closes a dialog by forgetting it; an
// implementation destroys its own dialog before it answers.
//
// InstantGameDialogs (instant_game_dialogs.h) answers every dialog at once, so whole games run
// before the real dialogs exist and when nobody is there to tap them.

#include <functional>

#include "cards/card_collection.h"
#include "rules/game_enums.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"

namespace Game {

enum class Introduction { DealerGambit, Persian, Tutorial };

class GameDialogs {
public:
    using Done = std::function<void()>;

    // What the game menu can answer.
    struct MenuAnswers {
        Done dismissed;        // closed: the game goes on
        Done returnToMain;     // back to the main menu, the game kept for later
        Done forfeitSelected;  // the user wants to give up: the forfeit confirmation follows
    };

    virtual ~GameDialogs() = default;

    virtual void ShowRoundOver(const RummyLibrary::RummyBoardPtr& board, Done done) = 0;
    virtual void ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) = 0;
    // The game-over dialog records the game's experience with the board.
    virtual void ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) = 0;
    virtual void ShowGameMenu(const RummyLibrary::RummyConfiguration& configuration,
                              MenuAnswers answers) = 0;
    virtual void ShowForfeitConfirmation(std::function<void(bool accepted)> answered) = 0;
    virtual void ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) = 0;
    virtual void ShowJokerShop(Done done) = 0;
    // Whether the screen has that introduction (the tutorial's is optional).
    virtual bool HasIntroduction(Introduction introduction) const = 0;
    virtual void ShowIntroduction(Introduction introduction, Done done) = 0;
    virtual void ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) = 0;
};

}  // namespace Game
