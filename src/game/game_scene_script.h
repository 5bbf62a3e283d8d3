#pragma once
// GameSceneScript: the controller of a game screen and the program's main loop. It creates or
// resumes the board, creates the computer player, and then drives the game one stage at a time:
// it looks at the board's stage, starts what that stage needs (a deal, the upturn, a computer
// decision, the user's turn on the table, the end of a hand), applies each resulting move to the
// board and hands it to the table view to present, and applies the stage again when the view
// reports the presentation over. It also owns the screen's buttons (menu, hint, joker,
// discard inspection), the joker confirmation, the one-time introductions, the summaries between
// hands and the game-over dialog, and the way back to the main menu.
//
// At any moment exactly one thing drives the game forward: a computer routine that will call
// back, a presentation that will report completion, the user's turn on the table, or a dialog
// whose answer applies the stage.
//
// Watching: with `watch` set, the user's seat is played by the computer too (at the game's
// strength), so the table plays itself; the seat stays the user's (its hand shown face up).
//
// Configured by the screen's builder (game_scenes.h) before the screen starts: the variant, the
// card backs by Theme, the pictures, the joker confirmation, the element that carries the
// GameView, and the dialogs (InstantGameDialogs when none are given).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "computer/autoplay.h"
#include "computer/computer_player.h"
#include "game/game_dialogs.h"
#include "platform/core/notification_manager.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"

namespace Table {
class GameView;
}  // namespace Table

namespace Game {

class GameSceneScript : public Platform::Behaviour {
public:
    using MovePtr = RummyLibrary::MovePtr;

    static constexpr const char* kDealerGambitIntroFlag = "GameScene.DealerGambitIntroDisplayed";
    static constexpr const char* kPersianIntroFlag = "GameScene.PersianIntroDisplayed";
    static constexpr const char* kGameIntroFlag = "GameScene.GameIntroDisplayed";
    static constexpr const char* kMainMenuScene = "MainMenu";

    // --- configured by the screen
    RummyLibrary::GameMode variant = RummyLibrary::GameMode::Regular;
    std::vector<std::string> cardBacks;  // by Theme
    Platform::Ref<Platform::Image> backgroundImage;
    Platform::Ref<Platform::Image> overlayImage;
    std::string speedOverlaySprite;
    Platform::Ref<Platform::Element> jokerConfirmation;
    Platform::Ref<Platform::Element> jokerCancelButton;
    Platform::Ref<Platform::Element> gameViewTransform;
    // Buttons that act only on the user's turn (hint, sort): greyed out at other times.
    std::vector<Platform::Ref<Platform::Button>> turnButtons;
    bool watch = false;
    // The way back to the main menu (with the shell's fade); empty: the scene is loaded at once.
    std::function<void()> mainMenu;
    std::unique_ptr<GameDialogs> dialogs;

    // --- the screen's controls
    void MenuButtonTapped();
    void HintButtonTapped();
    // Orders the user's hand by suit, or by rank when it already stands by suit, on the user's
    // turn; nothing otherwise.
    void SortButtonTapped();
    void JokerButtonTapped();
    void ConfirmJokerTapped();
    void CancelJokerTapped();
    void DiscardInspectButtonTapped();
    void UpdateCurrentTheme(const Platform::Notification* notification);
    // The felt the screen shows in a theme.
    static std::string FeltSprite(RummyLibrary::Theme theme);

    // --- state
    const RummyLibrary::RummyBoardPtr& Board() const { return board; }
    Table::GameView* View() const { return gameView.Get(); }
    bool IntroDisplayed() const { return introDisplayed; }
    bool HasGameOver() const { return hasGameOver; }
    RummyLibrary::Theme CurrentTheme() const { return currentTheme; }
    // The moves of this game so far, in the order they were made (undone draws included), as
    // rummy-sim signs a game: the same seeded game gives the same signature there.
    const RummyLibrary::MoveSignature& Signature() const { return signature; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Routine NewGame();
    Platform::Routine LoadSavedGame(RummyLibrary::RummyBoardPtr saved);
    Platform::Routine Introduce(Introduction introduction, const char* flag);
    void ShowSpeedOverlay();
    void CreateComputerPlayer();
    void ApplyCurrentStage();
    // The seat to move is played by the computer (a computer seat, or any seat when watching).
    bool ComputerPlays() const;
    RummyLibrary::ComputerPlayer& PlayerToMove();
    void MakeMove(const void* sender, MovePtr move);
    // Hands a move the board has made to the view, and signs it.
    void Present(MovePtr move);
    void UndoMove(const void* sender, MovePtr move);
    void EndHand();
    void OpenGameOver();
    void ReturnToMain();
    void ShowJokerConfirmation(bool shown);
    void PlayTap();
    void OnThemeUpdated(const Platform::Notification& notification);

    RummyLibrary::RummyBoardPtr board;
    // The saved game to resume in the first Update.
    RummyLibrary::RummyBoardPtr savedGame;
    Platform::Ref<Table::GameView> gameView;
    std::unique_ptr<RummyLibrary::ComputerPlayer> computerPlayer;
    std::unique_ptr<RummyLibrary::ComputerPlayer> watchPlayer;
    // The computer's decision in progress, if any.
    Platform::RoutineHandle computerMove;
    RummyLibrary::Theme currentTheme = RummyLibrary::Theme::None;
    bool introDisplayed = false;
    bool introDismissed = false;
    bool hasGameOver = false;
    RummyLibrary::MoveSignature signature;
    int64_t movesMade = 0;
    // When the screen was built, for the log line that says how soon a saved game is on the table.
    std::chrono::steady_clock::time_point builtAt;
};

}  // namespace Game
