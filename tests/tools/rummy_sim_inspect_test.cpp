// Runs the built rummy-sim on the meld rules' and the hand analysis' own examples and checks the
// JSON it prints, and that every bad command line ends with one error line and status 2.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;
using ToolTest::RunResult;

// The folder is named after this process, so test processes running at the same time do not share
// it. It is made on the first call and reused by the later ones, since create_directories accepts
// a folder that exists.
RunResult RunSim(const std::vector<std::string>& arguments) {
    const fs::path folder =
        fs::path(testing::TempDir()) / ("rummy-sim-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return ToolTest::RunTool(RUMMY_SIM_PATH, folder, arguments);
}

// One run and the exact line it must print. The json text has no newline at its end; ExpectJson
// adds it.
struct Case {
    std::vector<std::string> arguments;
    std::string json;
};

// A failed expectation does not stop the loop, so one wrong case still leaves the rest of the
// table checked.
void ExpectJson(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) {
            line += word + " ";
        }
        // Puts the case's command line into each failure message of this pass, as the expectations
        // below are shared by the whole table.
        SCOPED_TRACE(line);
        const RunResult result = RunSim(c.arguments);
        EXPECT_EQ(result.status, 0);
        // The output is compared as text, not as parsed JSON, so the order of the fields, the
        // spacing and the single newline at the end are part of what is checked.
        EXPECT_EQ(result.out, c.json + "\n");
        EXPECT_EQ(result.err, "");
    }
}

// An invalid meld is still an answer: it ends with status 0 and "valid":false. A joker with one
// possible place is printed in it, as 7H(0J) between 6H and 8H; one with a choice stays in
// "unmapped" and "mappings" lists its places, as 8S or QS around 9S,10S,JS. The values show the
// joker's worth: 15 in a regular game (5+6+8+15=34), 20 in Persian (5+6+7+20=38), nothing as
// DiscardSplit (5+6=11), while Double doubles the meld (18*2=36).
TEST(RummySimInspectTest, MeldJudgesTheCardsInTheirOrder) {
    ExpectJson({
        {{"meld", "--cards", "7C,7D,7S"},
         R"j({"type":"Rank","valid":true,"cards":["7C","7D","7S"],"unmapped":[],"mappings":[],"value":21})j"},
        {{"meld", "--cards", "5H,6H,8H,0J"},
         R"j({"type":"Series","valid":true,"cards":["5H","6H","7H(0J)","8H"],"unmapped":[],"mappings":[],"value":34})j"},
        {{"meld", "--cards", "5H,6H,8H"},
         R"j({"type":"Series","valid":false,"cards":["5H","6H","8H"],"unmapped":[],"mappings":[],"value":19})j"},
        {{"meld", "--cards", "9S,10S,JS,0J"},
         R"j({"type":"Series","valid":true,"cards":["0J","9S","10S","JS"],"unmapped":["0J"],"mappings":["8S(0J)","QS(0J)"],"value":44})j"},
        {{"meld", "--cards", "7H,0J,1J"},
         R"j({"type":"Unknown","valid":true,"cards":["7H","0J","1J"],"unmapped":["0J","1J"],"mappings":["6H(0J)","8H(0J)","7D(0J)","7S(0J)","7C(0J)"],"value":37})j"},
        {{"meld", "--cards", "AH,6H,7H,0J"},
         R"j({"type":"Series","valid":false,"cards":["0J","AH","6H","7H"],"unmapped":["0J"],"mappings":[],"value":43})j"},
        {{"meld", "--cards", "JH,QH,KH,AH,0J"},
         R"j({"type":"Series","valid":true,"cards":["AH","10H(0J)","JH","QH","KH"],"unmapped":[],"mappings":[],"value":60})j"},
        {{"meld", "--cards", "7C,7D,0J,1J"},
         R"j({"type":"Rank","valid":true,"cards":["7C","7D","7H(0J)","7S(1J)"],"unmapped":[],"mappings":[],"value":44})j"},
        // Persian: a joker stands for no card, so it spoils any natural meld; jokers meld alone.
        {{"meld", "--cards", "5H,6H,7H,0J", "--mode", "Persian"},
         R"j({"type":"Series","valid":false,"cards":["5H","6H","7H","0J"],"unmapped":["0J"],"mappings":[],"value":38})j"},
        {{"meld", "--cards", "7C,7D,0J", "--mode", "Persian"},
         R"j({"type":"Rank","valid":false,"cards":["7C","7D","0J"],"unmapped":["0J"],"mappings":[],"value":34})j"},
        {{"meld", "--cards", "0J,1J,2J", "--mode", "Persian"},
         R"j({"type":"Jokers","valid":true,"cards":["0J","1J","2J"],"unmapped":["0J","1J","2J"],"mappings":[],"value":60})j"},
        {{"meld", "--cards", "0J,1J", "--mode", "Persian"},
         R"j({"type":"Jokers","valid":false,"cards":["0J","1J"],"unmapped":["0J","1J"],"mappings":[],"value":40})j"},
        {{"meld", "--cards", "5H,6H,7H,0J", "--mode", "DealerGambit", "--joker-type", "Double"},
         R"j({"type":"Series","valid":true,"cards":["0J","5H","6H","7H"],"unmapped":["0J"],"mappings":["4H(0J)","8H(0J)"],"value":36})j"},
        {{"meld", "--cards", "5H,6H,0J", "--mode", "DealerGambit", "--joker-type", "DiscardSplit"},
         R"j({"type":"Series","valid":false,"cards":["0J","5H","6H"],"unmapped":["0J"],"mappings":[],"value":11})j"},
    });
}

// A run or a rank of four is listed once as a whole, not also as its threes. A joker that fits at
// both ends gives one candidate for each place, the lower first: 7D, then 10D. The dealer's joker
// counts as one more card of the hand, so 8D,9D with it gives the same list as 8D,9D,0J; as
// DiscardSplit it stands for no card, and two cards are left with no meld.
TEST(RummySimInspectTest, MeldsListTheCandidatesInSearchOrder) {
    ExpectJson({
        {{"melds", "--hand", "4H,5H,6H,7H"}, R"j({"melds":[["4H","5H","6H","7H"]]})j"},
        {{"melds", "--hand", "QH,KH,AH"}, R"j({"melds":[["QH","KH","AH"]]})j"},
        {{"melds", "--hand", "5S,7S,0J"}, R"j({"melds":[["5S","6S(0J)","7S"]]})j"},
        {{"melds", "--hand", "8D,9D,0J"},
         R"j({"melds":[["7D(0J)","8D","9D"],["8D","9D","10D(0J)"]]})j"},
        {{"melds", "--hand", "9C,9D,9S,9H"}, R"j({"melds":[["9C","9D","9S","9H"]]})j"},
        {{"melds", "--hand", "2C,7D"}, R"j({"melds":[]})j"},
        {{"melds", "--hand", "8D,9D", "--mode", "DealerGambit", "--dealer-joker", "0J"},
         R"j({"melds":[["7D(0J)","8D","9D"],["8D","9D","10D(0J)"]]})j"},
        {{"melds", "--hand", "8D,9D", "--mode", "DealerGambit", "--joker-type", "DiscardSplit",
          "--dealer-joker", "0J"},
         R"j({"melds":[]})j"},
        {{"melds", "--hand", "8D,9D,10D,0J", "--mode", "DealerGambit", "--joker-type", "Double"},
         R"j({"melds":[["8D","9D","10D"],["8D","9D","10D","0J"]]})j"},
        // Persian: the natural series and the meld of all the jokers, nothing mixed.
        {{"melds", "--hand", "4S,5S,6S,0J,1J,2J", "--mode", "Persian"},
         R"j({"melds":[["4S","5S","6S"],["0J","1J","2J"]]})j"},
        {{"melds", "--hand", "5S,7S,0J", "--mode", "Persian"}, R"j({"melds":[]})j"},
    });
}

// "target" is the zero-based place of the meld in the table list, whose melds are split by "|".
// With 6H,8H,0J on 3H-5H the joker bridges the gap as 7H, so 6H is listed alone and then with 0J
// and 8H. A card that fits two melds is listed for the first one only, as 6H on the sixes. The
// table's cards may come in any order: KH,AH,QH takes JH below, but 2H does not follow the ace.
TEST(RummySimInspectTest, LayoffsNameTheirTargetMelds) {
    ExpectJson({
        {{"layoffs", "--hand", "6H,7H,KC", "--table", "3H,4H,5H"},
         R"j({"layoffs":[{"target":0,"cards":["6H","7H"]}]})j"},
        {{"layoffs", "--hand", "6H,8H,0J", "--table", "3H,4H,5H"},
         R"j({"layoffs":[{"target":0,"cards":["6H"]},{"target":0,"cards":["6H","0J","8H"]}]})j"},
        {{"layoffs", "--hand", "6H,8H,0J", "--table", "3H,4H,5H", "--mode", "DealerGambit",
          "--joker-type", "DiscardSplit"},
         R"j({"layoffs":[{"target":0,"cards":["6H"]}]})j"},
        {{"layoffs", "--hand", "6H", "--table", "6D,6S,6C|3H,4H,5H"},
         R"j({"layoffs":[{"target":0,"cards":["6H"]}]})j"},
        {{"layoffs", "--hand", "JH,2H", "--table", "KH,AH,QH|9C,9D,9S"},
         R"j({"layoffs":[{"target":0,"cards":["JH"]}]})j"},
        // Persian: a joker goes onto the joker meld only, never onto a series or a rank meld.
        {{"layoffs", "--hand", "3J,6H", "--table", "0J,1J,2J|5S,6S,7S", "--mode", "Persian"},
         R"j({"layoffs":[{"target":0,"cards":["3J"]}]})j"},
        {{"layoffs", "--hand", "0J,8S", "--table", "5S,6S,7S|9C,9D,9S", "--mode", "Persian"},
         R"j({"layoffs":[{"target":0,"cards":["8S"]}]})j"},
    });
}

// The last card of --pile is its top. The top card is listed even when it fits nothing, as 2H
// beside KD,9S; a deeper one needs a use, such as 7H for 5H,6H or 6C for the table's 3C-5C. So 9S,
// which helps neither, is left out of the first answer. An empty pile is valid input and gives an
// empty list.
TEST(RummySimInspectTest, DiscardsListTheCardsWorthTakingTopFirst) {
    ExpectJson({
        {{"discards", "--hand", "5H,6H,KC,2D", "--pile", "9S,7H,QD"},
         R"j({"takeable":["QD","7H"]})j"},
        {{"discards", "--hand", "KD,9S", "--pile", "6C,2H", "--table", "3C,4C,5C"},
         R"j({"takeable":["2H","6C"]})j"},
        {{"discards", "--hand", "5H,KC", "--pile", ""}, R"j({"takeable":[]})j"},
        // Persian: the 9S deep in the pile melds only with the two jokers (a regular game takes
        // it), which the Persian rules refuse.
        {{"discards", "--hand", "5H,6H,0J,1J", "--pile", "9S,7H,2J", "--mode", "Persian"},
         R"j({"takeable":["2J","7H"]})j"},
    });
}

TEST(RummySimInspectTest, BadCommandLinesFailWithOneLineAndStatusTwo) {
    // The text in named is searched for anywhere in the error line, so the rest of the wording is
    // free to change.
    struct Failure {
        std::vector<std::string> arguments;
        std::string named;  // what the error line must mention
    };
    // The blank in "5H, 11H" is dropped before the card is quoted. A card may not appear twice, be
    // it in one list (7C,7C) or in both the hand and the table (6H). The error for "3H,4H,5H|"
    // counts melds from one, so the empty one after the bar is "meld 2", unlike the zero-based
    // "target" of the answers. In the long --cards case the length named is that of the bad card
    // alone, without the "5H," before it.
    const Failure failures[] = {
        {{"meld", "--cards", "5H,XY"}, "\"XY\""},
        {{"meld", "--cards", "5H, 11H"}, "\"11H\""},
        {{"meld", "--cards", "7C,7C"}, "7C"},
        {{"meld"}, "--cards"},
        {{"melds", "--hand", "5H", "--mode", "Fast"}, "\"Fast\""},
        {{"melds", "--hand", "5H", "--joker-type", "Triple"}, "\"Triple\""},
        {{"melds", "--hand", "5H", "--dealer-joker", "0J"}, "--dealer-joker"},
        {{"melds", "--hand", "5H", "--mode", "DealerGambit", "--dealer-joker", "7H"}, "7H"},
        {{"layoffs", "--hand", "6H"}, "--table"},
        {{"layoffs", "--hand", "6H", "--table", "3H,4H,5H|"}, "meld 2"},
        {{"layoffs", "--hand", "6H", "--table", "3H,5H,7H"}, "not a valid meld"},
        {{"layoffs", "--hand", "6H", "--table", "5H,6H,7H"}, "6H"},
        {{"discards", "--hand", "6H"}, "--pile"},
        {{"discards", "--hand", "6H", "--pile", "2C,\x1b[2J"}, "\\x1B"},
        {{"meld", "--cards", "5H," + std::string(131000, 'X')}, "(131000 characters)"},
        {{"melds", "--hand", "5H", "--mode", std::string(131000, 'M')}, "(131000 characters)"},
        {{"shuffle"}, "shuffle"},
        {{}, "subcommand"},
    };
    for (const Failure& f : failures) {
        std::string line;
        for (const auto& word : f.arguments) {
            // Only the trace is cut to 40 characters a word, to keep failure messages readable;
            // the run below gets the arguments whole.
            line += word.substr(0, 40) + " ";
        }
        SCOPED_TRACE(line);
        const RunResult result = RunSim(f.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(f.named), std::string::npos) << result.err;
        // The case with the escape byte in --pile must show it as the visible text \x1B, since the
        // raw byte would act on the terminal that prints the error.
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << "control bytes are escaped";
        // Arguments of 131000 characters must leave a short message, which gives their length
        // instead of their full text.
        EXPECT_LT(result.err.size(), 400u) << "long input is cut";
    }
}

TEST(RummySimInspectTest, AnswersHelpAndVersion) {
    const RunResult version = RunSim({"--version"});
    EXPECT_EQ(version.status, 0);
    // One newline in all, and that one at the end, means exactly one line.
    EXPECT_TRUE(version.out.starts_with("rummy-sim ") && version.out.ends_with("\n") &&
                std::count(version.out.begin(), version.out.end(), '\n') == 1)
        << version.out;
    const RunResult help = RunSim({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"meld", "melds", "layoffs", "discards"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    // --help after a subcommand gives that command's own options, so --pile must be named here.
    const RunResult commandHelp = RunSim({"discards", "--help"});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_NE(commandHelp.out.find("--pile"), std::string::npos);
}

}  // namespace
