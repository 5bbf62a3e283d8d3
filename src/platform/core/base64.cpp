/*
 * Converts bytes to padded text and back, three bytes to four digits of six bits each. Both
 * directions size their output up front and then fill it by index. The decoder uses a reverse
 * table built from the encoder's alphabet at compile time, handles the unpadded groups in a loop
 * and treats a padded last group separately. It gives nothing at the first violation, never a
 * partial result.
 */
#include "platform/core/base64.h"

#include <array>

namespace Platform::Base64 {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xff;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast to unsigned char keeps characters above 127 from becoming negative indexes.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    // The length rounds up to whole groups, so 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    size_t out = 0;
    const auto put = [&](uint32_t group, int digits) {
        for (int k = 0; k < digits; ++k) {
            // Digits come from the top of the 24-bit group, at shifts 18, 12, 6 and 0. The single
            // byte 0x4D becomes 0x4D0000, whose first two digits are 19 and 16, giving "TQ==".
            text[out++] = kAlphabet[(group >> (18 - 6 * k)) & 63];
        }
    };
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        put((uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2], 4);
    }
    // One byte left gives two digits, two give three; the padding is already in place.
    if (const size_t rest = bytes.size() - i; rest == 1) {
        put(uint32_t{bytes[i]} << 16, 2);
    } else if (rest == 2) {
        put((uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8), 3);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // A non-empty text has at least four characters after the length check, so this index is
        // in range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const auto digit = [&](size_t i) { return kDecodeTable[static_cast<unsigned char>(text[i])]; };
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);
    size_t out = 0;
    // Groups without padding; '=' is not in the alphabet, so one found here is refused too.
    const size_t whole = padding > 0 ? text.size() - 4 : text.size();
    for (size_t i = 0; i < whole; i += 4) {
        const std::uint8_t a = digit(i);
        const std::uint8_t b = digit(i + 1);
        const std::uint8_t c = digit(i + 2);
        const std::uint8_t d = digit(i + 3);
        // Valid digits are at most 63, so their combined bits reach 0xff only when one of them is
        // kInvalid.
        if ((a | b | c | d) == kInvalid) {
            return std::nullopt;
        }
        const uint32_t group = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
        bytes[out++] = static_cast<std::uint8_t>(group >> 16);
        bytes[out++] = static_cast<std::uint8_t>(group >> 8);
        bytes[out++] = static_cast<std::uint8_t>(group);
    }
    if (padding > 0) {
        const size_t i = whole;
        const std::uint8_t a = digit(i);
        const std::uint8_t b = digit(i + 1);
        // With two padding characters the third digit counts as 0, since looking up '=' would
        // refuse the group.
        const std::uint8_t c = padding == 1 ? digit(i + 2) : 0;
        // The encoder leaves the bits below the last full byte zero; anything else is not its text.
        const bool tailClear = padding == 1 ? (c & 0x03) == 0 : (b & 0x0f) == 0;
        if ((a | b | c) == kInvalid || !tailClear) {
            return std::nullopt;
        }
        // For "TQ==" this gives (19 << 2) | (16 >> 4) = 77, which is 0x4D again. "TR==" would give
        // the same byte, but its second digit, 17, has a low bit set and was refused above.
        bytes[out++] = static_cast<std::uint8_t>((a << 2) | (b >> 4));
        if (padding == 1) {
            bytes[out++] = static_cast<std::uint8_t>((b << 4) | (c >> 2));
        }
    }
    return bytes;
}

}  // namespace Platform::Base64
