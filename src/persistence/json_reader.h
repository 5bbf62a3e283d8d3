#pragma once
// A strict pull reader of JSON text for the stored form: the typed readers ask for exactly the
// value they expect next, so nothing is built that is not kept.
//
// The reader accepts RFC 8259 JSON and nothing more: no comments, no trailing commas, no leading
// zeros, strings of well-formed UTF-8 whose escapes pair their surrogates, and at most
// `kMaxDepth` nested objects and arrays (deeper text is refused rather than recursed into). Any
// other input, a value of another kind than the one asked for, and text that ends early throw
// `ReadError` with the offset where reading stopped. Integers must be whole numbers within 64 bits;
// numbers with a fraction or an exponent are read only when skipped.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Persistence::Stored {

// Text that is not a stored form this program wrote.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
public:
    static constexpr size_t kMaxDepth = 64;

    enum class Token { Null, Bool, Number, String, Object, Array };

    explicit JsonReader(std::string_view text) : text(text) {}

    // The kind of the next value (after any whitespace); throws at the end of the text.
    Token Peek();

    // Consumes a null and answers true, or answers false and leaves any other value.
    bool ReadNullIf();
    bool ReadBool();
    int64_t ReadInteger();
    // The string's text: a view into the input when it has no escapes, otherwise into `scratch`.
    // Valid until the next read.
    std::string_view ReadString(std::string& scratch);
    std::string ReadString();

    void BeginObject();
    // The next member's name and true, or false (and the closing brace consumed) at the end of
    // the object. The name is a view as for ReadString.
    bool NextMember(std::string_view& name, std::string& scratch);

    void BeginArray();
    // True when another element follows, false (and the closing bracket consumed) at the end.
    bool NextElement();

    // Reads past one value of any kind.
    void SkipValue();
    // Only whitespace may remain.
    void Finish();

    size_t Offset() const { return position; }
    [[noreturn]] void Fail(std::string_view reason) const;

private:
    struct Level {
        bool isObject;
        bool first;
    };

    void SkipWhitespace();
    char Next();
    void Expect(char c);
    void ExpectWord(std::string_view word);
    void Enter(bool isObject);
    std::string_view ReadStringBody(std::string& scratch);
    void ReadEscape(std::string& scratch);
    unsigned ReadHex4();
    // The sign and the digits before any fraction or exponent, as JSON allows them.
    void SkipIntegerPart();
    void SkipNumber();

    std::string_view text;
    size_t position = 0;
    std::vector<Level> levels;
};

}  // namespace Persistence::Stored
