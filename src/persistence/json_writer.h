#pragma once
// A streaming JSON writer for the stored form: appends compact JSON (no whitespace) straight to a
// string, without building a document first. The saved game is written after every move, so this
// sits on the main thread's path.
//
// Objects always open with their type tag ({"$type":"..."), so every member after it is preceded
// by a comma; lists are tagged objects holding their elements under "$values". Text is written as
// valid UTF-8 whatever it holds: control characters, quotes and backslashes are escaped and bytes
// that are not well-formed UTF-8 become U+FFFD, so everything written can be read back.

#include <cstdint>
#include <string>
#include <string_view>

namespace Persistence::Stored {

class JsonWriter {
public:
    explicit JsonWriter(std::string& output) : out(output) {}

    // {"$type":"<tag>"
    void BeginObject(std::string_view typeTag);
    // ,"<name>":  (the value follows)
    void Key(std::string_view name);
    void EndObject() { out.push_back('}'); }

    // {"$type":"<tag>","$values":[
    void BeginList(std::string_view typeTag);
    // Between two elements of a list.
    void Separator() { out.push_back(','); }
    void EndList() { out.append("]}"); }

    void Null() { out.append("null"); }
    void Bool(bool value) { out.append(value ? "true" : "false"); }
    void Integer(int64_t value);
    void String(std::string_view text);

private:
    std::string& out;
};

}  // namespace Persistence::Stored
