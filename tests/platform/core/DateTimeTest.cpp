/*
 * Checks DateTime's text form, its arithmetic, its ordering and its clock. at() turns a literal
 * into a value and results are mostly compared as text, so the later tests lean on parse() and
 * toText(), which the first two tests pin down. The test clock and the time zone belong to the
 * whole process, so the tests that change them run in fixtures of their own.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

using platform::DateTime;

namespace {

// Bad text is reported as a failure and a default value is returned. ASSERT cannot be used here,
// because it needs a function that returns nothing.
DateTime at(const char* text) {
    auto parsed = DateTime::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(DateTime{});
}

class DateTimeClock : public ::testing::Test {
  protected:
    // Without this the fixed clock would carry over into the next test.
    void TearDown() override { DateTime::setClockForTests(nullptr); }
};

// Puts the process in a time zone with daylight saving for one test.
class DateTimeInBerlin : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
            GTEST_SKIP() << "no time zone data";
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library read TZ again; changing the variable alone need not affect local
        // time conversions.
        tzset();
    }
    void TearDown() override {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> _previous;
};

} // namespace

// Includes the first and last years that four digits can hold, and a leap day.
TEST(DateTime, TextRoundTripsThroughParse) {
    for (const char* text : {"2026-12-23 20:00:00", "1999-01-01 00:00:00", "2028-02-29 23:59:59",
                             "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
        EXPECT_EQ(at(text).toText(), text);
    }
    // Fields with one digit are padded with a zero, which parse() insists on. The ISO form has a T
    // in the middle, and parse() rejects that.
    EXPECT_EQ((DateTime{2026, 3, 4, 5, 6, 7}.toText()), "2026-03-04 05:06:07");
    EXPECT_EQ((DateTime{2026, 12, 23, 10, 15, 0}.toIsoText()), "2026-12-23T10:15:00");
}

TEST(DateTime, ParseRejectsAnythingButTheExactForm) {
    // The first rows break the shape: missing parts, stray white space, a sign or a letter where a
    // digit belongs. A lenient number reader would accept some of them. Most of the rest have the
    // right shape but a field out of range, such as 29 February in 2100, which is divisible by 100
    // but not by 400.
    for (const char* text : {"",
                             "2026-12-23",
                             "2026-12-23T20:00:00",
                             " 2026-12-23 20:00:00",
                             "2026-12-23 20:00:00 ",
                             "2026-12-23 20:00:00\n",
                             "2026-1-23 20:00:00",
                             "2026/12/23 20:00:00",
                             "+026-12-23 20:00:00",
                             "2026-12-23 20:00:0x",
                             "2026-12-23 2O:00:00",
                             "0000-01-01 00:00:00",
                             "2026-00-10 00:00:00",
                             "2026-13-01 00:00:00",
                             "2026-12-00 00:00:00",
                             "2026-12-32 00:00:00",
                             "2026-02-29 00:00:00",
                             "2100-02-29 00:00:00",
                             "2026-04-31 00:00:00",
                             "2026-12-23 24:00:00",
                             "2026-12-23 20:60:00",
                             "2026-12-23 20:00:60",
                             "2026-12-23 -1:00:00"}) {
        EXPECT_FALSE(DateTime::parse(text)) << '"' << text << '"';
    }
    EXPECT_TRUE(DateTime::parse("2000-02-29 00:00:00")) << "a leap year divisible by 400";
}

TEST(DateTime, AddHoursCrossesDayMonthAndYearBoundaries) {
    struct Case {
        const char* from;
        double hours;
        const char* to;
    };
    // The last row adds 400 days: 365 lead to 2027-12-23 and the other 35 to 2028-01-27. Negative
    // and fractional hours are allowed, so 23:45 plus 0.5 is 00:15 on the next day.
    for (const Case& c : {Case{"2026-12-23 20:00:00", 24, "2026-12-24 20:00:00"},
                          Case{"2026-12-23 21:00:00", 5, "2026-12-24 02:00:00"},
                          Case{"2026-12-31 23:30:00", 1, "2027-01-01 00:30:00"},
                          Case{"2028-02-28 22:00:00", 3, "2028-02-29 01:00:00"},
                          Case{"2027-02-28 22:00:00", 3, "2027-03-01 01:00:00"},
                          Case{"2027-01-01 00:30:00", -1, "2026-12-31 23:30:00"},
                          Case{"2026-12-23 23:45:00", 0.5, "2026-12-24 00:15:00"},
                          Case{"2026-12-23 20:00:00", 24 * 400, "2028-01-27 20:00:00"}}) {
        EXPECT_EQ(at(c.from).addHours(c.hours).toText(), c.to) << c.from << " + " << c.hours << " h";
    }
}

TEST(DateTime, AddSecondsAndSecondsBetweenAgree) {
    const DateTime a = at("2026-12-31 23:59:30");
    EXPECT_EQ(a.addSeconds(45).toText(), "2027-01-01 00:00:15");
    EXPECT_EQ(a.addSeconds(-86400 * 2).toText(), "2026-12-29 23:59:30");
    // The result is positive when the second argument is the later one.
    EXPECT_EQ(DateTime::secondsBetween(a, a.addSeconds(45)), 45);
    EXPECT_EQ(DateTime::secondsBetween(a.addSeconds(45), a), -45);
    EXPECT_EQ(DateTime::secondsBetween(at("2026-12-23 19:30:00"), at("2026-12-23 20:00:00")), 1800);
}

TEST(DateTime, ComparesChronologically) {
    EXPECT_LT(at("2026-12-23 20:00:00"), at("2026-12-24 00:00:00"));
    EXPECT_LT(at("2026-11-30 23:59:59"), at("2026-12-01 00:00:00"));
    // Month, day and time are all smaller on the left, so this holds only if the year is compared
    // first.
    EXPECT_GT(at("2027-01-01 00:00:00"), at("2026-12-31 23:59:59"));
    EXPECT_EQ(at("2026-12-23 20:00:00"), (DateTime{2026, 12, 23, 20, 0, 0}));
}

TEST_F(DateTimeClock, NowAndTodayFollowTheTestClock) {
    DateTime::setClockForTests([] { return DateTime{2026, 12, 23, 19, 30, 12}; });
    EXPECT_EQ(DateTime::now().toText(), "2026-12-23 19:30:12");
    // today() is midnight of the clock's date, so adding 20 hours to it gives eight in the evening
    // of the same day.
    EXPECT_EQ(DateTime::today().toText(), "2026-12-23 00:00:00");
    EXPECT_EQ(DateTime::today().addHours(20).toText(), "2026-12-23 20:00:00");
}

TEST_F(DateTimeClock, TheSystemClockGivesAValidDate) {
    const DateTime now = DateTime::now();
    EXPECT_TRUE(DateTime::parse(now.toText())) << now.toText();
    // Also catches a year left in the C library's form, which counts from 1900 and would give 124
    // for 2024.
    EXPECT_GE(now.year, 2024);
}

TEST_F(DateTimeInBerlin, AddingHoursKeepsTheWallClockAcrossDaylightSaving) {
    // Clocks go forward on 29 March 2026 and back on 25 October 2026.
    const DateTime spring = at("2026-03-28 20:00:00");
    EXPECT_EQ(spring.addHours(24).toText(), "2026-03-29 20:00:00");
    // addHours() moves the clock on the wall, while secondsBetween() counts the time that really
    // passes. The night the clocks go forward has an hour less, so 20:00 to 20:00 is 23 hours; in
    // autumn it is 25.
    EXPECT_EQ(DateTime::secondsBetween(spring, spring.addHours(24)), 23 * 3600);
    const DateTime autumn = at("2026-10-24 20:00:00");
    EXPECT_EQ(autumn.addHours(24).toText(), "2026-10-25 20:00:00");
    EXPECT_EQ(DateTime::secondsBetween(autumn, autumn.addHours(24)), 25 * 3600);
    // 01:30 plus one hour falls into the gap between 02:00 and 03:00 and comes out an hour later.
    EXPECT_EQ(at("2026-03-29 01:30:00").addHours(1).toText(), "2026-03-29 03:30:00")
        << "02:30 does not exist";
}
