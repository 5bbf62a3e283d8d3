// Keyboard play at the table, case by case: from a state of the user's turn, keys are pressed and
// what the table, the board and the dialogs show afterwards is checked against the state before.
// The discard split and the dealer joker block are played on small fixed tables, at the end. The
// whole games played by keys only are in gesture_play_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_collection.h"
#include "cards/card_enums.h"
#include "fixed_table_fixture.h"
#include "game_table_fixture.h"
#include "platform/scene/engine.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/table_keyboard.h"

namespace {

using Platform::Key;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameStage;
using Table::CursorRow;

// Where a case starts: the user's draw with the cursor shown on the stock; the meld stage after a
// draw from the stock; the same with the first hand card in the meld area; the game menu opened
// over the meld stage.
enum class Start { Draw, Meld, MeldOneSelected, MenuOpen };

// What the checks compare, copied out of the table at one moment, so that the picture from before
// the keys survives what the keys do. The cursor is the exception: it still points at the live
// card.
struct Snapshot {
    std::string hand;                // the board's hand of the user, in order
    std::vector<std::string> cards;  // the same, card by card
    // The order the current hand would have if sorted this way; the hand itself is not touched.
    // The same goes for handByRank.
    std::string handBySuit;
    std::string handByRank;
    bool playerSort = false;
    int32_t area = 0;
    int32_t moves = 0;
    int32_t knocks = 0;
    // Filled in by the test body, not by Take, because the shake is over by the time the second
    // snapshot is made.
    bool refusing = false;  // the cursor shaking, right after the keys
    GameStage stage = GameStage::Deal;
    bool dialog = false;
    // Two places are equal when they name the same card in the same row, even if that card has
    // moved along the row. cursorIndex tells where it stands.
    Table::CursorPlace cursor;
    // Stays 0 as well when the cursor is found in no row.
    size_t cursorIndex = 0;  // in its row
};

// A key, with Shift held or not.
struct KeyPress {
    // The implicit conversion lets a case list plain keys and Shifted ones side by side in its
    // braces.
    KeyPress(Key key, bool shift = false) : key(key), shift(shift) {}  // NOLINT: a key is a press
    Key key;
    bool shift;
};

KeyPress Shifted(Key key) {
    return {key, true};
}

// One row of the table below. Keys in `before` bring the cursor or an animation to where the case
// needs it; `keys` are the ones under test, and `check` judges the difference.
struct KeyCase {
    const char* name;
    Start start;
    std::vector<Key> before;  // pressed before the snapshot
    std::vector<KeyPress> keys;
    std::function<void(const Snapshot& before, const Snapshot& after)> check;
};

// Sorts a copy, so taking a snapshot never rearranges the hand on the table.
std::string Sorted(const CardLibrary::CardCollection& hand, CardLibrary::CardSort sort) {
    CardLibrary::CardCollection cards(hand);
    cards.Sort(sort);
    return cards.ToString();
}

class TableKeyboardTest : public GameTableTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // The option is set before Restart, so that the restarted game is the one that runs with it.
    TableKeyboardTest() {
        sceneOptions.watch = false;
        Restart();
    }

    // Needs an open table with the keyboard below its view: the result of the search is
    // dereferenced unchecked, so call it after OpenScreen.
    Table::TableKeyboard& Keyboard() const {
        return *View()->GetElement().GetComponentInChildren<Table::TableKeyboard>();
    }

    // Does not wait for the table to settle between keys, so a later key can arrive while the
    // animation of an earlier one still runs. The case about the animating draw depends on this.
    void Press(const std::vector<KeyPress>& keys) {
        for (const KeyPress& press : keys) {
            host->PressKey(press.key, press.shift);
        }
    }

    // The starts build on each other: Draw stops early, Meld goes on to draw from the stock, and
    // the last two each add one step to that. An ASSERT that fails leaves just this method, so the
    // caller must check HasFatalFailure.
    void Reach(Start start) {
        OpenScreen(GameMode::Regular, GameSpeed::Zippy);
        // Counting begins before the user's turn comes, so the total at the snapshot need not be
        // zero; the cases compare it with the earlier snapshot.
        View()->MoveHandler.Subscribe(this,
                                      [this](const void*, RummyLibrary::MovePtr) { ++moves; });
        ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Draw); }, 600));
        Press({Key::Left});  // shows the cursor, on the stock
        ASSERT_TRUE(Keyboard().CursorShown());
        // Fixes the starting point the cases rely on: their arrows are counted from the top card
        // of the stock.
        ASSERT_EQ(Keyboard().Cursor().card, View()->DeckFan()->LastCard());
        if (start == Start::Draw) {
            return;
        }
        Press({Key::Enter});
        ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Meld); }, 60));
        if (start == Start::MeldOneSelected) {
            // No arrow is needed first: after the draw the cursor already stands on the first hand
            // card.
            Press({Key::Space});
            ASSERT_EQ(View()->MeldFan()->Count(), 1);
        }
        if (start == Start::MenuOpen) {
            // The meld area is empty at this start. With a card in it, Escape would recall the
            // card first and open the menu on the next press.
            host->PressBack();
            host->Step(30);
            ASSERT_NE(host->GetEngine().Events().Modals().Top(), nullptr);
        }
    }

    // Reads the board for the hand, the stage and the sorting, the view for the meld area, and the
    // keyboard for the cursor. It steps no frames, so it may catch the table in mid-animation.
    Snapshot Take() {
        const Table::GameView& view = *View();
        Snapshot snapshot;
        const auto& hand = *view.Board()->HandOf(RummyLibrary::PlayerId::One);
        snapshot.hand = hand.ToString();
        for (const auto& card : hand) {
            snapshot.cards.push_back(card->ToShortString());
        }
        snapshot.handBySuit = Sorted(hand, CardLibrary::CardSort::SuitRank);
        snapshot.handByRank = Sorted(hand, CardLibrary::CardSort::RankSuit);
        snapshot.playerSort = view.Board()->PlayerSort();
        snapshot.area = view.MeldFan()->Count();
        snapshot.moves = moves;
        const std::vector<std::string> clips = host->ClipsStarted();
        // A running count of knocks among the recorded clips; a case looks for a rise between two
        // snapshots, not for zero.
        snapshot.knocks =
            static_cast<int32_t>(std::count(clips.begin(), clips.end(), "Sounds/SndKnock"));
        snapshot.stage = view.Board()->Stage();
        snapshot.dialog = host->GetEngine().Events().Modals().Top() != nullptr;
        snapshot.cursor = Keyboard().Cursor();
        // The cursor knows its card but not its position, so the index is found by looking for the
        // cursor in the rows.
        for (const auto& row : Keyboard().Rows()) {
            const auto at = std::find(row.begin(), row.end(), snapshot.cursor);
            if (at != row.end()) {
                snapshot.cursorIndex = static_cast<size_t>(at - row.begin());
            }
        }
        return snapshot;
    }

    int32_t moves = 0;
};

TEST_P(TableKeyboardTest, KeysChangeOnlyWhatTheTurnAllows) {
    const KeyCase& key = GetParam();
    Reach(key.start);
    // Without this the keys would be pressed on a table that never reached its start, and the
    // failures after that would hide the real one.
    if (HasFatalFailure()) {
        return;
    }
    // Builds KeyPress values from plain keys, so the preparing keys are pressed without Shift.
    Press({key.before.begin(), key.before.end()});
    // Taken at once, without settling: after a preparing Enter the draw has been made but is still
    // on its way.
    const Snapshot before = Take();
    Press(key.keys);
    // Read before the half second below, in which the shake comes to its end.
    const bool refusing = Keyboard().Refusing();
    host->RunFor(0.5);
    Snapshot after = Take();
    after.refusing = refusing;
    key.check(before, after);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Whatever the keys did, the cursor never points at a card that left its row.
    if (after.cursor.card != nullptr && after.cursor.row == CursorRow::Hand) {
        EXPECT_TRUE(View()->ActiveHandFan()->Contains(after.cursor.card));
    }
}

// The hand is compared as text in order, so a mere rearrangement counts as a change. The cursor
// and the sounds are left to the callers.
void NothingChanged(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.hand, before.hand);
    EXPECT_EQ(after.area, before.area);
    EXPECT_EQ(after.moves, before.moves);
    EXPECT_EQ(after.stage, before.stage);
}

// A refused key shows on the cursor, which shakes and comes to rest where it was; the table
// plays no sound for it.
void Refused(const Snapshot& before, const Snapshot& after) {
    NothingChanged(before, after);
    EXPECT_TRUE(after.refusing);
    EXPECT_EQ(after.knocks, before.knocks);
    EXPECT_EQ(after.cursor, before.cursor);
}

// Shift and an arrow took the card under the cursor one place along the hand, the board's hand
// too, and the cursor went with it; nothing else changed.
void ExpectMovedOnePlace(const Snapshot& before, const Snapshot& after, int step) {
    // Example: with cards A, B, C, the cursor at index 1 and step 1, the expected hand is A, C, B
    // and the cursor ends at index 2. A step of -1 gives B, A, C and index 0.
    ASSERT_EQ(before.cursor.row, CursorRow::Hand);
    // Equal although the card moved, since a place is its row and card. An unequal cursor would
    // mean it stayed behind on the neighbour.
    ASSERT_EQ(after.cursor, before.cursor);
    // Cast to int because step may be -1. It is an ASSERT because the swap below uses both
    // indexes.
    ASSERT_EQ(static_cast<int>(after.cursorIndex), static_cast<int>(before.cursorIndex) + step);
    std::vector<std::string> expected = before.cards;
    std::swap(expected[before.cursorIndex], expected[after.cursorIndex]);
    EXPECT_EQ(after.cards, expected);
    // Moving a card by hand counts as the user's own arrangement, just as sorting by rank does.
    EXPECT_TRUE(after.playerSort);
    EXPECT_EQ(after.moves, before.moves);
    EXPECT_EQ(after.area, before.area);
    EXPECT_FALSE(after.refusing);
}

// Cases that must change nothing share Refused; the others bring their own check.
// ShiftLeftOnTheFirstCard presses Left eleven times, enough to run into the left end of the hand
// from wherever Down put the cursor.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableKeyboardTest,
    ::testing::Values(KeyCase{"EnterWithNothingSelected", Start::Meld, {}, {Key::Enter}, Refused},
                      KeyCase{"SpaceOnTheStock", Start::Draw, {}, {Key::Space}, Refused},
                      KeyCase{"UndoAfterAStockDraw", Start::Meld, {}, {Key::U}, Refused},
                      KeyCase{"EnterOnTheStockDraws",
                              Start::Draw,
                              {},
                              {Key::Enter},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(after.moves, before.moves + 1);
                                  EXPECT_EQ(after.stage, GameStage::Meld);
                              }},
                      KeyCase{"EscapeInMeldingModeRecalls",
                              Start::MeldOneSelected,
                              {},
                              {Key::Escape},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // Makes sure there was a card to recall; otherwise the empty
                                  // area below would prove nothing.
                                  EXPECT_EQ(before.area, 1);
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_FALSE(after.dialog);
                                  // Equal although one card lay in the meld area before: the
                                  // board's hand keeps a selected card until a move is made with
                                  // it.
                                  EXPECT_EQ(after.hand, before.hand);
                              }},
                      KeyCase{"EscapeAgainOpensTheMenu",
                              Start::MeldOneSelected,
                              {},
                              {Key::Escape, Key::Escape},
                              [](const Snapshot&, const Snapshot& after) {
                                  // The first Escape empties the area and the second finds nothing
                                  // to recall, so it opens the menu.
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_TRUE(after.dialog);
                              }},
                      // The menu's buttons take no key here: nothing is focused in it yet.
                      KeyCase{"KeysWhileADialogIsOpen",
                              Start::MenuOpen,
                              {},
                              {Key::S, Key::Space, Key::U, Key::H},
                              [](const Snapshot& before, const Snapshot& after) {
                                  NothingChanged(before, after);
                                  EXPECT_TRUE(after.dialog);
                                  // S would have switched the sorting had it reached the table
                                  // behind the dialog; NothingChanged does not look at this flag.
                                  EXPECT_EQ(after.playerSort, before.playerSort);
                              }},
                      KeyCase{"KeysWhileTheDrawIsAnimating",
                              Start::Draw,
                              {Key::Enter},
                              {Key::Space, Key::Enter, Key::S, Key::U},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // The preparing Enter has already made its move by the first
                                  // snapshot, so a second draw or a discard by the later keys
                                  // would show as a higher count.
                                  EXPECT_EQ(after.moves, before.moves);
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_FALSE(after.playerSort);
                                  // Compared with its own sorted form, not with the earlier hand,
                                  // so the check holds wherever the drawn card was at the first
                                  // snapshot.
                                  EXPECT_EQ(after.hand, after.handBySuit);
                              }},
                      KeyCase{"SortGoesByRankThenBackBySuit",
                              Start::Draw,
                              {},
                              {Key::S},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // The case needs a hand that starts out sorted by suit.
                                  EXPECT_EQ(before.hand, before.handBySuit);
                                  // The hand holds the same cards as before, so the order worked
                                  // out in the first snapshot is the one to expect.
                                  EXPECT_EQ(after.hand, before.handByRank);
                                  EXPECT_TRUE(after.playerSort);
                                  EXPECT_EQ(after.cursor, before.cursor);
                              }},
                      KeyCase{"SortTwiceResumesSortingBySuit",
                              Start::Draw,
                              {},
                              {Key::S, Key::S},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // Back to the exact earlier order, and the flag is off again, so
                                  // the user's own arrangement is no longer in force.
                                  EXPECT_EQ(after.hand, before.hand);
                                  EXPECT_FALSE(after.playerSort);
                              }},
                      KeyCase{"TheCursorFollowsItsCardWhenTheHandIsSorted",
                              Start::Draw,
                              {Key::Down, Key::Right, Key::Right},
                              {Key::S},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(before.cursor.row, CursorRow::Hand);
                                  EXPECT_EQ(after.cursor, before.cursor);
                                  // Shows that the sort really moved cards; had the order stayed
                                  // the same, an unmoved cursor would look like one that followed.
                                  EXPECT_NE(after.hand, before.hand);
                              }},
                      KeyCase{"ASelectedCardLeavesTheCursorAtItsPlace",
                              Start::Meld,
                              {Key::Right, Key::Right},
                              {Key::Space},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(before.cursor.row, CursorRow::Hand);
                                  EXPECT_EQ(after.area, 1);
                                  EXPECT_EQ(after.cursor.row, CursorRow::Hand);
                                  // The row closes up behind the selected card. With the cursor at
                                  // index 2, the card that was at index 3 slides under it, so the
                                  // card differs while the index stays.
                                  EXPECT_NE(after.cursor.card, before.cursor.card);
                                  EXPECT_EQ(after.cursorIndex, before.cursorIndex);
                              }},
                      KeyCase{"SpaceOnAMeldAreaCardTakesItBack",
                              Start::MeldOneSelected,
                              {Key::Up},
                              {Key::Space},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // Up has to have reached the meld area, or Space would have
                                  // selected a second hand card instead of taking one back.
                                  EXPECT_EQ(before.cursor.row, CursorRow::MeldArea);
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_EQ(after.hand, before.hand);
                                  EXPECT_EQ(after.moves, before.moves);
                              }},
                      KeyCase{"ShiftRightMovesTheCardUnderTheCursorOnePlace",
                              Start::Draw,
                              {Key::Down, Key::Left},
                              {Shifted(Key::Right)},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // The Left before the snapshot steps away from the right end, so
                                  // there is room to move right.
                                  ExpectMovedOnePlace(before, after, 1);
                              }},
                      KeyCase{"ShiftLeftMovesItBackWhileMelding",
                              Start::Meld,
                              {Key::Right, Key::Right},
                              {Shifted(Key::Left)},
                              [](const Snapshot& before, const Snapshot& after) {
                                  // Two steps right from the first card leave room on the left.
                                  ExpectMovedOnePlace(before, after, -1);
                              }},
                      KeyCase{"ShiftLeftOnTheFirstCard",
                              Start::Draw,
                              {Key::Down, Key::Left, Key::Left, Key::Left, Key::Left, Key::Left,
                               Key::Left, Key::Left, Key::Left, Key::Left, Key::Left, Key::Left},
                              {Shifted(Key::Left)},
                              Refused},
                      KeyCase{
                          "ShiftRightOnTheStock", Start::Draw, {}, {Shifted(Key::Right)}, Refused},
                      KeyCase{"EnterWithOneSelectedCardDiscardsIt",
                              Start::MeldOneSelected,
                              {},
                              {Key::Enter},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(after.moves, before.moves + 1);
                                  // Tested as "no longer Meld" and not as a certain stage, because
                                  // play goes on during the half second before the snapshot.
                                  EXPECT_NE(after.stage, GameStage::Meld);
                              }}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

}  // namespace

// --- Dealer Gambit on small fixed tables: the discard split and the dealer joker block by keys

namespace {

using RummyLibrary::DrawType;
using RummyLibrary::JokerType;
using RummyLibrary::MoveType;
using RummyLibrary::PlayerId;

// Puts the cursor on the card `card` of `row`, then presses `key`.
struct KeyStep {
    // The row is part of the address because the dealer's joker is reached through Piles in one
    // table and through MeldArea in another.
    CursorRow row;
    const char* card;
    Key key;
};

// Declared ahead because the case and the fixture need each other: a case's check takes the
// fixture, and the fixture takes the case as its parameter.
class DealerGambitKeysTest;

struct DealerGambitKeyCase {
    const char* name;
    TableSetup setup;
    std::vector<KeyStep> steps;
    std::function<void(DealerGambitKeysTest& test)> check;
};

// The table's keyboard on a fixed table.
class FixedTableKeyboardTest : public FixedTableTest {
public:
    // For the cases' checks.
    using FixedTableTest::sent;
    using FixedTableTest::view;

    // Null until a test has opened its table and built the keyboard on it; Point must not be
    // called earlier.
    Table::TableKeyboard* keyboard = nullptr;
    // The cursor shook after the last step's key.
    bool refusedLast = false;

    // Walks the cursor with the arrows, as a player would, until it is on `card` of `row`.
    void Point(CursorRow row, std::string_view card) {
        host.PressKey(Key::Left);  // the first key shows the cursor
        // Caps the walk at 40 rounds, so a cursor that stops short fails the test instead of
        // hanging it. Each round presses one key at most and then looks again.
        for (int key = 0; key < 40; ++key) {
            // Cursor and rows are read afresh each round, so the next key is chosen from where the
            // last one really led.
            const Table::CursorPlace at = keyboard->Cursor();
            const auto rows = keyboard->Rows();
            // Index of the row that holds the cursor, or rows.size() if none does; in that case
            // the walk below goes up.
            size_t rowIndex = 0;
            while (rowIndex < rows.size() && std::find(rows[rowIndex].begin(), rows[rowIndex].end(),
                                                       at) == rows[rowIndex].end()) {
                ++rowIndex;
            }
            // A row is recognised by its first place, so empty rows are passed over. A target
            // still at rows.size() means the wanted row is not there to walk to.
            size_t target = rows.size();
            for (size_t index = 0; index < rows.size(); ++index) {
                if (!rows[index].empty() && rows[index].front().row == row) {
                    target = index;
                }
            }
            ASSERT_LT(target, rows.size()) << "no row for " << card;
            if (rowIndex != target) {
                // Rows are ordered from top to bottom: from row 0 to row 2 takes two rounds with
                // Down. The column is left alone until the row is right.
                host.PressKey(rowIndex < target ? Key::Down : Key::Up);
                continue;
            }
            if (at.card != nullptr && at.card->Card()->ToShortString() == card) {
                return;
            }
            const auto& places = rows[target];
            const auto here = std::find(places.begin(), places.end(), at);
            const auto there =
                std::find_if(places.begin(), places.end(), [card](const Table::CursorPlace& place) {
                    // A place can be without a card, so the pointer is checked before its name is
                    // read.
                    return place.card != nullptr && place.card->Card()->ToShortString() == card;
                });
            // Stops at once when the card is absent, instead of walking the row until the rounds
            // run out.
            ASSERT_NE(there, places.end()) << card << " is not in its row";
            // Both iterators point into the same row, so their order gives the direction: from
            // index 0 to a card at index 2 is Right, twice.
            host.PressKey(there > here ? Key::Right : Key::Left);
        }
        FAIL() << "the cursor never reached " << card;
    }
};

// A class of its own, so that the plain TEST_F below can use the keyboard fixture without a
// parameter.
class DealerGambitKeysTest : public FixedTableKeyboardTest,
                             public ::testing::WithParamInterface<DealerGambitKeyCase> {};

TEST_F(FixedTableKeyboardTest, ARefusedKeyShowsTheCursorShakingBeforeAnyArrow) {
    // hand: 5H 9C, drawing: there is no draw to undo.
    Open({.hand = "5H,9C"});
    // The keyboard is attached to the view that Open has just made, so it has to be built after
    // Open; the step then gives it a frame before the first key.
    keyboard = &Table::BuildTableKeyboard(*view);
    host.Step();
    // The case is about a hidden cursor. Pressing an arrow first would show it and leave nothing
    // to test.
    ASSERT_FALSE(keyboard->CursorShown());
    host.PressKey(Key::U);
    EXPECT_TRUE(keyboard->CursorShown());
    EXPECT_TRUE(keyboard->Refusing());
    Settle();
    // The shake has to end by itself once the table has settled.
    EXPECT_FALSE(keyboard->Refusing());
    EXPECT_TRUE(sent.empty());
}

TEST_P(DealerGambitKeysTest, TheSplitAndTheBlockAreMadeByKeys) {
    const DealerGambitKeyCase& key = GetParam();
    Open(key.setup);
    keyboard = &Table::BuildTableKeyboard(*view);
    host.Step();
    for (const KeyStep& step : key.steps) {
        Point(step.row, step.card);
        // Point stops at its own failed ASSERT but cannot stop this test; going on would press the
        // key on the wrong card.
        if (HasFatalFailure()) {
            return;
        }
        host.PressKey(step.key);
        // Read before Settle, which lets the shake run out. Each step overwrites it, so the check
        // sees the last step's answer.
        refusedLast = keyboard->Refusing();
        Settle();
    }
    key.check(*this);
}

// hand: 9S 9H 1J 4C | pile: 9D 2C KS (KS on top) -- 9D deep in the pile makes 9S 9H 9D; the
// opponent deals and its joker 0J lies alone.
constexpr TableSetup kSplitTable{.mode = GameMode::DealerGambit,
                                 .hand = "9S,9H,1J,4C",
                                 .pile = "9D,2C,KS",
                                 .jokers = JokerType::DiscardSplit,
                                 .dealerJoker = "0J"};
// The user deals: its own set-aside joker 0J is the one that may split.
constexpr TableSetup kDealersSplitTable{.mode = GameMode::DealerGambit,
                                        .hand = "9S,9H,4C",
                                        .pile = "9D,2C,KS",
                                        .jokers = JokerType::DiscardSplit,
                                        .dealer = PlayerId::One,
                                        .dealerJoker = "0J"};
// Melding; the opponent deals and its joker 0J lies alone. hand: 1J 4C 7D
constexpr TableSetup kBlockTable{.mode = GameMode::DealerGambit,
                                 .hand = "1J,4C,7D",
                                 .stage = GameStage::Meld,
                                 .dealerJoker = "0J"};

// Expects exactly one move, and that it is a draw, since the cast to DrawMove holds for that type
// alone. The result refers into `sent` and is good as long as the fixture keeps the move.
const RummyLibrary::DrawMove& OnlyDraw(const DealerGambitKeysTest& test) {
    EXPECT_EQ(test.sent.size(), 1u);
    EXPECT_EQ(test.sent.front()->moveType, MoveType::Draw);
    return static_cast<const RummyLibrary::DrawMove&>(*test.sent.front());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DealerGambitKeysTest,
    ::testing::Values(
        DealerGambitKeyCase{
            "SpaceLiftsAHandJokerAndEnterOnAPileCardSplits",
            kSplitTable,
            {{CursorRow::Hand, "1J", Key::Space}, {CursorRow::Piles, "9D", Key::Enter}},
            [](DealerGambitKeysTest& test) {
                const auto& draw = OnlyDraw(test);
                // Taking 9D from below the top of the pile is a MeldDiscard draw, with or without
                // a split; the flag below tells the two apart.
                EXPECT_EQ(draw.drawType, DrawType::MeldDiscard);
                EXPECT_TRUE(draw.isSplitDiscard);
                EXPECT_FALSE(draw.isDealerJoker);
                ASSERT_NE(draw.joker, nullptr);
                EXPECT_EQ(draw.joker->ToShortString(), "1J");
                // The draw uses the lifted joker up, so split mode must be over.
                EXPECT_FALSE(test.view->IsDiscardSplitMode());
            }},
        DealerGambitKeyCase{"SpaceAgainDropsTheJokerAndTheDrawIsPlain",
                            kSplitTable,
                            {{CursorRow::Hand, "1J", Key::Space},
                             {CursorRow::Hand, "1J", Key::Space},
                             {CursorRow::Piles, "9D", Key::Enter}},
                            [](DealerGambitKeysTest& test) {
                                const auto& draw = OnlyDraw(test);
                                EXPECT_EQ(draw.drawType, DrawType::MeldDiscard);
                                // The same card is taken as in the case above. The second Space
                                // has put the joker down, so the draw carries no split.
                                EXPECT_FALSE(draw.isSplitDiscard);
                                EXPECT_FALSE(test.view->discardSplitLabel->ActiveSelf());
                            }},
        DealerGambitKeyCase{
            "ALiftedJokerDoesNotSplitAStockDraw",
            kSplitTable,
            {{CursorRow::Hand, "1J", Key::Space}, {CursorRow::Piles, "3C", Key::Enter}},
            [](DealerGambitKeysTest& test) {
                const auto& draw = OnlyDraw(test);
                // 3C is the top of the stock, which shares the Piles row with the discard pile.
                EXPECT_EQ(draw.drawType, DrawType::Deck);
                EXPECT_FALSE(draw.isSplitDiscard);
                // The draw ends split mode even though the joker had no part in it.
                EXPECT_FALSE(test.view->IsDiscardSplitMode());
            }},
        DealerGambitKeyCase{"SpaceOnACardThatIsNoJokerLiftsNothing",
                            kSplitTable,
                            {{CursorRow::Hand, "4C", Key::Space}},
                            [](DealerGambitKeysTest& test) {
                                // While drawing, Space on a hand card has no use except to lift a
                                // joker that may split, so 4C is refused.
                                EXPECT_TRUE(test.refusedLast);
                                EXPECT_FALSE(test.view->IsDiscardSplitMode());
                                EXPECT_TRUE(test.sent.empty());
                            }},
        DealerGambitKeyCase{
            "TheDealerSplitsWithItsOwnSetAsideJoker",
            kDealersSplitTable,
            {{CursorRow::Piles, "0J", Key::Space}, {CursorRow::Piles, "9D", Key::Enter}},
            [](DealerGambitKeysTest& test) {
                const auto& draw = OnlyDraw(test);
                EXPECT_TRUE(draw.isSplitDiscard);
                // Distinguishes the joker set aside by the dealer from one held in the hand; in
                // the first case the same flag is false.
                EXPECT_TRUE(draw.isDealerJoker);
                ASSERT_NE(draw.joker, nullptr);
                EXPECT_EQ(draw.joker->ToShortString(), "0J");
            }},
        DealerGambitKeyCase{
            "EnterOnTheDealersJokerBlocksItWithTheJokerInTheMeldArea",
            kBlockTable,
            {{CursorRow::Hand, "1J", Key::Space}, {CursorRow::MeldArea, "0J", Key::Enter}},
            [](DealerGambitKeysTest& test) {
                ASSERT_EQ(test.sent.size(), 1u);
                // In the meld stage Space puts 1J into the meld area instead of lifting it, and
                // Enter on 0J then plays it as the block.
                ASSERT_EQ(test.sent[0]->moveType, MoveType::JokerBlock);
                EXPECT_EQ(static_cast<const RummyLibrary::JokerBlockMove&>(*test.sent[0])
                              .card->ToShortString(),
                          "1J");
            }},
        // Enter elsewhere would discard the one card of the meld area; on the joker it only
        // blocks, so with no joker there it does nothing.
        DealerGambitKeyCase{
            "EnterOnTheDealersJokerWithoutAJokerDoesNothing",
            kBlockTable,
            {{CursorRow::Hand, "4C", Key::Space}, {CursorRow::MeldArea, "0J", Key::Enter}},
            [](DealerGambitKeysTest& test) {
                EXPECT_TRUE(test.refusedLast);
                EXPECT_TRUE(test.sent.empty());
                // The refused Enter leaves 4C where Space put it: neither discarded nor sent back
                // to the hand.
                EXPECT_EQ(test.view->MeldFan()->ToString(), "[CardFanController: Cards=4C]");
            }}),
    [](const ::testing::TestParamInfo<DealerGambitKeyCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
