/*
 * Runs a game screen by turning the board's current stage into a computer's turn, the user's turn,
 * a dialog or a step the board takes itself. The play goes round in a loop: ApplyCurrentStage
 * starts the step, MakeMove applies the resulting move to the board, Present hands it to the table
 * view, and the view's completion event calls ApplyCurrentStage again. The board changes before
 * the view does. Start connects the view and chooses between a saved and a new game, but the board
 * exists only once one of the two loading routines has run, so several handlers test it for null.
 * Dialogs answer through callbacks that lead back into the same functions.
 */
#include "game/game_scene_script.h"

#include <utility>

#include "cards/enums.h"
#include "cards/playing_card.h"
#include "game/instant_game_dialogs.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/scene_manager.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"
#include "table/card_factory.h"
#include "table/game_view.h"

namespace Game {

using Persistence::GameAccessLayer;
using Persistence::SettingsAccessLayer;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::GameType;
using RummyLibrary::PlayerId;
using RummyLibrary::PlayerType;

namespace {

// The modes a screen of `variant` plays: the two-seat screen plays Regular and Speed.
bool ScreenPlays(GameMode variant, GameMode mode) {
    // Regular and Speed stand in for each other here, so a saved Speed game opens on a Regular
    // screen. Another variant accepts only its own mode: a Persian screen turns a Regular game
    // away.
    if (variant == GameMode::Regular || variant == GameMode::Speed) {
        return mode == GameMode::Regular || mode == GameMode::Speed;
    }
    return variant == mode;
}

}  // namespace

void GameSceneScript::Awake() {
    // Start of the time that LoadSavedGame logs up to the first drawn frame.
    builtAt = std::chrono::steady_clock::now();
    // Dialogs set before this point are kept. There must be some by the end of Awake, because the
    // routines begun in Start use them without a null test.
    if (!dialogs) {
        dialogs = std::make_unique<InstantGameDialogs>();
    }
    // The theme is applied once directly; later changes arrive through the observer added in
    // Start.
    UpdateCurrentTheme(nullptr);
}

void GameSceneScript::Start() {
    // Without a view nothing below runs: no subscription, no introduction and no game.
    gameView = gameViewTransform ? gameViewTransform->GetComponent<Table::GameView>() : nullptr;
    if (!gameView) {
        Platform::Log::Error("The game screen has no table view");
        return;
    }
    // This closes the loop: once the view has finished showing a move, the next stage begins. It
    // is connected before a game is loaded, so the first move's completion is heard too.
    gameView->GameViewMoveCompleted.Subscribe(this, [this] { ApplyCurrentStage(); });
    gameView->MoveHandler.Subscribe(
        this, [this](const void* sender, MovePtr move) { MakeMove(sender, std::move(move)); });
    gameView->UndoMoveHandler.Subscribe(
        this, [this](const void* sender, MovePtr move) { UndoMove(sender, std::move(move)); });
    gameView->GameViewShowHandSummary.Subscribe(this, [this] { EndHand(); });
    gameView->GameViewShowDiscardInspect.Subscribe(this, [this] { DiscardInspectButtonTapped(); });

    // A Regular screen takes on Speed when that is the stored mode. This comes before the game
    // routines start, since NewGame and ShowSpeedOverlay read the variant. As the first branch of
    // the chain, it also means that such a game gets no introduction.
    if (GameAccessLayer::GetCurrentGameMode() == GameMode::Speed && variant == GameMode::Regular) {
        variant = GameMode::Speed;
    } else if (variant == GameMode::DealerGambit) {
        StartRoutine(Introduce(Introduction::DealerGambit, kDealerGambitIntroFlag));
    } else if (variant == GameMode::Persian) {
        StartRoutine(Introduce(Introduction::Persian, kPersianIntroFlag));
    } else if (variant == GameMode::Regular &&
               GameAccessLayer::GetCurrentGame() == GameType::Tutorial) {
        StartRoutine(Introduce(Introduction::Tutorial, kGameIntroFlag));
    }

    // A saved game is looked up only when the load flag is set; a null result leads to a new game
    // below.
    RummyLibrary::RummyBoardPtr saved =
        GameAccessLayer::GetLoadSavedGame()
            ? GameAccessLayer::SavedGame(GameAccessLayer::GetCurrentGame())
            : nullptr;
    // A saved game of another mode belongs to another screen's layout.
    if (saved != nullptr && !ScreenPlays(variant, saved->Config()->Variant())) {
        Platform::Log::Warning("The saved game is not a game of this screen; a new game starts");
        saved = nullptr;
    }
    if (saved != nullptr) {
        savedGame = std::move(saved);
    } else {
        // Started after the introduction's routine, because NewGame looks at what that routine has
        // set.
        StartRoutine(NewGame());
    }
    ShowJokerConfirmation(false);
    Platform::NotificationManager::AddObserver(SettingsAccessLayer::ThemeUpdatedNotification, this,
                                               &GameSceneScript::OnThemeUpdated);
}

void GameSceneScript::OnDestroy() {
    // The callbacks capture this object, so they must be gone before it is. Subscriptions are
    // removed by the same key they were added with; a new one in Start needs its counterpart here.
    if (gameView) {
        gameView->GameViewMoveCompleted.Unsubscribe(this);
        gameView->MoveHandler.Unsubscribe(this);
        gameView->UndoMoveHandler.Unsubscribe(this);
        gameView->GameViewShowHandSummary.Unsubscribe(this);
        gameView->GameViewShowDiscardInspect.Unsubscribe(this);
    }
    Platform::NotificationManager::RemoveObserver(this);
}

void GameSceneScript::Update() {
    // A saved game is laid out in the first frame, after every part of the table has started,
    // so that frame already shows it (a frame of the bare felt first would flash).
    if (savedGame != nullptr) {
        // The exchange empties savedGame before the routine starts, so the next frame does not
        // load the game a second time.
        StartRoutine(LoadSavedGame(std::exchange(savedGame, nullptr)));
    }
    // The back key steps back out of what the user is building on the table, one step a press,
    // and then opens the menu as its button does, tap sound included (a button plays its own);
    // with a dialog open the press is the dialog's.
    if (GetEngine().Events().BackKeyFor(GetElement())) {
        if (gameView && gameView->StepBack()) {
            return;
        }
        PlayTap();
        MenuButtonTapped();
    }
    // The turn buttons follow the view's touch state frame by frame, so code that begins or ends a
    // turn need not set them. The setter is called only when the value differs.
    const bool usersTurn = gameView && gameView->TouchEnabled();
    for (const Platform::Ref<Platform::Button>& button : turnButtons) {
        if (button && button->Interactable() != usersTurn) {
            button->SetInteractable(usersTurn);
        }
    }
}

void GameSceneScript::ShowSpeedOverlay() {
    if (variant == GameMode::Speed && overlayImage) {
        overlayImage->SetSprite(speedOverlaySprite);
        overlayImage->GetElement().SetActive(true);
    }
}

Platform::Routine GameSceneScript::NewGame() {
    ShowSpeedOverlay();
    // Gives Introduce, which was started earlier with the same wait, its turn to set
    // introDisplayed. Read too early, the flag would let play begin behind the introduction, and
    // its dismissal would apply the stage again.
    co_await Platform::WaitSeconds(0);
    auto configuration = std::make_shared<RummyLibrary::RummyConfiguration>(variant);
    // From level 2 on, a tutorial configuration becomes a single-player one; at level 1 it stays a
    // tutorial.
    if (Progression::PlayerManager::GetCurrentLevel() > 1 &&
        configuration->Type() == GameType::Tutorial) {
        configuration->SetType(GameType::Single);
    }
    // Persian has its own board class; the other variants share the general board and differ by
    // configuration.
    board = variant == GameMode::Persian
                ? std::make_shared<RummyLibrary::PersianBoard>(configuration)
                : std::make_shared<RummyLibrary::RummyBoard>(configuration);
    // Stored before the first move, so the new game is already the saved one when play begins.
    GameAccessLayer::SaveGame(board);
    gameView->LoadGame(board);
    CreateComputerPlayer();
    // With an introduction open, its dismissal starts the game; one dismissed before the board
    // existed has left that to here.
    if (!introDisplayed || introDismissed) {
        ApplyCurrentStage();
    }
}

Platform::Routine GameSceneScript::LoadSavedGame(RummyLibrary::RummyBoardPtr saved) {
    ShowSpeedOverlay();
    board = std::move(saved);
    const auto loading = std::chrono::steady_clock::now();
    // The board resumes before the view loads it, so the table is laid out from the resumed state.
    board->ResumeGame();
    gameView->LoadGame(board);
    const auto laidOut = std::chrono::steady_clock::now();
    CreateComputerPlayer();
    // The resumed stage decides how play goes on: in Draw with the user to move, the view is
    // enabled and waits.
    ApplyCurrentStage();
    // What a player waits for: the frame that shows the resumed table, drawn by now.
    co_await Platform::WaitEndOfFrame();
    using Milliseconds = std::chrono::duration<double, std::milli>;
    Platform::Log::Info(
        "Saved game laid out on the table in " +
        std::to_string(Milliseconds(laidOut - loading).count()) + " ms; its first frame drawn " +
        std::to_string(Milliseconds(std::chrono::steady_clock::now() - builtAt).count()) +
        " ms after the screen was built");
}

Platform::Routine GameSceneScript::Introduce(Introduction introduction, const char* flag) {
    co_await Platform::WaitSeconds(0);
    // When there is no such introduction the flag stays unset and introDisplayed stays false, so
    // NewGame starts play itself.
    if (Persistence::StorageManager::LocalFlag(flag) || !dialogs->HasIntroduction(introduction)) {
        co_return;
    }
    introDisplayed = true;
    // Set before the dialog opens, so an introduction left without an answer is not shown again.
    Persistence::StorageManager::SetLocalFlag(flag, true);
    dialogs->ShowIntroduction(introduction, [this] {
        // Set before the stage is applied: if the board does not exist yet, that call returns at
        // once and NewGame finds the flag.
        introDismissed = true;
        ApplyCurrentStage();
    });
}

void GameSceneScript::CreateComputerPlayer() {
    // The computer player is made from the board, so both loading routines set the board before
    // calling this.
    computerPlayer = std::make_unique<RummyLibrary::ComputerPlayer>(board);
    computerPlayer->Move.Subscribe(
        this, [this](const void* sender, MovePtr move) { MakeMove(sender, std::move(move)); });
    if (watch) {
        // In watch mode a second computer player moves for the user's seat. Its moves arrive
        // through the callbacks passed in ApplyCurrentStage.
        watchPlayer = std::make_unique<RummyLibrary::ComputerPlayer>(board);
    }
}

bool GameSceneScript::ComputerPlays() const {
    const PlayerType type = board->CurrentPlayerType();
    // Watching makes the user's seat count as a computer's, so the view is not enabled for it.
    return type == PlayerType::Computer || (watch && type == PlayerType::User);
}

RummyLibrary::ComputerPlayer& GameSceneScript::PlayerToMove() {
    // The watching player is chosen only for the user's seat and only if it was created; otherwise
    // the ordinary computer player moves.
    return board->CurrentPlayerType() == PlayerType::User && watchPlayer ? *watchPlayer
                                                                         : *computerPlayer;
}

void GameSceneScript::ApplyCurrentStage() {
    // An introduction dismissed before the board exists comes through here and must do nothing.
    if (board == nullptr || !gameView) {
        return;
    }
    switch (board->Stage()) {
        case GameStage::UpTurn:
            // In UpTurn and Deal the board produces the move itself, so it goes straight to
            // Present and does not pass through ApplyMove in MakeMove.
            Present(board->DiscardUpturnCard());
            break;
        case GameStage::Deal:
            Present(board->StartNewHand());
            break;
        case GameStage::Draw:
            if (ComputerPlays()) {
                // The routine is kept in computerMove so that a forfeit can stop it while the seat
                // is still thinking.
                computerMove = StartRoutine(PlayerToMove().ComputeDrawMove(
                    board, [this](RummyLibrary::ComputerPlayer::DrawMovePtr move) {
                        MakeMove(computerPlayer.get(), std::move(move));
                    }));
            } else {
                gameView->EnableMove();
            }
            break;
        case GameStage::Meld:
        case GameStage::MeldDiscard:
            if (ComputerPlays()) {
                computerMove =
                    StartRoutine(PlayerToMove().ComputeMeldMove(board, [this](MovePtr move) {
                        MakeMove(computerPlayer.get(), std::move(move));
                    }));
            } else {
                gameView->EnableMove();
            }
            break;
        case GameStage::HandOver:
            // No move is made here. The view's hand summary event, connected in Start, leads on to
            // EndHand.
            gameView->DisplayHandOver();
            break;
        case GameStage::GameOver:
            OpenGameOver();
            break;
        case GameStage::DealerSelect:
            if (ComputerPlays()) {
                computerMove = StartRoutine(PlayerToMove().ComputeDealerJokerMove(
                    board, [this](RummyLibrary::ComputerPlayer::DealerJokerMovePtr move) {
                        MakeMove(computerPlayer.get(), std::move(move));
                    }));
            } else {
                // The user's choice becomes an ordinary move for the current player and takes the
                // same path as a computer's.
                dialogs->ShowJokerSelection([this](RummyLibrary::JokerType type) {
                    MakeMove(this, std::make_shared<RummyLibrary::DealerJokerMove>(
                                       board->CurrentPlayer(), type));
                });
            }
            break;
    }
}

void GameSceneScript::MakeMove(const void*, MovePtr move) {
    if (move == nullptr || board == nullptr) {
        return;
    }
    // The board takes the move first, because Present signs it together with the board as it
    // stands afterwards.
    board->ApplyMove(move);
    Present(std::move(move));
}

void GameSceneScript::Present(MovePtr move) {
    movesMade += 1;
    // The signature reads the move, so it must be added before the pointer is moved into the view.
    // Deals and upturned cards are counted as well, since they also pass through Present.
    signature.Add(*move, *board);
    gameView->ApplyMove(std::move(move));
}

void GameSceneScript::UndoMove(const void*, MovePtr move) {
    // Only draws can be taken back: for another kind of move the cast gives null and nothing
    // happens. The board is undone first, then the view.
    auto draw = std::dynamic_pointer_cast<RummyLibrary::DrawMove>(move);
    if (draw == nullptr || board == nullptr) {
        return;
    }
    board->UndoDrawMove(draw);
    gameView->UndoMove(std::move(draw));
}

void GameSceneScript::EndHand() {
    board->EndHand();
    // The panels show the totals with this hand's scores in, behind the summaries and at the end.
    gameView->ShowSeatScores();
    // Tested only after the board's EndHand, which adds up the hand and may finish the game. A
    // finished game skips the two summaries.
    if (board->Stage() == GameStage::GameOver) {
        OpenGameOver();
        return;
    }
    // One dialog leads to the next: closing the round summary opens the score card, and closing
    // that applies the board's stage to go on with the game.
    dialogs->ShowRoundOver(
        board, [this] { dialogs->ShowScoreCard(board, [this] { ApplyCurrentStage(); }); });
}

void GameSceneScript::OpenGameOver() {
    // The stage, the end of a hand and a forfeit can each lead here; the flag keeps the dialog and
    // the log entry to one a game.
    if (hasGameOver) {
        return;
    }
    hasGameOver = true;
    Platform::Log::Info("Game over after " + std::to_string(movesMade) + " moves, signature " +
                        signature.Text());
    dialogs->ShowGameOver(board, [this] { ReturnToMain(); });
}

void GameSceneScript::ReturnToMain() {
    Platform::SceneManager& scenes = GetEngine().Scenes();
    // Three ways out, in this order: the callback if one is set, the main menu scene if it exists,
    // and otherwise this scene again.
    if (mainMenu) {
        mainMenu();
        return;
    }
    if (scenes.HasScene(kMainMenuScene)) {
        scenes.LoadScene(kMainMenuScene);
        return;
    }
    // Until there is a main menu, the screen starts a new game of its mode.
    GameAccessLayer::UpdateLoadSavedGame(false);
    // With the load flag off, Start finds no saved game in the reloaded scene and deals a new one.
    scenes.LoadScene(scenes.ActiveSceneName());
}

void GameSceneScript::PlayTap() {
    GetEngine().PlaySound(RummyLibrary::EnumName(RummyLibrary::Sounds::ButtonTap));
}

void GameSceneScript::MenuButtonTapped() {
    // The menu gets a copy of the configuration. Before the board exists, one is made from the
    // stored game type.
    const RummyLibrary::RummyConfiguration configuration =
        board != nullptr ? *board->Config()
                         : RummyLibrary::RummyConfiguration(GameAccessLayer::GetCurrentGame());
    GameDialogs::MenuAnswers answers;
    answers.dismissed = [] {};
    answers.returnToMain = [this] { ReturnToMain(); };
    answers.forfeitSelected = [this] {
        dialogs->ShowForfeitConfirmation([this](bool accepted) {
            if (!accepted || board == nullptr) {
                return;
            }
            // Online, the configuration says which seat is the user's; in other games it is seat
            // One.
            const PlayerId seat = board->Config()->Type() == GameType::Online
                                      ? board->Config()->PlayerId()
                                      : PlayerId::One;
            // A computer seat thinking about its move must not play on a finished game.
            StopRoutine(computerMove);
            board->ForfeitForPlayer(seat, false);
            // Opened directly, since a forfeit gives the view no move whose completion would carry
            // the loop on.
            OpenGameOver();
        });
    };
    dialogs->ShowGameMenu(configuration, std::move(answers));
}

void GameSceneScript::HintButtonTapped() {
    // Only for the user's own move: a hint on a computer's turn would show that seat's plan.
    if (board == nullptr || computerPlayer == nullptr || !gameView || !gameView->TouchEnabled()) {
        return;
    }
    // Hints exist for drawing and melding only; in the other stages the button does nothing.
    const GameStage stage = board->Stage();
    if (stage == GameStage::Draw) {
        // Decided at once: the computer's own turn scores one draw a frame, which for a deep
        // discard pile would keep the hint waiting for many frames.
        gameView->DisplayDrawMoveHint(computerPlayer->ComputeDrawMove(*board));
    } else if (stage == GameStage::Meld || stage == GameStage::MeldDiscard) {
        // The move goes to the view as a hint and not to MakeMove, so the board stays as it is.
        StartRoutine(computerPlayer->ComputeMeldMove(
            board, [this](MovePtr move) { gameView->DisplayMeldMoveHint(move); }));
    }
}

void GameSceneScript::SortButtonTapped() {
    if (Table::GameView* view = gameView.Get()) {
        view->SortHand();
    }
}

void GameSceneScript::ShowJokerConfirmation(bool shown) {
    // Either element may be absent from a screen's layout; those present appear and disappear
    // together.
    if (jokerConfirmation) {
        jokerConfirmation->SetActive(shown);
    }
    if (jokerCancelButton) {
        jokerCancelButton->SetActive(shown);
    }
}

void GameSceneScript::JokerButtonTapped() {
    // A second tap on the joker button takes the open confirmation away again.
    if (jokerConfirmation && jokerConfirmation->ActiveSelf()) {
        ShowJokerConfirmation(false);
        return;
    }
    if (board == nullptr || !board->CanAddJoker(PlayerId::One)) {
        return;
    }
    // The rules are asked before the balance, so the shop opens only when a joker could be played
    // now. A balance of 0 leads to the shop, 1 or more to the confirmation.
    if (Progression::CurrencyManager::CurrentJokerBalance() <= 0) {
        dialogs->ShowJokerShop([] {});
        return;
    }
    ShowJokerConfirmation(true);
}

void GameSceneScript::ConfirmJokerTapped() {
    ShowJokerConfirmation(false);
    if (board == nullptr) {
        return;
    }
    // Spent only after the null test, so a tap without a board costs nothing.
    Progression::CurrencyManager::SpendJokers(1);
    auto move = std::make_shared<RummyLibrary::PowerupMove>(PlayerId::One,
                                                            RummyLibrary::PowerupType::Joker);
    const int32_t rank = board->Config()->Variant() == GameMode::Persian ? 4 : 2;
    move->card =
        std::make_shared<CardLibrary::PlayingCard>(rank, CardLibrary::PlayingCardSuit::Jokers);
    board->ApplyMove(move);
    // Applied and presented in the same order as in MakeMove, so the added joker enters the move
    // count and the signature too.
    Present(std::move(move));
}

void GameSceneScript::CancelJokerTapped() {
    ShowJokerConfirmation(false);
}

void GameSceneScript::DiscardInspectButtonTapped() {
    if (board != nullptr) {
        dialogs->ShowDiscardInspection(*board->DiscardPile(), [] {});
    }
}

std::string GameSceneScript::FeltSprite(RummyLibrary::Theme theme) {
    // The theme's enum name is part of the sprite path: a theme named Blue would give
    // Themes/Blue-Bg. Renaming a theme therefore means renaming its picture.
    return "Themes/" + std::string(RummyLibrary::EnumName(theme)) + "-Bg";
}

void GameSceneScript::OnThemeUpdated(const Platform::Notification& notification) {
    UpdateCurrentTheme(&notification);
}

void GameSceneScript::UpdateCurrentTheme(const Platform::Notification*) {
    const RummyLibrary::Theme theme = SettingsAccessLayer::GetTheme();
    const auto index = static_cast<size_t>(theme);
    // The theme's number is its place in cardBacks, so the two must keep the same order. With
    // three backs, theme 3 has none and the present back stays.
    if (index < cardBacks.size()) {
        Table::CardFactory::UpdateCardBack(cardBacks[index]);
    }
    // The felt is replaced only when the theme differs from the last one applied; until then the
    // background keeps the sprite it has.
    if (theme != currentTheme) {
        currentTheme = theme;
        if (backgroundImage) {
            backgroundImage->SetSprite(FeltSprite(theme));
        }
    }
}

}  // namespace Game
