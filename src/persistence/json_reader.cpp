/*
 * Walks a JSON text from left to right with one cursor, `position`, and hands out values as the
 * caller asks for them. Peek classifies the next value without consuming it, and the typed readers
 * check that kind before moving on. Containers are read in a loop: BeginObject or BeginArray
 * pushes a level, then NextMember or NextElement is called before each item until it returns false
 * and pops the level. The caller must read or skip each value before asking for the next one.
 * Refusals go through Fail, which throws with the cursor's offset.
 */
#include "persistence/json_reader.h"

#include <charconv>

#include "platform/core/utf8.h"

namespace Persistence::Stored {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Each continuation byte carries six bits and the lead byte holds the rest. For U+00E9, 0xE9 >> 6
// is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9. Surrogates must not be passed in, as
// they would come out as malformed three-byte sequences; ReadEscape combines or refuses them
// first.
void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

void JsonReader::Fail(std::string_view reason) const {
    throw ReadError(std::string(reason) + " at offset " + std::to_string(position) + ".");
}

void JsonReader::SkipWhitespace() {
    while (position < text.size()) {
        const char c = text[position];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return;
        }
        ++position;
    }
}

char JsonReader::Next() {
    if (position >= text.size()) {
        Fail("Unexpected end of text");
    }
    return text[position++];
}

void JsonReader::Expect(char c) {
    SkipWhitespace();
    if (position >= text.size()) {
        Fail(std::string("Expected '") + c + "' but the text ended");
    }
    if (text[position] != c) {
        Fail(std::string("Expected '") + c + "'");
    }
    ++position;
}

// What follows the word is not looked at: in `nullx` the `x` is left for the next call. Near the
// end of the text substr returns a shorter view, so a cut-off word simply compares unequal.
void JsonReader::ExpectWord(std::string_view word) {
    if (text.substr(position, word.size()) != word) {
        Fail("Unexpected character");
    }
    position += word.size();
}

JsonReader::Token JsonReader::Peek() {
    SkipWhitespace();
    if (position >= text.size()) {
        Fail("Unexpected end of text");
    }
    // The first character settles the kind but not the validity: `nul` counts as Null here and
    // fails later in ExpectWord.
    switch (text[position]) {
        case 'n':
            return Token::Null;
        case 't':
        case 'f':
            return Token::Bool;
        case '"':
            return Token::String;
        case '{':
            return Token::Object;
        case '[':
            return Token::Array;
        default:
            if (text[position] == '-' || IsDigit(text[position])) {
                return Token::Number;
            }
            Fail("Unexpected character");
    }
}

bool JsonReader::ReadNullIf() {
    if (Peek() != Token::Null) {
        return false;
    }
    ExpectWord("null");
    return true;
}

bool JsonReader::ReadBool() {
    if (Peek() != Token::Bool) {
        Fail("Expected a boolean");
    }
    if (text[position] == 't') {
        ExpectWord("true");
        return true;
    }
    ExpectWord("false");
    return false;
}

int64_t JsonReader::ReadInteger() {
    if (Peek() != Token::Number) {
        Fail("Expected an integer");
    }
    const size_t start = position;
    SkipIntegerPart();
    // SkipIntegerPart stops before a fraction or exponent, so without this check 1.5 would be read
    // as 1.
    if (position < text.size() &&
        (text[position] == '.' || text[position] == 'e' || text[position] == 'E')) {
        Fail("Expected a whole number");
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + position, value);
    // The syntax has been checked by now, so this catches overflow, such as 9223372036854775808,
    // one past the largest value. The cursor goes back so that the offset names the start of the
    // number.
    if (error != std::errc() || end != text.data() + position) {
        position = start;
        Fail("Integer out of range");
    }
    return value;
}

unsigned JsonReader::ReadHex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = Next();
        value <<= 4;
        if (IsDigit(c)) {
            value |= static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value |= static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value |= static_cast<unsigned>(c - 'A' + 10);
        } else {
            // Next has already stepped past the character; stepping back makes the reported offset
            // point at it.
            --position;
            Fail("Expected a hexadecimal digit");
        }
    }
    return value;
}

void JsonReader::ReadEscape(std::string& scratch) {
    const char c = Next();
    switch (c) {
        case '"':
        case '\\':
        case '/':
            scratch.push_back(c);
            return;
        case 'b':
            scratch.push_back('\b');
            return;
        case 'f':
            scratch.push_back('\f');
            return;
        case 'n':
            scratch.push_back('\n');
            return;
        case 'r':
            scratch.push_back('\r');
            return;
        case 't':
            scratch.push_back('\t');
            return;
        case 'u':
            break;
        default:
            --position;
            Fail("Unknown escape");
    }
    unsigned codePoint = ReadHex4();
    // A low surrogate is valid only as the second half of a pair, and the branch below consumes
    // those, so one met here has no partner.
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        Fail("Unpaired low surrogate");
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        if (Next() != '\\' || Next() != 'u') {
            Fail("Unpaired high surrogate");
        }
        const unsigned low = ReadHex4();
        if (low < 0xDC00 || low > 0xDFFF) {
            Fail("Unpaired high surrogate");
        }
        // Each half carries ten bits. For D83D followed by DE00, 0x3D << 10 is 0xF400 and the low
        // half adds 0x200, which with 0x10000 gives 0x1F600.
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(scratch, codePoint);
}

std::string_view JsonReader::ReadStringBody(std::string& scratch) {
    // The opening quote has been consumed.
    const size_t start = position;
    bool escaped = false;
    while (true) {
        if (position >= text.size()) {
            Fail("Unterminated string");
        }
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative and be
        // refused as control characters.
        const auto c = static_cast<unsigned char>(text[position]);
        if (c == '"') {
            break;
        }
        if (c < 0x20) {
            Fail("Control character in a string");
        }
        if (c == '\\') {
            if (!escaped) {
                // The first escape copies the plain text before it into scratch, replacing
                // whatever an earlier read left there. From then on each character is appended,
                // since the result no longer equals a slice of the input.
                scratch.assign(text.substr(start, position - start));
                escaped = true;
            }
            ++position;
            ReadEscape(scratch);
            continue;
        }
        if (escaped) {
            scratch.push_back(static_cast<char>(c));
        }
        ++position;
    }
    const std::string_view result =
        escaped ? std::string_view(scratch) : text.substr(start, position - start);
    // Checked once over the whole result, with the cursor still on the closing quote, so the
    // offset reported is the end of the string and not the bad byte.
    if (!Platform::Utf8::IsValid(result)) {
        Fail("Malformed UTF-8 in a string");
    }
    ++position;
    return result;
}

std::string_view JsonReader::ReadString(std::string& scratch) {
    if (Peek() != Token::String) {
        Fail("Expected a string");
    }
    ++position;
    return ReadStringBody(scratch);
}

std::string JsonReader::ReadString() {
    std::string scratch;
    return std::string(ReadString(scratch));
}

void JsonReader::Enter(bool isObject) {
    // The 64th open level is accepted and the 65th refused, which also bounds the recursion in
    // SkipValue.
    if (levels.size() >= kMaxDepth) {
        Fail("Nested too deeply");
    }
    levels.push_back(Level{isObject, true});
}

void JsonReader::BeginObject() {
    if (Peek() != Token::Object) {
        Fail("Expected an object");
    }
    ++position;
    Enter(true);
}

bool JsonReader::NextMember(std::string_view& name, std::string& scratch) {
    // Needs an object that is still open, since back() on an empty vector is undefined. The
    // reference must not be used after pop_back.
    Level& level = levels.back();
    SkipWhitespace();
    if (level.first) {
        level.first = false;
        if (position < text.size() && text[position] == '}') {
            ++position;
            levels.pop_back();
            return false;
        }
    } else {
        const char c = Next();
        if (c == '}') {
            levels.pop_back();
            return false;
        }
        if (c != ',') {
            --position;
            Fail("Expected ',' or '}'");
        }
        SkipWhitespace();
    }
    // A name is required after a comma too, which is what refuses the trailing comma in {"a":1,}.
    if (position >= text.size() || text[position] != '"') {
        Fail("Expected a member name");
    }
    ++position;
    name = ReadStringBody(scratch);
    Expect(':');
    return true;
}

void JsonReader::BeginArray() {
    if (Peek() != Token::Array) {
        Fail("Expected an array");
    }
    ++position;
    Enter(false);
}

bool JsonReader::NextElement() {
    Level& level = levels.back();
    SkipWhitespace();
    if (level.first) {
        level.first = false;
        if (position < text.size() && text[position] == ']') {
            ++position;
            levels.pop_back();
            return false;
        }
        return true;
    }
    const char c = Next();
    if (c == ']') {
        levels.pop_back();
        return false;
    }
    if (c != ',') {
        --position;
        Fail("Expected ',' or ']'");
    }
    // The comma alone is enough to answer true. In [1,] it is the following read that fails, when
    // Peek meets the bracket.
    return true;
}

void JsonReader::SkipIntegerPart() {
    if (text[position] == '-') {
        ++position;
    }
    if (position >= text.size() || !IsDigit(text[position])) {
        Fail("Expected a digit");
    }
    // A zero ends the integer part: of 012 only the 0 is consumed, and the NextMember, NextElement
    // or Finish that follows refuses the 1.
    if (text[position] == '0') {
        ++position;
    } else {
        while (position < text.size() && IsDigit(text[position])) {
            ++position;
        }
    }
}

void JsonReader::SkipNumber() {
    SkipIntegerPart();
    // At least one digit must follow the point and the exponent, so `1.` and `1e+` are refused.
    const auto digits = [&] {
        if (position >= text.size() || !IsDigit(text[position])) {
            Fail("Expected a digit");
        }
        while (position < text.size() && IsDigit(text[position])) {
            ++position;
        }
    };
    if (position < text.size() && text[position] == '.') {
        ++position;
        digits();
    }
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            ++position;
        }
        digits();
    }
}

// Skipped values are checked as strictly as read ones, because the same readers do the work. Each
// recursive call has its own scratch, and the names and strings placed there are discarded.
void JsonReader::SkipValue() {
    std::string scratch;
    switch (Peek()) {
        case Token::Null:
            ExpectWord("null");
            return;
        case Token::Bool:
            ReadBool();
            return;
        case Token::Number:
            SkipNumber();
            return;
        case Token::String:
            ReadString(scratch);
            return;
        case Token::Object: {
            BeginObject();
            std::string_view name;
            while (NextMember(name, scratch)) {
                SkipValue();
            }
            return;
        }
        case Token::Array:
            BeginArray();
            while (NextElement()) {
                SkipValue();
            }
            return;
    }
}

void JsonReader::Finish() {
    SkipWhitespace();
    // Looks only at the cursor, so call it after the outermost value has been read to its end.
    if (position != text.size()) {
        Fail("Unexpected text after the value");
    }
}

}  // namespace Persistence::Stored
