#pragma once
// GameView: the card table of a game screen. This is its presentation half: it puts a board on the
// table (LoadGame), animates every move that the game flow controller hands to it after the board
// has applied it, keeps the seat panels up to date, owns the table's highlights and follows the
// game-speed setting. Its input half (game_view_input.cpp, game_view_melding.cpp) turns the user's
// gestures into moves: between EnableMove and the next move it follows one pointer at a time on
// the table (begin-drag, drag, end-drag and click of the cards and surfaces under it), lets the
// user draw, arrange the hand, build melds in the meld area, lay off, choose joker faces, block
// the dealer joker and discard, and raises each finished decision as one Move through
// MoveHandler (an undone draw through UndoMoveHandler).
//
// Every gesture ends in one of the user actions below (DrawCard, SelectCard, ... CommitMeld), so
// the keyboard drives the very same paths. An action that the stage does not allow changes
// nothing and answers false.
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
// - Input changes the board only by moves, and by the hand's order (MoveCardToIndex) when the
//   user arranges it; joker faces chosen while building a meld are put on the view's own copies.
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
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"
#include "rules/rummy_meld.h"
#include "table/pointer_press.h"

namespace Table {

class CardController;
class CardFanController;

class MeldTableView;
class PlayerInfo;

enum class GameViewMode : int32_t { Draw = 0, Meld = 1, Layoff = 2, Joker = 3 };

class GameView : public Platform::Behaviour,
                 public Platform::BeginDragHandler,
                 public Platform::DragHandler,
                 public Platform::EndDragHandler,
                 public Platform::PointerClickHandler {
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

    // --- the user's actions (game_view_input.cpp, game_view_melding.cpp); false when the stage
    // or the card does not allow it, and then nothing changes
    // Draws a stock card or a discard-pile card the hand may take (the cards above it come
    // along); with a lifted split joker, a discard-pile draw splits the pile.
    bool DrawCard(CardController* view);
    // Dealer Gambit with the discard-split power: lifts a joker of the hand (or the dealer's set-
    // aside joker) to split the pile with the next discard-pile draw; the lifted one drops back.
    bool LiftSplitJoker(CardController* view);
    // Puts a hand card (or the dealer's joker, while it may be melded) into the meld area.
    bool SelectCard(CardController* view);
    // Takes a card of the meld area back to where it came from; the card the stage forces into
    // the meld stays.
    bool DeselectCard(CardController* view);
    // Moves a hand card to `index` of the hand (the user arranges the hand).
    bool MoveHandCard(CardController* view, int32_t index);
    // Lays one card off onto the table meld `meldId`.
    bool LayOffCard(CardController* view, int32_t meldId);
    // Discards a hand card (not the card just taken from the pile, not the dealer's joker).
    bool DiscardCard(CardController* view);
    // Dealer Gambit: covers the dealer's set-aside joker with a joker of the hand.
    bool BlockDealerJoker(CardController* view);
    // Sends the meld area's cards as a layoff onto `meldId`, one of their possible targets: in
    // Layoff mode the choice that a commit asked for, in Meld mode straight away.
    bool ChooseLayoffTarget(int32_t meldId);
    // Joker mode: gives the joker the face of the possibility view and commits again.
    bool ChooseJokerFace(CardController* possibility);
    // Orders the hand of the seat to move by suit then rank (automatic sorting resumes), or by
    // rank then suit when it already stands by suit; the order goes to the board's hand.
    bool SortHand();
    // Undoes the draw from the discard pile while the stage offers it (the undo button shows).
    bool UndoDraw();
    // One step back: out of the joker-face choice or the choice of a layoff target, else the
    // meld area's cards back to the hand, else a lifted split joker dropped back; false when
    // there is nothing to step back from.
    bool StepBack();
    // Whether a gesture can take the card now, for the turn's stage: while drawing, the stock and
    // the pile cards the hand may take (and a joker that may split the pile); while melding, the
    // hand's cards, the meld area's (not the one the stage forces into the meld) and the dealer's
    // joker while it may be melded; while choosing a joker's face, the faces. The hand can also be
    // arranged while drawing, but that is not what the turn asks for.
    bool OffersCard(const CardController& view) const;
    // What the melding controls offer now (the commit button, the discard, the undo button).
    bool CommitOffered() const;
    bool DiscardOffered() const;
    bool UndoOffered() const;
    // The melding buttons.
    void CommitButtonTapped();
    void RecallButtonTapped();
    void UndoButtonTapped();
    void DiscardButtonTapped();

    // --- the pointer on the table
    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;
    void OnPointerClick(const Platform::PointerEventData& data) override;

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
    // The cards in the meld area, as a meld; none outside melding mode.
    const RummyLibrary::RummyMeldPtr& CurrentMeld() const { return currentMeld; }
    // The card a press is dragging; none.
    CardController* DragCard() const { return dragCard.Get(); }
    bool IsDiscardSplitMode() const { return isDiscardSplitMode; }
    CardController* SplitJoker() const { return splitJoker.Get(); }
    // The hand fan of the seat to move.
    CardFanController* ActiveHandFan() const;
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

    // --- the pointer and the draw stage (game_view_input.cpp)
    void WireControls();
    Platform::Vec2 ToTable(Platform::Vec2 world) const;
    // The card a press at `at` takes up in the current mode; none.
    CardController* PickCard(Platform::Vec2 at) const;
    void HandleTap(Platform::Vec2 at);
    void HandleDragForDraw(CardController& view);
    void HandleEndDragForDraw(CardController& view);
    void HandleClickForDrawStage(Platform::Vec2 at);
    // A stock card, or a pile card the hand may take.
    bool Drawable(const CardController& view) const;
    // The draw a tap or a drop of `view` means; none for a card that cannot be drawn.
    std::shared_ptr<RummyLibrary::DrawMove> DrawFor(const CardController* view) const;
    void LeaveSplitMode();
    bool SplitPowerInPlay() const;
    // The joker the seat may lift to split the pile: the dealer's set-aside joker when the seat
    // deals and it lies alone, else a joker of the hand.
    bool IsSplitCandidate(const CardController& view) const;
    // Input off, then the move to the controller.
    void SendMove(MovePtr move);
    // Puts a hand card where it was dropped along the hand, in the fan and in the board's hand.
    void ArrangeInHand(CardController& view);
    // Every fan a card can be dragged from lays itself out again: a dropped card flies home. That
    // slide is all a refused drop shows; the table plays no sound for it.
    void FlyBack();

    // --- melding mode (game_view_melding.cpp)
    void EnableMeldingMode();
    // Refreshes the commit, recall, undo and discard controls after a change to the meld area.
    void UpdateCurrentMeld();
    RummyLibrary::RummyMeldPtr NewMeld(RummyLibrary::MeldType type) const;
    // The top card of the dealer-joker pile while the board lets the seat meld it.
    bool IsMeldableDealerJoker(const CardController& view) const;
    // The deeper discard-pile card just taken, which this turn's first meld must hold.
    bool IsForcedMeldCard(const CardController& view) const;
    bool IsDrawnCard(const CardController& view) const;
    // The meld stages on the user's turn, in melding mode.
    bool MeldingTurn() const;
    struct MeldDropTerms;
    MeldDropTerms DropTermsFor(const CardController& view) const;
    // The meld the move sends: a copy, so the board never holds the views' own cards.
    std::shared_ptr<RummyLibrary::MeldMove> MeldMoveFor(const RummyLibrary::RummyMeld& meld) const;
    // A view back to its own face (a joker that stood for another card in the meld area).
    static void RestoreOwnFace(CardController& view);
    // The meld area's cards as a new meld of type Unknown (after a layoff attempt).
    void RebuildCurrentMeld();
    bool CanBlockWith(const CardController& view) const;
    // The first table meld under the dragged card that can take it.
    RummyLibrary::RummyMeldPtr TableMeldUnder(const CardController& view) const;
    MeldTableView* TableHolding(int32_t meldId) const;
    void HandleDragForMeld(CardController& view);
    void HandleEndDragForMeld(CardController& view);
    void HandleClickForMeldStage(Platform::Vec2 at);
    void HandleClickForLayoff(Platform::Vec2 at);
    void HandleClickForJokerSelection(Platform::Vec2 at);
    // Takes a meld-area card out of the area and the meld, into the dealer fan or the hand fan.
    void TakeOutOfMeldArea(CardController& view);
    void HighlightPossibleMelds(const std::vector<RummyLibrary::RummyMeldPtr>& melds);
    void CommitLayoffMove(std::shared_ptr<RummyLibrary::MeldMove> move);
    void RecallExtraCards(const RummyLibrary::RummyMeld& layoff);
    void DisplayJokerSelection(const RummyLibrary::RummyMeldPtr& meld);
    void CloseJokerSelection();
    void ClearMeldTableHighlights();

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
    PointerPress press;
    Platform::Ref<CardController> dragCard;
    // From the pointer to the dragged card's centre, so the card does not jump under the finger.
    Platform::Vec2 dragOffset;
    // Where the dragged card was taken up, to put it back for a tap.
    Platform::Vec3 dragHome;
    Platform::Vec3 dragHomeScale;
    bool isDiscardSplitMode = false;
    Platform::Ref<CardController> splitJoker;
    // The joker whose face is being chosen.
    CardLibrary::PlayingCardPtr selectionJoker;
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
