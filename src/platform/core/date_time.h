#pragma once
// DateTime: a moment in UTC, counted in 100-nanosecond ticks since 0001-01-01 00:00:00 on the
// proleptic Gregorian calendar, from 0001-01-01 to 9999-12-31 23:59:59.9999999. Every value is
// inside that range; the default value is the earliest moment, which is also what a missing
// stored date reads as.
//
// Stored values hold the decimal text of the 64-bit binary form: the ticks in the low 62 bits and
// the kind in the top two, 01 for a UTC time and 10 for a local time (whose ticks are then those of
// the same moment in UTC, so the text is negative). Both kinds, and plain ticks with no kind, read
// back as the moment they name.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    constexpr DateTime() = default;

    static DateTime UtcNow();
    // Nothing when the ticks are outside the range.
    static std::optional<DateTime> FromTicks(int64_t ticks);
    // Nothing for a date or time that does not exist (2023-02-29, month 13, hour 24, year 0...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    static std::optional<DateTime> FromUnixSeconds(int64_t seconds);

    // The binary form of this moment as a UTC time, and as a local time.
    int64_t ToBinary() const;
    int64_t ToLocalBinary() const;
    // Nothing when the ticks are outside the range.
    static std::optional<DateTime> FromBinary(int64_t binary);

    // The decimal text of ToBinary, the form dates take in stored values.
    std::string ToStoredText() const;
    // Strict: an optional '-' and decimal digits only, within 64 bits, naming a moment in range.
    static std::optional<DateTime> FromStoredText(std::string_view text);

    int64_t Ticks() const { return ticks; }
    // Whole seconds since 1970-01-01 UTC, rounded down.
    int64_t ToUnixSeconds() const;

    int Year() const;
    int Month() const;      // 1 to 12
    int Day() const;        // 1 to 31
    int DayOfYear() const;  // 1 to 366
    int Hour() const;       // 0 to 23
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Midnight at the start of the same day.
    DateTime Date() const { return DateTime(ticks - ticks % TicksPerDay); }

    // Moves by a number of ticks (negative moves back), stopping at the ends of the range.
    DateTime AddTicks(int64_t delta) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddDays(int64_t days) const;
    // The span from `earlier` to this moment, in ticks (negative when `earlier` is later).
    int64_t TicksSince(DateTime earlier) const { return ticks - earlier.ticks; }

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit constexpr DateTime(int64_t value) : ticks(value) {}

    struct CivilDate {
        int year;
        int month;
        int day;
    };
    CivilDate Civil() const;

    int64_t ticks = 0;
};

}  // namespace Platform
