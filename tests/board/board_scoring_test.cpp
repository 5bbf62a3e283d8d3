// Values and scores: card values per mode, the score card's winner rules, closing hands into the
// score card (seats, teams, the Persian bonuses and its two hands), the statistics of hands and
// games, the experience of a game, and the deal quality with the tutorial's better deals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/board_fixture.h"
#include "cards/deck.h"
#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "progression/player_manager.h"
#include "rules/score_card.h"

namespace RummyLibrary {

using Persistence::SettingsAccessLayer;
using Persistence::StatisticsAccessLayer;
using Persistence::StorageManager;
using Progression::PlayerManager;
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardSuit;

// Builds one hand's score record for the score card tests. The number of columns comes from the
// melded list, so the lists for left-over cards and bonuses should have the same length:
// Hand({480, 0}, {0, 0}, {25, 0}) is two columns, the first worth 480 - 0 + 25 = 505.
HandScorePtr Hand(std::vector<int32_t> melded, std::vector<int32_t> left,
                  std::vector<int32_t> bonus = {}) {
    // The size has to be read before the next line moves the vector away, because a moved-from
    // vector no longer reliably holds its elements.
    auto score = std::make_shared<HandScore>(static_cast<int32_t>(melded.size()));
    score->meldPoints = std::move(melded);
    score->handPoints = std::move(left);
    // Without a bonus list the record keeps the bonus points its constructor gave it, and the
    // totals expected below show that these add nothing.
    if (!bonus.empty()) {
        score->bonusPoints = std::move(bonus);
    }
    return score;
}

// Reads back one stored counter. Statistics are kept per difficulty as well as per mode, and Easy
// is the difficulty under which the boards laid out in these tests record theirs.
int32_t Statistic(GameMode mode, StatisticType type, Difficulty difficulty = Difficulty::Easy) {
    return StatisticsAccessLayer::GetStatistic(mode, type, difficulty);
}

// A table whose hand is over, for scoring: the given hands and melds, a card each in the deck and
// the discard pile.
Layout HandOverLayout(GameMode mode, std::vector<std::string> hands,
                      std::vector<std::pair<PlayerId, std::string>> melds) {
    Layout layout;
    layout.mode = mode;
    layout.hands = std::move(hands);
    layout.deck = "KS";
    layout.discard = "QS";
    layout.melds = std::move(melds);
    // Starting in HandOver lets a test call EndHand at once, without playing any turns. No seat is
    // to move in that stage, so the current player is None.
    layout.stage = GameStage::HandOver;
    layout.current = PlayerId::None;
    return layout;
}

using BoardScoringTest = BoardTest;

// Checks the value of a card as the board's mode sees it. The joker is what varies here: 15 in
// Regular, 20 in Persian and 0 in DealerGambit, while an ace is worth 15 in the three modes tried.
TEST_F(BoardScoringTest, CardValuesDependOnTheMode) {
    struct Case {
        GameMode mode;
        const char* card;
        int32_t value;
    };
    const Case cases[] = {
        {GameMode::Regular, "0J", 15},      {GameMode::Regular, "AS", 15},
        {GameMode::Regular, "KD", 10},      {GameMode::Regular, "10C", 10},
        {GameMode::Regular, "7H", 7},       {GameMode::Persian, "3J", 20},
        {GameMode::Persian, "AS", 15},      {GameMode::DealerGambit, "0J", 0},
        {GameMode::DealerGambit, "AS", 15}, {GameMode::Partnership, "2C", 2},
    };
    for (const Case& c : cases) {
        RummyBoardPtr board = NewGame(c.mode);
        EXPECT_EQ(board->ValueForCard(PlayingCard(c.card)), c.value)
            << EnumName(c.mode) << " " << c.card;
    }
    // A joker standing for another card while a meld is built is still valued as a joker.
    RummyBoardPtr board = NewGame(GameMode::Regular);
    PlayingCard mapped("1J");
    // The joker now stands for the four of hearts. Its value must stay 15 rather than become 4, or
    // the points of a hand would shift while the player is still trying out a meld.
    mapped.ApplyWildTransform(PlayingCardSuit::Hearts, 4);
    EXPECT_EQ(board->ValueForCard(mapped), 15);
    // The ace gives 15, the king 10, the seven 7 and the joker 15, together 47.
    EXPECT_EQ(board->ComputeDeadwoodForCards(CardCollection("AS,KD,7H,0J")), 47);
    auto move =
        std::make_shared<MeldMove>(PlayerId::One, std::make_shared<RummyMeld>(MeldType::Rank));
    for (const auto& card : CardCollection("7H,7C,7D")) {
        move->meld->AppendCard(card);
    }
    // A meld move is worth the sum of its cards, here 3 * 7 = 21.
    EXPECT_EQ(board->ValueForMeldMove(*move), 21);
}

// Runs the score card without a board. A column's total is the sum over its hands of meld points
// minus hand points plus bonus points, and Winner gives a column index, or -1 while nobody has
// won.
TEST(ScoreCardTest, TheHighestTotalWinsOnceItReachesTheWinScore) {
    struct Case {
        const char* name;
        int32_t winScore;
        std::vector<HandScorePtr> hands;
        std::vector<int32_t> totals;
        int32_t winner;
    };
    // In the second Speed case column 0 stays at 10 - 40 = -30, while column 1 goes from 0 - 3 =
    // -3 to -3 + 9 - 2 = 4 and wins with the win score at 0. With three columns both 550 and 600
    // are past 500, and the higher one wins although its column comes later.
    const Case cases[] = {
        {"below the win score", 500, {Hand({300, 200}, {20, 30})}, {280, 170}, -1},
        {"480 and 510", 500, {Hand({480, 510}, {0, 0})}, {480, 510}, 1},
        {"a tie goes to the lower column", 500, {Hand({520, 520}, {0, 0})}, {520, 520}, 0},
        {"bonus points count", 500, {Hand({480, 0}, {0, 0}, {25, 0})}, {505, 0}, 0},
        {"Speed: any positive total", 0, {Hand({10, 0}, {40, 3})}, {-30, -3}, -1},
        {"Speed: the first positive",
         0,
         {Hand({10, 0}, {40, 3}), Hand({0, 9}, {0, 2})},
         {-30, 4},
         1},
        {"three columns", 500, {Hand({100, 600, 600}, {0, 50, 0})}, {100, 550, 600}, 2},
    };
    for (const Case& c : cases) {
        // The card needs as many columns as the hands it will be given, and the expected totals
        // have one entry for each.
        ScoreCard card(static_cast<int32_t>(c.totals.size()));
        card.SetWinScore(c.winScore);
        for (const auto& hand : c.hands) {
            card.RecordHandScore(hand);
        }
        EXPECT_EQ(card.PlayerScores(), c.totals) << c.name;
        EXPECT_EQ(card.Winner(), c.winner) << c.name;
        EXPECT_EQ(card.HandCount(), static_cast<int32_t>(c.hands.size())) << c.name;
        // The elements are shared pointers, so this compares identity: the card has to hold the
        // very records it was given, in the order they were recorded.
        EXPECT_EQ(card.HandScores(), c.hands) << c.name;
    }
}

// Covers the defaults of a new card, which are two columns at zero, a win score of 500 and no
// winner, and then what a copy shares with its source and what it does not.
TEST(ScoreCardTest, ConstructionAndCopy) {
    const ScoreCard fresh;
    EXPECT_EQ(fresh.PlayerScores(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(fresh.Winner(), -1);
    EXPECT_EQ(fresh.WinScore(), 500);
    EXPECT_FALSE(fresh.IsForfeit());
    ScoreCard speed(2);
    speed.SetWinScore(0);
    speed.RecordHandScore(Hand({5, 0}, {9, 0}));
    ScoreCard copy(speed);
    copy.RecordHandScore(Hand({30, 0}, {0, 0}));
    // The source must stay at 5 - 9 = -4 after the copy has recorded another hand. The copy goes
    // on from there to -4 + 30 = 26, so totals belong to each card alone.
    EXPECT_EQ(speed.PlayerScores(), (std::vector<int32_t>{-4, 0}));
    EXPECT_EQ(copy.PlayerScores(), (std::vector<int32_t>{26, 0}));
    EXPECT_EQ(copy.Winner(), 0);  // the copy keeps the Speed win score
    // The records themselves are shared: both cards point to the same first hand. Changing a
    // recorded hand through one card would therefore show in the other.
    EXPECT_EQ(copy.HandScores()[0], speed.HandScores()[0]);
}

// Follows EndHand in a two-seat game, where each seat has its own score column. Seat 0 melded 5 +
// 6 + 7 = 18 and is left with 2, for 16 points. Seat 1 melded 27 and is left with 20, for 7
// points.
TEST_F(BoardScoringTest, AHandIsScoredBySeatAndRecordedInTheStatistics) {
    RummyBoardPtr board =
        Lay(HandOverLayout(GameMode::Regular, {"2C", "KD,QD"},
                           {{PlayerId::One, "5H,6H,7H"}, {PlayerId::Two, "9C,9D,9S"}}));
    board->EndHand();
    const auto& record = *board->ScoreCard()->HandScores().at(0);
    EXPECT_EQ(record.meldPoints, (std::vector<int32_t>{18, 27}));
    EXPECT_EQ(record.handPoints, (std::vector<int32_t>{2, 20}));
    EXPECT_EQ(record.bonusPoints, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(board->PlayerScores(), (std::vector<int32_t>{16, 7}));
    // Neither total has reached 500, so EndHand moves on to the next deal instead of finishing the
    // game. That is also why the game count below is still 0.
    EXPECT_EQ(board->Stage(), GameStage::Deal);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::HandsCount), 1);
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::HandsWon), 1);
    // The best hand is the user's net result of 18 - 2, not the meld points alone.
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::BestHand), 16);
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::GameCount), 0);

    // A hand that ties with another seat is counted but not won.
    Lay(HandOverLayout(GameMode::Regular, {"2C", "2D"},
                       {{PlayerId::One, "5H,6H,7H"}, {PlayerId::Two, "5C,6C,7C"}}))
        ->EndHand();
    // Statistics outlive the board, so this count includes the hand from the first half of the
    // test. Both seats now net 18 - 2 = 16, which leaves the number of hands won at 1.
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::HandsCount), 2);
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::HandsWon), 1);
}

TEST_F(BoardScoringTest, TheHandThatCrossesTheWinScoreEndsTheGame) {
    RummyBoardPtr board =
        Lay(HandOverLayout(GameMode::Regular, {"2C", "KD,QD"}, {{PlayerId::Two, "9C,9D,9S"}}));
    // Presetting the totals puts the game one hand away from its end. Seat 0 then loses 2 and
    // falls to 298, and seat 1 gains 27 - 20 = 7 and reaches 502.
    board->ScoreCard()->SetPlayerScores({300, 495});
    board->EndHand();
    EXPECT_EQ(board->PlayerScores(), (std::vector<int32_t>{298, 502}));
    EXPECT_EQ(board->Winner(), 1);
    EXPECT_EQ(board->Stage(), GameStage::GameOver);
    // A finished game must not leave a save behind that could be resumed.
    EXPECT_FALSE(StorageManager::SavedGame());
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::HandsWon), 0);
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::GameCount), 1);
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::Loss), 1);
    // The user's final total counts as a high score even though the game was lost.
    EXPECT_EQ(Statistic(GameMode::Regular, StatisticType::HighScore), 298);
}

// Seats 0 and 2 share column 0, seats 1 and 3 column 1. Meld points and left-over cards of both
// partners are added up, which gives 18 - 12 = 6 against 27 - 23 = 4.
TEST_F(BoardScoringTest, TeamsScoreTogether) {
    RummyBoardPtr board =
        Lay(HandOverLayout(GameMode::Partnership, {"2C", "3C", "KD", "QD,JD"},
                           {{PlayerId::Three, "5H,6H,7H"}, {PlayerId::Four, "9C,9D,9S"}}));
    board->EndHand();
    const auto& record = *board->ScoreCard()->HandScores().at(0);
    EXPECT_EQ(record.meldPoints, (std::vector<int32_t>{18, 27}));
    EXPECT_EQ(record.handPoints, (std::vector<int32_t>{2 + 10, 3 + 20}));
    EXPECT_EQ(board->PlayerScores(), (std::vector<int32_t>{6, 4}));
    // The user's hand is judged by the seats' own points: seat 1 holds the team's melds.
    EXPECT_EQ(Statistic(GameMode::Partnership, StatisticType::HandsWon), 0);
    // This is the team's 18 meld points less the 2 in seat 0's own hand. The partner's king is
    // left out, so the figure differs from the 6 that went to the score card.
    EXPECT_EQ(Statistic(GameMode::Partnership, StatisticType::BestHand), 16);
}

class PersianScoringTest : public BoardTest {
protected:
    // Lays out a finished Persian hand for four seats, so that the tests below need to state just
    // the cards.
    RummyBoardPtr HandOver(std::vector<std::string> hands,
                           std::vector<std::pair<PlayerId, std::string>> melds) {
        return Lay(HandOverLayout(GameMode::Persian, std::move(hands), std::move(melds)));
    }
};

TEST_F(PersianScoringTest, AFourCardRankMeldAndAJokerMeldCountDouble) {
    RummyBoardPtr board = HandOver({"2C", "3C", "4C", "5C"}, {});
    // The layout is a finished hand, so it is opened again for seat 0 before melds can be played.
    board->SetStage(GameStage::Meld);
    board->SetCurrentPlayer(PlayerId::One);
    // Seat 0 also keeps its 2C. The three melds use up the eleven cards added here but do not
    // empty the hand, so the hand does not end halfway through the loop.
    board->PlayerHands()[0]->AppendCardsFromCollection(
        CardCollection("7C,7D,7S,7H,0J,1J,2J,3J,8D,9D,10D"));
    // The cards were put into the hand directly, without a move, so the stored hand points have to
    // be brought up to date before play goes on.
    board->RefreshHandPoints();
    const char* melds[] = {"7C,7D,7S,7H", "0J,1J,2J,3J", "8D,9D,10D"};
    for (const char* cards : melds) {
        auto meld = std::make_shared<PersianMeld>(MeldType::Unknown);
        for (const auto& card : CardCollection(cards)) {
            meld->AppendCard(card);
        }
        // An assertion that stops the test is used here, since applying a meld that is not valid
        // would make the later checks meaningless.
        ASSERT_TRUE(meld->IsValidMeld()) << cards;
        board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
    }
    EXPECT_EQ(board->Melds()[0]->Multiplier(), 2);
    EXPECT_EQ(board->Melds()[1]->Type(), MeldType::Jokers);
    EXPECT_EQ(board->Melds()[1]->Multiplier(), 2);
    EXPECT_EQ(board->Melds()[2]->Multiplier(), 1);
    // The four sevens make 28 and count 56, the four jokers make 4 * 20 = 80 and count 160, and
    // the run of three counts its plain 27, for 243 in all.
    EXPECT_EQ(board->MeldPoints()[0], 2 * 28 + 2 * 80 + 27);
    ExpectSound(*board);
}

// Seats 0 and 2 are both out of cards, yet their team receives 25 and not 50. The total is 21 + 25
// = 46, and the other team loses 3 + 5 = 8.
TEST_F(PersianScoringTest, ATeamWhoseSeatWentOutGetsTheBonusOnce) {
    RummyBoardPtr board = HandOver({"", "3C", "", "5C"}, {{PlayerId::One, "7C,7D,7S"}});
    board->EndHand();
    const auto& record = *board->ScoreCard()->HandScores().at(0);
    EXPECT_EQ(record.bonusPoints, (std::vector<int32_t>{25, 0}));
    EXPECT_EQ(board->PlayerScores(), (std::vector<int32_t>{21 + 25, -8}));
    EXPECT_EQ(board->Stage(), GameStage::Deal);
}

// A Persian game lasts two hands whatever the totals are, and the leading team gets 50 points when
// the second one closes. Each case scores the same table twice and checks the state after both.
TEST_F(PersianScoringTest, TheSecondHandEndsTheGameWithTheLeadersBonus) {
    struct Case {
        std::vector<int32_t> before;
        std::vector<int32_t> after;
        int32_t winner;
    };
    const Case cases[] = {
        // Each hand costs team 0 the 2 and the 4 left in its hands, team 1 the 3 and the 5.
        {{600, 0}, {594 + 50, -8}, 0},  // won after the first hand, ended only now
        {{10, 20}, {4, 12 + 50}, 1},
        {{8, 10}, {2 + 50, 2}, 0},  // equal totals: team 0
    };
    for (const Case& c : cases) {
        RummyBoardPtr board = HandOver({"2C", "3C", "4C", "5C"}, {});
        // This first EndHand serves to bring the hand count to one. In the first case the team is
        // at 594 afterwards, and the stage still has to be Deal.
        board->ScoreCard()->SetPlayerScores(c.before);
        board->EndHand();
        EXPECT_EQ(board->Stage(), GameStage::Deal);
        // EndHand left the board in Deal while the cards stayed on the table, so setting the stage
        // back lets the same hands be scored a second time.
        board->SetStage(GameStage::HandOver);
        // The totals are reset so that the expected values contain the cost of one hand. Without
        // this the first case would end at 600 - 6 - 6 + 50 = 638 instead of 644.
        board->ScoreCard()->SetPlayerScores(c.before);
        board->EndHand();
        EXPECT_EQ(board->ScoreCard()->HandCount(), 2);
        EXPECT_EQ(board->PlayerScores(), c.after);
        EXPECT_EQ(board->Winner(), c.winner);
        EXPECT_EQ(board->Stage(), GameStage::GameOver);
    }
    // The three cases each finish one game, and column 0, the user's team, wins the first and the
    // third.
    EXPECT_EQ(Statistic(GameMode::Persian, StatisticType::GameCount), 3);
    EXPECT_EQ(Statistic(GameMode::Persian, StatisticType::Victory), 2);
}

// Sets the result straight on the score card, without playing, and checks both the experience
// returned for the game and the stored sum.
TEST_F(BoardScoringTest, AGameEarnsExperienceByResultAndDifficulty) {
    struct Case {
        GameType type;
        Difficulty difficulty;
        int32_t winner;
        bool forfeit;
        int32_t experience;
    };
    // A win is worth 60 to 120 and a loss less, growing with the difficulty. A forfeit earns
    // nothing even with column 0 as winner. A tutorial pays the amount for level 2 even when it is
    // lost, where an ordinary Easy loss pays 30.
    const Case cases[] = {
        {GameType::Single, Difficulty::Easy, 0, false, 60},
        {GameType::Single, Difficulty::Hard, 0, false, 100},
        {GameType::Single, Difficulty::Expert, 0, false, 120},
        {GameType::Single, Difficulty::Easy, 1, false, 30},
        {GameType::Single, Difficulty::Expert, 1, false, 54},
        {GameType::Single, Difficulty::Hard, 0, true, 0},
        {GameType::Tutorial, Difficulty::Easy, 1, false, PlayerManager::ExperienceForLevel(2)},
    };
    int32_t total = 0;
    for (const Case& c : cases) {
        RummyBoardPtr board = NewGame(GameMode::Regular, c.type);
        board->Config()->difficulty = c.difficulty;
        board->ScoreCard()->SetWinner(c.winner);
        board->ScoreCard()->SetIsForfeit(c.forfeit);
        EXPECT_EQ(board->RecordExperience(), c.experience);
        total += c.experience;
        // The stored experience adds up over the games, so the running total is compared after
        // each one and reaches 464 at the end.
        EXPECT_EQ(StatisticsAccessLayer::GetExperience(), total);
    }
    // The tutorial case takes its expected value from the same function, so the actual number is
    // pinned here.
    EXPECT_EQ(PlayerManager::ExperienceForLevel(2), 100);
}

TEST_F(BoardScoringTest, DealQualityCountsJokersMeldsAndLooseCards) {
    RummyBoardPtr board = NewGame(GameMode::Regular);
    // Jokers 10 each, 5 per candidate meld (the run and its two joker extensions), minus the
    // loose king.
    EXPECT_EQ(board->EvaluateRummyHand(RummyHand(CardCollection("5C,6C,7C,KD,0J"))), 10 + 15 - 10);
    // No two of these cards fit together and there is no joker, so the score is just the loose
    // cards: -(2 + 9 + 10).
    EXPECT_EQ(board->EvaluateRummyHand(RummyHand(CardCollection("2C,9D,KS"))), -21);
}

class TutorialDealTest : public BoardTest {
protected:
    // Seat 0's score for the hand the deck in this order would deal it.
    static int32_t SeatZeroScore(const RummyBoard& board, const CardCollection::CardList& order,
                                 PlayerId dealer) {
        RummyHand hand;
        const int32_t seats = board.Config()->PlayerCount();
        // Gives the place of seat 0 in the dealing round, which starts with the seat after the
        // dealer. With two seats and seat 1 dealing it is (2 - 1 - 1 + 2) % 2 = 0, so seat 0 is
        // served first; with seat 0 dealing it is 1. Adding seats keeps the left operand of % from
        // going negative.
        const int32_t firstTurn = (seats - static_cast<int32_t>(dealer) - 1 + seats) % seats;
        for (int32_t k = 0; k < 13 * seats; ++k) {
            if (k % seats == firstTurn) {
                // The top of the deck is the end of the list, so card k of the deal is counted
                // from the back.
                hand.AppendCard(order[order.size() - 1 - static_cast<size_t>(k)]);
            }
        }
        return board.EvaluateRummyHand(hand);
    }

    // The override replaces the fixture's own SetUp, so that one is called first; the profile then
    // updates its experience on the storage prepared there.
    void SetUp() override {
        BoardTest::SetUp();
        profile.UpdateExperience();
    }

    PlayerManager profile;
};

// Compares the hand seat 0 really got with the one the untouched deck would have given it. The
// deal may be changed in the player's favour, but it must not come out worse.
TEST_F(TutorialDealTest, NewPlayersGetTheBestOfThreeDeals) {
    // The better deals are meant for new players, so the test makes no sense at a higher level and
    // stops here.
    ASSERT_EQ(PlayerManager::GetCurrentLevel(), 1);
    int32_t better = 0;
    for (int32_t game = 0; game < 8; ++game) {
        RummyBoardPtr board = NewGame(GameMode::Regular, GameType::Tutorial);
        auto deck = CardLibrary::Deck::DeckFromType(CardLibrary::DeckType::StandardJoker);
        deck->Shuffle();
        // A copy of the order, taken before the deal, because dealing may rearrange the deck and
        // takes cards off it.
        const CardCollection::CardList given = deck->Cards();
        // The dealer moves on by one seat when the hand starts, so seat 1 will deal, which is why
        // the scores below are computed for PlayerId::Two.
        board->SetDealer(PlayerId::One);
        const auto deal = board->StartHandWithDeck(deck, false);
        const int32_t dealt = SeatZeroScore(*board, deal->deck->Cards(), PlayerId::Two);
        EXPECT_GE(dealt, SeatZeroScore(*board, given, PlayerId::Two));
        // Ties the helper to the board: the hand rebuilt from the reported deck order must score
        // the same as the cards seat 0 actually holds.
        EXPECT_EQ(board->EvaluateRummyHand(*board->PlayerHands()[0]), dealt);
        // A single game may rightly keep its order when the given deck is already the best choice,
        // so changed decks are counted over eight games and at least one is required.
        better += deal->deck->Cards() != given ? 1 : 0;
        ExpectSound(*board);
    }
    EXPECT_GT(better, 0);
}

TEST_F(TutorialDealTest, OtherDealsAreLeftAsTheyCome) {
    struct Case {
        GameType type;
        bool betterHands;
    };
    // Each case lacks one of the two conditions: the first has the setting on but is no tutorial,
    // the second is a tutorial with the setting off.
    for (const Case c : {Case{GameType::Single, true}, Case{GameType::Tutorial, false}}) {
        SettingsAccessLayer::UpdateFTUEBetterHands(c.betterHands);
        RummyBoardPtr board = NewGame(GameMode::Regular, c.type);
        auto deck = CardLibrary::Deck::DeckFromType(CardLibrary::DeckType::StandardJoker);
        // The deck is not shuffled, so any difference after the deal would come from
        // StartHandWithDeck itself.
        const CardCollection::CardList given = deck->Cards();
        const auto deal = board->StartHandWithDeck(deck, false);
        EXPECT_EQ(deal->deck->Cards(), given);
    }
}

}  // namespace
}  // namespace RummyLibrary
