// The game's small alerts answer what the player tapped, once, at the end of their exit: the
// game-in-progress question of the main menu, the forfeit confirmation, the introductions, the
// level-up alert and the round-over notice, which also leaves by itself and says how the hand
// ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/forfeit_alert_dialog.h"
#include "game/game_in_progress_alert.h"
#include "game/level_up_alert.h"
#include "game/panel_fit.h"
#include "game/persian_intro_alert.h"
#include "game/round_over_notification.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_hand.h"
#include "rules/score_card.h"

namespace {

using Game::ForfeitAlertDialog;
using Game::GameInProgressAlert;
using Game::PersianIntroAlert;
using Game::RoundOverNotification;
using Platform::Element;
using RummyLibrary::GameMode;

// Seconds the tests let pass for an alert to come in and, after an answer, to leave and raise its
// event.
constexpr double kEntrance = 0.6;
constexpr double kExit = 1.2;
// Stands in a list of button names for a press of the back key; Answer tells it apart.
constexpr const char* kBackKey = "<back>";

// A board of `mode` that has just ended hand `hands.size()`: those hands on its score card and the
// given seats' hands holding cards (the others empty).
RummyLibrary::RummyBoardPtr EndedHand(GameMode mode,
                                      const std::vector<std::vector<int32_t>>& handPoints,
                                      const std::vector<int>& seatsWithCards) {
    // The columns are those of the score card, not the seats: Partnership has four seats but two
    // columns, so each entry of `handPoints` needs as many values as the mode has columns.
    auto board = std::make_shared<RummyLibrary::RummyBoard>(
        std::make_shared<RummyLibrary::RummyConfiguration>(mode));
    const auto columns = static_cast<int32_t>(board->PlayerScores().size());
    auto card = std::make_shared<RummyLibrary::ScoreCard>(columns);
    // Set far above the points used in the cases, so that the recorded hands do not reach the
    // winning score.
    card->SetWinScore(1000000);
    for (const auto& points : handPoints) {
        auto score = std::make_shared<RummyLibrary::HandScore>(columns);
        score->SetMeldPoints(points);
        card->RecordHandScore(score);
    }
    board->SetScoreCard(card);
    std::vector<RummyLibrary::RummyHandPtr> hands;
    for (size_t seat = 0; seat < board->Players().size(); ++seat) {
        // An empty hand is what marks a seat as having gone out; when every seat is listed, nobody
        // did.
        const bool holds = std::find(seatsWithCards.begin(), seatsWithCards.end(),
                                     static_cast<int>(seat)) != seatsWithCards.end();
        hands.push_back(std::make_shared<RummyLibrary::RummyHand>(
            CardLibrary::CardCollection(holds ? "4S,9H" : "")));
    }
    board->SetPlayerHands(hands);
    return board;
}

// Collects the non-empty texts in the order the component search returns them. The notice test
// compares the whole list, so that order is part of what it checks.
std::vector<std::string> TextsUnder(const Element& element) {
    std::vector<std::string> texts;
    for (const auto* text : element.GetComponentsInChildren<Platform::Text>()) {
        if (!text->GetText().empty()) {
            texts.push_back(text->GetText());
        }
    }
    return texts;
}

// Holds one canvas on which a test may open several alerts in turn, and the log their events write
// to.
class GameAlertsTest : public ::testing::Test {
protected:
    GameAlertsTest() { canvas.AddComponent<Platform::Canvas>(); }

    // Taps the button of that name on the open alert, or presses the back key.
    void Answer(const std::string& button) {
        if (button == kBackKey) {
            host.PressBack();
            return;
        }
        Element* element = host.FindByName(button);
        // A fatal assertion leaves this method alone; the calling test goes on and fails at its
        // own checks.
        ASSERT_NE(element, nullptr) << button;
        host.Tap(element->WorldPosition().XY());
    }

    Platform::Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
    std::vector<std::string> raised;
};

// Opens one kind of alert over `canvas`, each of its events appending its name to `raised`.
using AlertOpener = std::function<Effects::Dialog&(Element& canvas, std::vector<std::string>&)>;

// Each event writes its own word, so the log shows a wrong answer as well as a repeated one. The
// openers return the common dialog type, which lets one table of cases drive them all.
Effects::Dialog& OpenInProgress(Element& canvas, std::vector<std::string>& raised) {
    auto& alert = GameInProgressAlert::Open(canvas);
    alert.NewGame.Subscribe(nullptr, [&raised] { raised.emplace_back("new"); });
    alert.ResumeGame.Subscribe(nullptr, [&raised] { raised.emplace_back("resume"); });
    alert.CancelGame.Subscribe(nullptr, [&raised] { raised.emplace_back("cancel"); });
    return alert;
}

Effects::Dialog& OpenForfeit(Element& canvas, std::vector<std::string>& raised) {
    auto& alert = ForfeitAlertDialog::Open(canvas);
    alert.ForfeitAccepted.Subscribe(nullptr, [&raised] { raised.emplace_back("accepted"); });
    alert.ForfeitCanceled.Subscribe(nullptr, [&raised] { raised.emplace_back("canceled"); });
    return alert;
}

Effects::Dialog& OpenIntro(Element& canvas, std::vector<std::string>& raised) {
    auto& alert = PersianIntroAlert::Open(canvas, PersianIntroAlert::Topic::Persian);
    alert.AlertDone.Subscribe(nullptr, [&raised] { raised.emplace_back("done"); });
    return alert;
}

// The user's seat, 0, is the one without cards and has scored 40. The board is a temporary that is
// gone once this statement ends, so the notice has to take what it needs from it while opening.
Effects::Dialog& OpenRoundOver(Element& canvas, std::vector<std::string>& raised) {
    auto& notice =
        RoundOverNotification::Open(canvas, *EndedHand(GameMode::Regular, {{40, 0}}, {1}));
    notice.NotificationDone.Subscribe(nullptr, [&raised] { raised.emplace_back("done"); });
    return notice;
}

Effects::Dialog& OpenLevelUp(Element& canvas, std::vector<std::string>& raised) {
    auto& alert = Game::LevelUpAlert::Open(canvas);
    alert.AlertDone.Subscribe(nullptr, [&raised] { raised.emplace_back("done"); });
    return alert;
}

// One alert, the taps made on it and the single event expected. `taps` must not be empty, since
// its first entry is read without a check.
struct AnswerCase {
    const char* alert;
    AlertOpener open;
    std::vector<std::string> taps;  // the first one is the answer; the others come while it leaves
    const char* raised;
};

TEST_F(GameAlertsTest, EachAlertRaisesItsFirstAnswerOnceAtTheEndOfItsExit) {
    const AnswerCase cases[] = {
        {"in progress", OpenInProgress, {"NewGame"}, "new"},
        {"in progress", OpenInProgress, {"Resume"}, "resume"},
        {"in progress", OpenInProgress, {"Cancel"}, "cancel"},
        {"in progress", OpenInProgress, {kBackKey}, "cancel"},
        {"in progress", OpenInProgress, {"NewGame", "Resume"}, "new"},
        {"in progress", OpenInProgress, {"Resume", "NewGame", kBackKey}, "resume"},
        {"in progress", OpenInProgress, {"Cancel", "NewGame"}, "cancel"},
        {"forfeit", OpenForfeit, {"Forfeit"}, "accepted"},
        {"forfeit", OpenForfeit, {"Cancel"}, "canceled"},
        {"forfeit", OpenForfeit, {kBackKey}, "canceled"},
        {"forfeit", OpenForfeit, {"Forfeit", "Cancel"}, "accepted"},
        {"forfeit", OpenForfeit, {"Cancel", "Forfeit"}, "canceled"},
        {"introduction", OpenIntro, {"Continue", "Continue"}, "done"},
        {"introduction", OpenIntro, {kBackKey, kBackKey}, "done"},
        {"round over", OpenRoundOver, {"Done", "Done", kBackKey}, "done"},
        {"round over", OpenRoundOver, {kBackKey}, "done"},
        {"level up", OpenLevelUp, {"Continue", kBackKey}, "done"},
        {"level up", OpenLevelUp, {kBackKey}, "done"},
    };
    for (const AnswerCase& c : cases) {
        // Reads, for instance, "in progress: Resume then 2 more" for the case with three taps.
        SCOPED_TRACE(std::string(c.alert) + ": " + c.taps.front() + " then " +
                     std::to_string(c.taps.size() - 1) + " more");
        // The cases share the log and the canvas. The log is emptied here and the alert destroyed
        // at the end of the round, because buttons are found by name and both the in-progress and
        // the forfeit alert have a "Cancel".
        raised.clear();
        Effects::Dialog& alert = c.open(canvas, raised);
        host.RunFor(kEntrance);
        // Drops whatever sounded during the entrance, so that the clips checked below come from
        // the answers.
        host.ClearSounds();
        for (const std::string& tap : c.taps) {
            Answer(tap);
        }
        // The tap is accepted at once, but its event has to wait until the alert has left.
        EXPECT_TRUE(raised.empty()) << "answered before the exit";
        host.RunFor(kExit);
        // Comparing the whole log catches a missing answer, a second one and one taken from a
        // later tap.
        EXPECT_EQ(raised, std::vector<std::string>{c.raised});
        // Exactly one clip is expected even after several taps, so a tap on an alert that is
        // already leaving must stay silent. Cases that begin with the back key are not checked for
        // sound.
        if (c.taps.front() != kBackKey) {
            EXPECT_EQ(host.ClipsStarted(), std::vector<std::string>{"Sounds/ButtonTap"});
        }
        Platform::Destroy(&alert.GetElement());
        host.Step();
    }
}

TEST_F(GameAlertsTest, TheRoundOverNoticeLeavesByItselfOnceEvenWhenTappedOnItsWayOut) {
    OpenRoundOver(canvas, raised);
    // Stops half a second short of the showing time. The 0.6 seconds further down then carry the
    // notice 0.1 past it, so that the tap meets it on its way out and must not add a second
    // "done".
    host.RunFor(kEntrance + RoundOverNotification::kShowSeconds - 0.5);
    EXPECT_TRUE(raised.empty()) << "gone before it could be read";
    host.RunFor(0.6);
    Answer("Done");
    host.RunFor(kExit);
    EXPECT_EQ(raised, std::vector<std::string>{"done"});
}

// One ended hand and the texts its notice should show. `hands` holds the whole game so far and its
// size gives the number in the title, but `scores` covers the last entry alone.
struct NoticeCase {
    const char* name;
    GameMode mode;
    std::vector<std::vector<int32_t>> hands;
    std::vector<int> seatsWithCards;
    const char* title;
    int wentOut;                      // the seat whose name the notice gives; -1: none, 0: the user
    std::vector<std::string> scores;  // of the last hand, by column
};

TEST_F(GameAlertsTest, TheRoundOverNoticeSaysWhichHandEndedWhoWentOutAndWhatItScored) {
    // In the third-hand case seats 0 and 2 still hold cards, so seat 1 went out, and the 10 and 5
    // points of the first hand must not appear. A gain is written with a plus sign and zero
    // without one. In the team case seat 3 is named as having gone out although there are just two
    // score columns.
    const NoticeCase cases[] = {
        {"you went out", GameMode::Regular, {{40, 0}}, {1}, "Hand 1 over", 0, {"+40", "0"}},
        {"an opponent went out in the third hand",
         GameMode::ThreePlayers,
         {{10, 5, 0}, {0, 0, 0}, {0, 30, 0}},
         {0, 2},
         "Hand 3 over",
         1,
         {"0", "+30", "0"}},
        {"no one went out", GameMode::Regular, {{0, 12}}, {0, 1}, "Hand 1 over", -1, {"0", "+12"}},
        {"teams", GameMode::Partnership, {{0, 55}}, {0, 1, 2}, "Hand 1 over", 3, {"0", "+55"}},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = EndedHand(c.mode, c.hands, c.seatsWithCards);
        auto& notice = RoundOverNotification::Open(canvas, *board);
        const auto& players = board->Players();
        // Built in the order the texts are found: title, sentence, a name and score for each
        // column, and the "Scores" text last.
        std::vector<std::string> expected{c.title};
        expected.push_back(c.wentOut < 0    ? "No one could go on: the hand ends here."
                           : c.wentOut == 0 ? "You went out!"
                                            : players[c.wentOut].name + " went out.");
        for (size_t column = 0; column < c.scores.size(); ++column) {
            expected.push_back(players[column].name);
            expected.push_back(c.scores[column]);
        }
        expected.emplace_back("Scores");
        EXPECT_EQ(TextsUnder(*notice.Panel()), expected);
        Platform::Destroy(&notice.GetElement());
        host.Step();
    }
}

TEST_F(GameAlertsTest, AcrossTheWindowAnAlertKeepsItsSizeAndUprightItGrowsToFitAndTurnsBack) {
    struct Shape {
        Platform::Vec2 pixels;
        bool larger;  // than the reference size
    };
    auto& alert = ForfeitAlertDialog::Open(canvas);
    // Read once, before the window changes shape. The fit works through the panel's scale, so this
    // reference size is multiplied by the scale in the checks below.
    const Platform::Vec2 size = alert.Panel()->Size();
    // The shapes alternate between wide and upright with the same alert left open, so the scale
    // has to come back down after growing and not merely start out right.
    for (const Shape shape : {Shape{{1920, 1080}, false}, Shape{{1080, 2340}, true},
                              Shape{{2340, 1080}, false}, Shape{{1080, 1920}, true}}) {
        SCOPED_TRACE(std::to_string(shape.pixels.x) + "x" + std::to_string(shape.pixels.y));
        host.SetScreenSize(shape.pixels);
        host.RunFor(kEntrance);
        const Platform::Vec2 window = canvas.Size();
        const float scale = alert.Panel()->LocalScale().x;
        // The margin of 0.01 keeps rounding in the scale from counting as growth.
        EXPECT_EQ(scale > 1.01f, shape.larger);
        // Always inside the window.
        EXPECT_LE(size.x * scale, window.x);
        EXPECT_LE(size.y * scale, window.y);
        if (shape.larger) {
            // On an upright window the width decides the scale: the panel must fill the set share
            // of it, to within one unit.
            EXPECT_NEAR(size.x * scale, window.x * Game::PanelFit::kWidthShare, 1);
        }
    }
}

}  // namespace
