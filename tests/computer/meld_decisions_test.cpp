// The meld stage on small fixed tables: going out wins, a deep draw's meld card must be melded,
// the strong computers spare their jokers, the weak ones overlook melds, and jokers are named.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "computer/computer_player.h"
#include "computer_fixture.h"
#include "platform/core/routine_scheduler.h"
#include "rules/board_invariants.h"

namespace RummyLibrary {
namespace {

using CardLibrary::PlayingCard;

// Each test lays a small table, picks a candidate by its faces and checks the score ScoreMeldMove
// gives it; most also check what ComputeMeldMove picks. The expected scores are written as sums,
// so a changed weight shows which term moved. In these layouts the second hand, PlayerId::Two, is
// the one deciding.
class MeldDecisionsTest : public ComputerTest {
protected:
    // The candidate of the seat to move that holds exactly these faces, as a move.
    static MeldMovePtr Candidate(const RummyBoard& board, std::string_view faces) {
        const RummyHand& hand = *board.HandOf(board.CurrentPlayer());
        // Layoffs are searched before melds, so faces that fit both come back as the layoff. Faces
        // are compared sorted, so the order in which a test writes them doesn't matter.
        for (const auto& layoff : hand.ComputePossibleLayoffs(board)) {
            if (SortedFaces(*layoff->meld) == SortedFaces(faces)) {
                return layoff;
            }
        }
        for (const auto& meld : hand.ComputePossibleMelds(board)) {
            if (SortedFaces(*meld) == SortedFaces(faces)) {
                // A meld candidate is only a set of cards, so it is wrapped in a move for the
                // seat; a layoff is already a move and is returned as it is.
                return std::make_shared<MeldMove>(board.CurrentPlayer(), meld);
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on, so the null reaches the caller,
        // where an ASSERT_TRUE can stop the test.
        ADD_FAILURE() << "no candidate " << faces;
        return nullptr;
    }

    static int32_t Score(ComputerPlayer& player, const RummyBoard& board, const MeldMove& move) {
        const RummyHand& hand = *board.HandOf(board.CurrentPlayer());
        // A move is scored against all the layoffs and melds of the hand. Both lists are computed
        // afresh here, so the move comes from an earlier call than the lists it is scored with.
        return player.ScoreMeldMove(move, hand.ComputePossibleLayoffs(board),
                                    hand.ComputePossibleMelds(board), board);
    }
};

TEST_F(MeldDecisionsTest, AMeldOfTheWholeHandScoresFifteenHundredAndBeatsALayoff) {
    Layout layout;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(9), "7C,7D,7S"};
    // The run gives 7C a second use, so the hand can either go out with the three sevens or lay
    // off one card and keep two.
    layout.melds = {{PlayerId::One, "4C,5C,6C"}};
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);

    const MeldMovePtr goOut = Candidate(*board, "7C,7D,7S");
    const MeldMovePtr layoff = Candidate(*board, "7C");
    ASSERT_TRUE(goOut && layoff);
    EXPECT_EQ(Score(player, *board, *goOut), ComputerPlayer::kGoOutScore);
    EXPECT_LT(Score(player, *board, *layoff), ComputerPlayer::kGoOutScore);

    const MeldMovePtr chosen = player.ComputeMeldMove(*board);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(SortedFaces(*chosen->meld), SortedFaces("7C,7D,7S"));
}

TEST_F(MeldDecisionsTest, AfterADeepDrawOnlyAMeldWithTheMeldCardCounts) {
    Layout layout;
    layout.stage = GameStage::MeldDiscard;
    layout.hands = {Filler(9), "9H,10H,JH,4C,4D,4S,KD,2C"};
    const RummyBoardPtr board = Lay(layout);
    // SetMeldCard takes the card object from the hand, not a face. Index 0 relies on the hand
    // keeping the order in which the layout lists it.
    board->SetMeldCard(board->HandOf(PlayerId::Two)->Cards()[0]);  // the 9H
    ComputerPlayer player(board);

    // The three fours are a valid meld; they get this score because the 9H is not among them.
    EXPECT_EQ(Score(player, *board, *Candidate(*board, "4C,4D,4S")),
              ComputerPlayer::kMissingMeldCardScore);
    EXPECT_GT(Score(player, *board, *Candidate(*board, "9H,10H,JH")), 0);
    // The generator is not reseeded between trials, so a choice that hung on chance would have
    // twenty goes at showing itself.
    for (int32_t trial = 0; trial < 20; ++trial) {
        const MeldMovePtr chosen = player.ComputeMeldMove(*board);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(SortedFaces(*chosen->meld), SortedFaces("9H,10H,JH"));
    }
}

TEST_F(MeldDecisionsTest, WithoutAMeldForTheMeldCardTheOtherMeldsAreStillMade) {
    Layout layout;
    layout.stage = GameStage::MeldDiscard;
    layout.hands = {Filler(9), "9H,4C,4D,4S,KD"};
    const RummyBoardPtr board = Lay(layout);
    // Here the 9H fits no meld, so the fours are the one candidate, and they lack the meld card.
    board->SetMeldCard(board->HandOf(PlayerId::Two)->Cards()[0]);
    ComputerPlayer player(board);
    const MeldMovePtr chosen = player.ComputeMeldMove(*board);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(SortedFaces(*chosen->meld), SortedFaces("4C,4D,4S"));

    // Judged for a live board without a meld card (as in a look-ahead), the worthless candidates
    // are dropped.
    Layout liveLayout = layout;
    liveLayout.stage = GameStage::Draw;
    // This player is built over a Draw stage board with no meld card, but is then asked about the
    // first board, which has one. The same fours that were melded above now give no move.
    ComputerPlayer lookingAhead(Lay(liveLayout));
    EXPECT_FALSE(lookingAhead.ComputeMeldMove(*board));
}

// An Expert keeps a joker off a rank meld until the opponent is almost out; Hard lays it off.
TEST_F(MeldDecisionsTest, JokerLayoffOntoARankMeldDependsOnStrengthAndOpponentHand) {
    // C counts once and V is multiplied by K. For an Expert facing 3 cards V is -100 and K is 3,
    // which gives -300; facing 5 cards K falls to 1, which gives -100. Hard facing 5 cards gets 20
    // + 15 = 35.
    struct Case {
        Difficulty difficulty;
        int32_t opponentCards;
        int32_t score;  // C + V·K with V the joker's 15
        GameMode mode = GameMode::Regular;
    };
    // The Expert rows sit on both sides of each change: between 2 and 3 cards V turns from 15 to
    // -100, and between 3 and 5 cards K drops from 3 to 1.
    const Case cases[] = {
        {Difficulty::Expert, 1, 15 * 3},  // V unchanged, no bonus; K = 3 near the end
        {Difficulty::Expert, 2, 15 * 3},
        {Difficulty::Expert, 3, -100 * 3},
        {Difficulty::Expert, 5, -100},
        {Difficulty::Hard, 5, 20 + 15},
        {Difficulty::Medium, 2, 20 + 15},  // K = 1 below Hard
        // A Dealer Gambit joker is worth nothing: the layoff scores 0 and is not made.
        {Difficulty::Expert, 2, 0, GameMode::DealerGambit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " " + EnumName(c.difficulty) + " " +
                     std::to_string(c.opponentCards));
        Layout layout;
        layout.mode = c.mode;
        layout.difficulty = c.difficulty;
        layout.stage = GameStage::Meld;
        // The other three cards form no meld, even with the joker, and don't fit the eights, so
        // laying off the joker is the sole candidate and its score alone settles whether a move is
        // made.
        layout.hands = {Filler(c.opponentCards), "0J,3C,5D,KH"};
        layout.melds = {{PlayerId::One, "8C,8D,8S"}};
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        const MeldMovePtr layoff = Candidate(*board, "0J");
        ASSERT_TRUE(layoff);
        EXPECT_EQ(Score(player, *board, *layoff), c.score);

        const MeldMovePtr chosen = player.ComputeMeldMove(*board);
        // A score of exactly 0 also means no move, which the Dealer Gambit row checks.
        EXPECT_EQ(chosen != nullptr, c.score > 0);
        if (chosen) {
            // Laid off onto three eights, the joker is the fourth.
            EXPECT_EQ(chosen->meld->ToShortString(), "8H(0J)");
        }
    }
}

TEST_F(MeldDecisionsTest, StrongComputersPreferANaturalRunToOneWithAJokerAtAnEnd) {
    for (const Difficulty difficulty : {Difficulty::Hard, Difficulty::Expert}) {
        Layout layout;
        layout.difficulty = difficulty;
        layout.stage = GameStage::Meld;
        layout.hands = {Filler(10), "5H,6H,7H,0J,KC,2D"};
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        // 5 a card, 18 points.
        EXPECT_EQ(Score(player, *board, *Candidate(*board, "5H,6H,7H")), 15 + 18);
        // The joker at the end stops the scan: V = -200, with 5 a card and no joker cost.
        EXPECT_EQ(Score(player, *board, *Candidate(*board, "4H(0J),5H,6H,7H")), 20 - 200);
        // Four cards at 5 make 20, and -200 stands in place of the card points, so the total is
        // -180 against 33 for the natural run. Both ends are tried because the joker may come
        // first or last.
        EXPECT_EQ(Score(player, *board, *Candidate(*board, "5H,6H,7H,8H(0J)")), 20 - 200);
        const MeldMovePtr chosen = player.ComputeMeldMove(*board);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(SortedFaces(*chosen->meld), SortedFaces("5H,6H,7H"));
    }
    // Below Hard the joker only costs 5.
    Layout layout;
    layout.difficulty = Difficulty::Medium;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(10), "5H,6H,7H,0J,KC,2D"};
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    // The sum is 48: 20 for four cards, less 5 for the joker, plus 18 for the natural cards and 15
    // for the joker's own points.
    EXPECT_EQ(Score(player, *board, *Candidate(*board, "5H,6H,7H,8H(0J)")), 20 - 5 + 18 + 15);
}

TEST_F(MeldDecisionsTest, StrongComputersCountCardsThatCouldExtendARunLater) {
    Layout layout;
    layout.stage = GameStage::Meld;
    // 9H lies two above the run, 2H three below it; KC is another suit.
    layout.hands = {Filler(10), "5H,6H,7H,9H,2H,KC"};
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    // Without the two spare hearts the run would score 15 + 18 = 33, as in the test before; 9H and
    // 2H together add 27, and KC adds nothing.
    EXPECT_EQ(Score(player, *board, *Candidate(*board, "5H,6H,7H")), 15 + 15 + 12 + 18);
}

TEST_F(MeldDecisionsTest, AJokerLaidOffAloneOntoARunIsKeptWhileTheOpponentIsFarFromOut) {
    struct Case {
        Difficulty difficulty;
        int32_t opponentCards;
        int32_t score;
    };
    // The layoff costs 10 in each row. Medium changes between 4 and 3 opponent cards, from -110 to
    // 5, while Easy gets 5 even against 5 cards. An Expert facing 3 cards gets 35 here, though the
    // same joker on a rank meld scored -300.
    const Case cases[] = {
        {Difficulty::Medium, 5, -10 - 100}, {Difficulty::Medium, 4, -10 - 100},
        {Difficulty::Medium, 3, -10 + 15},  {Difficulty::Expert, 3, -10 + 15 * 3},
        {Difficulty::Easy, 5, -10 + 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.difficulty)) + " " + std::to_string(c.opponentCards));
        Layout layout;
        layout.difficulty = c.difficulty;
        layout.stage = GameStage::Meld;
        layout.hands = {Filler(c.opponentCards), "0J,KC,2D,9H"};
        layout.melds = {{PlayerId::One, "4S,5S,6S"}};
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        EXPECT_EQ(Score(player, *board, *Candidate(*board, "0J")), c.score);
    }
}

TEST_F(MeldDecisionsTest, AnExpertSparesTwoJokersInARankMeldWhileTheOpponentHoldsFiveOrMore) {
    struct Case {
        Difficulty difficulty;
        int32_t opponentCards;
        int32_t score;
    };
    // 7C and two jokers: 37 points.
    const Case cases[] = {
        {Difficulty::Expert, 5, -14 - 200},
        {Difficulty::Expert, 4, 20 + 37},
        {Difficulty::Hard, 9, 20 + 37},
        {Difficulty::Medium, 9, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.difficulty)) + " " + std::to_string(c.opponentCards));
        Layout layout;
        layout.difficulty = c.difficulty;
        layout.stage = GameStage::Meld;
        layout.hands = {Filler(c.opponentCards), "7H,0J,1J,KC,2D"};
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        EXPECT_EQ(Score(player, *board, *Candidate(*board, "7H,0J,1J")), c.score);
    }
}

TEST_F(MeldDecisionsTest, StrongComputersNameJokersAfterCardsThatMayStillCome) {
    Layout layout;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(10), "9C,9D,0J,KH,2S,4D"};
    // Counts how often the joker was given each name. It is cleared for each strength, since the
    // two are judged by different rules below.
    std::map<std::string, int32_t> namedAs;
    for (const Difficulty difficulty : {Difficulty::Hard, Difficulty::Medium}) {
        layout.difficulty = difficulty;
        namedAs.clear();
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // Seeding comes before the table is laid, so whatever either step draws from the
            // shared generator repeats for a given seed.
            Platform::Random::SeedShared(seed);
            // Of the two free suits only the nine of spades may still come.
            const RummyBoardPtr board = Lay(layout, "9S,5H");
            ComputerPlayer player(board);
            const MeldMovePtr chosen = player.ComputeMeldMove(*board);
            ASSERT_TRUE(chosen);
            // A joker left unnamed would be counted under its bare face, so this is ruled out
            // before the names are tallied.
            ASSERT_EQ(chosen->meld->UnmappedJokers().Count(), 0);
            for (const auto& card : *chosen->meld) {
                // A named joker still has Jokers as its face suit, which is how it is told apart
                // from the natural nines.
                if (card->FaceSuit() == CardLibrary::PlayingCardSuit::Jokers) {
                    ++namedAs[card->ToShortString()];
                }
            }
        }
        if (difficulty == Difficulty::Hard) {
            // Comparing the whole map also rules out other names: 40 seeds with one joker each
            // must give 9S 40 times. For Medium, a name that never came up reads as 0 and fails
            // the check.
            EXPECT_EQ(namedAs, (std::map<std::string, int32_t>{{"9S(0J)", 40}}));
        } else {
            EXPECT_GT(namedAs["9S(0J)"], 0);
            EXPECT_GT(namedAs["9H(0J)"], 0);
        }
    }
}

TEST_F(MeldDecisionsTest, AJokerLaidOffOntoARunIsNamedAndLandsOnTheTable) {
    Layout layout;
    layout.stage = GameStage::Meld;
    // With two cards the opponent is close to going out, so the joker is not held back as in the
    // test of lone jokers on runs.
    layout.hands = {Filler(2), "0J,KC,2D,9H"};
    layout.melds = {{PlayerId::One, "4S,5S,6S"}};
    const RummyBoardPtr board = Lay(layout, "7S");
    ComputerPlayer player(board);
    const MeldMovePtr chosen = player.ComputeMeldMove(*board);
    ASSERT_TRUE(chosen);
    // Both 3S and 7S would extend the run, and the joker is named 7S. The move still shows the
    // joker behind the name; once applied, the table shows a plain 7S.
    EXPECT_EQ(chosen->meld->ToShortString(), "7S(0J)");
    board->ApplyMove(chosen);
    EXPECT_EQ(board->Melds()[0]->ToShortString(), "4S,5S,6S,7S");
    EXPECT_EQ(board->HandOf(PlayerId::Two)->Count(), 3);
}

// Two jokers laid off together onto a run: both are named as the run will hold them, so every
// card of the layoff reaches the table.
TEST_F(MeldDecisionsTest, ALayoffOfTwoJokersNamesBothAndLandsWhole) {
    Layout layout;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(9), "6D,0J,1J,9H,KH"};
    layout.melds = {{PlayerId::One, "AD,2D,3D"}};
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    // 6D reaches the run only if the jokers fill the gap at 4D and 5D, so the three cards must go
    // down together.
    const MeldMovePtr layoff = Candidate(*board, "0J,1J,6D");
    ASSERT_TRUE(layoff);
    // The naming is called directly, without ComputeMeldMove, and writes the faces into the move
    // itself, so it has to come before ApplyMove.
    player.ComputerJokerMapping(*layoff, *board);
    EXPECT_EQ(SortedFaces(*layoff->meld), SortedFaces("4D(1J),5D(0J),6D"));
    board->ApplyMove(layoff);
    EXPECT_EQ(board->Melds()[0]->ToShortString(), "AD,2D,3D,4D,5D,6D");
    // Three of the five cards left the hand. A card that failed to join the run would show up here
    // or in the run above.
    EXPECT_EQ(board->HandOf(PlayerId::Two)->ToShortString(), "9H,KH");
    const auto problems = CheckBoardInvariants(*board);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(MeldDecisionsTest, WeakComputersOverlookMeldsButStillMeldSomething) {
    struct Case {
        Difficulty difficulty;
        bool overlooks;
    };
    for (const Case c : {Case{Difficulty::Easy, true}, Case{Difficulty::Medium, true},
                         Case{Difficulty::Hard, false}}) {
        SCOPED_TRACE(EnumName(c.difficulty));
        Layout layout;
        layout.difficulty = c.difficulty;
        layout.stage = GameStage::Meld;
        // Kings score well above the fours; a full hand makes misses likely.
        layout.hands = {Filler(10), "KC,KD,KS,4C,4D,4S,2H,6H,8H,10D,QS,9C,7S"};
        std::map<std::string, int32_t> chosen;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr board = Lay(layout);
            ComputerPlayer player(board);
            const MeldMovePtr move = player.ComputeMeldMove(*board);
            // Even when the kings are overlooked a move must come back, so a weak computer never
            // passes up both melds in these 60 games.
            ASSERT_TRUE(move);
            ++chosen[move->meld->ToShortString()];
        }
        EXPECT_GT(chosen["KC,KD,KS"], 0);
        // The fours are chosen when the kings were missed. Easy and Medium must do so at least
        // once in 60 seeds, and Hard not once.
        EXPECT_EQ(chosen["4C,4D,4S"] > 0, c.overlooks);
    }
}

TEST_F(MeldDecisionsTest, PersianRankMeldsOfFourAreDoubledByTheRoutine) {
    Layout layout;
    layout.mode = GameMode::Persian;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(7), "6C,6D,6S,6H,KC,2D", Filler(7), Filler(7)};
    const RummyBoardPtr board = Lay(layout);
    ComputerPlayer player(board);
    Platform::RoutineScheduler scheduler;
    MovePtr result;
    // This overload is a routine that hands its move to a callback instead of returning it. The
    // lambda holds a reference to the local result, which stays null until the callback runs.
    scheduler.Start(player.ComputeMeldMove(board, [&](MovePtr move) { result = move; }));
    // One frame has to be enough for the routine to deliver its move; otherwise the cast below
    // yields null and the assertion stops the test.
    scheduler.RunFrame(1.0 / 30);
    const auto meld = std::dynamic_pointer_cast<MeldMove>(result);
    ASSERT_TRUE(meld);
    EXPECT_EQ(meld->meld->Variant(), GameMode::Persian);
    EXPECT_EQ(meld->meld->Multiplier(), 2);
    EXPECT_EQ(SortedFaces(*meld->meld), SortedFaces("6C,6D,6S,6H"));
}

}  // namespace
}  // namespace RummyLibrary
