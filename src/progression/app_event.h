#pragma once
// Event records: the analytics and backend events kept in the storage manager's pending queues.
// A record's only data is `properties`, a dictionary persisted as the record's one stored member;
// the entry "type" says which kind it is ("Game", "Session", "Unlock").
//
// Each kind has an outgoing form (`ToDictionary`, what a backend would be sent) and an incoming one
// (the constructor from a map). Dates inside `properties` are the decimal text of the binary
// date-time form; the outgoing session date is formatted with DATE_FORMAT, which uses the
// two-digit hour of the 12-hour clock and no AM/PM marker, as the backend expects.
//
// Reading a record back never trusts its properties: a missing or malformed entry reads as its
// default (Regular, Easy, GameCount, 0, the earliest date).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/stored_value.h"
#include "platform/core/date_time.h"
#include "rules/game_enums.h"

namespace Persistence::Stored {
class ClassRegistry;
}

namespace Progression {

class AppEvent;
using AppEventPtr = std::shared_ptr<AppEvent>;

class AppEvent {
public:
    AppEvent() = default;
    AppEvent(const AppEvent&) = default;
    AppEvent& operator=(const AppEvent&) = default;
    virtual ~AppEvent() = default;

    // The entry "type"; empty when it is missing or not a text.
    std::string Type() const;
    void SetType(std::string_view value) { properties.Set("type", value); }
    const Persistence::Stored::Dictionary& Properties() const { return properties; }
    void SetProperties(Persistence::Stored::Dictionary value) { properties = std::move(value); }

    // The outgoing form.
    virtual Persistence::Stored::Dictionary ToDictionary() const = 0;

    // A GameEvent when map["type"] is the text "Game", a SessionEvent when it is "Session",
    // otherwise nothing (unlock events are not recognised). A "Game" map whose key does not name
    // a mode, difficulty and statistic throws std::invalid_argument, as its constructor does.
    static AppEventPtr FromDictionary(const Persistence::Stored::Dictionary& map);

    Persistence::Stored::Dictionary properties;

protected:
    // The entry as a 64-bit integer (numbers and decimal text), or `fallback`.
    int64_t IntegerProperty(std::string_view key, int64_t fallback) const;
};

class GameEvent : public AppEvent {
public:
    static constexpr const char* TYPE = "Game";

    // Only the type, for the stored-form reader.
    GameEvent();
    GameEvent(RummyLibrary::GameMode mode, RummyLibrary::Difficulty difficulty,
              RummyLibrary::StatisticType statisticType, int32_t value = 1);
    // The incoming form: "key" as "<GameMode>-<Difficulty>-<StatisticType>" member names and
    // "value" as a 32-bit integer. Throws std::invalid_argument when the key does not have those
    // three names or the value is missing or not a 32-bit integer.
    explicit GameEvent(const Persistence::Stored::Dictionary& map);

    // "{0}-{1}-{2}" with the three member names, e.g. "Regular-Easy-Victory".
    static std::string CreateKey(RummyLibrary::GameMode mode, RummyLibrary::Difficulty difficulty,
                                 RummyLibrary::StatisticType statisticType);
    std::string Key() const;

    RummyLibrary::GameMode GameMode() const;
    RummyLibrary::Difficulty Difficulty() const;
    RummyLibrary::StatisticType StatisticType() const;
    int32_t Value() const;

    // {"type": "Game", "key": key, "value": value}
    Persistence::Stored::Dictionary ToDictionary() const override;
};

class SessionEvent : public AppEvent {
public:
    static constexpr const char* TYPE = "Session";
    static constexpr const char* DATE_FORMAT = "yyyy-MM-dd hh:mm:ss";

    // Count 1, dated now (UTC).
    SessionEvent();
    SessionEvent(int64_t count, Platform::DateTime date);
    // The incoming form: "count" as an integer (std::invalid_argument when it is missing or not a
    // number); "date" in DATE_FORMAT as a UTC time, or now when it is missing or does not parse.
    explicit SessionEvent(const Persistence::Stored::Dictionary& map);

    int64_t Count() const;
    Platform::DateTime Date() const;

    // {"type": "Session", "date": the date in DATE_FORMAT, "count": count}
    Persistence::Stored::Dictionary ToDictionary() const override;

    // The date in DATE_FORMAT, and back (nothing for text that is not exactly that form).
    static std::string FormatDate(Platform::DateTime date);
    static std::optional<Platform::DateTime> ParseDate(std::string_view text);
};

class UnlockEvent : public AppEvent {
public:
    static constexpr const char* TYPE = "Unlock";

    UnlockEvent();
    explicit UnlockEvent(RummyLibrary::UnlockType unlock);
    // The incoming form: "unlock" as an UnlockType member name; throws std::invalid_argument for
    // anything else.
    explicit UnlockEvent(const Persistence::Stored::Dictionary& map);

    RummyLibrary::UnlockType Unlock() const;

    // {"type": "Unlock", "unlock": the member name, "value": "true"}
    Persistence::Stored::Dictionary ToDictionary() const override;
};

// Registers the stored forms of the event records.
void RegisterEventClasses(Persistence::Stored::ClassRegistry& registry);

}  // namespace Progression
