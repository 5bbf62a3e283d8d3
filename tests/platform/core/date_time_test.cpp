/*
 * Pins down a date-time value counted in ticks of 100 nanoseconds from the start of year 1, and
 * its conversions to and from calendar parts, Unix seconds and a stored 64-bit number. The
 * factories return an optional that is empty for input outside the range, whereas the Add methods
 * clamp to the nearest end. The moment 2024-01-15 10:30:00, ticks 638409114000000000, recurs in
 * several tests, so its different forms can be checked against each other.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Platform {
namespace {

struct Moment {
    int year, month, day, hour, minute, second;
    int64_t ticks;  // worked out independently of this code
    int dayOfYear;
};

// The rows cover both ends of the range, the Unix epoch and leap years. The day of the year counts
// from 1: 29 February 2000 is 31 + 29 = 60, and 31 December is 366 in 2024 but 365 in 9999.
constexpr Moment kMoments[] = {
    {1, 1, 1, 0, 0, 0, 0, 1},
    {1970, 1, 1, 0, 0, 0, 621355968000000000, 1},
    {2000, 2, 29, 23, 59, 59, 630874655990000000, 60},
    {2024, 1, 15, 10, 30, 0, 638409114000000000, 15},
    {2026, 12, 23, 15, 4, 5, 639336350450000000, 357},
    {2024, 12, 31, 0, 0, 0, 638712000000000000, 366},
    {9999, 12, 31, 23, 59, 59, 3155378975990000000, 365},
};

TEST(DateTimeTest, CalendarPartsAndTicksAgree) {
    for (const auto& m : kMoments) {
        SCOPED_TRACE(m.year);
        const auto moment = DateTime::FromParts(m.year, m.month, m.day, m.hour, m.minute, m.second);
        ASSERT_TRUE(moment.has_value());
        EXPECT_EQ(moment->Ticks(), m.ticks);
        const auto back = DateTime::FromTicks(m.ticks);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Year(), m.year);
        EXPECT_EQ(back->Month(), m.month);
        EXPECT_EQ(back->Day(), m.day);
        EXPECT_EQ(back->Hour(), m.hour);
        EXPECT_EQ(back->Minute(), m.minute);
        EXPECT_EQ(back->Second(), m.second);
        EXPECT_EQ(back->DayOfYear(), m.dayOfYear);
        // Date drops the time of day, so it must equal the value built from year, month and day
        // alone, whose time defaults to midnight.
        EXPECT_EQ(back->Date(), DateTime::FromParts(m.year, m.month, m.day));
    }
    // MaxTicks is the last tick of the last day, not its last whole second, hence the 999
    // milliseconds.
    const auto last = DateTime::FromTicks(DateTime::MaxTicks);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->Millisecond(), 999);
    EXPECT_EQ(last->Second(), 59);
}

TEST(DateTimeTest, DatesThatDoNotExistAreRefused) {
    // Each row breaks a single limit. 1900 divides by 100 but not by 400, so it has no 29
    // February, while 2000 does and is accepted below.
    const int bad[][6] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},
        {0, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& p : bad) {
        EXPECT_FALSE(DateTime::FromParts(p[0], p[1], p[2], p[3], p[4], p[5]).has_value())
            << p[0] << "-" << p[1] << "-" << p[2] << " " << p[3] << ":" << p[4] << ":" << p[5];
    }
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1).has_value());
}

TEST(DateTimeTest, StoredTextIsTheBinaryFormOfEachKind) {
    const DateTime moment = *DateTime::FromTicks(638409114000000000);
    // The top two bits hold the kind and the lower 62 the ticks. UTC adds 2^62: 638409114000000000
    // + 4611686018427387904 = 5250095132427387904. Local sets the sign bit, which is the same as
    // subtracting 2^63.
    EXPECT_EQ(moment.ToStoredText(), "5250095132427387904");  // UTC kind
    EXPECT_EQ(moment.ToLocalBinary(), -8584962922854775808);  // local kind: negative
    struct Case {
        const char* text;
        int64_t ticks;
    };
    // The local rows with small magnitudes show the edges. -4611686018427387904 has both kind bits
    // set and zero ticks; one less leaves only the local bit and tick bits that are all ones,
    // meaning -1, which is read as 0 and not refused.
    const Case cases[] = {
        {"5250095132427387904", 638409114000000000},   // UTC
        {"-8584962922854775808", 638409114000000000},  // local, moment in UTC
        {"638409114000000000", 638409114000000000},    // no kind
        {"0", 0},                                      // the earliest time
        {"7767064994427387894", 3155378975999999990},  // UTC, near the end of the range
        {"-4611686018427387904", 0},                   // local, in a repeated hour
        // A local time at the very start of the range whose UTC moment is earlier still,
        // written wrapped round to the top of the tick bits.
        {"-4611686018427387905", 0},
    };
    for (const auto& c : cases) {
        const auto read = DateTime::FromStoredText(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read->Ticks(), c.ticks) << c.text;
    }
    EXPECT_EQ(DateTime::FromStoredText(moment.ToStoredText()), moment);
    EXPECT_EQ(DateTime::FromBinary(moment.ToLocalBinary()), moment);
}

TEST(DateTimeTest, StoredTextThatIsNotADateIsRefused) {
    // Parsing takes the whole text or nothing, so blanks, a plus sign and trailing characters are
    // refused. The UTC row is the closest miss: less 2^62 it gives 3155378976000000000, one tick
    // past MaxTicks.
    const char* bad[] = {
        "",
        "abc",
        " 5250095132427387904",
        "5250095132427387904 ",
        "+5250095132427387904",
        "5250095132427387904x",
        "9223372036854775808",  // beyond 64 bits
        "4611686018427387903",  // no kind, ticks beyond the last day
        "7767064994427387904",  // UTC, ticks beyond the last day
        "1.5",
        "-",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::FromStoredText(text).has_value()) << text;
    }
}

TEST(DateTimeTest, UnixTimeAndNow) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0)->Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(1705314600)->Ticks(), 638409114000000000);
    EXPECT_EQ(DateTime::FromTicks(638409114000000000)->ToUnixSeconds(), 1705314600);
    // Rounded down, also before 1970.
    EXPECT_EQ(DateTime::FromTicks(DateTime::UnixEpochTicks - 1)->ToUnixSeconds(), -1);
    // -62135596800 seconds is exactly the start of year 1, and 253402300800 is the first second of
    // year 10000, so one is the lowest value accepted and the other the first one refused above
    // the range.
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800)->Ticks(), 0);
    EXPECT_FALSE(DateTime::FromUnixSeconds(-62135596801).has_value());
    EXPECT_FALSE(DateTime::FromUnixSeconds(253402300800).has_value());

    // The clock is read on both sides of UtcNow, so the check holds even if a second boundary
    // passes in between.
    const auto before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const DateTime now = DateTime::UtcNow();
    const auto after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    EXPECT_GE(now.ToUnixSeconds(), before);
    EXPECT_LE(now.ToUnixSeconds(), after);
}

TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheRange) {
    const DateTime moment = *DateTime::FromParts(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(moment.AddDays(1), DateTime::FromParts(2024, 2, 29, 23, 0, 0));
    EXPECT_EQ(moment.AddSeconds(3600), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(moment.AddSeconds(3600).TicksSince(moment), DateTime::TicksPerHour);
    EXPECT_EQ(moment.TicksSince(moment.AddDays(2)), -2 * DateTime::TicksPerDay);
    EXPECT_LT(moment, moment.AddTicks(1));
    EXPECT_EQ(moment.AddDays(-10'000'000).Ticks(), 0);
    // Clamping must not rely on the sum fitting in 64 bits: ten million days are 8.64e18 ticks,
    // and adding the moment's 0.64e18 already exceeds INT64_MAX, about 9.22e18. With INT64_MAX
    // seconds even the conversion to ticks would overflow.
    EXPECT_EQ(moment.AddDays(10'000'000).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(moment.AddSeconds(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(moment.AddTicks(INT64_MIN).Ticks(), 0);
    EXPECT_EQ(DateTime().Year(), 1);
}

}  // namespace
}  // namespace Platform
