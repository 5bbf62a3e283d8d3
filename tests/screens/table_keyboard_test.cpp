// Keyboard play at the table, case by case: from a state of the user's turn, keys are pressed and
// what the table, the board and the dialogs show afterwards is checked against the state before.
// The whole games played by keys only are in gesture_play_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cards/card_collection.h"
#include "cards/card_enums.h"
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

struct Snapshot {
    std::string hand;  // the board's hand of the user, in order
    std::string handBySuit;
    std::string handByRank;
    bool playerSort = false;
    int32_t area = 0;
    int32_t moves = 0;
    int32_t knocks = 0;
    GameStage stage = GameStage::Deal;
    bool dialog = false;
    Table::CursorPlace cursor;
    size_t cursorIndex = 0;  // in its row
};

struct KeyCase {
    const char* name;
    Start start;
    std::vector<Key> before;  // pressed before the snapshot
    std::vector<Key> keys;
    std::function<void(const Snapshot& before, const Snapshot& after)> check;
};

std::string Sorted(const CardLibrary::CardCollection& hand, CardLibrary::CardSort sort) {
    CardLibrary::CardCollection cards(hand);
    cards.Sort(sort);
    return cards.ToString();
}

class TableKeyboardTest : public GameTableTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    TableKeyboardTest() {
        sceneOptions.watch = false;
        Restart();
    }

    Table::TableKeyboard& Keyboard() const {
        return *View()->GetElement().GetComponentInChildren<Table::TableKeyboard>();
    }

    bool UsersTurn(GameStage stage) const {
        const Table::GameView* view = View();
        return view != nullptr && view->Board() != nullptr && view->TouchEnabled() &&
               !view->IsPresenting() && view->Board()->Stage() == stage &&
               view->Board()->CurrentPlayerType() == RummyLibrary::PlayerType::User;
    }

    void Press(const std::vector<Key>& keys) {
        for (Key key : keys) {
            host->PressKey(key);
        }
    }

    void Reach(Start start) {
        OpenScreen(GameMode::Regular, GameSpeed::Zippy);
        View()->MoveHandler.Subscribe(this,
                                      [this](const void*, RummyLibrary::MovePtr) { ++moves; });
        ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Draw); }, 600));
        Press({Key::Left});  // shows the cursor, on the stock
        ASSERT_TRUE(Keyboard().CursorShown());
        ASSERT_EQ(Keyboard().Cursor().card, View()->DeckFan()->LastCard());
        if (start == Start::Draw) {
            return;
        }
        Press({Key::Enter});
        ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Meld); }, 60));
        if (start == Start::MeldOneSelected) {
            Press({Key::Space});
            ASSERT_EQ(View()->MeldFan()->Count(), 1);
        }
        if (start == Start::MenuOpen) {
            host->PressBack();
            host->Step(30);
            ASSERT_NE(host->GetEngine().Events().Modals().Top(), nullptr);
        }
    }

    Snapshot Take() {
        const Table::GameView& view = *View();
        Snapshot snapshot;
        const auto& hand = *view.Board()->HandOf(RummyLibrary::PlayerId::One);
        snapshot.hand = hand.ToString();
        snapshot.handBySuit = Sorted(hand, CardLibrary::CardSort::SuitRank);
        snapshot.handByRank = Sorted(hand, CardLibrary::CardSort::RankSuit);
        snapshot.playerSort = view.Board()->PlayerSort();
        snapshot.area = view.MeldFan()->Count();
        snapshot.moves = moves;
        const std::vector<std::string> clips = host->ClipsStarted();
        snapshot.knocks =
            static_cast<int32_t>(std::count(clips.begin(), clips.end(), "Sounds/SndKnock"));
        snapshot.stage = view.Board()->Stage();
        snapshot.dialog = host->GetEngine().Events().Modals().Top() != nullptr;
        snapshot.cursor = Keyboard().Cursor();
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
    if (HasFatalFailure()) {
        return;
    }
    Press(key.before);
    const Snapshot before = Take();
    Press(key.keys);
    host->RunFor(0.5);
    const Snapshot after = Take();
    key.check(before, after);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Whatever the keys did, the cursor never points at a card that left its row.
    if (after.cursor.card != nullptr && after.cursor.row == CursorRow::Hand) {
        EXPECT_TRUE(View()->ActiveHandFan()->Contains(after.cursor.card));
    }
}

void NothingChanged(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.hand, before.hand);
    EXPECT_EQ(after.area, before.area);
    EXPECT_EQ(after.moves, before.moves);
    EXPECT_EQ(after.stage, before.stage);
}

void Refused(const Snapshot& before, const Snapshot& after) {
    NothingChanged(before, after);
    EXPECT_EQ(after.knocks, before.knocks + 1);
    EXPECT_EQ(after.cursor, before.cursor);
}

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
                                  EXPECT_EQ(before.area, 1);
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_FALSE(after.dialog);
                                  EXPECT_EQ(after.hand, before.hand);
                              }},
                      KeyCase{"EscapeAgainOpensTheMenu",
                              Start::MeldOneSelected,
                              {},
                              {Key::Escape, Key::Escape},
                              [](const Snapshot&, const Snapshot& after) {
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
                                  EXPECT_EQ(after.playerSort, before.playerSort);
                              }},
                      KeyCase{"KeysWhileTheDrawIsAnimating",
                              Start::Draw,
                              {Key::Enter},
                              {Key::Space, Key::Enter, Key::S, Key::U},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(after.moves, before.moves);
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_FALSE(after.playerSort);
                                  EXPECT_EQ(after.hand, after.handBySuit);
                              }},
                      KeyCase{"SortGoesByRankThenBackBySuit",
                              Start::Draw,
                              {},
                              {Key::S},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(before.hand, before.handBySuit);
                                  EXPECT_EQ(after.hand, before.handByRank);
                                  EXPECT_TRUE(after.playerSort);
                                  EXPECT_EQ(after.cursor, before.cursor);
                              }},
                      KeyCase{"SortTwiceResumesSortingBySuit",
                              Start::Draw,
                              {},
                              {Key::S, Key::S},
                              [](const Snapshot& before, const Snapshot& after) {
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
                                  EXPECT_NE(after.cursor.card, before.cursor.card);
                                  EXPECT_EQ(after.cursorIndex, before.cursorIndex);
                              }},
                      KeyCase{"SpaceOnAMeldAreaCardTakesItBack",
                              Start::MeldOneSelected,
                              {Key::Up},
                              {Key::Space},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(before.cursor.row, CursorRow::MeldArea);
                                  EXPECT_EQ(after.area, 0);
                                  EXPECT_EQ(after.hand, before.hand);
                                  EXPECT_EQ(after.moves, before.moves);
                              }},
                      KeyCase{"EnterWithOneSelectedCardDiscardsIt",
                              Start::MeldOneSelected,
                              {},
                              {Key::Enter},
                              [](const Snapshot& before, const Snapshot& after) {
                                  EXPECT_EQ(after.moves, before.moves + 1);
                                  EXPECT_NE(after.stage, GameStage::Meld);
                              }}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

}  // namespace
