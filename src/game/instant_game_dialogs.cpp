/*
 * Answers the game screen's dialog requests on the spot, without building any element. Each Show
 * method logs a dialog name and then runs the caller's callback before it returns, so callers must
 * be ready for the answer to arrive inside their own call. No state is kept between calls.
 */
#include "game/instant_game_dialogs.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Game {
namespace {

void Opened(const std::string& dialog) {
    Platform::Log::Info("Dialog answered at once: " + dialog);
}

}  // namespace

void InstantGameDialogs::ShowRoundOver(const RummyLibrary::RummyBoardPtr&, Done done) {
    Opened("RoundOverNotification");
    done();
}

void InstantGameDialogs::ShowScoreCard(const RummyLibrary::RummyBoardPtr&, Done done) {
    Opened("ScoreCardScene");
    done();
}

void InstantGameDialogs::ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) {
    Opened("GameOverScene");
    // Runs before done(), so whatever the callback goes on to do already finds the experience
    // recorded.
    board->RecordExperience();
    done();
}

void InstantGameDialogs::ShowGameMenu(const RummyLibrary::RummyConfiguration&,
                                      MenuAnswers answers) {
    Opened("GameMenuScene");
    // Closing the menu is the one answer given; nothing else in answers is called.
    answers.dismissed();
}

void InstantGameDialogs::ShowForfeitConfirmation(std::function<void(bool accepted)> answered) {
    Opened("ForfeitAlertDialog");
    answered(false);
}

void InstantGameDialogs::ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) {
    Opened("JokerSelectionDialog");
    // The dialog's random option: each power with equal chance.
    chosen(static_cast<RummyLibrary::JokerType>(Platform::Random::Shared().Range(0, 3)));
}

void InstantGameDialogs::ShowJokerShop(Done done) {
    Opened("PowerupStoreDialog");
    done();
}

bool InstantGameDialogs::HasIntroduction(Introduction) const {
    // True for every introduction, so a caller that asks first still goes through ShowIntroduction
    // and gets its callback.
    return true;
}

void InstantGameDialogs::ShowIntroduction(Introduction introduction, Done done) {
    Opened(introduction == Introduction::Tutorial ? "IntroDialog" : "PersianIntroAlert");
    done();
}

void InstantGameDialogs::ShowDiscardInspection(const CardLibrary::CardCollection&, Done done) {
    Opened("DiscardInspectAlert");
    done();
}

}  // namespace Game
