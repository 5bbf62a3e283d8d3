/*
 * Makes, reads and writes 128-bit ids held as two 64-bit words. The text runs from the top four
 * bits of the high word to the bottom four of the low word, so Parse and ToString must agree on
 * digit order and hyphen places. New draws the high word before the low one, then overwrites the
 * version and variant bits.
 */
#include "platform/core/unique_id.h"

#include "platform/core/random.h"

namespace Platform {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsHyphenPosition(size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

}  // namespace

UniqueId UniqueId::New() {
    auto& random = Random::Shared();
    uint64_t high = random.NextU64();
    uint64_t low = random.NextU64();
    // Bits 12 to 15 become 4, which ToString prints as the first digit of the third group.
    high = (high & ~0xF000ULL) | 0x4000ULL;      // version 4
    low = (low & ~(3ULL << 62)) | (2ULL << 62);  // RFC 4122 variant
    return UniqueId(high, low);
}

std::optional<UniqueId> UniqueId::Parse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    uint64_t words[2] = {0, 0};
    int digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0) {
            return std::nullopt;
        }
        // Digits 0 to 15 fill the high word and 16 to 31 the low one; the length and hyphen checks
        // leave exactly 32.
        auto& word = words[digits / 16];
        word = (word << 4) | static_cast<uint64_t>(value);
        ++digits;
    }
    return UniqueId(words[0], words[1]);
}

std::string UniqueId::ToString() const {
    std::string text;
    text.reserve(36);
    for (int digit = 0; digit < 32; ++digit) {
        if (digit == 8 || digit == 12 || digit == 16 || digit == 20) {
            text.push_back('-');
        }
        const uint64_t word = digit < 16 ? hi : lo;
        // Digit 0 shifts by 60 and digit 15 by 0; digit 17 shifts the low word by 56.
        const int shift = 60 - 4 * (digit % 16);
        text.push_back(kHexDigits[(word >> shift) & 0xF]);
    }
    return text;
}

size_t UniqueId::Hash() const {
    uint64_t h = hi ^ (lo + 0x9E3779B97F4A7C15ULL + (hi << 6) + (hi >> 2));
    return static_cast<size_t>(h);
}

}  // namespace Platform
