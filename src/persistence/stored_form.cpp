/*
 * Drives the conversion between objects and tagged JSON from a registry that is indexed both by
 * C++ type and by tag. Writing finds the entry by type and runs its member writers in registration
 * order. Reading goes from the tag to an entry, checks that it fits the declared place, and lets
 * the entry fill a new object member by member. Registration mistakes throw std::logic_error,
 * while bad text is reported through the reader's Fail.
 */
#include "persistence/stored_form.h"

#include "platform/core/object_identity.h"

namespace Persistence::Stored {

// The conversion goes through the stored casts because a base may lie at another address than the
// whole object. For PlayingCard to Card, the cast recorded by Base<Card>() runs first, then Card's
// own identity function. `object` must point to an object of exactly this entry's class.
void* ClassEntry::Upcast(void* object, std::type_index ancestor) const {
    const auto found = ancestors.find(ancestor);
    return found != ancestors.end() ? found->second(object) : nullptr;
}

void ClassEntry::Write(const void* object, JsonWriter& writer) const {
    writer.BeginObject(tag);
    for (const MemberInfo& member : members) {
        writer.Key(member.name);
        member.write(object, writer);
    }
    writer.EndObject();
}

// The tag must already be consumed. Each pass has to use up exactly one value, which is why an
// unknown name still needs SkipValue: otherwise the next NextMember would start at that value. A
// name that occurs twice is read twice.
void ClassEntry::ReadMembers(void* object, JsonReader& reader) const {
    std::string scratch;
    std::string_view name;
    while (reader.NextMember(name, scratch)) {
        const MemberInfo* match = nullptr;
        for (const MemberInfo& member : members) {
            if (member.name == name) {
                match = &member;
                break;
            }
        }
        if (match != nullptr) {
            match->read(object, reader);
        } else {
            reader.SkipValue();
        }
    }
}

ClassRegistry& ClassRegistry::Shared() {
    // The registry is created on the first call and never deleted, so it can still be used while
    // other statics are destroyed at exit. If registration throws, the next call starts again with
    // a new registry.
    static ClassRegistry* const registry = [] {
        auto* created = new ClassRegistry();
        RegisterSystemClasses(*created);
        return created;
    }();
    return *registry;
}

ClassEntry& ClassRegistry::Add(std::string_view tag, const std::type_info& type) {
    if (byTag.find(tag) != byTag.end()) {
        throw std::logic_error("Stored type tag registered twice: " + std::string(tag));
    }
    // Both duplicate checks come before either map changes, so a refused registration leaves the
    // registry as it was. A new slot holds a null pointer until the entry is made below.
    auto [slot, added] = byType.try_emplace(std::type_index(type));
    if (!added) {
        throw std::logic_error("Stored class registered twice: " +
                               Platform::DemangledTypeName(type));
    }
    slot->second = std::make_unique<ClassEntry>();
    ClassEntry& entry = *slot->second;
    entry.tag = std::string(tag);
    byTag.emplace(entry.tag, &entry);
    return entry;
}

const ClassEntry& ClassRegistry::EntryOf(const std::type_info& type) const {
    const auto found = byType.find(std::type_index(type));
    if (found == byType.end()) {
        throw std::logic_error("Class without a stored form: " + Platform::DemangledTypeName(type));
    }
    return *found->second;
}

bool ClassRegistry::IsRegistered(const std::type_info& type) const {
    return byType.contains(std::type_index(type));
}

const ClassEntry* ClassRegistry::EntryForTag(std::string_view tag) const {
    const auto found = byTag.find(tag);
    return found != byTag.end() ? found->second : nullptr;
}

namespace Detail {

// The caller must keep `scratch` alive and untouched while it uses the returned view. The reader
// is left inside the object, ready for the member after the tag; an empty object fails here.
std::string_view ReadTag(JsonReader& reader, std::string& scratch) {
    reader.BeginObject();
    std::string_view name;
    if (!reader.NextMember(name, scratch) || name != kTypeKey) {
        reader.Fail("Expected the type tag first");
    }
    return reader.ReadString(scratch);
}

void ReadExactTag(JsonReader& reader, std::string_view tag) {
    std::string scratch;
    if (ReadTag(reader, scratch) != tag) {
        reader.Fail("Unexpected type tag (expected \"" + std::string(tag) + "\")");
    }
}

const ClassEntry& EntryForRead(std::string_view tag, const std::type_info& declared,
                               JsonReader& reader) {
    const ClassEntry* entry = ClassRegistry::Shared().EntryForTag(tag);
    if (entry == nullptr) {
        reader.Fail("Unknown type tag \"" + std::string(tag) + "\"");
    }
    if (!entry->IsCreatable()) {
        reader.Fail("The type tag \"" + std::string(tag) + "\" names an abstract class");
    }
    // A PlayingCard tag passes where Card is declared, because Base<Card>() put Card among its
    // ancestors. A DealMove tag fails there, since its ancestors are only DealMove and Move.
    if (!entry->IsA(declared)) {
        reader.Fail("The type tag \"" + std::string(tag) + "\" is not a " +
                    Platform::DemangledTypeName(declared));
    }
    return *entry;
}

}  // namespace Detail

void Codec<Platform::UniqueId>::Write(JsonWriter& writer, const Platform::UniqueId& value) {
    writer.String(value.ToString());
}

void Codec<Platform::UniqueId>::Read(JsonReader& reader, Platform::UniqueId& value) {
    std::string scratch;
    const auto parsed = Platform::UniqueId::Parse(reader.ReadString(scratch));
    if (!parsed) {
        reader.Fail("Not a unique id");
    }
    value = *parsed;
}

// A new kind needs a case here and in Read; without one, nothing would be written after the key.
void Codec<Value>::Write(JsonWriter& writer, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Bool:
            writer.Bool(*value.AsBool());
            return;
        case Value::Kind::Integer:
            writer.Integer(*value.AsInteger());
            return;
        case Value::Kind::Text:
            writer.String(*value.AsText());
            return;
        case Value::Kind::Dictionary:
            Codec<Dictionary>::Write(writer, *value.AsDictionary());
            return;
        case Value::Kind::List:
            Codec<List>::Write(writer, *value.AsList());
            return;
    }
}

void Codec<Value>::Read(JsonReader& reader, Value& value) {
    switch (reader.Peek()) {
        case JsonReader::Token::Bool:
            value = reader.ReadBool();
            return;
        case JsonReader::Token::Number:
            value = reader.ReadInteger();
            return;
        case JsonReader::Token::String:
            value = reader.ReadString();
            return;
        case JsonReader::Token::Object:
            break;
        // A Value has no null kind, and lists arrive as tagged objects, so a bare array is refused
        // too.
        case JsonReader::Token::Null:
        case JsonReader::Token::Array:
            reader.Fail("Expected a boolean, an integer, a text or a tagged object");
    }
    std::string scratch;
    const std::string_view tag = Detail::ReadTag(reader, scratch);
    // The tag is already consumed, so only the entries are read; Codec<Dictionary>::Read would
    // expect the tag again.
    if (tag == kDictionaryTag) {
        Dictionary dictionary;
        Codec<Dictionary>::ReadEntries(reader, dictionary);
        value = std::move(dictionary);
        return;
    }
    if (tag != kListTag) {
        reader.Fail("Unknown type tag \"" + std::string(tag) + "\"");
    }
    List list;
    Detail::ReadListBody(reader, list);
    value = std::move(list);
}

void Codec<Dictionary>::Write(JsonWriter& writer, const Dictionary& value) {
    writer.BeginObject(kDictionaryTag);
    for (const auto& [key, entry] : value) {
        writer.Key(key);
        Codec<Value>::Write(writer, entry);
    }
    writer.EndObject();
}

void Codec<Dictionary>::ReadEntries(JsonReader& reader, Dictionary& value) {
    std::string scratch;
    std::string_view key;
    while (reader.NextMember(key, scratch)) {
        const std::string name(key);
        Value entry;
        Codec<Value>::Read(reader, entry);
        value.Set(name, std::move(entry));
    }
}

void Codec<Dictionary>::Read(JsonReader& reader, Dictionary& value) {
    // Old entries are dropped before anything is read, so a failed read does not bring them back.
    value.Clear();
    Detail::ReadExactTag(reader, kDictionaryTag);
    ReadEntries(reader, value);
}

}  // namespace Persistence::Stored
