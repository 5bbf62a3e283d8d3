#pragma once
// Standard Base64 (the RFC 4648 alphabet with '+' and '/', padded with '='). The decoder is strict:
// it accepts exactly what the encoder writes, so stored text that was damaged or did not come from
// us is refused instead of being read into something else.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);

// Nothing when the text has a character outside the alphabet (whitespace included), a length that
// is not a multiple of four, misplaced or surplus padding, or non-zero bits in the padded group.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace Platform::Base64
