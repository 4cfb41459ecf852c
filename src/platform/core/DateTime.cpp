/*
 * Converts between DateTime's fields and the C library's std::tm, leaving time zone and
 * daylight-saving rules to mktime and localtime_r. Additions change the tm fields and let
 * normalise() carry the overflow. parse() does not use mktime: it checks digits and calendar
 * ranges itself, so an impossible date is refused rather than carried into the next month.
 */
#include "platform/core/DateTime.h"

#include "platform/core/Log.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::function<DateTime()>& testClock() {
    static std::function<DateTime()> clock;
    return clock;
}

std::tm toTm(const DateTime& d) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0: December 2026 is stored as 126 and 11.
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    tm.tm_isdst = -1; // let the C library decide whether daylight saving applies
    return tm;
}

DateTime fromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime fromTimeT(std::time_t t) {
    std::tm tm{};
    // A failed conversion yields the default value, 1970-01-01 00:00:00.
    if (!localtime_r(&t, &tm)) return {};
    return fromTm(tm);
}

// mktime both normalises out-of-range fields and tells the instant they name.
std::optional<DateTime> normalise(std::tm tm) {
    if (std::mktime(&tm) == static_cast<std::time_t>(-1)) return std::nullopt;
    return fromTm(tm);
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, since it indexes the table; parse() checks that before calling.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` decimal digits at `pos`; nullopt on anything else.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    // The caller guarantees that `text` reaches pos + count. Signs and spaces are refused too, so
    // a result is never negative.
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string format(const DateTime& d, char separator) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%c%02d:%02d:%02d", d.year, d.month, d.day, separator,
                  d.hour, d.minute, d.second);
    return buffer;
}

} // namespace

DateTime DateTime::now() {
    // An empty function means no test clock is set.
    if (auto& clock = testClock()) return clock();
    return fromTimeT(std::time(nullptr));
}

DateTime DateTime::today() {
    DateTime d = now();
    d.hour = d.minute = d.second = 0;
    return d;
}

void DateTime::setClockForTests(std::function<DateTime()> clock) {
    testClock() = std::move(clock);
}

DateTime DateTime::addHours(double hours) const {
    // Rounds to whole seconds: 1.5 hours is 5400 s, while 0.0001 hours (0.36 s) adds nothing.
    return addSeconds(static_cast<std::int64_t>(std::llround(hours * 3600.0)));
}

DateTime DateTime::addSeconds(std::int64_t seconds) const {
    std::tm tm = toTm(*this);
    // Whole days go to the day field so the sum stays in int range and keeps the wall clock.
    tm.tm_mday += static_cast<int>(seconds / 86400);
    // Both parts carry the sign of `seconds`: 90000 gives one day and 3600 s, -90000 gives -1 and
    // -3600. mktime carries negative fields as well.
    tm.tm_sec += static_cast<int>(seconds % 86400);
    if (auto result = normalise(tm)) return *result;
    logLine("DateTime: cannot add " + std::to_string(seconds) + " s to " + toText());
    // On failure the value comes back unchanged, with only the log to tell.
    return *this;
}

// Compares instants, not wall clocks: from noon to noon across a night that skips an hour is 82800
// s, although addHours(24) makes the same step.
std::int64_t DateTime::secondsBetween(const DateTime& a, const DateTime& b) {
    std::tm ta = toTm(a);
    std::tm tb = toTm(b);
    const std::time_t instantA = std::mktime(&ta);
    const std::time_t instantB = std::mktime(&tb);
    return static_cast<std::int64_t>(std::llround(std::difftime(instantB, instantA)));
}

std::string DateTime::toText() const {
    return format(*this, ' ');
}
std::string DateTime::toIsoText() const {
    return format(*this, 'T');
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    // The length test above makes these fixed positions valid.
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The order matters: the month is known to be in range before daysInMonth() uses it.
    // 2023-02-29 fails here, as 29 exceeds 28.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    // Only upper bounds are needed, as digits() cannot give a negative. A leap second written as
    // 60 is refused.
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return DateTime{*year, *month, *day, *hour, *minute, *second};
}

} // namespace platform
