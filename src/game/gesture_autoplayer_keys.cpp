// The gesture autoplayer's keyboard mode: each decision carried out with the table's cursor and
// its keys, as a player who never touches the mouse would.

#include <string>
#include <utility>

#include "game/game_scene_script.h"
#include "game/gesture_autoplayer.h"
#include "platform/scene/button.h"
#include "platform/scene/engine.h"
#include "rules/rummy_board.h"
#include "rules/rummy_meld.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"

namespace Game {

using CardLibrary::PlayingCardPtr;
using Platform::Key;
using RummyLibrary::MovePtr;
using RummyLibrary::MoveType;
using Table::CardController;
using Table::CursorPlace;
using Table::CursorRow;
using Table::GameViewMode;

namespace {

// More presses than any walk over the table takes (the longest hand, the widest row of melds).
constexpr int32_t kMostCursorSteps = 80;
// Bounds the Tab presses of AnswerDialogByKeys, so a button the focus never lands on ends in an
// error and not in an endless loop.
constexpr int32_t kMostTabs = 40;

}  // namespace

// Looked up afresh on each call and null when there is no table view or it has no keyboard
// component, so PlaceOf and CursorTo test the result before using it.
Table::TableKeyboard* GestureAutoplayer::Keyboard() const {
    Table::GameView* view = View();
    return view != nullptr ? view->GetElement().GetComponentInChildren<Table::TableKeyboard>()
                           : nullptr;
}

// Gives up one frame after queueing the key, so the engine can handle it before the caller reads
// the cursor, focus or view mode again. Each press counts as a gesture: a walk of five arrows adds
// five to the report.
Platform::Routine GestureAutoplayer::PressKey(Key key) {
    ++settings.report->gestures;
    GetEngine().Events().QueueKeyDown(key);
    co_await Platform::WaitFrame();
}

// Compares unique ids and not pointers, so a card object other than the table's own still finds
// its place. The first match in the keyboard's row order wins, whatever the order of `rows`.
// Callers recognise a miss by the null card of the place returned.
CursorPlace GestureAutoplayer::PlaceOf(const PlayingCardPtr& card,
                                       std::initializer_list<CursorRow> rows) const {
    const Table::TableKeyboard* keyboard = Keyboard();
    if (keyboard == nullptr || card == nullptr) {
        return {};
    }
    for (const auto& row : keyboard->Rows()) {
        for (const CursorPlace& place : row) {
            for (CursorRow wanted : rows) {
                // A place may carry no card, like the meld places that MeldByKeys builds from an
                // id alone, so the null test must come before the id is read.
                if (place.row == wanted && place.card != nullptr &&
                    place.card->Card()->UniqueId() == card->UniqueId()) {
                    return place;
                }
            }
        }
    }
    return {};
}

// Walks one arrow at a time and reads the cursor and the rows again after each press, so it relies
// on where the cursor really landed and not on a path planned ahead. Failure is reported through
// `refused`, which callers must test after awaiting.
Platform::Routine GestureAutoplayer::CursorTo(CursorPlace place) {
    Table::TableKeyboard* keyboard = Keyboard();
    if (keyboard == nullptr) {
        Error("the table has no keyboard");
        co_return;
    }
    for (int32_t step = 0; step < kMostCursorSteps; ++step) {
        if (!keyboard->CursorShown()) {
            // The first arrow only shows the cursor.
            co_await PressKey(Key::Left);
            continue;
        }
        const CursorPlace at = keyboard->Cursor();
        if (at == place) {
            co_return;
        }
        const Table::TableKeyboard::Places rows = keyboard->Rows();
        // The row and index are reference parameters used as the loop counters, so they stay at
        // the match when this returns true and mean nothing when it returns false.
        const auto find = [&rows](const CursorPlace& wanted, size_t& row, size_t& index) {
            for (row = 0; row < rows.size(); ++row) {
                for (index = 0; index < rows[row].size(); ++index) {
                    if (rows[row][index] == wanted) {
                        return true;
                    }
                }
            }
            return false;
        };
        size_t toRow = 0;
        size_t toIndex = 0;
        size_t fromRow = 0;
        size_t fromIndex = 0;
        // A place that has left the rows cannot be walked to, so the walk stops at once and is
        // refused without using up its remaining steps.
        if (!find(place, toRow, toIndex) || !find(at, fromRow, fromIndex)) {
            break;
        }
        // Rows are settled before columns. From row 3, index 4 to row 1, index 2 the key is Up
        // until the rows agree; then Left or Right follows from the index the cursor has by then.
        const Key key = toRow < fromRow       ? Key::Up
                        : toRow > fromRow     ? Key::Down
                        : toIndex < fromIndex ? Key::Left
                                              : Key::Right;
        co_await PressKey(key);
    }
    refused = true;
    ++settings.report->gesturesRefused;
    settings.report->refusals.push_back("the cursor did not reach its place; " + TableState());
}

// The key is held back after a refused walk, because Space or Enter would otherwise act on
// whatever place the cursor stopped at.
Platform::Routine GestureAutoplayer::CursorPress(CursorPlace place, Key key) {
    co_await CursorTo(place);
    if (!refused) {
        co_await PressKey(key);
    }
}

// The casts are unchecked, so `moveType` must agree with the move's real class. A type without a
// case here ends in an error.
Platform::Routine GestureAutoplayer::PerformByKeys(MovePtr move) {
    switch (move->moveType) {
        case MoveType::Draw:
            co_await DrawByKeys(std::static_pointer_cast<RummyLibrary::DrawMove>(move));
            break;
        case MoveType::Meld:
            co_await MeldByKeys(std::static_pointer_cast<RummyLibrary::MeldMove>(move));
            break;
        case MoveType::Discard:
            co_await DiscardByKeys(std::static_pointer_cast<RummyLibrary::DiscardMove>(move));
            break;
        case MoveType::JokerBlock:
            co_await BlockByKeys(std::static_pointer_cast<RummyLibrary::JokerBlockMove>(move));
            break;
        default:
            Error("no key makes " + move->ToString());
            break;
    }
}

// Success is measured by `sentCount` rising above its value on entry, which shows that a move went
// out but not which one.
Platform::Routine GestureAutoplayer::DrawByKeys(std::shared_ptr<RummyLibrary::DrawMove> draw) {
    Table::GameView* view = View();
    const int32_t before = sentCount;
    // A split discard takes two steps: Space on the joker must first bring the view into split
    // mode, and only then is the card to draw taken with Enter.
    if (draw->isSplitDiscard && draw->joker != nullptr) {
        const CursorPlace joker = PlaceOf(draw->joker, {CursorRow::Hand, CursorRow::Piles});
        if (joker.card == nullptr) {
            Error("the split joker has no place for the cursor");
            co_return;
        }
        co_await CursorPress(joker, Key::Space);
        if (refused) {
            co_return;
        }
        co_await Expect([view] { return view->IsDiscardSplitMode(); }, "lift the split joker");
        if (refused) {
            co_return;
        }
    }
    // Looked up after the joker is lifted, so the place comes from the rows as they stand in split
    // mode.
    const CursorPlace card = PlaceOf(draw->card, {CursorRow::Piles});
    if (card.card == nullptr) {
        Error("the card to draw has no place for the cursor");
        co_return;
    }
    co_await CursorPress(card, Key::Enter);
    if (refused) {
        co_return;
    }
    co_await Expect([this, before] { return sentCount > before; }, "draw with Enter");
}

// The meld area's row is searched too, since that is where the cursor finds the dealer's joker.
// `card` is a reference that is still used after suspensions, so the caller must keep it alive
// until this routine ends.
Platform::Routine GestureAutoplayer::SelectByKeys(const PlayingCardPtr& card) {
    Table::GameView* view = View();
    const CursorPlace place = PlaceOf(card, {CursorRow::Hand, CursorRow::MeldArea});
    if (place.card == nullptr) {
        Error("a card to select has no place for the cursor: " + card->ToShortString());
        co_return;
    }
    co_await CursorPress(place, Key::Space);
    if (refused) {
        co_return;
    }
    co_await Expect([view, &card] { return view->MeldFan()->ControllerForCard(card) != nullptr; },
                    "select a card with Space");
}

// Settles the target meld, clears strays, selects the missing cards, then presses Enter. `move` is
// held by value, which keeps the `meld` reference valid across the waits.
Platform::Routine GestureAutoplayer::MeldByKeys(std::shared_ptr<RummyLibrary::MeldMove> move) {
    Table::GameView* view = View();
    const auto& board = controller->Board();
    const RummyLibrary::RummyMeld& meld = *move->meld;
    const bool layoff = meld.Type() == RummyLibrary::MeldType::Layoff;
    const int32_t before = sentCount;
    int32_t target = move->layoffId;
    // An id of -1 means the move names no target, so the first meld the board offers for these
    // cards is used.
    if (layoff && target == -1) {
        const auto takers = board->GetPossibleMeldsForLayoff(meld);
        if (takers.empty()) {
            Error("the layoff has no meld to go to");
            co_return;
        }
        target = takers.front()->UniqueId();
    }
    co_await EmptyMeldAreaByKeys(&meld);
    if (refused) {
        co_return;
    }
    for (const PlayingCardPtr& card : meld) {
        // Cards already lying in the meld area are passed over: with one of four there, three are
        // selected.
        if (view->MeldFan()->ControllerForCard(card) == nullptr) {
            co_await SelectByKeys(card);
            if (refused || failed) {
                co_return;
            }
        }
    }
    // Enter on the meld lays the cards off onto it; on a card of the meld area it commits them.
    const CursorPlace place = layoff ? CursorPlace{CursorRow::Melds, nullptr, target}
                                     : PlaceOf(meld.GetCardAtIndex(0), {CursorRow::MeldArea});
    co_await CursorPress(place, Key::Enter);
    if (refused) {
        co_return;
    }
    // Enter has two good outcomes: the move is sent at once, or the view asks for joker faces
    // first. Waiting for the move alone would count an opened choice as refused.
    co_await Expect(
        [this, view, before] { return sentCount > before || view->Mode() == GameViewMode::Joker; },
        layoff ? "lay off with Enter on the meld" : "commit with Enter");
    if (!refused) {
        co_await ChooseJokerFaces(meld);
    }
}

// Treats the discard as a meld of one card, so the same clearing and selecting apply. `alone`
// lives in this routine's frame and so outlasts the awaited clearing that points to it.
Platform::Routine GestureAutoplayer::DiscardByKeys(
    std::shared_ptr<RummyLibrary::DiscardMove> discard) {
    const int32_t before = sentCount;
    RummyLibrary::RummyMeld alone;
    alone.AppendCard(discard->card);
    co_await EmptyMeldAreaByKeys(&alone);
    if (refused) {
        co_return;
    }
    if (View()->MeldFan()->ControllerForCard(discard->card) == nullptr) {
        co_await SelectByKeys(discard->card);
        if (refused || failed) {
            co_return;
        }
    }
    const CursorPlace place = PlaceOf(discard->card, {CursorRow::MeldArea});
    co_await CursorPress(place, Key::Enter);
    if (refused) {
        co_return;
    }
    co_await Expect([this, before] { return sentCount > before; }, "discard with Enter");
}

// Prepares the single card as DiscardByKeys does, but presses Enter on the dealer's joker instead
// of on the card itself.
Platform::Routine GestureAutoplayer::BlockByKeys(
    std::shared_ptr<RummyLibrary::JokerBlockMove> block) {
    Table::GameView* view = View();
    const int32_t before = sentCount;
    RummyLibrary::RummyMeld alone;
    alone.AppendCard(block->card);
    co_await EmptyMeldAreaByKeys(&alone);
    if (refused) {
        co_return;
    }
    if (view->MeldFan()->ControllerForCard(block->card) == nullptr) {
        co_await SelectByKeys(block->card);
        if (refused || failed) {
            co_return;
        }
    }
    CardController* dealer =
        view->dealerFanController ? view->dealerFanController->LastCard() : nullptr;
    if (dealer == nullptr) {
        Error("the dealer's joker is not on the table");
        co_return;
    }
    // CursorTo looks this place up among the keyboard's rows, so its row, card and id must equal
    // the entry listed there or the walk is refused.
    co_await CursorPress({CursorRow::MeldArea, dealer, -1}, Key::Enter);
    if (refused) {
        co_return;
    }
    co_await Expect([this, before] { return sentCount > before; }, "block with Enter");
}

// The test comes before each press, so an area without strays costs no key. Up to three Escapes
// are allowed, as an open choice counts as a stray as well as cards do.
Platform::Routine GestureAutoplayer::EmptyMeldAreaByKeys(const RummyLibrary::RummyMeld* keep) {
    Table::GameView* view = View();
    for (int32_t press = 0; press < 3 && StrayInMeldArea(keep); ++press) {
        co_await PressKey(Key::Escape);
        co_await Expect([view] { return view->Mode() == GameViewMode::Meld; }, "Escape");
        if (refused) {
            co_return;
        }
    }
}

// The button may disappear during the frame each Tab takes. It is therefore held through a Ref
// that is tested before use, and its name is copied first so the error can still give it.
Platform::Routine GestureAutoplayer::AnswerDialogByKeys(Platform::Button& button) {
    const Platform::Ref<Platform::Button> wanted(&button);
    const std::string name = button.GetElement().Name();
    Platform::FocusNavigator& focus = GetEngine().Events().Focus();
    for (int32_t tab = 0; tab < kMostTabs && wanted && focus.Focused() != wanted.Get(); ++tab) {
        co_await PressKey(Key::Tab);
    }
    if (!wanted || focus.Focused() != wanted.Get()) {
        Error("Tab does not reach the dialog's button " + name);
        co_return;
    }
    co_await PressKey(Key::Enter);
}

}  // namespace Game
