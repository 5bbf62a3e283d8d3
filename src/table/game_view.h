#pragma once
// GameView: the card table of a game screen. This is its presentation half: it puts a board on the
// table (LoadGame), animates every move that the game flow controller hands to it after the board
// has applied it, keeps the seat panels up to date, owns the table's highlights and follows the
// game-speed setting. The input half (gestures that become moves) builds on EnableMove, the
// melding-mode operations and the MoveHandler/UndoMoveHandler events declared here.
//
// Guarantees:
// - The view never changes the board: its card views show copies of the board's cards (same
//   unique ids), so flips, faces and meld sorting on the table leave the board as it was.
// - Exactly one presentation runs at a time. A move handed over while another is being presented
//   waits for it; GameViewMoveCompleted is raised once per presented move (and per undone draw),
//   in order, after the cards of that move have come to rest.
// - After a presentation every card view stands in the fan of the place its card has on the
//   board, at its place in that fan: the seats' hands in the board's order, the stock, the discard
//   pile, the melds of the meld tables and the Dealer Gambit pile; the user's hand face up (face
//   down while the dealer chooses the joker's power), other hands and the stock face down.
// - A move kind with no presentation (a hand score) raises nothing.
//
// Scene parts are set by the screen's builder (game_view_layout.h) before the view starts; the
// optional ones (dealer fan, dealer and joker highlights, joker places, joker base, split label,
// joker badges) may be absent.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/notification_manager.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"
#include "rules/rummy_meld.h"

namespace Table {

class CardController;
class CardFanController;

class MeldTableView;
class PlayerInfo;

enum class GameViewMode : int32_t { Draw = 0, Meld = 1, Layoff = 2, Joker = 3 };

class GameView : public Platform::Behaviour {
public:
    using MovePtr = RummyLibrary::MovePtr;
    using PlayerId = RummyLibrary::PlayerId;

    // --- scene parts, set by the builder
    Platform::Ref<Platform::Element> referencePositions;
    std::vector<Platform::Ref<Platform::Element>> dealLocations;
    // By seat, glowing behind the panel of the seat to move; may be absent.
    std::vector<Platform::Ref<Platform::Highlight>> seatTurnHighlights;
    std::vector<Platform::Ref<Platform::Element>> playerHandTransforms;
    std::vector<Platform::Ref<Platform::Element>> playerInfoTransforms;
    std::vector<Platform::Ref<Platform::Element>> meldTableTransforms;
    Platform::Ref<Platform::Element> drawModeSurface;
    Platform::Ref<Platform::Element> meldModeSurface;
    Platform::Ref<Platform::Element> jokerSelectionSurface;
    Platform::Ref<Platform::Element> deckLocation;
    Platform::Ref<Platform::Element> drawDiscardLocation;
    Platform::Ref<Platform::Element> discardLocation;
    Platform::Ref<Platform::Element> meldFanTransform;
    Platform::Ref<Platform::Element> deckImage;
    Platform::Ref<Platform::Element> commitButton;
    Platform::Ref<Platform::Element> recallButton;
    Platform::Ref<Platform::Element> undoButton;
    Platform::Ref<Platform::Element> discardImage;
    Platform::Ref<Platform::Button> discardButton;
    Platform::Ref<Platform::Element> meldDiscardImage;
    Platform::Ref<Platform::Element> baseMeldImage;
    Platform::Ref<Platform::Element> discardInspect;
    Platform::Ref<CardFanController> jokerFanController;
    Platform::Ref<CardFanController> possibilitiesFanController;
    Platform::Ref<CardFanController> remainderFanController;
    Platform::Ref<Platform::Highlight> deckHighlight;
    Platform::Ref<Platform::Highlight> discardHighlight;
    Platform::Ref<Platform::Highlight> handHighlight;
    Platform::Ref<Platform::Highlight> meldAreaHighlight;
    Platform::Ref<Platform::Highlight> meldDiscardHighlight;
    Platform::Ref<Platform::Highlight> jokerHighlight;
    Platform::Ref<Platform::Highlight> dealerHighlight;
    std::vector<Platform::Ref<Platform::Element>> jokerLocations;
    Platform::Ref<Platform::Element> jokerBaseImage;
    Platform::Ref<CardFanController> dealerFanController;
    Platform::Ref<Platform::Element> discardSplitLabel;
    Platform::Ref<Platform::Image> playerJokerImage;
    Platform::Ref<Platform::Image> opponentJokerImage;
    // Badge pictures by JokerType (Wild 0, Double 1, DiscardSplit 2).
    std::vector<std::string> playerJokerSprites;
    std::vector<std::string> opponentJokerSprites;

    // --- events to the controller
    Platform::Event<> GameViewMoveCompleted;
    Platform::Event<> GameViewShowDiscardInspect;
    Platform::Event<> GameViewShowHandSummary;
    Platform::Event<const void*, MovePtr> MoveHandler;
    Platform::Event<const void*, MovePtr> UndoMoveHandler;

    // --- called by the controller
    void LoadGame(RummyLibrary::RummyBoardPtr game);
    // Presents a move the board has already applied.
    virtual void ApplyMove(MovePtr move);
    // Presents the undoing of a draw the board has already undone; other moves are ignored.
    virtual void UndoMove(MovePtr move);
    void DisplayHandOver();
    // Each seat's panel shows its score column's total (at the load, at each deal, and once a
    // hand's scores are in).
    void ShowSeatScores();
    void DisableTouch() { touchEnabled = false; }
    // Gives the user's seat the turn for the board's stage.
    void EnableMove();
    // Point at the card a hint suggests.
    void DisplayDrawMoveHint(const std::shared_ptr<RummyLibrary::DrawMove>& draw);
    void DisplayMeldMoveHint(const MovePtr& move);
    // Leaves melding mode, the meld area's cards going back to the seat's hand.
    void CloseMeldingMode(PlayerId seat);
    // The meld area's cards go back to the hand of the seat to move.
    void RecallMeldingCards();

    void OrientViewForPlayer(PlayerId seat);
    void ClearPreviousHand();
    void UpdateGameSpeed();
    void ClearAllHighlights();
    // The first card view on the table showing the card's unique id.
    CardController* FindCardController(const CardLibrary::PlayingCardPtr& card) const;

    // --- state, for the controller, the input half and the checks
    const RummyLibrary::RummyBoardPtr& Board() const { return board; }
    const std::vector<Platform::Ref<CardFanController>>& PlayerHands() const { return playerHands; }
    const std::vector<Platform::Ref<PlayerInfo>>& PlayerInfos() const { return playerInfo; }
    const std::vector<Platform::Ref<MeldTableView>>& MeldTables() const { return meldTables; }
    CardFanController* DeckFan() const { return deckFan.Get(); }
    CardFanController* DrawDiscardFan() const { return drawDiscardFan.Get(); }
    CardFanController* DiscardFan() const { return discardFan.Get(); }
    CardFanController* MeldFan() const { return meldFan.Get(); }
    RummyLibrary::GameSpeed Speed() const { return speed; }
    PlayerId CurrentPlayerOrientation() const { return currentPlayerOrientation; }
    GameViewMode Mode() const { return mode; }
    bool TouchEnabled() const { return touchEnabled; }
    // A presentation runs or waits.
    bool IsPresenting() const { return presenting; }
    // Moves handed over during a presentation, still waiting for theirs.
    bool HasWaitingMoves() const { return !pending.empty(); }
    // The panel column of a seat: the team's in Partnership and Persian, else the seat's own.
    int32_t ScoreColumnOf(int32_t seat) const;
    // The meld table a seat's new melds go to.
    MeldTableView* MeldTableForSeat(int32_t seat) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A window of a new size: every card goes straight to its place on the table's new layout.
    void LateUpdate() override;

private:
    struct PendingPresentation {
        MovePtr move;
        bool undo = false;
    };

    void StartUp();
    void OnSpeedUpdated(const Platform::Notification& notification);
    void PlaySound(RummyLibrary::Sounds sound);

    // --- presentations (game_view_moves.cpp)
    Platform::Routine PresentQueued();
    Platform::Routine Present(PendingPresentation presentation);
    Platform::Routine ApplyDealMove(std::shared_ptr<RummyLibrary::DealMove> move);
    Platform::Routine ApplyUpturnMove(std::shared_ptr<RummyLibrary::UpturnMove> move);
    Platform::Routine ApplyDrawMove(std::shared_ptr<RummyLibrary::DrawMove> move);
    Platform::Routine ApplyMeldMove(std::shared_ptr<RummyLibrary::MeldMove> move);
    Platform::Routine ApplyDiscardMove(std::shared_ptr<RummyLibrary::DiscardMove> move);
    Platform::Routine ApplyPowerupMove(std::shared_ptr<RummyLibrary::PowerupMove> move);
    Platform::Routine ApplyDealerJokerMove(std::shared_ptr<RummyLibrary::DealerJokerMove> move);
    Platform::Routine ApplyJokerBlockMove(std::shared_ptr<RummyLibrary::JokerBlockMove> move);
    Platform::Routine UndoDrawMove(std::shared_ptr<RummyLibrary::DrawMove> move);
    // Waits `seconds`, then to the end of that frame, when the card slides of the same length
    // have landed.
    static Platform::Routine Rest(double seconds);

    // --- the table's cards (game_view.cpp)
    // A new view of a copy of `card`, under the table at `at`, on the given side.
    CardController* NewCardView(const CardLibrary::PlayingCardPtr& card, bool faceUp,
                                Platform::Vec3 at);
    bool ShowsFaceUp(PlayerId seat) const;
    CardFanController* HandFan(PlayerId seat) const;
    Platform::Vec3 DealLocation(PlayerId seat) const;
    // The panel of the seat to move glows.
    void ShowTurn();
    void LayOutAtOnce();
    void UpdateDeadwood();
    void UpdateMeldScores();
    void ShowJokerBadge();
    void UpdateJokerPosition();
    void ResizeHandHighlightNow(bool shown);
    Platform::Routine PresentHandHighlight(double delay);
    Platform::Routine ResizeHandHighlight(double delay, bool shown);
    void PresentDiscardHighlight();
    void PresentDealerHighlight(bool present);
    static void SetHighlight(const Platform::Ref<Platform::Highlight>& highlight, bool present,
                             bool active, bool enabled);
    void SetDeckImageShown(bool shown);
    static void SetShown(const Platform::Ref<Platform::Element>& element, bool shown);

    RummyLibrary::RummyBoardPtr board;
    std::vector<Platform::Ref<CardFanController>> playerHands;
    Platform::Ref<CardFanController> deckFan;
    Platform::Ref<CardFanController> drawDiscardFan;
    Platform::Ref<CardFanController> discardFan;
    Platform::Ref<CardFanController> meldFan;
    std::vector<Platform::Ref<PlayerInfo>> playerInfo;
    std::vector<Platform::Ref<MeldTableView>> meldTables;
    RummyLibrary::RummyMeldPtr currentMeld;
    bool touchEnabled = false;
    bool isPointerPressed = false;
    GameViewMode mode = GameViewMode::Draw;
    bool handPresented = false;
    float handPadding = 0;
    int32_t layoffId = -1;
    RummyLibrary::GameSpeed speed = RummyLibrary::GameSpeed::Fast;
    PlayerId currentPlayerOrientation = PlayerId::One;
    Platform::Vec3 deckImageHome;
    Platform::Vec2 laidOutSize;
    bool startedUp = false;
    bool presenting = false;
    std::deque<PendingPresentation> pending;
};

}  // namespace Table
