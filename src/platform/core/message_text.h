#pragma once
// Outside input shown in a one-line message (an error about a command-line argument, a bad card
// text): bytes that a terminal could take for control sequences are escaped as \xNN, and a long
// input is cut to its first kShownCharacters with its full length named, so a huge argument still
// gives a readable line.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// How much of a long input a message shows.
inline constexpr size_t kShownCharacters = 100;
// Inputs up to this length are shown whole.
inline constexpr size_t kLongInput = 120;

// The input in double quotes: control bytes, bytes outside ASCII, quotes and backslashes escaped;
// a long input cut: "XXXX..." (131000 characters).
std::string QuotedInput(std::string_view text);

// A message with outside input inside it (one that a library wrote): control bytes escaped and
// every run of more than kLongInput characters without a blank cut as QuotedInput cuts.
std::string ReadableMessage(std::string_view message);

}  // namespace Platform
