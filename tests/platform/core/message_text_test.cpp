// Outside input in one-line messages: escaped so it cannot drive the terminal, and cut so a huge
// argument still gives a readable line.

#include "platform/core/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::kLongInput;
using Platform::kShownCharacters;

// Quoted input is escaped byte by byte, so a quote, a backslash and both bytes of a UTF-8 letter
// come out as \x codes. Text of exactly kLongInput characters is still shown whole; one more and
// only the first kShownCharacters remain, followed by the full length.
TEST(MessageTextTest, QuotedInputEscapesAndCutsLongInput) {
    const std::string longest(kLongInput, 'x');
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"7H", "\"7H\""},
        {"", "\"\""},
        {"a\"b\\c", "\"a\\x22b\\x5Cc\""},
        {"\x1b[2J\xc3\xa9", "\"\\x1B[2J\\xC3\\xA9\""},
        {longest, "\"" + longest + "\""},
        {longest + "y", "\"" + std::string(kShownCharacters, 'x') + "...\" (" +
                            std::to_string(kLongInput + 1) + " characters)"},
        {std::string(131000, 'X'),
         "\"" + std::string(kShownCharacters, 'X') + "...\" (131000 characters)"},
        // Only the shown part is escaped.
        {"\x01" + std::string(kLongInput, 'z'), "\"\\x01" + std::string(kShownCharacters - 1, 'z') +
                                                    "...\" (" + std::to_string(kLongInput + 1) +
                                                    " characters)"},
    };
    // In the last row the limit counts input characters, not escaped output: \x01 uses one place
    // and leaves kShownCharacters - 1 for the z's.
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::QuotedInput(c.text), c.quoted) << c.text.substr(0, 80);
    }
}

// Unlike QuotedInput, this keeps UTF-8 letters and escapes only control characters such as ESC and
// DEL. Each long word is cut on its own with its own count, and runs of blanks survive.
TEST(MessageTextTest, ReadableMessageCutsEveryLongWordAndKeepsTheRest) {
    const std::string huge(131000, '9');
    const std::string shown(kShownCharacters, '9');
    const struct {
        std::string message;
        std::string readable;
    } cases[] = {
        {"--seed: not a seed", "--seed: not a seed"},
        {"Value " + huge + " not in range",
         "Value " + shown + "... (131000 characters) not in range"},
        {huge + " " + huge, shown + "... (131000 characters) " + shown + "... (131000 characters)"},
        {"unexpected \x1b[31mred\x7f, é", "unexpected \\x1B[31mred\\x7F, é"},
        {"two  blanks ", "two  blanks "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::ReadableMessage(c.message), c.readable) << c.message.substr(0, 80);
    }
}

}  // namespace
