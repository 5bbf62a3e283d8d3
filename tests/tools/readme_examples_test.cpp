// Runs every rummy-sim example line of the README as printed, in order and in one folder (a
// stopped game is resumed by the line after it), so that the examples cannot drift from the tool.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;

// The words of an example line after "rummy-sim", as a shell splits them: blanks separate words,
// double quotes group, and a "#" that starts a word starts a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (quoted) {
            quoted = c != '"';
            word += quoted ? std::string(1, c) : "";
        } else if (c == ' ') {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            break;
        } else {
            inWord = true;
            quoted = c == '"';
            word += quoted ? "" : std::string(1, c);
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// The rummy-sim lines of the README's code blocks, as words without the program's name.
std::vector<std::vector<std::string>> ReadmeExamples() {
    std::istringstream readme(ToolTest::ReadFile(fs::path(RUMMY_SOURCE_DIR) / "README.md"));
    std::vector<std::vector<std::string>> examples;
    bool inCode = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("```")) {
            inCode = !inCode;
        } else if (inCode && line.starts_with("rummy-sim ")) {
            std::vector<std::string> words = Words(line);
            words.erase(words.begin());
            examples.push_back(std::move(words));
        }
    }
    return examples;
}

TEST(ReadmeExamplesTest, EveryRummySimLineRunsAsPrinted) {
    const fs::path folder =
        fs::path(testing::TempDir()) / ("rummy-sim-readme-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto examples = ReadmeExamples();
    ASSERT_FALSE(examples.empty()) << "no rummy-sim lines in the README's code blocks";
    for (const auto& words : examples) {
        std::string line = "rummy-sim";
        for (const auto& word : words) {
            line += " " + word;
        }
        SCOPED_TRACE(line);
        const ToolTest::RunResult result = ToolTest::RunTool(RUMMY_SIM_PATH, folder, words, folder);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        ASSERT_TRUE(result.out.ends_with("\n")) << result.out;
        // The inspectors always print JSON; the other commands with --json.
        const bool inspector = words.front() == "meld" || words.front() == "melds" ||
                               words.front() == "layoffs" || words.front() == "discards";
        const bool json =
            inspector || std::find(words.begin(), words.end(), "--json") != words.end();
        if (json) {
            EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
            EXPECT_TRUE(nlohmann::json::parse(result.out, nullptr, false).is_object())
                << result.out;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
