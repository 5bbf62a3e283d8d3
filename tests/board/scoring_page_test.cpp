// The worked examples of the Scoring help page, played through a board with real moves: each
// example's table, hands and turn come from the page itself, so the page and the rules cannot
// drift apart.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/board_fixture.h"
#include "rules/game_modes.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;

// One step of the example's turn, in page order.
struct Step {
    MoveType type;
    // Has a meaning only when the type is Meld: true adds to a meld on the table, false lays a new
    // one.
    bool layoff = false;
    std::string cards;
};

// Hands are indexed by seat and sized for the mode's player count, and scores follow the same seat
// order. The draw is kept apart from the steps because its card also has to be placed in the deck
// before play begins.
struct Example {
    std::string title;
    GameMode mode = GameMode::Regular;
    std::vector<std::string> hands;
    std::vector<std::pair<PlayerId, std::string>> melds;
    std::string drawn;
    std::vector<Step> steps;
    std::vector<int32_t> scores;
};

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // Text that is empty or all spaces has no first character to find, and substr would throw on
    // that position, so it is answered separately.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The page's cards ("4H 5H Joker") in the engine's short form ("4H,5H,0J"); a second joker in
// one list is the deck's other joker.
std::string CardsFromPage(const std::string& text) {
    // "4H Joker Joker" becomes "4H,0J,1J". The count starts again with each call, so a step that
    // lays a single joker names 0J, the same joker as in a hand listing just one.
    int32_t jokers = 0;
    std::istringstream words(text);
    std::string word;
    std::string cards;
    while (words >> word) {
        if (word == "Joker") {
            word = std::to_string(jokers++) + "J";
        }
        cards += (cards.empty() ? "" : ",") + word;
    }
    return cards;
}

std::optional<GameMode> ModeNamed(const std::string& name) {
    const std::map<std::string, GameMode> modes = {
        {"Regular", GameMode::Regular}, {"Three Players", GameMode::ThreePlayers},
        {"Speed", GameMode::Speed},     {"Partnership", GameMode::Partnership},
        {"Persian", GameMode::Persian}, {"Dealer Gambit", GameMode::DealerGambit},
    };
    const auto found = modes.find(name);
    // An unknown name gives no value, and the caller turns that into a test failure.
    return found == modes.end() ? std::nullopt : std::optional(found->second);
}

// The seat a page phrase names; the two-seat games have one opponent.
std::optional<PlayerId> SeatNamed(const std::string& who) {
    // Names must match exactly. The hand pattern has already dropped the possessive, so "Your
    // opponent's hand" is looked up as "Your opponent" and "Your hand" as "Your".
    const std::map<std::string, PlayerId> seats = {
        {"Your", PlayerId::One},
        {"Your opponent", PlayerId::Two},
        {"Your left opponent", PlayerId::Two},
        {"Your partner", PlayerId::Three},
        {"Your right opponent", PlayerId::Four},
    };
    const auto found = seats.find(who);
    return found == seats.end() ? std::nullopt : std::optional(found->second);
}

// A title opens an example, and the indented lines below it fill that example in until the next
// title. Lines without indentation are prose and are skipped, but an indented line that fits no
// pattern fails the test, so a reworded page cannot quietly lose a step.
std::vector<Example> ExamplesOnPage(const std::string& path) {
    std::ifstream page(path);
    // EXPECT is used throughout because the fatal ASSERT macros work only in functions that return
    // void.
    EXPECT_TRUE(page) << path;
    const std::regex title(R"(^Example \d+: (.+)$)");
    const std::regex laid(R"(^(.+) has laid: (.+)$)");
    // The first group is lazy so that a trailing 's stays outside it; a greedy group would swallow
    // it and the seat would not be found.
    const std::regex hand(R"(^(.+?)(?:'s)? hand: (.+)$)");
    const std::regex step(R"(^You (draw from the deck|lay down|lay off|discard): (.+)$)");
    const std::regex score(R"(^Score for the hand: (.+)$)");
    const std::regex number(R"(-?\d+)");
    std::vector<Example> examples;
    std::string line;
    while (std::getline(page, line)) {
        // Must be read before Trim removes the leading spaces.
        const bool indented = line.rfind("  ", 0) == 0;
        line = Trim(line);
        std::smatch match;
        if (std::regex_match(line, match, title)) {
            const auto mode = ModeNamed(match[1]);
            EXPECT_TRUE(mode) << line;
            Example& example = examples.emplace_back();
            example.title = line;
            // With an unknown mode the example is kept as Regular, so the rest of the page is
            // still read and checked after the failure is recorded.
            example.mode = mode.value_or(GameMode::Regular);
            example.hands.resize(static_cast<size_t>(PlayerCountOf(example.mode)));
            continue;
        }
        if (!indented || examples.empty()) {
            continue;
        }
        Example& example = examples.back();
        if (std::regex_match(line, match, score)) {
            const std::string figures = match[1];
            // Only the signed whole numbers are kept and the words between them are ignored: "45
            // for you, -10 for your opponent" gives 45 and -10.
            for (std::sregex_iterator it(figures.begin(), figures.end(), number), end; it != end;
                 ++it) {
                example.scores.push_back(std::stoi(it->str()));
            }
        } else if (std::regex_match(line, match, laid) || std::regex_match(line, match, hand)) {
            const auto seat = SeatNamed(match[1]);
            if (!seat) {
                ADD_FAILURE() << "no seat is called so: " << line;
                continue;
            }
            const std::string cards = CardsFromPage(match[2]);
            // Both patterns lead here, so the wording decides whether the cards go to the table or
            // to a hand.
            if (line.find(" has laid: ") != std::string::npos) {
                example.melds.emplace_back(*seat, cards);
            } else {
                // Throws if the page names a seat the mode does not have, such as a partner in a
                // game for two.
                example.hands.at(static_cast<size_t>(*seat)) = cards;
            }
        } else if (std::regex_match(line, match, step)) {
            const std::string what = match[1];
            const std::string cards = CardsFromPage(match[2]);
            if (what == "draw from the deck") {
                example.drawn = cards;
            } else if (what == "discard") {
                example.steps.push_back({MoveType::Discard, false, cards});
            } else {
                example.steps.push_back({MoveType::Meld, what == "lay off", cards});
            }
        } else {
            ADD_FAILURE() << "a line the examples do not know: " << line;
        }
    }
    return examples;
}

using ScoringPageTest = BoardTest;

TEST_F(ScoringPageTest, TheWorkedExamplesScoreAsTheBoardScoresThem) {
    const auto examples = ExamplesOnPage(RUMMY_SOURCE_DIR "/assets/Help/Scoring.txt");
    // Without this, a page with no recognised example would pass with nothing checked.
    ASSERT_FALSE(examples.empty());
    for (const Example& example : examples) {
        SCOPED_TRACE(example.title);
        Layout layout;
        layout.mode = example.mode;
        layout.hands = example.hands;
        layout.melds = example.melds;
        // The deck holds nothing but the card the page says is drawn, so the draw below can only
        // be that one.
        layout.deck = example.drawn;
        layout.discard = "QH";
        RummyBoardPtr board = Lay(layout);
        ExpectSound(*board);

        // An example without a draw line leaves this list empty, and at(0) then throws.
        board->ApplyMove(std::make_shared<DrawMove>(PlayerId::One, DrawType::Deck,
                                                    CardsOf(example.drawn)->Cards().at(0)));
        ASSERT_EQ(board->Stage(), GameStage::Meld);
        for (const Step& step : example.steps) {
            SCOPED_TRACE(step.cards);
            if (step.type == MoveType::Discard) {
                board->ApplyMove(std::make_shared<DiscardMove>(PlayerId::One,
                                                               CardsOf(step.cards)->Cards().at(0)));
                continue;
            }
            RummyMeldPtr meld =
                MeldOf(step.cards, step.layoff ? MeldType::Layoff : MeldType::Unknown);
            // The variant has to be set before the checks that follow, since they judge the meld
            // by the rules of its mode.
            meld->SetVariant(example.mode);
            // Every meld and layoff on the page must be one the rules allow.
            if (step.layoff) {
                ASSERT_TRUE(board->IsValidLayoff(*meld));
            } else {
                // The jokers of a new meld are given their places before it is tested for
                // validity; a layoff skips this and is tested against the melds on the table.
                meld->UpdateWildMappings();
                ASSERT_TRUE(meld->IsValidMeld());
            }
            const size_t before = board->PlayerHands()[0]->Count();
            board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
            // Exactly the laid cards must leave the hand.
            EXPECT_EQ(board->PlayerHands()[0]->Count(), before - meld->Count());
        }
        // The page's steps must finish the hand by themselves; only then is it scored, and the
        // scores are compared seat by seat.
        ASSERT_EQ(board->Stage(), GameStage::HandOver);
        board->EndHand();
        EXPECT_EQ(board->PlayerScores(), example.scores);
        ExpectSound(*board);
    }
}

}  // namespace
}  // namespace RummyLibrary
