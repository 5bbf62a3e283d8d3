// The draw on small fixed tables: the deck against the top of the discard pile, jokers, the
// look-ahead of a deeper draw (which must leave the live board as it was), the Dealer Gambit
// discard split, the routine's frame-by-frame pace and the same decision made at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "computer/computer_player.h"
#include "computer_fixture.h"
#include "platform/core/routine_scheduler.h"
#include "rules/game_modes.h"

namespace RummyLibrary {

using Persistence::StorageManager;
namespace {

class DrawDecisionsTest : public ComputerTest {
protected:
    // The score of every possible draw, by "<type> <card>".
    static std::map<std::string, int32_t> DrawScores(ComputerPlayer& player, RummyBoard& board) {
        std::map<std::string, int32_t> scores;
        for (const auto& draw : std::vector(board.GetPossibleDrawMoves())) {
            scores[std::string(EnumName(draw->drawType)) + " " + draw->card->ToShortString()] =
                player.ScoreDrawMove(*draw, board);
        }
        return scores;
    }

    // The draw the routine delivers, and the frames it took.
    struct Delivered {
        ComputerPlayer::DrawMovePtr draw;
        int32_t frames = 0;
        int32_t calls = 0;
    };
    static Delivered RunDraw(ComputerPlayer& player, const RummyBoardPtr& board) {
        Platform::RoutineScheduler scheduler;
        Delivered delivered;
        scheduler.Start(player.ComputeDrawMove(board, [&](ComputerPlayer::DrawMovePtr draw) {
            delivered.draw = std::move(draw);
            ++delivered.calls;
        }));
        while (scheduler.Count() > 0) {
            scheduler.RunFrame(1.0 / 30);
            ++delivered.frames;
        }
        return delivered;
    }
};

TEST_F(DrawDecisionsTest, WithOnlyTheDeckTheDeckIsDrawn) {
    Layout layout;
    layout.hands = {Filler(9), "2C,4D,KH"};
    layout.deck = "8S,9S";
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    const Delivered delivered = RunDraw(player, board);
    ASSERT_TRUE(delivered.draw);
    EXPECT_EQ(delivered.draw->drawType, DrawType::Deck);
    EXPECT_EQ(delivered.calls, 1);
}

TEST_F(DrawDecisionsTest, TheTopDiscardIsTakenWhenItCompletesAMeldAndLeftWhenItFitsNothing) {
    Layout layout;
    layout.hands = {Filler(9), "7C,7D,KH,2S"};
    layout.deck = "8S,9S";
    layout.discard = "3H,7S";
    RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    // Three sevens: 21 points and the strong computers' 20 for a natural rank meld.
    EXPECT_EQ(DrawScores(player, *board),
              (std::map<std::string, int32_t>{{"Deck 9S", 10}, {"Discard 7S", 41}}));
    EXPECT_EQ(RunDraw(player, board).draw->card->ToShortString(), "7S");

    layout.hands[1] = "2C,4D,KH";
    board = Lay(layout);
    ComputerPlayer other(board);
    EXPECT_EQ(DrawScores(other, *board),
              (std::map<std::string, int32_t>{{"Deck 9S", 10}, {"Discard 7S", 0}}));
    EXPECT_EQ(RunDraw(other, board).draw->drawType, DrawType::Deck);
}

TEST_F(DrawDecisionsTest, AJokerOnTopIsWorthAThousandExceptTowardsNothingInPersian) {
    struct Case {
        GameMode mode;
        std::string hand;
        std::string tableMeld;
        int32_t score;
    };
    const Case cases[] = {
        {GameMode::Regular, "2C,4D,KH", "", 1000},
        {GameMode::DealerGambit, "2C,4D,KH", "", 1000},
        {GameMode::Persian, "2C,4D,KH", "", 0},
        {GameMode::Persian, "2C,4D,1J", "", 100},
        {GameMode::Persian, "2C,2J,1J", "", 1000},
        {GameMode::Persian, "2C,4D,KH", "0J,1J,2J", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " " + c.hand + " " + c.tableMeld);
        Layout layout;
        layout.mode = c.mode;
        layout.hands = {Filler(9), c.hand, Filler(7), Filler(7)};
        layout.hands.resize(static_cast<size_t>(PlayerCountOf(c.mode)));
        layout.deck = "8S,9S";
        layout.discard = "3H,3J";
        if (!c.tableMeld.empty()) {
            layout.melds = {{PlayerId::One, c.tableMeld}};
        }
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        EXPECT_EQ(DrawScores(player, *board)["Discard 3J"], c.score);
    }
}

TEST_F(DrawDecisionsTest, ADeepDrawIsScoredByPlayingTheTurnOnACopy) {
    Layout layout;
    layout.hands = {Filler(10), "9C,9D,KS"};
    layout.deck = "8S,9H";
    layout.discard = "9S,4H";
    const RummyBoardPtr board = Lay(layout);
    board->GetPossibleDrawMoves();
    const std::string before = StorageManager::BoardToJson(*board);
    ComputerPlayer player(board);
    // The copy melds 9C 9D 9S (27 points) and throws the 4H; the hand then holds 10 points where
    // it held 28.
    EXPECT_EQ(DrawScores(player, *board),
              (std::map<std::string, int32_t>{
                  {"Deck 9H", 10}, {"Discard 4H", 0}, {"MeldDiscard 9S", 27 + 1000}}));
    EXPECT_TRUE(StorageManager::BoardToJson(*board) == before) << "the live board changed";
    for (const auto& card : *board->HandOf(PlayerId::Two)) {
        EXPECT_EQ(card->Type(), CardLibrary::CardType::Regular) << card->ToShortString();
    }

    // The routine waits a frame after each of the three draws it scores.
    const Delivered delivered = RunDraw(player, board);
    EXPECT_EQ(delivered.frames, 3);
    EXPECT_EQ(delivered.calls, 1);
    ASSERT_TRUE(delivered.draw);
    EXPECT_EQ(delivered.draw->drawType, DrawType::MeldDiscard);
    EXPECT_EQ(delivered.draw->handCards->Count(), 0);

    // Taking the 9S brings KC and QD along; the copy melds the nines and throws the 2H, so the
    // hand holds its 20 points again: not lighter.
    layout.hands = {Filler(10), "9C,9D,2H"};
    layout.discard = "9S,KC,QD";
    const RummyBoardPtr same = Lay(layout);
    ComputerPlayer samePlayer(same);
    EXPECT_EQ(DrawScores(samePlayer, *same).at("MeldDiscard 9S"), 27 + 500);
}

TEST_F(DrawDecisionsTest, ADeepDrawThatLeavesTheHandClearlyWorseIsRefused) {
    Layout layout;
    layout.hands = {Filler(9), "5D,5S,2C,3C"};
    layout.deck = "8S,9H";
    // Taking the 5H brings four court cards along; the turn ends 20 points heavier.
    layout.discard = "5H,KC,QD,JS,KH";
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    const auto scores = DrawScores(player, *board);
    EXPECT_EQ(scores.at("MeldDiscard 5H"), ComputerPlayer::kLookAheadRejectScore);
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Platform::Random::SeedShared(seed);
        ComputerPlayer seeded(board);
        EXPECT_EQ(RunDraw(seeded, board).draw->drawType, DrawType::Deck);
    }
}

TEST_F(DrawDecisionsTest, TheDealerGambitSplitDeniesAValuablePileToTheOpponent) {
    struct Case {
        std::string name;
        GameMode mode;
        DrawType type;
        std::string hand;
        std::string pile;  // the drawn card is the 5H
        PlayerId dealer;
        std::string dealerJoker;
        bool split;
        bool usesDealerJoker;
    };
    const Case cases[] = {
        {"thirty beneath", GameMode::DealerGambit, DrawType::MeldDiscard, "1J,5D,5S",
         "KC,QC,JC,5H,9S", PlayerId::One, "0J", true, false},
        {"twenty-nine beneath", GameMode::DealerGambit, DrawType::MeldDiscard, "1J,5D,5S",
         "KC,QC,9C,5H,9S", PlayerId::One, "0J", false, false},
        {"a joker beneath counts nothing", GameMode::DealerGambit, DrawType::MeldDiscard,
         "1J,5D,5S", "KC,QC,2J,9C,5H,9S", PlayerId::One, "0J", false, false},
        {"an ace counts fifteen", GameMode::DealerGambit, DrawType::MeldDiscard, "1J,5D,5S",
         "AC,AD,5H,9S", PlayerId::One, "0J", true, false},
        {"the dealer spends its set-aside joker", GameMode::DealerGambit, DrawType::MeldDiscard,
         "1J,5D,5S", "KC,QC,JC,5H,9S", PlayerId::Two, "0J", true, true},
        {"the dealer's blocked joker is out of play", GameMode::DealerGambit, DrawType::MeldDiscard,
         "1J,5D,5S", "KC,QC,JC,5H,9S", PlayerId::Two, "0J,2C", true, false},
        {"no joker to spend", GameMode::DealerGambit, DrawType::MeldDiscard, "5D,5S",
         "KC,QC,JC,5H,9S", PlayerId::One, "0J", false, false},
        {"only in Dealer Gambit", GameMode::Regular, DrawType::MeldDiscard, "1J,5D,5S",
         "KC,QC,JC,5H,9S", PlayerId::One, "", false, false},
        {"only for a deeper card", GameMode::DealerGambit, DrawType::Discard, "1J,5D,5S",
         "KC,QC,JC,9S,5H", PlayerId::One, "0J", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        layout.mode = c.mode;
        layout.hands = {Filler(9), c.hand};
        layout.discard = c.pile;
        layout.dealer = c.dealer;
        layout.dealerJoker = c.dealerJoker;
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        auto fiveOfHearts =
            std::find_if(board->DiscardPile()->begin(), board->DiscardPile()->end(),
                         [](const auto& card) { return card->ToShortString() == "5H"; });
        DrawMove draw(PlayerId::Two, c.type, *fiveOfHearts);
        player.CheckJokerSplit(draw, *board);
        EXPECT_EQ(draw.isSplitDiscard, c.split);
        if (c.split) {
            EXPECT_EQ(draw.isDealerJoker, c.usesDealerJoker);
            EXPECT_EQ(draw.joker->ToShortString(), c.usesDealerJoker ? "0J" : "1J");
        }
    }
}

TEST_F(DrawDecisionsTest, WeakComputersSplitAtAToss) {
    Layout layout;
    layout.mode = GameMode::DealerGambit;
    layout.difficulty = Difficulty::Medium;
    layout.hands = {Filler(9), "1J,5D,5S"};
    layout.discard = "2C,5H,9S";  // nothing worth denying beneath
    layout.dealerJoker = "0J";
    int32_t splits = 0;
    constexpr int32_t kTrials = 200;
    for (uint64_t seed = 1; seed <= kTrials; ++seed) {
        Platform::Random::SeedShared(seed);
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        DrawMove draw(PlayerId::Two, DrawType::MeldDiscard, board->DiscardPile()->Cards()[1]);
        player.CheckJokerSplit(draw, *board);
        splits += draw.isSplitDiscard ? 1 : 0;
    }
    // r100 > 50: 49 chances in 100.
    EXPECT_NEAR(splits, kTrials * 49 / 100, kTrials / 10);
}

// The hint asks for the draw at once; it must be the very decision the routine reaches frame by
// frame: the same best list, the same pick among equals, the same split, and the board left as
// the routine leaves it.
TEST_F(DrawDecisionsTest, TheDrawDecidedAtOnceIsTheOneTheRoutineReaches) {
    struct Case {
        const char* name;
        Layout layout;
    };
    Layout deep;
    deep.hands = {Filler(10), "9C,9D,KS"};
    deep.deck = "8S,9H";
    deep.discard = "9S,4H";
    Layout ties;  // the deck and two pile cards that fit nothing score alike: a pick among them
    ties.difficulty = Difficulty::Easy;
    ties.hands = {Filler(9), "2C,4D,KH"};
    ties.deck = "8S,9S";
    ties.discard = "7S,JD";
    Layout split;  // a Medium computer splits at a toss
    split.mode = GameMode::DealerGambit;
    split.difficulty = Difficulty::Medium;
    split.hands = {Filler(9), "1J,5D,5S"};
    split.deck = "8S,9S";
    split.discard = "2C,5H,9S";
    split.dealerJoker = "0J";
    const Case cases[] = {{"a deep draw", deep}, {"equal scores", ties}, {"a split", split}};
    const auto describe = [](const ComputerPlayer::DrawMovePtr& draw) {
        if (draw == nullptr) {
            return std::string("none");
        }
        return std::string(EnumName(draw->drawType)) + " " + draw->card->ToShortString() +
               (draw->isSplitDiscard ? " split by " + draw->joker->ToShortString() : "");
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr routineBoard = Lay(c.layout);
            ComputerPlayer routinePlayer(routineBoard);
            const std::string reached = describe(RunDraw(routinePlayer, routineBoard).draw);
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr board = Lay(c.layout);
            ComputerPlayer player(board);
            EXPECT_EQ(describe(player.ComputeDrawMove(*board)), reached);
            EXPECT_TRUE(StorageManager::BoardToJson(*board) ==
                        StorageManager::BoardToJson(*routineBoard))
                << "the boards differ";
            EXPECT_EQ(player.BaseChance(), 0);
        }
    }
}

}  // namespace
}  // namespace RummyLibrary
