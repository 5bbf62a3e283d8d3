#pragma once
// The stored JSON form: object graphs written with type tags and read back as the classes that
// were written.
//
// Form. Every object opens with "$type", the class's namespace-qualified name, a comma, a space
// and its module label ("CardLibrary.PlayingCard, CardLibrary"); its listed members follow under
// their field names. Lists and arrays are {"$type":"Stored.List, Persistence","$values":[...]};
// dictionaries are {"$type":"Stored.Dictionary, Persistence", "<key>": <value>, ...}. Booleans are
// JSON booleans, enumerations and integers numbers, unique ids their 36-character text, absent
// objects null. References are not preserved: an object reachable twice is written twice and read
// back as two objects.
//
// Reading. Only the type tags that this writer produces are accepted: the tags of the registered
// classes and of the two containers. An object's tag must name the declared type of the place it
// is read into or a registered class derived from it; the class is created by its parameterless
// constructor and then filled, so members missing from the text keep the constructor's values and
// unknown members are skipped. Everything else - text that is not JSON, a foreign or missing tag,
// a value of the wrong kind, an enumeration number that names no member, an integer that does not
// fit its field, a malformed unique id - throws Stored::ReadError; stored text never chooses a type
// outside the registry.
//
// Registering a class. Each part lists its stored classes in a registration function called from
// RegisterSystemClasses (stored_classes.cpp, where the cards, the configuration, the seats, the
// moves without a meld and the event records are registered); a class names its tag, its
// registered base (whose members it inherits) and its members, as a data member or a
// getter/setter pair (member function pointers, or callables taking the object):
//
//     void RegisterBoardClasses(Stored::ClassRegistry& registry) {
//         using namespace RummyLibrary;
//         registry.Class<RummyHand>("RummyLibrary.RummyHand, RummyLibrary")
//             .Base<CardLibrary::CardCollection>();
//         registry.Class<MeldMove>("RummyLibrary.MeldMove, RummyLibrary")
//             .Base<Move>()
//             .Member("meld", &MeldMove::meld)
//             .Member("layoffId", &MeldMove::layoffId);
//         registry.Class<RummyBoard>("RummyLibrary.RummyBoard, RummyLibrary")
//             .Member("stage", &RummyBoard::Stage, &RummyBoard::SetStage)
//             .Member("config", [](const RummyBoard& b) { return b.Config(); },
//                     [](RummyBoard& b, auto value) { b.SetConfig(std::move(value)); });
//     }
//
// A base must be registered before the classes derived from it; a read-only property needs a
// way for the reader to set it (a setter or a callable with access).
//
// Member types: bool, integers, enumerations (stored as numbers, checked against their members
// when they list them), std::string, Platform::UniqueId, Stored::Value / Dictionary / List,
// std::vector, std::map<std::string, ...> and std::optional (null when absent) of these,
// registered classes held by value, and std::shared_ptr to registered classes (polymorphic: the
// dynamic class is written and read).
// Abstract classes are registered for their members; their tag is never accepted on reading.
//
// Use: `Stored::ToJson(value)` and `Stored::FromJson<T>(text)` for any member type T;
// `Stored::ObjectToJson(object)` for an object referred to by a base class.
// Main thread only: the registry is filled on first use and then only read.

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cards/enums.h"
#include "persistence/json_reader.h"
#include "persistence/json_writer.h"
#include "persistence/stored_value.h"
#include "platform/core/unique_id.h"

namespace Persistence::Stored {

inline constexpr std::string_view kTypeKey = "$type";
inline constexpr std::string_view kValuesKey = "$values";
inline constexpr std::string_view kDictionaryTag = "Stored.Dictionary, Persistence";
inline constexpr std::string_view kListTag = "Stored.List, Persistence";

class ClassRegistry;

// One stored member of a registered class, working on the class's object given as void*.
struct MemberInfo {
    std::string name;
    std::function<void(const void* object, JsonWriter& writer)> write;
    std::function<void(void* object, JsonReader& reader)> read;
};

// A registered class: its tag, how to create it, its members (inherited ones first) and the
// registered classes it may stand for.
class ClassEntry {
public:
    const std::string& Tag() const { return tag; }
    bool IsCreatable() const { return static_cast<bool>(create); }
    // A new object made by the parameterless constructor; only for a creatable class.
    std::shared_ptr<void> Create() const { return create(); }
    const std::vector<MemberInfo>& Members() const { return members; }
    // True when objects of this class may stand where `ancestor` is declared (itself included).
    bool IsA(std::type_index ancestor) const { return ancestors.contains(ancestor); }

    // The object converted to the registered ancestor `ancestor` (itself included); null when
    // `ancestor` is not one.
    void* Upcast(void* object, std::type_index ancestor) const;

    void Write(const void* object, JsonWriter& writer) const;
    // Reads the members that follow the tag into `object`, up to the end of the JSON object.
    void ReadMembers(void* object, JsonReader& reader) const;

private:
    friend class ClassRegistry;
    template <class T>
    friend class ClassBuilder;

    std::string tag;
    std::function<std::shared_ptr<void>()> create;
    std::vector<MemberInfo> members;
    std::unordered_map<std::type_index, std::function<void*(void*)>> ancestors;
};

template <class T>
class ClassBuilder;

class ClassRegistry {
public:
    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // The registry of the program, holding the system's classes (RegisterSystemClasses).
    static ClassRegistry& Shared();

    // Registers T under `tag`; a tag or a class registered twice is a programming error
    // (std::logic_error).
    template <class T>
    ClassBuilder<T> Class(std::string_view tag);

    // The entry of the class with this dynamic type; std::logic_error when it is not registered
    // (writing an unregistered class is a programming error, not a stored-data failure).
    const ClassEntry& EntryOf(const std::type_info& type) const;
    bool IsRegistered(const std::type_info& type) const;
    // The entry with this tag; nothing when the tag is not one of ours.
    const ClassEntry* EntryForTag(std::string_view tag) const;

private:
    ClassEntry& Add(std::string_view tag, const std::type_info& type);

    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    std::unordered_map<std::type_index, std::unique_ptr<ClassEntry>> byType;
    std::unordered_map<std::string, ClassEntry*, TagHash, std::equal_to<>> byTag;
};

// Called once, when the shared registry is first used: registers every stored class of the
// system, each part through its own function.
void RegisterSystemClasses(ClassRegistry& registry);

template <class T>
struct Codec;

namespace Detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class E, class C, class A>
struct IsTextMap<std::map<std::string, E, C, A>> : std::true_type {};

template <class T>
concept RegisteredClass =
    std::is_class_v<T> && !IsSharedPtr<T>::value && !IsOptional<T>::value && !IsVector<T>::value &&
    !IsTextMap<T>::value && !std::is_same_v<T, std::string> &&
    !std::is_same_v<T, Platform::UniqueId> && !std::is_same_v<T, Value> &&
    !std::is_same_v<T, Dictionary>;

// Reads the opening of a tagged object: the brace and the "$type" member, which must come first.
std::string_view ReadTag(JsonReader& reader, std::string& scratch);
// Reads a tagged object and requires exactly `tag`.
void ReadExactTag(JsonReader& reader, std::string_view tag);
// Reads the rest of a tagged list after its tag: the "$values" and any members after them.
template <class E, class A>
void ReadListBody(JsonReader& reader, std::vector<E, A>& values) {
    std::string scratch;
    std::string_view name;
    if (!reader.NextMember(name, scratch) || name != kValuesKey) {
        reader.Fail("Expected the list's values");
    }
    reader.BeginArray();
    while (reader.NextElement()) {
        Codec<E>::Read(reader, values.emplace_back());
    }
    while (reader.NextMember(name, scratch)) {
        reader.SkipValue();
    }
}

// Looks up a tag for a place declared as `declared`; throws ReadError for a tag that is not ours,
// names an abstract class, or is not `declared` or a class derived from it.
const ClassEntry& EntryForRead(std::string_view tag, const std::type_info& declared,
                               JsonReader& reader);

// Writes an object of a registered class as its dynamic class.
template <class T>
void WriteDynamic(JsonWriter& writer, const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        ClassRegistry::Shared()
            .EntryOf(typeid(object))
            .Write(dynamic_cast<const void*>(&object), writer);
    } else {
        ClassRegistry::Shared().EntryOf(typeid(T)).Write(&object, writer);
    }
}

}  // namespace Detail

template <>
struct Codec<bool> {
    static void Write(JsonWriter& writer, bool value) { writer.Bool(value); }
    static void Read(JsonReader& reader, bool& value) { value = reader.ReadBool(); }
};

template <class Int>
requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>) struct Codec<Int> {
    static void Write(JsonWriter& writer, Int value) {
        static_assert(sizeof(Int) <= sizeof(int64_t) &&
                      (std::is_signed_v<Int> || sizeof(Int) < sizeof(int64_t)));
        writer.Integer(static_cast<int64_t>(value));
    }
    static void Read(JsonReader& reader, Int& value) {
        const int64_t number = reader.ReadInteger();
        if (number < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
            number > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
            reader.Fail("Integer out of range for its field");
        }
        value = static_cast<Int>(number);
    }
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    using Underlying = std::underlying_type_t<E>;
    static void Write(JsonWriter& writer, E value) {
        Codec<Underlying>::Write(writer, static_cast<Underlying>(value));
    }
    static void Read(JsonReader& reader, E& value) {
        Underlying number{};
        Codec<Underlying>::Read(reader, number);
        if constexpr (RummyLibrary::NamedEnum<E>) {
            if (!RummyLibrary::Enums::FromNumber<E>(number)) {
                reader.Fail("Not a value of its enumeration");
            }
        }
        value = static_cast<E>(number);
    }
};

template <>
struct Codec<std::string> {
    static void Write(JsonWriter& writer, const std::string& value) { writer.String(value); }
    static void Read(JsonReader& reader, std::string& value) { value = reader.ReadString(); }
};

template <>
struct Codec<Platform::UniqueId> {
    static void Write(JsonWriter& writer, const Platform::UniqueId& value);
    static void Read(JsonReader& reader, Platform::UniqueId& value);
};

template <>
struct Codec<Value> {
    static void Write(JsonWriter& writer, const Value& value);
    static void Read(JsonReader& reader, Value& value);
};

template <>
struct Codec<Dictionary> {
    static void Write(JsonWriter& writer, const Dictionary& value);
    // The entries after the tag, up to the end of the object.
    static void ReadEntries(JsonReader& reader, Dictionary& value);
    static void Read(JsonReader& reader, Dictionary& value);
};

template <class E, class A>
struct Codec<std::vector<E, A>> {
    static void Write(JsonWriter& writer, const std::vector<E, A>& values) {
        writer.BeginList(kListTag);
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                writer.Separator();
            }
            Codec<E>::Write(writer, values[i]);
        }
        writer.EndList();
    }
    static void Read(JsonReader& reader, std::vector<E, A>& values) {
        values.clear();
        Detail::ReadExactTag(reader, kListTag);
        Detail::ReadListBody(reader, values);
    }
};

template <class E, class C, class A>
struct Codec<std::map<std::string, E, C, A>> {
    static void Write(JsonWriter& writer, const std::map<std::string, E, C, A>& entries) {
        writer.BeginObject(kDictionaryTag);
        for (const auto& [key, value] : entries) {
            writer.Key(key);
            Codec<E>::Write(writer, value);
        }
        writer.EndObject();
    }
    static void Read(JsonReader& reader, std::map<std::string, E, C, A>& entries) {
        entries.clear();
        Detail::ReadExactTag(reader, kDictionaryTag);
        std::string scratch;
        std::string_view key;
        while (reader.NextMember(key, scratch)) {
            E value{};
            std::string name(key);
            Codec<E>::Read(reader, value);
            entries.insert_or_assign(std::move(name), std::move(value));
        }
    }
};

// A registered class held by value: its tag is exactly its own class's.
template <Detail::RegisteredClass T>
struct Codec<T> {
    static void Write(JsonWriter& writer, const T& value) {
        ClassRegistry::Shared().EntryOf(typeid(T)).Write(&value, writer);
    }
    static void Read(JsonReader& reader, T& value) {
        const ClassEntry& entry = ClassRegistry::Shared().EntryOf(typeid(T));
        Detail::ReadExactTag(reader, entry.Tag());
        entry.ReadMembers(&value, reader);
    }
};

// A registered class, or one derived from it, behind a shared pointer; null when absent.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Write(JsonWriter& writer, const std::shared_ptr<T>& value) {
        if (!value) {
            writer.Null();
            return;
        }
        Detail::WriteDynamic(writer, *value);
    }
    static void Read(JsonReader& reader, std::shared_ptr<T>& value) {
        if (reader.ReadNullIf()) {
            value.reset();
            return;
        }
        std::string scratch;
        const std::string_view tag = Detail::ReadTag(reader, scratch);
        const ClassEntry& entry = Detail::EntryForRead(tag, typeid(T), reader);
        std::shared_ptr<void> object = entry.Create();
        entry.ReadMembers(object.get(), reader);
        value = std::shared_ptr<T>(object, static_cast<T*>(entry.Upcast(object.get(), typeid(T))));
    }
};

// A value that may be absent: null when it is.
template <class T>
struct Codec<std::optional<T>> {
    static void Write(JsonWriter& writer, const std::optional<T>& value) {
        if (!value) {
            writer.Null();
            return;
        }
        Codec<T>::Write(writer, *value);
    }
    static void Read(JsonReader& reader, std::optional<T>& value) {
        if (reader.ReadNullIf()) {
            value.reset();
            return;
        }
        Codec<T>::Read(reader, value.emplace());
    }
};

// Registers the members of one class; returned by ClassRegistry::Class.
template <class T>
class ClassBuilder {
public:
    ClassBuilder(ClassRegistry& registry, ClassEntry& entry) : registry(registry), entry(entry) {}

    // Inherits the members of the registered base class B (call before the own members).
    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& Base() {
        const ClassEntry& base = registry.EntryOf(typeid(B));
        for (const MemberInfo& member : base.members) {
            entry.members.push_back(
                MemberInfo{member.name,
                           [write = member.write](const void* object, JsonWriter& writer) {
                               write(static_cast<const B*>(static_cast<const T*>(object)), writer);
                           },
                           [read = member.read](void* object, JsonReader& reader) {
                               read(static_cast<B*>(static_cast<T*>(object)), reader);
                           }});
        }
        for (const auto& [ancestor, upcast] : base.ancestors) {
            entry.ancestors.emplace(ancestor, [upcast = upcast](void* object) {
                return upcast(static_cast<B*>(static_cast<T*>(object)));
            });
        }
        return *this;
    }

    // A data member of T (or of one of its bases).
    template <class V, class C>
    requires(std::is_base_of_v<C, T> &&
             !std::is_function_v<V>) ClassBuilder& Member(std::string_view name, V C::*field) {
        return Add(
            name,
            [field](const void* object, JsonWriter& writer) {
                Codec<V>::Write(writer, static_cast<const T*>(object)->*field);
            },
            [field](void* object, JsonReader& reader) {
                Codec<V>::Read(reader, static_cast<T*>(object)->*field);
            });
    }

    // A property: a const getter and a setter of T (or of one of its bases).
    template <class R, class C, class P, class SC>
    requires(std::is_base_of_v<C, T>&& std::is_base_of_v<SC, T>)
        ClassBuilder& Member(std::string_view name, R (C::*getter)() const, void (SC::*setter)(P)) {
        return Property<std::remove_cvref_t<R>>(name, getter, setter);
    }

    // A property through callables: getter(const T&) gives the value, setter(T&, value) sets it.
    template <class Getter, class Setter>
    requires std::is_invocable_v<Getter, const T&> ClassBuilder& Member(std::string_view name,
                                                                        Getter getter,
                                                                        Setter setter) {
        return Property<std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>>(name, getter,
                                                                                     setter);
    }

private:
    template <class V, class Getter, class Setter>
    ClassBuilder& Property(std::string_view name, Getter getter, Setter setter) {
        return Add(
            name,
            [getter](const void* object, JsonWriter& writer) {
                Codec<V>::Write(writer, std::invoke(getter, *static_cast<const T*>(object)));
            },
            [setter](void* object, JsonReader& reader) {
                V value{};
                Codec<V>::Read(reader, value);
                std::invoke(setter, *static_cast<T*>(object), std::move(value));
            });
    }

    template <class WriteFn, class ReadFn>
    ClassBuilder& Add(std::string_view name, WriteFn write, ReadFn read) {
        for (MemberInfo& member : entry.members) {
            if (member.name == name) {
                throw std::logic_error("Stored member registered twice: " + std::string(name));
            }
        }
        entry.members.push_back(MemberInfo{std::string(name), std::move(write), std::move(read)});
        return *this;
    }

    ClassRegistry& registry;
    ClassEntry& entry;
};

template <class T>
ClassBuilder<T> ClassRegistry::Class(std::string_view tag) {
    ClassEntry& entry = Add(tag, typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        entry.create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    entry.ancestors.emplace(std::type_index(typeid(T)), [](void* object) { return object; });
    return ClassBuilder<T>(*this, entry);
}

// The JSON text of a value of any stored type.
template <class T>
std::string ToJson(const T& value) {
    std::string text;
    JsonWriter writer(text);
    Codec<T>::Write(writer, value);
    return text;
}

// The JSON text of an object of a registered class, written as its dynamic class (a PersianBoard
// passed as a RummyBoard is written as a PersianBoard).
template <class T>
std::string ObjectToJson(const T& object) {
    std::string text;
    JsonWriter writer(text);
    Detail::WriteDynamic(writer, object);
    return text;
}

// Reads a whole text as a value of type T; throws ReadError when the text is not exactly one such
// value in the stored form.
template <class T>
T FromJson(std::string_view text) {
    JsonReader reader(text);
    T value{};
    Codec<T>::Read(reader, value);
    reader.Finish();
    return value;
}

}  // namespace Persistence::Stored
