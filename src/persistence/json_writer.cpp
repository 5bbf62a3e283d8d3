#include "persistence/json_writer.h"

#include <charconv>
#include <cstddef>

namespace Stored {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence that starts at `i` (a byte of 0x80 or more), or 0.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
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
    if (text.size() - i < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < 0x80 || next > 0xbf) {
            return 0;
        }
    }
    return length;
}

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
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void JsonWriter::String(std::string_view text) {
    out.push_back('"');
    size_t plainStart = 0;
    size_t i = 0;
    const auto flushPlain = [&] { out.append(text.substr(plainStart, i - plainStart)); };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t length = SequenceLength(text, i)) {
                i += length;
                continue;
            }
            flushPlain();
            out.append(kReplacementCharacter);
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
    flushPlain();
    out.push_back('"');
}

}  // namespace Stored
