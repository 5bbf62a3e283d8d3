/*
 * Turns outside text into something that fits on one line, byte by byte: QuotedInput treats the
 * whole input as one unit, ReadableMessage treats each blank-separated word as one. Both measure
 * the raw bytes before escaping, so escapes can make the shown part longer than kShownCharacters.
 */
#include "platform/core/message_text.h"

namespace Platform {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

std::string Length(size_t characters) {
    return " (" + std::to_string(characters) + " characters)";
}

}  // namespace

std::string QuotedInput(std::string_view text) {
    // An input of 120 bytes is shown whole; one of 121 shows its first 100, then ..." (121
    // characters).
    const bool cut = text.size() > kLongInput;
    std::string quoted = "\"";
    for (const char c : cut ? text.substr(0, kShownCharacters) : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            AppendEscaped(quoted, byte);
        } else {
            quoted += c;
        }
    }
    quoted += cut ? "...\"" + Length(text.size()) : "\"";
    return quoted;
}

std::string ReadableMessage(std::string_view message) {
    std::string readable;
    size_t start = 0;
    while (start < message.size()) {
        const size_t blank = message.find(' ', start);
        const size_t end = blank == std::string_view::npos ? message.size() : blank;
        const std::string_view word = message.substr(start, end - start);
        const bool cut = word.size() > kLongInput;
        for (const char c : cut ? word.substr(0, kShownCharacters) : word) {
            const auto byte = static_cast<unsigned char>(c);
            // Bytes from 0x80 up pass through here, unlike in QuotedInput, so UTF-8 text in a
            // message stays legible.
            if (byte < 0x20 || byte == 0x7F) {
                AppendEscaped(readable, byte);
            } else {
                readable += c;
            }
        }
        readable += cut ? "..." + Length(word.size()) : "";
        if (end < message.size()) {
            readable += ' ';
        }
        // Without a further blank this steps past the end and stops the loop.
        start = end + 1;
    }
    return readable;
}

}  // namespace Platform
