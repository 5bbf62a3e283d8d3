/*
 * Implements a tagged value that may contain further values, and the keyed map built from it.
 * Nested dictionaries and lists sit in heap cells: copying a value clones the cell's contents,
 * while moving it hands the cell over. The kind accessors give null or nothing on a mismatch, and
 * copying, comparison and number reading are built on them. The entry accessors of the map create
 * what is absent and turn a mismatch into an exception.
 */
#include "persistence/stored_value.h"

#include <charconv>

namespace Persistence::Stored {

// The argument is moved into a new heap cell, so a dictionary that the caller moves in is wrapped
// without copying its entries.
Value::Value(Stored::Dictionary value)
    : data(Box<Stored::Dictionary>{std::make_unique<Stored::Dictionary>(std::move(value))}) {}

Value::Value(Stored::List value)
    : data(Box<Stored::List>{std::make_unique<Stored::List>(std::move(value))}) {}

// The variant starts as its default, a false boolean, and the assignment replaces it, which keeps
// the cloning rules in one place.
Value::Value(const Value& other) {
    *this = other;
}

Value& Value::operator=(const Value& other) {
    if (this == &other) {
        return *this;
    }
    // A box owns its cell alone, so the variant cannot be copied as a whole. A new cell is built
    // from the contents, which comes back to this operator for each nested value. That copy is
    // complete before the old cell is released, so a dictionary or list may be assigned from
    // inside the value it replaces.
    if (const auto* dictionary = other.AsDictionary()) {
        data = Box<Stored::Dictionary>{std::make_unique<Stored::Dictionary>(*dictionary)};
    } else if (const auto* list = other.AsList()) {
        data = Box<Stored::List>{std::make_unique<Stored::List>(*list)};
    } else if (const auto* text = other.AsText()) {
        data = *text;
    } else if (const auto integer = other.AsInteger()) {
        data = *integer;
    } else {
        data = *other.AsBool();
    }
    return *this;
}

// Defaulted here because destroying a box needs the complete Dictionary type, which the header
// defines only after Value. Being noexcept lets a growing list move its elements instead of
// cloning them.
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

std::string_view Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "boolean";
        case Kind::Integer:
            return "integer";
        case Kind::Text:
            return "text";
        case Kind::Dictionary:
            return "dictionary";
        case Kind::List:
            return "list";
    }
    return "unknown";
}

std::optional<bool> Value::AsBool() const {
    if (const auto* value = std::get_if<bool>(&data)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<int64_t> Value::AsInteger() const {
    if (const auto* value = std::get_if<int64_t>(&data)) {
        return *value;
    }
    return std::nullopt;
}

const std::string* Value::AsText() const {
    return std::get_if<std::string>(&data);
}

// Null means another kind, or a box whose cell was moved out. The pointer leads into the value's
// own cell and must not outlive it.
const Stored::Dictionary* Value::AsDictionary() const {
    const auto* box = std::get_if<Box<Stored::Dictionary>>(&data);
    return box != nullptr ? box->cell.get() : nullptr;
}

Stored::Dictionary* Value::AsDictionary() {
    auto* box = std::get_if<Box<Stored::Dictionary>>(&data);
    return box != nullptr ? box->cell.get() : nullptr;
}

const Stored::List* Value::AsList() const {
    const auto* box = std::get_if<Box<Stored::List>>(&data);
    return box != nullptr ? box->cell.get() : nullptr;
}

Stored::List* Value::AsList() {
    auto* box = std::get_if<Box<Stored::List>>(&data);
    return box != nullptr ? box->cell.get() : nullptr;
}

std::optional<int64_t> Value::ToInteger() const {
    if (const auto integer = AsInteger()) {
        return integer;
    }
    const std::string* text = AsText();
    if (text == nullptr || text->empty()) {
        return std::nullopt;
    }
    int64_t number = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    // The parser accepts a minus sign but no plus sign or leading blank, and stops at the first
    // character it cannot use. "-12" ends at last and gives -12; "12a" parses as 12 but ends
    // early, so it is refused. A number beyond 64 bits sets the error.
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return number;
}

bool operator==(const Value& a, const Value& b) {
    // Kinds must match before contents count: the integer 1 and the text "1" differ here, although
    // ToInteger gives 1 for both.
    if (a.GetKind() != b.GetKind()) {
        return false;
    }
    switch (a.GetKind()) {
        case Value::Kind::Bool:
            return a.AsBool() == b.AsBool();
        case Value::Kind::Integer:
            return a.AsInteger() == b.AsInteger();
        case Value::Kind::Text:
            return *a.AsText() == *b.AsText();
        case Value::Kind::Dictionary:
            return *a.AsDictionary() == *b.AsDictionary();
        case Value::Kind::List:
            return *a.AsList() == *b.AsList();
    }
    return false;
}

const Value* Dictionary::Find(std::string_view key) const {
    const auto found = entries.find(key);
    return found != entries.end() ? &found->second : nullptr;
}

Value* Dictionary::Find(std::string_view key) {
    const auto found = entries.find(key);
    return found != entries.end() ? &found->second : nullptr;
}

void Dictionary::Set(std::string_view key, Value value) {
    const auto found = entries.find(key);
    if (found != entries.end()) {
        // The map node stays and only its value changes, so a pointer from Find sees the new
        // value, while references into a replaced dictionary or list dangle.
        found->second = std::move(value);
    } else {
        entries.emplace(std::string(key), std::move(value));
    }
}

bool Dictionary::Remove(std::string_view key) {
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return false;
    }
    entries.erase(found);
    return true;
}

namespace {

// Being noreturn lets the entry accessors end on this call without returning a reference.
[[noreturn]] void ThrowKind(std::string_view key, std::string_view wanted, const Value& found) {
    throw KindError("The entry \"" + std::string(key) + "\" is a " +
                    std::string(Value::KindName(found.GetKind())) + ", not a " +
                    std::string(wanted) + ".");
}

}  // namespace

Dictionary& Dictionary::DictionaryEntry(std::string_view key) {
    Value* value = Find(key);
    if (value == nullptr) {
        Set(key, Stored::Dictionary());
        // Set returns nothing, so a second lookup fetches the new entry, which then passes the
        // kind check below.
        value = Find(key);
    }
    if (auto* dictionary = value->AsDictionary()) {
        return *dictionary;
    }
    ThrowKind(key, "dictionary", *value);
}

List& Dictionary::ListEntry(std::string_view key) {
    Value* value = Find(key);
    if (value == nullptr) {
        Set(key, Stored::List());
        value = Find(key);
    }
    if (auto* list = value->AsList()) {
        return *list;
    }
    ThrowKind(key, "list", *value);
}

}  // namespace Persistence::Stored
