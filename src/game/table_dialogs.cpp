/*
 * Opens the game's dialogs over the screen and returns the player's answer through the callback
 * passed with the request. The public Show methods fall back to InstantGameDialogs when `opener`
 * is empty. Otherwise a handler on the dialog's ending event destroys its element and then runs
 * the callback, often by way of WhenDone or OpenScoreCard. Where `hold` is applied, a timer calls
 * the dialog's own continue method, so a watched game ends it along the same path. The game menu,
 * the inspection and the joker shop keep state between calls, and a second request made while one
 * is open is dropped.
 */
#include "game/table_dialogs.h"

#include <utility>

#include "game/forfeit_alert_dialog.h"
#include "game/game_menu_scene.h"
#include "game/game_over_scene.h"
#include "game/level_up_alert.h"
#include "game/panel_fit.h"
#include "game/persian_intro_alert.h"
#include "game/round_over_notification.h"
#include "game/score_card_scene.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/tween.h"
#include "progression/player_manager.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"

namespace Game {
namespace {

// Once `dialog` is done, destroys it and passes its answer on to `then`.
void WhenDone(Effects::Dialog& dialog, std::function<void(int answer)> then) {
    dialog.onDone.Subscribe(&dialog, [&dialog, then = std::move(then)](int answer) {
        Platform::Destroy(&dialog.GetElement());
        then(answer);
    });
}

// A watched game's dialog continues by itself (`carryOn`) after `hold` seconds.
template <class D>
void HoldThenContinue(D& dialog, std::optional<double> hold, void (D::*carryOn)()) {
    if (hold) {
        // The tween's value is ignored: it runs from 0 to 1 only to have its completion arrive
        // after `hold` seconds.
        Platform::Tween::Value(dialog.GetElement(), 0, 1, *hold, [](float) {
        }).OnComplete([&dialog, carryOn] { (dialog.*carryOn)(); });
    }
}

// Opens a score card of type S over `opener`; once it is done it is destroyed and `done` is told
// (still with the card, which goes at the end of the frame).
template <class S>
void OpenScoreCard(Platform::Element& opener, const RummyLibrary::RummyBoard& board,
                   std::optional<double> hold, std::function<void(const S&)> done) {
    S& card = S::Open(opener, board);
    // The game-over dialog ends at once, without the exit, so its own event is the answer.
    card.DialogDone.Subscribe(&card, [&card, done = std::move(done)] {
        // The callback may open the next dialog, as ShowGameOver's does with the level-up alert,
        // so this card is given up first.
        Platform::Destroy(&card.GetElement());
        done(card);
    });
    // The template argument is spelled out because S may be GameOverScene, and deduction would
    // then find two different types for D. ContinueTapped is virtual, so the call through the
    // member pointer still reaches the override of the actual card.
    HoldThenContinue<ScoreCardScene>(card, hold, &ScoreCardScene::ContinueTapped);
}

}  // namespace

void TableDialogs::ShowRoundOver(const RummyLibrary::RummyBoardPtr& board, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowRoundOver(board, std::move(done));
        return;
    }
    // `board` is dereferenced here, so it must not be null once there is an opener. The notice's
    // answer number carries nothing for the caller and is dropped.
    WhenDone(RoundOverNotification::Open(*opener, *board),
             [done = std::move(done)](int) { done(); });
}

void TableDialogs::ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowScoreCard(board, std::move(done));
        return;
    }
    OpenScoreCard<ScoreCardScene>(*opener, *board, hold,
                                  [done = std::move(done)](const ScoreCardScene&) { done(); });
}

void TableDialogs::ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowGameOver(board, std::move(done));
        return;
    }
    // A level reached with this game's experience is shown before the table is left.
    OpenScoreCard<GameOverScene>(
        *opener, *board, hold, [this, done = std::move(done)](const GameOverScene& scene) mutable {
            // `previousLevel` is read from a card already given to Destroy, which works only
            // because the card lasts until the end of the frame. With a previous level of 4 and a
            // current level of 5 the alert opens and takes over `done`; with 5 and 5 `done` runs
            // at once.
            if (Progression::PlayerManager::GetCurrentLevel() > scene.previousLevel) {
                ShowLevelUp(std::move(done));
            } else {
                done();
            }
        });
}

// Has no instant fallback of its own: it is reached only from ShowGameOver's answer, where
// `opener` was tested before the card was opened. `done` waits until the alert has ended.
void TableDialogs::ShowLevelUp(Done done) {
    LevelUpAlert& alert = LevelUpAlert::Open(*opener);
    WhenDone(alert, [done = std::move(done)](int) { done(); });
    HoldThenContinue(alert, hold, &LevelUpAlert::ContinueSelected);
}

void TableDialogs::ShowGameMenu(const RummyLibrary::RummyConfiguration& configuration,
                                MenuAnswers answers) {
    if (!opener) {
        InstantGameDialogs::ShowGameMenu(configuration, std::move(answers));
        return;
    }
    // A repeated request returns without calling any of its `answers`. Nothing here resets
    // `gameMenu`, so opening a menu again depends on the Ref testing false once the old element is
    // gone.
    if (gameMenu) {
        return;
    }
    GameMenuScene& menu = GameMenuScene::Open(*opener, links, configuration);
    gameMenu = &menu.GetElement();
    // Choosing to forfeit does not destroy the menu here, unlike the two handlers below, which
    // each end it.
    menu.ForfeitSelected.Subscribe(&menu, std::move(answers.forfeitSelected));
    menu.ReturnToMain.Subscribe(&menu, [&menu, returnToMain = std::move(answers.returnToMain)] {
        Platform::Destroy(&menu.GetElement());
        returnToMain();
    });
    // The menu may end at once, without the exit (its shell screen closed), so its own event is
    // the answer.
    menu.DialogDone.Subscribe(&menu, [&menu, dismissed = std::move(answers.dismissed)] {
        Platform::Destroy(&menu.GetElement());
        dismissed();
    });
}

void TableDialogs::ShowForfeitConfirmation(std::function<void(bool accepted)> answered) {
    if (!opener) {
        InstantGameDialogs::ShowForfeitConfirmation(std::move(answered));
        return;
    }
    WhenDone(ForfeitAlertDialog::Open(*opener), [answered = std::move(answered)](int answer) {
        // Any answer other than kForfeited counts as a refusal.
        answered(answer == ForfeitAlertDialog::kForfeited);
    });
}

void TableDialogs::ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) {
    if (!opener) {
        InstantGameDialogs::ShowJokerSelection(std::move(chosen));
        return;
    }
    Table::JokerSelectionDialog& dialog = Table::JokerSelectionDialog::Open(*opener);
    PanelFit::Add(dialog);
    dialog.helpAlertTemplate = PersianIntroAlert::TemplateOf(PersianIntroAlert::Topic::DealerJoker);
    // The answer is a JokerType, which the plain number of `onDone` does not convey, so this
    // subscribes to the dialog's own event and repeats WhenDone's order by hand.
    dialog.JokerSelectionDone.Subscribe(
        &dialog, [&dialog, chosen = std::move(chosen)](RummyLibrary::JokerType type) {
            Platform::Destroy(&dialog.GetElement());
            chosen(type);
        });
}

void TableDialogs::ShowJokerShop(Done done) {
    if (!links.jokerStore || !opener) {
        InstantGameDialogs::ShowJokerShop(std::move(done));
        return;
    }
    if (jokerShopOpen) {
        return;
    }
    // Set before the store is opened: if the store reported closing during the call itself,
    // setting the flag afterwards would leave it true and block later requests. A flag is used
    // because the link returns no element to hold a Ref to.
    jokerShopOpen = true;
    links.jokerStore(*opener, [this, done = std::move(done)] {
        // Cleared before `done`, so that the callback can ask for the shop again.
        jokerShopOpen = false;
        done();
    });
}

bool TableDialogs::HasIntroduction(Introduction introduction) const {
    // This condition must match the first test in ShowIntroduction, or a promised tutorial would
    // be answered at once instead of shown.
    if (introduction == Introduction::Tutorial) {
        return opener && links.tutorialIntroduction;
    }
    return InstantGameDialogs::HasIntroduction(introduction);
}

void TableDialogs::ShowIntroduction(Introduction introduction, Done done) {
    if (introduction == Introduction::Tutorial && opener && links.tutorialIntroduction) {
        // `hold` goes to the shell, which turns the pages itself, so HoldThenContinue is not
        // needed.
        links.tutorialIntroduction(*opener, hold, std::move(done));
        return;
    }
    // A tutorial that gets this far lacks its pages or an opener, and is answered by the base
    // class. Only the other introductions go on to the alert.
    if (!opener || introduction == Introduction::Tutorial) {
        InstantGameDialogs::ShowIntroduction(introduction, std::move(done));
        return;
    }
    // Everything except Persian gets the DealerGambit topic, so a newly added Introduction value
    // would show that text until it has a case of its own.
    PersianIntroAlert& alert = PersianIntroAlert::Open(
        *opener, introduction == Introduction::Persian ? PersianIntroAlert::Topic::Persian
                                                       : PersianIntroAlert::Topic::DealerGambit);
    WhenDone(alert, [done = std::move(done)](int) { done(); });
    HoldThenContinue(alert, hold, &PersianIntroAlert::ContinueSelected);
}

void TableDialogs::ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowDiscardInspection(pile, std::move(done));
        return;
    }
    // As with the game menu, a repeated request is dropped without calling its `done`, and the Ref
    // must test false after the alert's destruction before another can open.
    if (inspection) {
        return;
    }
    Table::DiscardInspectAlert& alert = Table::DiscardInspectAlert::Open(*opener, pile);
    PanelFit::Add(alert);
    inspection = &alert.GetElement();
    WhenDone(alert, [done = std::move(done)](int) { done(); });
}

}  // namespace Game
