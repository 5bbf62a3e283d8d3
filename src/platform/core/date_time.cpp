/*
 * Converts between a tick count and calendar parts, Unix seconds and the stored binary form, and
 * does saturating arithmetic on it. The private constructor checks nothing, so the code here keeps
 * the range itself: conversions from outside values return nothing when they do not fit, while the
 * system clock and the Add methods stop at the ends. Calendar work goes through a day number, made
 * by DaysFromCivil and split again by Civil. Stored text passes through FromStoredText, FromBinary
 * and FromTicks in turn, and each can refuse it.
 */
#include "platform/core/date_time.h"

#include <charconv>
#include <chrono>
#include <limits>

namespace Platform {
namespace {

constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000;
constexpr uint64_t kTicksMask = 0x3fff'ffff'ffff'ffff;
constexpr int64_t kDaysTo1970 = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

// Days from 1970-01-01 to a civil date and back (Howard Hinnant's algorithms), valid for every
// date of the range.
int64_t DaysFromCivil(int year, int month, int day) {
    // The year is counted from March, so the leap day falls at its end and month lengths follow
    // one formula. 1970-01-01 gives y 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra
    // 135080; 4 * 146097 + 135080 is 719468, so the result is 0.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t Clamp(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

}  // namespace

DateTime DateTime::UtcNow() {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(Clamp(UnixEpochTicks + sinceEpoch.count()));
}

std::optional<DateTime> DateTime::FromTicks(int64_t value) {
    if (value < 0 || value > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(value);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
    // The order matters: year and month are checked before DaysInMonth uses the month as an array
    // index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * TicksPerSecond);
}

std::optional<DateTime> DateTime::FromUnixSeconds(int64_t seconds) {
    // Checking against the limits in seconds first keeps the multiplication below from
    // overflowing.
    constexpr int64_t kEarliest = -UnixEpochTicks / TicksPerSecond;
    constexpr int64_t kLatest = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    if (seconds < kEarliest || seconds > kLatest) {
        return std::nullopt;
    }
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t sinceEpoch = ticks - UnixEpochTicks;
    // Division truncates toward zero, so a negative remainder needs one second less: one tick
    // before 1970 gives quotient 0 and remainder -1, and so -1.
    const int64_t seconds = sinceEpoch / TicksPerSecond;
    return sinceEpoch % TicksPerSecond < 0 ? seconds - 1 : seconds;
}

// MaxTicks is below 2^62, so the two kind bits are free and can be set with a plain OR.
int64_t DateTime::ToBinary() const {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kKindUtc);
}

int64_t DateTime::ToLocalBinary() const {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kKindLocal);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
    const auto bits = static_cast<uint64_t>(binary);
    auto value = static_cast<int64_t>(bits & kTicksMask);
    // The limit is 2^62 less one day, far above MaxTicks, so no valid local time is caught by this
    // test. The same ticks without the local bit go on to FromTicks and are refused.
    if ((bits & kKindLocal) != 0 && value > static_cast<int64_t>(kTicksMask) - TicksPerDay + 1) {
        // A local time within a day of the start of the range whose moment in UTC falls before
        // it is written wrapped round to the top of the tick bits; it reads as the earliest time.
        return DateTime();
    }
    return FromTicks(value);
}

std::string DateTime::ToStoredText() const {
    return std::to_string(ToBinary());
}

std::optional<DateTime> DateTime::FromStoredText(std::string_view text) {
    int64_t binary = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    // from_chars skips no spaces and reports a number beyond 64 bits as an error; comparing end
    // with last refuses trailing characters, as in "12x".
    const auto [end, error] = std::from_chars(first, last, binary);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return FromBinary(binary);
}

DateTime::CivilDate DateTime::Civil() const {
    // The reverse of DaysFromCivil, with days counted from 0000-03-01. Tick 0 gives 306 days, so
    // era 0, yearOfEra 0, dayOfYear 306 and monthIndex 10; that is day 1 of month 1, and the year
    // goes up by one for January and February: 0001-01-01.
    const int64_t days = ticks / TicksPerDay - kDaysTo1970 + 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const {
    return Civil().year;
}
int DateTime::Month() const {
    return Civil().month;
}
int DateTime::Day() const {
    return Civil().day;
}
int DateTime::DayOfYear() const {
    const CivilDate date = Civil();
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) -
                            DaysFromCivil(date.year, 1, 1) + 1);
}
int DateTime::Hour() const {
    return static_cast<int>(ticks / TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks / TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks / TicksPerMillisecond % 1000);
}

DateTime DateTime::AddTicks(int64_t delta) const {
    // ticks is within [0, MaxTicks], so only a delta beyond the room left can overflow.
    if (delta > MaxTicks - ticks) {
        return DateTime(MaxTicks);
    }
    if (delta < -ticks) {
        return DateTime();
    }
    return DateTime(ticks + delta);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    // Beyond this limit the product would overflow 64 bits. MaxTicks in either direction is enough
    // instead, since it spans the whole range and AddTicks then stops at the end from any starting
    // moment. AddDays does the same.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / TicksPerSecond;
    return AddTicks(seconds > kLimit    ? MaxTicks
                    : seconds < -kLimit ? -MaxTicks
                                        : seconds * TicksPerSecond);
}

DateTime DateTime::AddDays(int64_t days) const {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / TicksPerDay;
    return AddTicks(days > kLimit ? MaxTicks : days < -kLimit ? -MaxTicks : days * TicksPerDay);
}

}  // namespace Platform
