#pragma once
// GestureAutoplayer: plays the user's seat of a game screen the way a person would. A computer
// player at the chosen strength decides each turn on the live board; every decision is then
// carried out as mouse gestures on the table where its cards are drawn (the pointer travels to a
// card, presses, drags or releases) through the engine's event system, never by calling the
// board or the table view. Dialogs that wait for the user (the dealer's joker power, the score
// cards, game over, the level-up alert) are answered by tapping their buttons, and an
// introduction by tapping Next until its last page closes it.
//
// With `keys` set it uses the keyboard only: the table's cursor is moved with the arrows to what
// a decision takes, Space and Enter play it (table_keyboard.h), Escape steps back, and dialogs
// are answered by moving the keyboard focus to their button with Tab and pressing Enter.
//
// Guarantees:
// - Each gesture is checked for its effect on the table (the card entered the meld area, the
//   joker choice opened, a move was sent). A gesture without its effect counts as refused and
//   the turn is tried again with the other gesture (a tap for a drag and the reverse); a move
//   sent that is not the one decided is an error. Errors are reported with the table's state.
// - The report is shared, so the games of a run (one screen each) add up in one place.
// - The autoplayer plays only while the seat to move is the user's and the table has given it
//   the turn; it takes nothing else away from the screen.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "computer/computer_player.h"
#include "game/autoplay_input.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_meld.h"
#include "table/table_keyboard.h"

namespace Platform {
class Button;
}  // namespace Platform

namespace Game {

class GameSceneScript;

struct AutoplayReport {
    int32_t games = 0;
    int32_t hands = 0;
    // Moves made by the user's seat, and those of them that arrived from gestures (or keys).
    int32_t moves = 0;
    int32_t movesByGesture = 0;
    int32_t gesturesRefused = 0;
    int32_t gestures = 0;
    // Each error, and each refused gesture, with the table's state when it happened.
    std::vector<std::string> errors;
    std::vector<std::string> refusals;
};

class GestureAutoplayer : public Platform::Behaviour {
public:
    struct Settings {
        RummyLibrary::Difficulty strength = RummyLibrary::Difficulty::Expert;
        std::shared_ptr<AutoplayReport> report = std::make_shared<AutoplayReport>();
        // Frames the pointer takes to travel to a gesture's start, and to drag a card.
        int32_t travelFrames = 4;
        int32_t dragFrames = 6;
        // Frames a gesture's effect may take to show before the gesture counts as refused.
        int32_t patienceFrames = 20;
        // Keys instead of the mouse.
        bool keys = false;
    };

    Settings settings;

    const AutoplayReport& Report() const { return *settings.report; }
    // Where the pointer is, in the table view's space.
    Platform::Vec2 PointerAt() const { return pointer; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Routine Play();
    bool UsersTurn() const;
    // Nothing lies over the table to take the pointer first.
    bool TableUncovered() const;
    Platform::Routine AnswerDialog(Platform::Element& dialog);
    Platform::Routine PlayTurn();
    Platform::Routine Decide();
    // A copy of `cards` as a meld of `type`, of the game's meld class.
    RummyLibrary::RummyMeldPtr NewMeld(const RummyLibrary::RummyMeld& cards,
                                       RummyLibrary::MeldType type) const;
    // A layoff of cards that would make a meld of their own becomes the layoff of its first card
    // that the target takes alone: the gestures cannot lay such cards off together.
    void LayOffOneByOne();
    // One decision carried out; `alternate` swaps taps and drags.
    Platform::Routine Perform(RummyLibrary::MovePtr move, bool alternate);
    Platform::Routine PerformDraw(std::shared_ptr<RummyLibrary::DrawMove> draw, bool alternate);
    Platform::Routine PerformMeld(std::shared_ptr<RummyLibrary::MeldMove> meld, bool alternate);
    Platform::Routine PerformDiscard(std::shared_ptr<RummyLibrary::DiscardMove> discard,
                                     bool alternate);
    Platform::Routine PerformBlock(std::shared_ptr<RummyLibrary::JokerBlockMove> block);
    Platform::Routine ChooseJokerFaces(const RummyLibrary::RummyMeld& meld);
    Platform::Routine EmptyMeldArea(const RummyLibrary::RummyMeld* keep);
    // Whether the meld area holds cards that `keep` does not (the forced card aside), or a choice
    // is open.
    bool StrayInMeldArea(const RummyLibrary::RummyMeld* keep) const;

    // --- the same decisions carried out with keys (gesture_autoplayer_keys.cpp)
    Platform::Routine PerformByKeys(RummyLibrary::MovePtr move);
    Platform::Routine DrawByKeys(std::shared_ptr<RummyLibrary::DrawMove> draw);
    Platform::Routine MeldByKeys(std::shared_ptr<RummyLibrary::MeldMove> meld);
    Platform::Routine DiscardByKeys(std::shared_ptr<RummyLibrary::DiscardMove> discard);
    Platform::Routine BlockByKeys(std::shared_ptr<RummyLibrary::JokerBlockMove> block);
    Platform::Routine EmptyMeldAreaByKeys(const RummyLibrary::RummyMeld* keep);
    Platform::Routine AnswerDialogByKeys(Platform::Button& button);
    // Puts a card of the hand or the dealer's joker into the meld area with Space.
    Platform::Routine SelectByKeys(const CardLibrary::PlayingCardPtr& card);
    Platform::Routine PressKey(Platform::Key key);
    // Moves the table's cursor to `place` with the arrows; refused when it cannot get there.
    Platform::Routine CursorTo(Table::CursorPlace place);
    // The cursor to `place`, then `key` there (unless the cursor was refused).
    Platform::Routine CursorPress(Table::CursorPlace place, Platform::Key key);
    // The place of `card` in one of `rows`; none (a null card) when it has none.
    Table::CursorPlace PlaceOf(const CardLibrary::PlayingCardPtr& card,
                               std::initializer_list<Table::CursorRow> rows) const;
    Table::TableKeyboard* Keyboard() const;

    // --- gestures, in the table view's space
    Platform::Routine Travel(Platform::Vec2 to);
    Platform::Routine TapAt(Platform::Vec2 at);
    // Waits until the card is at rest, then moves the pointer over it; stops if the card goes.
    Platform::Routine ApproachCard(Table::CardController* view);
    Platform::Routine TapCard(Table::CardController* view);
    Platform::Routine TapElement(Platform::Element* element);
    Platform::Routine DragCard(Table::CardController* view, Platform::Vec2 to);
    // Waits until `effect` holds or patience runs out; a refused gesture then. The effect is taken
    // by reference and wrapped here: GCC 12 may destroy a temporary of a co_await expression
    // twice, so what is built inside one must be trivially destructible.
    template <class Effect>
    Platform::WaitAwaiter Expect(const Effect& effect, const char* gesture) {
        return ExpectEffect(std::function<bool()>(effect), gesture);
    }
    Platform::WaitAwaiter ExpectEffect(std::function<bool()> effect, const char* gesture);
    // Waits until the card has come to rest (or patience runs out).
    Platform::WaitAwaiter AtRest(Table::CardController& view);
    void QueuePointer(MouseStep step, Platform::Vec2 at);
    // A point of the card that no other card of its fan covers; its centre when none is free.
    Platform::Vec2 VisiblePoint(const Table::CardController& view) const;
    Platform::Vec2 CentreOf(const Platform::Element& element) const;

    bool IsIntended(const RummyLibrary::Move& sent) const;
    void Error(const std::string& what);
    std::string TableState() const;
    Table::GameView* View() const;

    Platform::Ref<GameSceneScript> controller;
    std::unique_ptr<RummyLibrary::ComputerPlayer> decider;
    RummyLibrary::RummyBoardPtr decidedFor;
    RummyLibrary::MovePtr decision;
    RummyLibrary::MovePtr sent;
    int32_t sentCount = 0;
    bool refused = false;
    bool failed = false;
    bool countedGameOver = false;
    // The paged dialog being turned, and the pages turned in it.
    Platform::Ref<Platform::Element> pagedDialog;
    int32_t pagesTurned = 0;
    int32_t turns = 0;
    Platform::Vec2 pointer;
};

}  // namespace Game
