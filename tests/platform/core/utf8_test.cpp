#include "platform/core/utf8.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Utf8Test, AcceptsWellFormedTextUpToTheLastCodePoint) {
    const char* valid[] = {
        "",
        "plain ASCII",
        "Gr\xc3\xbc\xc3\x9f"
        "e",                 // two-byte forms
        "\xe2\x82\xac",      // U+20AC
        "\xed\x9f\xbf",      // U+D7FF, just below the surrogates
        "\xee\x80\x80",      // U+E000, just above them
        "\xf0\x9f\x82\xa1",  // U+1F0A1, a playing card
        "\xf4\x8f\xbf\xbf",  // U+10FFFF
    };
    for (const char* text : valid) {
        EXPECT_TRUE(Utf8::IsValid(text)) << text;
    }
    EXPECT_TRUE(Utf8::IsValid(std::string_view("a\0b", 3)));
}

TEST(Utf8Test, RejectsMalformedSequences) {
    const char* invalid[] = {
        "\x80",              // continuation without a lead
        "a\xbf",             // continuation without a lead after ASCII
        "\xc0\x80",          // overlong NUL
        "\xc1\xbf",          // overlong two-byte form
        "\xe0\x9f\xbf",      // overlong three-byte form
        "\xf0\x8f\xbf\xbf",  // overlong four-byte form
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xf5\x80\x80\x80",  // lead byte that is never used
        "\xff",
        "\xe2\x82",      // cut off at the end
        "\xe2\x28\xa1",  // a bad continuation
        "\xc3",          // cut off after the lead
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(Utf8::IsValid(text)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace Platform
