#pragma once
// UTF-8 helpers. Text in this program is std::string holding UTF-8; text that comes from outside
// (stored values, files) is checked with IsValid before it is used as text.

#include <cstddef>
#include <string_view>

namespace Platform::Utf8 {

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no truncated sequences,
// no overlong forms, no surrogates and nothing above U+10FFFF.
bool IsValid(std::string_view bytes);

// The length (2 to 4) of the well-formed sequence that starts at `i`, a byte of 0x80 or more, or 0
// when none starts there.
size_t SequenceLength(std::string_view bytes, size_t i);

}  // namespace Platform::Utf8
