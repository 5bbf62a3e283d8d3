#include "platform/core/utf8.h"

#include <cstdint>
#include <cstring>

namespace Platform::Utf8 {

size_t SequenceLength(std::string_view bytes, size_t i) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    size_t length = 0;
    // The allowed range of the second byte narrows for the leads that could otherwise start an
    // overlong form, a surrogate or a code point above U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (bytes.size() - i < length) {
        return 0;
    }
    const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(bytes[i + k]);
        if (next < 0x80 || next > 0xbf) {
            return 0;
        }
    }
    return length;
}

bool IsValid(std::string_view bytes) {
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        // Stored text is mostly ASCII: skip it eight bytes at a time.
        if (i + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t length = SequenceLength(bytes, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace Platform::Utf8
