/*
 * Holds progress events as dictionaries of properties, which constructors fill and typed getters
 * read back. Constructors that take an incoming dictionary throw when a required entry is missing
 * or of the wrong kind, while the getters fall back to a default. The properties keep enumerations
 * as numbers, but ToDictionary writes them as names, so the two forms are not interchangeable.
 * FromDictionary picks a class by the type text, and RegisterEventClasses describes the classes
 * for the stored form.
 */
#include "progression/app_event.h"

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

#include "persistence/stored_form.h"

namespace Progression {

using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;
namespace Stored = Persistence::Stored;

using RummyLibrary::Enums;

namespace {

constexpr const char* kTypeKey = "type";

// A stored enumeration number, or `fallback` when it is missing or names no member.
template <class E>
E EnumProperty(const Stored::Dictionary& properties, std::string_view key, E fallback) {
    const Stored::Value* value = properties.Find(key);
    if (value == nullptr) {
        return fallback;
    }
    const auto number = value->ToInteger();
    if (!number) {
        return fallback;
    }
    return Enums::FromNumber<E>(*number).value_or(fallback);
}

// Empty pieces are kept, so "a--b" gives "a", "" and "b", and an empty text gives one empty piece.
// The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// The entry as a whole number, for the incoming forms; std::invalid_argument otherwise.
int64_t RequiredInteger(const Stored::Dictionary& map, std::string_view key) {
    const Stored::Value* value = map.Find(key);
    const auto number = value != nullptr ? value->ToInteger() : std::nullopt;
    if (!number) {
        throw std::invalid_argument("The event entry \"" + std::string(key) +
                                    "\" is missing or not a number");
    }
    return *number;
}

// Hands back a reference, not a copy, so the map must stay alive and unchanged while it is used.
const std::string& RequiredText(const Stored::Dictionary& map, std::string_view key) {
    const Stored::Value* value = map.Find(key);
    const std::string* text = value != nullptr ? value->AsText() : nullptr;
    if (text == nullptr) {
        throw std::invalid_argument("The event entry \"" + std::string(key) +
                                    "\" is missing or not a text");
    }
    return *text;
}

}  // namespace

// A missing type, or one that is not a text, reads as an empty string instead of throwing.
std::string AppEvent::Type() const {
    const Stored::Value* value = properties.Find(kTypeKey);
    const std::string* text = value != nullptr ? value->AsText() : nullptr;
    return text != nullptr ? *text : std::string();
}

int64_t AppEvent::IntegerProperty(std::string_view key, int64_t fallback) const {
    const Stored::Value* value = properties.Find(key);
    const auto number = value != nullptr ? value->ToInteger() : std::nullopt;
    return number.value_or(fallback);
}

// Callers have two failures to handle: null when the type is missing, not a text or not one of
// those compared here, and an exception from the chosen constructor when a required entry is bad.
AppEventPtr AppEvent::FromDictionary(const Stored::Dictionary& map) {
    const Stored::Value* type = map.Find(kTypeKey);
    const std::string* text = type != nullptr ? type->AsText() : nullptr;
    if (text == nullptr) {
        return nullptr;
    }
    if (*text == GameEvent::TYPE) {
        return std::make_shared<GameEvent>(map);
    }
    if (*text == SessionEvent::TYPE) {
        return std::make_shared<SessionEvent>(map);
    }
    return nullptr;
}

// Only the type is set, so until more is added the getters answer with their fallbacks: Regular,
// Easy, GameCount and 0.
GameEvent::GameEvent() {
    SetType(TYPE);
}

GameEvent::GameEvent(RummyLibrary::GameMode mode, RummyLibrary::Difficulty difficulty,
                     RummyLibrary::StatisticType statisticType, int32_t value)
    : GameEvent() {
    properties.Set("gameMode", static_cast<int32_t>(mode));
    properties.Set("difficulty", static_cast<int32_t>(difficulty));
    properties.Set("statisticType", static_cast<int32_t>(statisticType));
    properties.Set("value", value);
}

// The type comes from the delegated constructor, not from the map. The key must split into exactly
// three names, in the order CreateKey joins them, so "a-b" is refused. The names are views into
// the map's own text, which lasts through the constructor.
GameEvent::GameEvent(const Stored::Dictionary& map) : GameEvent() {
    const auto names = Split(RequiredText(map, "key"), '-');
    if (names.size() != 3) {
        throw std::invalid_argument("A game event key has three names");
    }
    const int64_t value = RequiredInteger(map, "value");
    // Checked before storing, because Value() would later read an out-of-range number such as
    // 2147483648 as 0.
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw std::invalid_argument("A game event value is a 32-bit integer");
    }
    properties.Set("gameMode",
                   static_cast<int32_t>(Enums::Parse<RummyLibrary::GameMode>(names[0])));
    properties.Set("difficulty",
                   static_cast<int32_t>(Enums::Parse<RummyLibrary::Difficulty>(names[1])));
    properties.Set("statisticType",
                   static_cast<int32_t>(Enums::Parse<RummyLibrary::StatisticType>(names[2])));
    properties.Set("value", value);
}

// The order must match the indices the dictionary constructor reads, and a name holding a '-'
// would split into too many pieces there.
std::string GameEvent::CreateKey(RummyLibrary::GameMode mode, RummyLibrary::Difficulty difficulty,
                                 RummyLibrary::StatisticType statisticType) {
    return Enums::Name(mode) + "-" + Enums::Name(difficulty) + "-" + Enums::Name(statisticType);
}

std::string GameEvent::Key() const {
    return CreateKey(GameMode(), Difficulty(), StatisticType());
}

// Inside the class this method's name hides the enumeration's, hence the qualified type here and
// in the getters like it.
RummyLibrary::GameMode GameEvent::GameMode() const {
    return EnumProperty(properties, "gameMode", RummyLibrary::GameMode::Regular);
}

RummyLibrary::Difficulty GameEvent::Difficulty() const {
    return EnumProperty(properties, "difficulty", RummyLibrary::Difficulty::Easy);
}

RummyLibrary::StatisticType GameEvent::StatisticType() const {
    return EnumProperty(properties, "statisticType", RummyLibrary::StatisticType::GameCount);
}

// Out of range gives 0 instead of a cut-off number: a plain cast would turn 4294967297 into 1.
int32_t GameEvent::Value() const {
    const int64_t value = IntegerProperty("value", 0);
    return value < std::numeric_limits<int32_t>::min() ||
                   value > std::numeric_limits<int32_t>::max()
               ? 0
               : static_cast<int32_t>(value);
}

Stored::Dictionary GameEvent::ToDictionary() const {
    return Stored::Dictionary{{kTypeKey, TYPE}, {"key", Key()}, {"value", Value()}};
}

SessionEvent::SessionEvent() : SessionEvent(1, Platform::DateTime::UtcNow()) {}

// The date is kept in DateTime's stored text, which Date() reads back; FormatDate's text is only
// for ToDictionary.
SessionEvent::SessionEvent(int64_t count, Platform::DateTime date) {
    SetType(TYPE);
    properties.Set("count", count);
    properties.Set("date", date.ToStoredText());
}

// The count is required and throws when missing, but a missing or malformed date becomes the
// current time. The lambda is called at once, so the delegated constructor receives a finished
// date.
SessionEvent::SessionEvent(const Stored::Dictionary& map)
    : SessionEvent(RequiredInteger(map, "count"), [&map] {
          const Stored::Value* date = map.Find("date");
          const std::string* text = date != nullptr ? date->AsText() : nullptr;
          const auto parsed = text != nullptr ? ParseDate(*text) : std::nullopt;
          return parsed.value_or(Platform::DateTime::UtcNow());
      }()) {}

int64_t SessionEvent::Count() const {
    return IntegerProperty("count", 0);
}

// An unreadable date gives the default DateTime, not the current time, so repeated reads agree.
Platform::DateTime SessionEvent::Date() const {
    const Stored::Value* value = properties.Find("date");
    const std::string* text = value != nullptr ? value->AsText() : nullptr;
    const auto date = text != nullptr ? Platform::DateTime::FromStoredText(*text) : std::nullopt;
    return date.value_or(Platform::DateTime());
}

Stored::Dictionary SessionEvent::ToDictionary() const {
    return Stored::Dictionary{{kTypeKey, TYPE}, {"date", FormatDate(Date())}, {"count", Count()}};
}

std::string SessionEvent::FormatDate(Platform::DateTime date) {
    // Hours 0 and 12 are both written as 12, and 13 as 01.
    const int hour12 = date.Hour() % 12 == 0 ? 12 : date.Hour() % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(),
                  date.Day(), hour12, date.Minute(), date.Second());
    return text;
}

std::optional<Platform::DateTime> SessionEvent::ParseDate(std::string_view text) {
    // yyyy-MM-dd hh:mm:ss
    constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    // Each 'd' of the shape stands for a digit and the other characters must match exactly. After
    // this loop number() can subtract '0' without checking.
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    const auto number = [text](size_t start, size_t length) {
        int value = 0;
        for (size_t i = start; i < start + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // Hour 13 and above is refused, while 00 passes and reads the same as 12.
    const int hour12 = number(11, 2);
    if (hour12 > 12) {
        return std::nullopt;
    }
    // Without a marker the 12-hour clock reads as the morning: 12 is midnight.
    return Platform::DateTime::FromParts(number(0, 4), number(5, 2), number(8, 2), hour12 % 12,
                                         number(14, 2), number(17, 2));
}

UnlockEvent::UnlockEvent() {
    SetType(TYPE);
}

UnlockEvent::UnlockEvent(RummyLibrary::UnlockType unlock) : UnlockEvent() {
    properties.Set("unlock", static_cast<int32_t>(unlock));
}

// The name is parsed and then stored as a number by the constructor above, so Unlock() reads it
// like one made in code. The "value" entry is not looked at.
UnlockEvent::UnlockEvent(const Stored::Dictionary& map)
    : UnlockEvent(Enums::Parse<RummyLibrary::UnlockType>(RequiredText(map, "unlock"))) {}

RummyLibrary::UnlockType UnlockEvent::Unlock() const {
    return EnumProperty(properties, "unlock", RummyLibrary::UnlockType::Expert);
}

// The value is the text "true", not a boolean.
Stored::Dictionary UnlockEvent::ToDictionary() const {
    return Stored::Dictionary{
        {kTypeKey, TYPE}, {"unlock", Enums::Name(Unlock())}, {"value", "true"}};
}

// Only the base class registers a member, and the others add none, so an event's data must go into
// `properties` to be covered here.
void RegisterEventClasses(Stored::ClassRegistry& registry) {
    registry.Class<AppEvent>("AppEvent, Progression").Member("properties", &AppEvent::properties);
    registry.Class<GameEvent>("GameEvent, Progression").Base<AppEvent>();
    registry.Class<SessionEvent>("SessionEvent, Progression").Base<AppEvent>();
    registry.Class<UnlockEvent>("UnlockEvent, Progression").Base<AppEvent>();
}

}  // namespace Progression
