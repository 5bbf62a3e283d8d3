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
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"
#include "rules/rummy_meld.h"

namespace Table {

class CardController;
class CardFanController;

class MeldTableView;
class PlayerInfo;
class TableSounds;

enum class GameViewMode : int32_t { Draw = 0, Meld = 1, Layoff = 2, Joker = 3 };

class GameView : public Platform::Behaviour {
public:
    using MovePtr = RummyLibrary::MovePtr;
    using PlayerId = RummyLibrary::PlayerId;

    // --- scene parts, set by the builder
    Platform::Element* referencePositions = nullptr;
    std::vector<Platform::Element*> dealLocations;
    std::vector<Platform::Element*> playerHandTransforms;
    std::vector<Platform::Element*> playerInfoTransforms;
    std::vector<Platform::Element*> meldTableTransforms;
    Platform::Element* drawModeSurface = nullptr;
    Platform::Element* meldModeSurface = nullptr;
    Platform::Element* jokerSelectionSurface = nullptr;
    Platform::Element* deckLocation = nullptr;
    Platform::Element* drawDiscardLocation = nullptr;
    Platform::Element* discardLocation = nullptr;
    Platform::Element* meldFanTransform = nullptr;
    Platform::Element* deckImage = nullptr;
    Platform::Element* commitButton = nullptr;
    Platform::Element* recallButton = nullptr;
    Platform::Element* undoButton = nullptr;
    Platform::Element* discardImage = nullptr;
    Platform::Button* discardButton = nullptr;
    Platform::Element* meldDiscardImage = nullptr;
    Platform::Element* baseMeldImage = nullptr;
    Platform::Element* discardInspect = nullptr;
    CardFanController* jokerFanController = nullptr;
    CardFanController* possibilitiesFanController = nullptr;
    CardFanController* remainderFanController = nullptr;
    Platform::Highlight* deckHighlight = nullptr;
    Platform::Highlight* discardHighlight = nullptr;
    Platform::Highlight* handHighlight = nullptr;
    Platform::Highlight* meldAreaHighlight = nullptr;
    Platform::Highlight* meldDiscardHighlight = nullptr;
    Platform::Highlight* jokerHighlight = nullptr;
    Platform::Highlight* dealerHighlight = nullptr;
    std::vector<Platform::Element*> jokerLocations;
    Platform::Element* jokerBaseImage = nullptr;
    CardFanController* dealerFanController = nullptr;
    Platform::Element* discardSplitLabel = nullptr;
    Platform::Image* playerJokerImage = nullptr;
    Platform::Image* opponentJokerImage = nullptr;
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
    const std::vector<CardFanController*>& PlayerHands() const { return playerHands; }
    const std::vector<PlayerInfo*>& PlayerInfos() const { return playerInfo; }
    const std::vector<MeldTableView*>& MeldTables() const { return meldTables; }
    CardFanController* DeckFan() const { return deckFan; }
    CardFanController* DrawDiscardFan() const { return drawDiscardFan; }
    CardFanController* DiscardFan() const { return discardFan; }
    CardFanController* MeldFan() const { return meldFan; }
    RummyLibrary::GameSpeed Speed() const { return speed; }
    PlayerId CurrentPlayerOrientation() const { return currentPlayerOrientation; }
    GameViewMode Mode() const { return mode; }
    bool TouchEnabled() const { return touchEnabled; }
    // A presentation runs or waits.
    bool IsPresenting() const { return presenting; }
    // The panel column of a seat: the team's in Partnership and Persian, else the seat's own.
    int32_t ScoreColumnOf(int32_t seat) const;
    // The meld table a seat's new melds go to.
    MeldTableView* MeldTableForSeat(int32_t seat) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    struct PendingPresentation {
        MovePtr move;
        bool undo = false;
    };

    void StartUp();
    void OnSpeedUpdated(const Platform::Notification& notification);
    void PlaySound(const char* name);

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
    void ShowSeatScores();
    void UpdateDeadwood();
    void UpdateMeldScores();
    void ShowJokerBadge();
    void UpdateJokerPosition();
    void ResizeHandHighlightNow(bool shown);
    Platform::Routine PresentHandHighlight(double delay);
    Platform::Routine ResizeHandHighlight(double delay, bool shown);
    void PresentDiscardHighlight();
    void PresentDealerHighlight(bool present);
    void SetHighlight(Platform::Highlight* highlight, bool present, bool active, bool enabled);
    void SetDeckImageShown(bool shown);
    static void SetShown(Platform::Element* element, bool shown);

    RummyLibrary::RummyBoardPtr board;
    std::vector<CardFanController*> playerHands;
    CardFanController* deckFan = nullptr;
    CardFanController* drawDiscardFan = nullptr;
    CardFanController* discardFan = nullptr;
    CardFanController* meldFan = nullptr;
    std::vector<PlayerInfo*> playerInfo;
    std::vector<MeldTableView*> meldTables;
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
    bool startedUp = false;
    bool presenting = false;
    std::deque<PendingPresentation> pending;
    TableSounds* sounds = nullptr;
};

}  // namespace Table
