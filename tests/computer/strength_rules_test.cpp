// Every strength rule of the computer takes effect: for each rule that separates two strengths, a
// small fixed table on which the two strengths decide differently, and only that rule tells them
// apart. Decisions are the discard the computer makes and the meld or layoff it scores best (the
// overlooked melds of the weaker strengths, a matter of chance, are left out of that choice; they,
// the joker block, the dealer's power, the discard split and the naming of jokers are pinned with
// their odds in the meld, draw and Dealer Gambit tests).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "computer/computer_player.h"
#include "computer_fixture.h"

namespace RummyLibrary {
namespace {

class StrengthRulesTest : public ComputerTest {
protected:
    // The faces the computer discards on the table at that strength, over several seeds: one face
    // for a decided discard, several where the strength discards at random.
    static std::set<std::string> Discards(Layout layout, Difficulty strength,
                                          std::string_view stillToCome) {
        layout.difficulty = strength;
        std::set<std::string> discarded;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr board = Lay(layout, stillToCome);
            ComputerPlayer player(board);
            discarded.insert(player.ComputeDiscardMove(*board)->card->ToShortString());
        }
        return discarded;
    }

    // The meld or layoff that scores best at that strength, as faces; all of them when several
    // score best alike.
    static std::set<std::vector<std::string>> BestMelds(Layout layout, Difficulty strength,
                                                        std::string_view stillToCome) {
        layout.difficulty = strength;
        const RummyBoardPtr board = Lay(layout, stillToCome);
        ComputerPlayer player(board);
        player.UpdateDifficulty();
        const RummyHand& hand = *board->HandOf(board->CurrentPlayer());
        const auto layoffs = hand.ComputePossibleLayoffs(*board);
        const auto melds = hand.ComputePossibleMelds(*board);
        std::vector<MeldMovePtr> candidates(layoffs.begin(), layoffs.end());
        for (const auto& meld : melds) {
            candidates.push_back(std::make_shared<MeldMove>(board->CurrentPlayer(), meld));
        }
        std::set<std::vector<std::string>> best;
        int32_t bestScore = 0;
        for (const auto& candidate : candidates) {
            const int32_t score = player.ScoreMeldMove(*candidate, layoffs, melds, *board);
            if (best.empty() || score > bestScore) {
                best.clear();
                bestScore = score;
            }
            if (score == bestScore) {
                best.insert(SortedFaces(*candidate->meld));
            }
        }
        return best;
    }
};

struct StrengthCase {
    const char* rule;
    Difficulty weaker;
    Difficulty stronger;
    int32_t opponentCards;
    std::string hand;
    std::string pile;                                     // bottom to top
    std::vector<std::pair<PlayerId, std::string>> melds;  // on the table
    std::string stillToCome;
    std::string weakerChoice;
    std::string strongerChoice;
};

Layout TableOf(const StrengthCase& c) {
    Layout layout;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(c.opponentCards), c.hand};
    layout.discard = c.pile;
    layout.melds = c.melds;
    return layout;
}

TEST_F(StrengthRulesTest, EveryDiscardRuleSeparatesItsStrengths) {
    const StrengthCase cases[] = {
        // hand: KD 4C 9S | opponent holds 9: Easy throws any card, Medium the lowest.
        {"Easy discards at random",
         Difficulty::Easy,
         Difficulty::Medium,
         9,
         "KD,4C,9S",
         "",
         {},
         "",
         "4C,9S,KD",
         "4C"},
        // hand: KD 4C 9S | opponent holds 5: Medium keeps high cards until 3 are left.
        {"from 4 to 7 opponent cards the strong throw high cards",
         Difficulty::Medium,
         Difficulty::Hard,
         5,
         "KD,4C,9S",
         "",
         {},
         "",
         "4C",
         "KD"},
        // hand: 5H 7H KC, 6H to come: the gap waits for its middle card.
        {"two ranks apart wait for the middle card",
         Difficulty::Medium,
         Difficulty::Hard,
         9,
         "5H,7H,KC",
         "",
         {},
         "6H",
         "5H",
         "KC"},
        // hand: 9S KC | pile: 9D, 9C to come: a rank seen on the pile may still be matched.
        {"the pile's ranks are read",
         Difficulty::Medium,
         Difficulty::Hard,
         9,
         "9S,KC",
         "9D",
         {},
         "9C",
         "9S",
         "KC"},
        // hand: 8S KC | pile: 10S, 9S to come: the pile's card of the suit two ranks up.
        {"the pile's suit neighbours are read",
         Difficulty::Hard,
         Difficulty::Expert,
         9,
         "8S,KC",
         "10S",
         {},
         "9S",
         "8S",
         "KC"},
    };
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto faces = [](const std::string& text) {
            const auto sorted = SortedFaces(text);
            return std::set<std::string>(sorted.begin(), sorted.end());
        };
        EXPECT_EQ(Discards(TableOf(c), c.weaker, c.stillToCome), faces(c.weakerChoice));
        EXPECT_EQ(Discards(TableOf(c), c.stronger, c.stillToCome), faces(c.strongerChoice));
    }
}

// "A,B|C,D": the candidates A B and C D, each as sorted faces.
std::set<std::vector<std::string>> Choices(const std::string& text) {
    std::set<std::vector<std::string>> choices;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = std::min(text.find('|', start), text.size());
        choices.insert(SortedFaces(text.substr(start, bar - start)));
        start = bar + 1;
    }
    return choices;
}

TEST_F(StrengthRulesTest, EveryMeldAndLayoffRuleSeparatesItsStrengths) {
    const StrengthCase cases[] = {
        // hand: 5H 6H 0J 1J KC 2D: two jokers in one run cost 40 from Medium up, which lays them
        // with the king instead.
        {"a run with two jokers",
         Difficulty::Easy,
         Difficulty::Medium,
         9,
         "5H,6H,0J,1J,KC,2D",
         "",
         {},
         "",
         "3H(1J),4H(0J),5H,6H|4H(0J),5H,6H,7H(1J)|4H(1J),5H,6H,7H(0J)|5H,6H,7H(0J),8H(1J)",
         "0J,1J,KC"},
        // hand: 8H 9H 10H QC QD QS: a natural rank meld earns 20 from Hard up.
        {"a natural rank meld",
         Difficulty::Medium,
         Difficulty::Hard,
         9,
         "8H,9H,10H,QC,QD,QS",
         "",
         {},
         "",
         "10H,8H,9H",
         "QC,QD,QS"},
        // hand: 2H 3H 4H 5H 5S 6S 7S | opponent holds 3: near the end points weigh three times.
        {"points weigh triple near the end",
         Difficulty::Medium,
         Difficulty::Hard,
         3,
         "2H,3H,4H,5H,5S,6S,7S",
         "",
         {},
         "",
         "2H,3H,4H,5H",
         "5S,6S,7S"},
        // hand: 5H 6H 7H 0J KC: a joker at the end of a run is not spent from Hard up.
        {"a joker at the end of a run",
         Difficulty::Medium,
         Difficulty::Hard,
         9,
         "5H,6H,7H,0J,KC",
         "",
         {},
         "",
         "4H(0J),5H,6H,7H|5H,6H,7H,8H(0J)",
         "5H,6H,7H"},
        // hand: 3S 4S 5S 7S 4H 5H 6H: 7S could extend the spade run later.
        {"a run that hand cards could extend",
         Difficulty::Medium,
         Difficulty::Hard,
         9,
         "3S,4S,5S,7S,4H,5H,6H",
         "",
         {},
         "",
         "4H,5H,6H",
         "3S,4S,5S"},
        // hand: 2C 6H 8H 9H KC | table: 3H 4H 5H, 2D 2S 2H: 8H and 9H could follow the 6H.
        {"a layoff that hand cards could extend",
         Difficulty::Medium,
         Difficulty::Hard,
         9,
         "2C,6H,8H,9H,KC",
         "",
         {{PlayerId::One, "3H,4H,5H"}, {PlayerId::One, "2D,2S,2H"}},
         "",
         "2C",
         "6H"},
    };
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(BestMelds(TableOf(c), c.weaker, c.stillToCome), Choices(c.weakerChoice));
        EXPECT_EQ(BestMelds(TableOf(c), c.stronger, c.stillToCome), Choices(c.strongerChoice));
    }
}

}  // namespace
}  // namespace RummyLibrary
