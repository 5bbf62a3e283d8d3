/*
 * Appends JSON pieces directly to the caller's string, keeping no record of nesting. The caller
 * must therefore pair each Begin with its End and put a Separator between list elements. Names,
 * type tags and text values all pass through String, which does the escaping.
 */
#include "persistence/json_writer.h"

#include <charconv>
#include <cstddef>

#include "platform/core/utf8.h"

namespace Persistence::Stored {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

void JsonWriter::BeginObject(std::string_view typeTag) {
    out.append("{\"$type\":");
    String(typeTag);
}

void JsonWriter::Key(std::string_view name) {
    out.push_back(',');
    String(name);
    out.push_back(':');
}

void JsonWriter::BeginList(std::string_view typeTag) {
    BeginObject(typeTag);
    out.append(",\"$values\":[");
}

void JsonWriter::Integer(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void JsonWriter::String(std::string_view text) {
    out.push_back('"');
    size_t plainStart = 0;
    size_t i = 0;
    // Characters that need no change are not copied singly: they gather in a run from plainStart
    // to i, appended in one go when a special character or the end is reached.
    const auto flushPlain = [&] { out.append(text.substr(plainStart, i - plainStart)); };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t length = Platform::Utf8::SequenceLength(text, i)) {
                i += length;
                continue;
            }
            flushPlain();
            out.append(kReplacementCharacter);
            // Moves on by a single byte, so two stray bytes in a row become two replacement
            // characters.
            plainStart = ++i;
            continue;
        }
        flushPlain();
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                out.append("\\u00");
                out.push_back(kHexDigits[c >> 4]);
                out.push_back(kHexDigits[c & 0xF]);
                break;
        }
        plainStart = ++i;
    }
    // Writes the last run; without it, text with nothing to escape would come out empty.
    flushPlain();
    out.push_back('"');
}

}  // namespace Persistence::Stored
