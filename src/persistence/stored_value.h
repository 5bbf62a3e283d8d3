#pragma once
// The free-form values of the stored dictionaries: the app state ("statistics", "unlocks",
// "playfab"), the local settings with their "flags", and the properties of event records.
//
// A `Value` is a boolean, a 64-bit integer, a text, a nested `Dictionary` or a `List` of values.
// Values have value semantics: copying a dictionary copies everything under it. Every integer is
// held as 64 bits, whatever width it was stored from, so a value read back from the store has the
// same kind it had when it was written. Code that keeps a reference to a nested dictionary (the
// statistics, the backend cache) mutates it in place; the reference stays valid until that entry
// is removed or replaced.
//
// Reading the wrong kind is not an error here: the typed accessors give nothing. Callers that must
// treat a wrong kind as a failure (the backend cache) use the `...Entry` accessors of Dictionary,
// which throw `Stored::KindError`.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Persistence::Stored {

class Dictionary;
class Value;
using List = std::vector<Value>;

// A stored entry of another kind than the one the operation needs.
class KindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    enum class Kind : int32_t { Bool, Integer, Text, Dictionary, List };

    Value() : data(false) {}
    Value(bool value) : data(value) {}
    template <class Int>
    requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>) Value(Int value)
        : data(static_cast<int64_t>(value)) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(std::string_view value) : data(std::string(value)) {}
    Value(const char* value) : data(std::string(value)) {}
    Value(Stored::Dictionary value);
    Value(Stored::List value);

    Value(const Value& other);
    Value& operator=(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    static std::string_view KindName(Kind kind);

    std::optional<bool> AsBool() const;
    std::optional<int64_t> AsInteger() const;
    const std::string* AsText() const;
    const Stored::Dictionary* AsDictionary() const;
    Stored::Dictionary* AsDictionary();
    const Stored::List* AsList() const;
    Stored::List* AsList();

    // The number a value stands for: an integer itself, or a text that is exactly a decimal
    // integer ("-12"; no blanks, no sign without digits, within 64 bits). Nothing otherwise.
    std::optional<int64_t> ToInteger() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    // Heap cells with value semantics, so the variant may hold the types that contain Value.
    template <class T>
    struct Box {
        std::unique_ptr<T> cell;
    };

    std::variant<bool, int64_t, std::string, Box<Stored::Dictionary>, Box<Stored::List>> data;
};

// Text keys in ascending order (so a written dictionary always comes out the same) to values.
class Dictionary {
public:
    using Map = std::map<std::string, Value, std::less<>>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Map::value_type> entries) : entries(entries) {}

    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }
    bool Contains(std::string_view key) const { return entries.find(key) != entries.end(); }

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // Sets or replaces the entry.
    void Set(std::string_view key, Value value);
    // True when there was an entry to remove.
    bool Remove(std::string_view key);
    void Clear() { entries.clear(); }

    // The nested dictionary or list under `key`, created empty when the entry is absent. An entry
    // of another kind throws KindError and is left as it is.
    Dictionary& DictionaryEntry(std::string_view key);
    List& ListEntry(std::string_view key);

    Map::const_iterator begin() const { return entries.begin(); }
    Map::const_iterator end() const { return entries.end(); }

    friend bool operator==(const Dictionary&, const Dictionary&) = default;

private:
    Map entries;
};

}  // namespace Persistence::Stored
