#pragma once
// TableDialogs: the game screen's dialogs as far as they exist. The round-over notice
// (RoundOverNotification), the hand score card (ScoreCardScene), the game-over dialog
// (GameOverScene) and, when the game's experience reached a new level, the level-up alert
// (LevelUpAlert), the game menu (GameMenuScene), the forfeit confirmation (ForfeitAlertDialog),
// the variant introductions and the help of the dealer's joker (PersianIntroAlert), the dealer's
// choice of the joker's power (JokerSelectionDialog) and the discard-pile inspection
// (DiscardInspectAlert) open over the screen and answer when the player is done with them; the
// others are answered at once, as InstantGameDialogs answers them. Each dialog is destroyed before
// its answer is passed on.
//
// A watched game has nobody to tap: with `hold` set, the score card, the game-over dialog, the
// introductions (the tutorial's pages one by one) and the level-up alert continue by themselves
// after that many seconds.
//
// The shell's screens (`links`) open from the dialogs that lead to them: the theme store, the
// instructions and the statistics from the game menu; the joker shop is the shell's joker store
// (answered at once without it).

#include <functional>
#include <optional>

#include "game/instant_game_dialogs.h"
#include "game/shell_links.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"

namespace Game {

class TableDialogs : public InstantGameDialogs {
public:
    // The dialogs open under `opener` (they cover the whole window whatever it is).
    explicit TableDialogs(Platform::Element& opener, std::optional<double> hold = std::nullopt,
                          ShellLinks links = {})
        : opener(&opener), hold(hold), links(std::move(links)) {}

    void ShowRoundOver(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    void ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    void ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) override;
    // One game menu at a time: asked again while it is open, nothing happens.
    void ShowGameMenu(const RummyLibrary::RummyConfiguration& configuration,
                      MenuAnswers answers) override;
    void ShowForfeitConfirmation(std::function<void(bool accepted)> answered) override;
    void ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) override;
    void ShowJokerShop(Done done) override;
    // The tutorial's pages are the shell's, shown when it gave them and someone is there to read.
    bool HasIntroduction(Introduction introduction) const override;
    void ShowIntroduction(Introduction introduction, Done done) override;
    // One inspection at a time, as one game menu and one joker shop.
    void ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) override;

private:
    // After the game-over dialog, when the game's experience reached a new level.
    void ShowLevelUp(Done done);

    Platform::Ref<Platform::Element> opener;
    std::optional<double> hold;
    ShellLinks links;
    // The dialogs the player opens, each at most once at a time.
    Platform::Ref<Platform::Element> gameMenu;
    Platform::Ref<Platform::Element> inspection;
    bool jokerShopOpen = false;
};

}  // namespace Game
