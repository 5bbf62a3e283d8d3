// The hand score card and the game-over dialog show the board's figures: the newest hands, the
// Persian bonus rows and the +50 of a finished Persian game, the third column of three-seat games;
// the game-over dialog counts itself, shows the winner's picture and the experience, and turns a
// finished tutorial into single-player games.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_scene_fixture.h"
#include "game/game_over_scene.h"
#include "game/score_card_scene.h"
#include "persistence/game_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/ad_service.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"

namespace {

using Game::GameOverScene;
using Game::ScoreCardScene;
using RummyLibrary::GameMode;

// Seconds of host time run before a dialog is tapped, and kExit after it, long enough here for any
// late second DialogDone to be counted.
constexpr double kEntrance = 0.6;
constexpr double kExit = 1.2;

// One dealt hand, with one entry per column in each list. A column's figure for the hand is melds
// minus left: {15, 60} against {12, 0} gives 3 and 60. An empty bonus list means that no bonus
// points are set on the hand at all, which differs from a list of zeros.
struct Hand {
    std::vector<int32_t> melds;
    std::vector<int32_t> left;
    std::vector<int32_t> bonus;
};

std::vector<std::string> Texts(const ScoreCardScene::Labels& labels) {
    std::vector<std::string> texts;
    for (const auto& label : labels) {
        texts.push_back(label ? label->GetText() : "<none>");
    }
    return texts;
}

// The first entries of a column of ten rows; the rest empty.
std::vector<std::string> Column(std::vector<std::string> head) {
    // Growing the vector pads it with empty strings. A head longer than kRows would be cut
    // silently, so an expectation must not exceed it.
    head.resize(ScoreCardScene::kRows);
    return head;
}

class ScoreCardTest : public CardSceneTest {
protected:
    // The store is shared by the whole process, so it is emptied before each test; the game-over
    // test relies on this when it expects its first count to be 1.
    void SetUp() override { Platform::KeyValueStore::Shared().DeleteAll(); }

    // A board of `mode` whose score card holds `hands`, at game over when told.
    static RummyLibrary::RummyBoardPtr Board(GameMode mode, const std::vector<Hand>& hands,
                                             bool gameOver = false, int32_t winner = 0) {
        auto board = std::make_shared<RummyLibrary::RummyBoard>(
            std::make_shared<RummyLibrary::RummyConfiguration>(mode));
        // The number of columns comes from the board, so the card and each hand score agree with
        // the mode.
        const auto columns = static_cast<int32_t>(board->PlayerScores().size());
        auto card = std::make_shared<RummyLibrary::ScoreCard>(columns);
        // Far above the largest total used here (300), so recording hands cannot reach the win
        // score; only the gameOver argument below ends the game.
        card->SetWinScore(1000000);
        for (const Hand& hand : hands) {
            auto score = std::make_shared<RummyLibrary::HandScore>(columns);
            score->SetMeldPoints(hand.melds);
            score->SetHandPoints(hand.left);
            if (!hand.bonus.empty()) {
                score->SetBonusPoints(hand.bonus);
            }
            card->RecordHandScore(score);
        }
        // The end is set directly rather than played out. The winner is ignored when gameOver is
        // false.
        if (gameOver) {
            board->SetStage(RummyLibrary::GameStage::GameOver);
            card->SetWinner(winner);
        }
        board->SetScoreCard(card);
        return board;
    }
};

// What the card must show for one set of hands. The size of totals is also the expected number of
// name labels, and an empty green means no third column.
struct CardCase {
    const char* name;
    GameMode mode;
    std::vector<Hand> hands;
    bool gameOver;
    std::vector<std::string> rounds, player, opponent, green, totals;
};

// Opens a card for each case and compares it column by column. For the two-seat case the hands
// give 40 - 0 = 40 and 15 - 12 = 3 for the player, total 43, and 0 - 35 = -35 and 60 - 0 = 60 for
// the opponent, total 25.
TEST_F(ScoreCardTest, ShowsTheBoardsFigures) {
    // Each hand is worth 30 - 5 = 25 and 10 - 20 = -10. Twelve hands are two more than the rows
    // hold, so hands 1 and 2 leave the rows, but the totals still count them: 12 x 25 = 300 and 12
    // x -10 = -120.
    const std::vector<Hand> twelve(12, Hand{{30, 10}, {5, 20}, {}});
    std::vector<std::string> threeToTwelve;
    for (int hand = 3; hand <= 12; ++hand) {
        threeToTwelve.push_back(std::to_string(hand));
    }
    // In the Persian cases a hand is followed by its bonus row, where a zero is left blank. The
    // bonuses count in the totals: 60 + 100 + 10 + 5 = 175 and -20 + 40 + 25 + 5 = 50. At game
    // over the hand has no bonus, so its second row stays blank and the winner's 50 follows in the
    // third; the expected totals stay at 60 and -20, without the 50.
    const CardCase cases[] = {
        {"two seats",
         GameMode::Regular,
         {{{40, 0}, {0, 35}, {}}, {{15, 60}, {12, 0}, {}}},
         false,
         Column({"1", "2"}),
         Column({"40", "3"}),
         Column({"-35", "60"}),
         {},
         {"43", "25"}},
        {"three seats",
         GameMode::ThreePlayers,
         {{{40, 0, 10}, {0, 35, 20}, {}}},
         false,
         Column({"1"}),
         Column({"40"}),
         Column({"-35"}),
         Column({"-10"}),
         {"40", "-35", "-10"}},
        {"teams",
         GameMode::Partnership,
         {{{70, 20}, {0, 45}, {}}},
         false,
         Column({"1"}),
         Column({"70"}),
         Column({"-25"}),
         {},
         {"70", "-25"}},
        {"newest hands",
         GameMode::Regular,
         twelve,
         false,
         threeToTwelve,
         std::vector<std::string>(10, "25"),
         std::vector<std::string>(10, "-10"),
         {},
         {"300", "-120"}},
        {"Persian bonus rows",
         GameMode::Persian,
         {{{60, 10}, {0, 30}, {100, 0}}, {{20, 40}, {10, 0}, {0, 25}}, {{5, 5}, {0, 0}, {0, 0}}},
         false,
         Column({"1", "bonus", "2", "bonus", "3"}),
         Column({"60", "100", "10", "", "5"}),
         Column({"-20", "", "40", "25", "5"}),
         {},
         {"175", "50"}},
        {"Persian game over",
         GameMode::Persian,
         {{{60, 10}, {0, 30}, {}}},
         true,
         Column({"1", "", "bonus"}),
         Column({"60", "", "50"}),
         Column({"-20"}),
         {},
         {"60", "-20"}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = Board(c.mode, c.hands, c.gameOver);
        ScoreCardScene& card = ScoreCardScene::Open(table, *board);
        EXPECT_EQ(Texts(card.roundLabels), c.rounds);
        EXPECT_EQ(Texts(card.playerLabels), c.player);
        EXPECT_EQ(Texts(card.opponentLabels), c.opponent);
        EXPECT_EQ(Texts(card.greenLabels), c.green);
        EXPECT_EQ(Texts(card.totalLabels), c.totals);
        // An assertion, since the next line indexes the first label and must not run on an empty
        // list.
        ASSERT_EQ(card.nameLabels.size(), c.totals.size());
        EXPECT_EQ(card.nameLabels[0]->GetText(), board->Players()[0].name);
        // Loading again shows the same, not the rows twice.
        card.LoadGameProgress(*board);
        EXPECT_EQ(Texts(card.roundLabels), c.rounds);
        Platform::Destroy(&card.GetElement());
    }
}

TEST_F(ScoreCardTest, ContinueAndTheBackKeyEachEndTheCardOnce) {
    auto board = Board(GameMode::Regular, {{{40, 0}, {0, 35}, {}}});
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "continue");
        ScoreCardScene& card = ScoreCardScene::Open(table, *board);
        int done = 0;
        // The handler refers to a local of this pass, so it is unsubscribed before the local goes
        // out of scope.
        card.DialogDone.Subscribe(this, [&done] { ++done; });
        host.RunFor(kEntrance);
        if (backKey) {
            card.OnBackKey();
        } else {
            card.ContinueTapped();
        }
        // A repeated tap while the card is already ending, after either way out, must not raise
        // DialogDone again.
        card.ContinueTapped();
        host.RunFor(kExit);
        EXPECT_EQ(done, 1);
        card.DialogDone.Unsubscribe(this);
        Platform::Destroy(&card.GetElement());
        host.RunFor(0.1);
    }
}

// The picture expected for a winning column. Column 0 is the user, so only winner 0 gives the won
// picture.
struct PictureCase {
    GameMode mode;
    int32_t winner;
    const char* picture;
};

TEST_F(ScoreCardTest, GameOverCountsItselfShowsTheWinnersPictureAndTheExperience) {
    const PictureCase cases[] = {
        {GameMode::Regular, 0, "Results/Won"},
        {GameMode::Regular, 1, "Results/Lost"},
        {GameMode::ThreePlayers, 1, "Results/Lost"},
        {GameMode::ThreePlayers, 2, "Results/LostTeam"},
        {GameMode::Partnership, 1, "Results/LostTeam"},
        {GameMode::Persian, 1, "Results/LostTeam"},
        {GameMode::Persian, 0, "Results/Won"},
    };
    // Runs on across the cases, since each scene opened adds one to the stored count.
    int count = 0;
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " won by " +
                     std::to_string(c.winner));
        auto board = Board(c.mode, {{{60, 10, 0}, {0, 30, 0}, {}}}, true, c.winner);
        GameOverScene& scene = GameOverScene::Open(table, *board);
        EXPECT_EQ(GameOverScene::GetGameOverCount(), ++count);
        EXPECT_EQ(scene.wonImage->Sprite(), c.picture);
        EXPECT_TRUE(scene.winnerTransform->ActiveInHierarchy());
        EXPECT_EQ(scene.xpEarned, board->RecordExperience());
        // The equality above would also hold if both figures were zero.
        EXPECT_GT(scene.xpEarned, 0);
        EXPECT_EQ(scene.xpLabel->GetText(), "+" + std::to_string(scene.xpEarned) + " XP");
        Platform::Destroy(&scene.GetElement());
    }
}

TEST_F(ScoreCardTest, GameOverContinuesAtOnceAndEndsTheTutorial) {
    // Stored before the scene opens, so that the final check proves the change to single-player
    // came from this game over.
    Persistence::GameAccessLayer::UpdateCurrentGame(RummyLibrary::GameType::Tutorial);
    auto board = Board(GameMode::Regular, {{{60, 10}, {0, 30}, {}}}, true, 0);
    GameOverScene& scene = GameOverScene::Open(table, *board);
    int done = 0;
    scene.DialogDone.Subscribe(this, [&done] { ++done; });
    host.RunFor(kEntrance);
    scene.ContinueTapped();
    // No time has run since the tap: this dialog reports at once and does not wait for its exit.
    EXPECT_EQ(done, 1);
    // The back key after the tap must change nothing; the exit time is then run so that a delayed
    // second signal would be seen.
    scene.OnBackKey();
    host.RunFor(kExit);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Persistence::GameAccessLayer::GetCurrentGame(), RummyLibrary::GameType::Single);
    Platform::Destroy(&scene.GetElement());
}

// Counts the interstitial breaks asked for.
class CountingAds : public Platform::AdService {
public:
    // The count lives outside the object because SetShared takes ownership of it. The integer must
    // outlive the service.
    explicit CountingAds(int& interstitials) : interstitials(interstitials) {}
    void RequestRewardedVideo(Platform::Element&, const std::string&, RewardDone done) override {
        // Answers immediately that no reward was earned, so a caller is not left waiting.
        done(false);
    }
    void RequestInterstitial() override { ++interstitials; }

private:
    int& interstitials;
};

// Taps each dialog twice and expects one request from each. The counter is not reset between them,
// so it reads 1 after the score card and 2 after the game-over dialog.
TEST_F(ScoreCardTest, ContinuingAsksForOneInterstitialBreakPerCard) {
    int interstitials = 0;
    Platform::AdService::SetShared(std::make_unique<CountingAds>(interstitials));
    auto board = Board(GameMode::Regular, {{{60, 10}, {0, 30}, {}}}, true, 0);
    ScoreCardScene& card = ScoreCardScene::Open(table, *board);
    host.RunFor(kEntrance);
    card.ContinueTapped();
    card.ContinueTapped();
    EXPECT_EQ(interstitials, 1);
    GameOverScene& scene = GameOverScene::Open(table, *board);
    host.RunFor(kEntrance);
    scene.ContinueTapped();
    scene.ContinueTapped();
    EXPECT_EQ(interstitials, 2);
    // Removes the service while the counter it refers to still exists.
    Platform::AdService::SetShared(nullptr);
}

}  // namespace
