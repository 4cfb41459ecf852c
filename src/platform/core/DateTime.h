#pragma once
// DateTime: a local wall-clock date and time to the second, as the player's device shows it.
// Plain value; fields are kept normalised (month 1-12, day within its month, and so on) by
// every operation that makes one. Text form is culture-independent: "2026-12-23 20:00:00".
// now() reads the system clock unless a test has replaced it. Main thread only (the test
// clock is a plain static).
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateTime now();
    // Midnight at the start of now()'s day.
    static DateTime today();
    // Replaces now() until called again with an empty function.
    static void setClockForTests(std::function<DateTime()> clock);

    // Wall-clock arithmetic: 20:00 plus 24 hours is 20:00 the next day, also across a
    // daylight-saving change. A time that falls in a skipped hour moves forward.
    DateTime addHours(double hours) const;
    DateTime addSeconds(std::int64_t seconds) const;
    // Elapsed seconds from a to b (negative when b is earlier).
    static std::int64_t secondsBetween(const DateTime& a, const DateTime& b);

    // "2026-12-23 20:00:00"; toIsoText gives "2026-12-23T20:00:00".
    std::string toText() const;
    std::string toIsoText() const;
    // Exactly the toText() form with a real calendar date; anything else is nullopt.
    static std::optional<DateTime> parse(std::string_view text);

    // Field order makes this chronological for normalised values.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

} // namespace platform
