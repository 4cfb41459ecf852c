/*
 * Lets DesktopAnalytics write into a temporary folder and compares the file's text byte for byte,
 * which works because the fixture fixes the clock that supplies the time field. Each event becomes
 * one JSON line, with names passed through the escaping that the JsonText test checks by itself.
 * Failures to write are watched through a replaced log sink.
 */
#include "platform/services/DesktopAnalytics.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/services/JsonText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

class DesktopAnalyticsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test clock is static and outlives the fixture, so TearDown has to remove it or later
        // tests would run at this time.
        DateTime::setClockForTests([] { return DateTime{2026, 12, 23, 10, 15, 0}; });
    }
    void TearDown() override { DateTime::setClockForTests(nullptr); }

    std::filesystem::path file() const { return folder.path() / "analytics.jsonl"; }

    testsupport::TempFolder folder;
};

} // namespace

TEST_F(DesktopAnalyticsFile, WritesOneJsonLinePerEventInOrder) {
    DesktopAnalytics analytics(folder.path());
    analytics.logEvent("rate_btn_menu_scene");
    analytics.logEvent("rate_game_popup_store", "level", 4);
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    analytics.logEvent("game_over", "score", -2147483647 - 1);

    EXPECT_EQ(
        testsupport::readFile(file()),
        "{\"time\":\"2026-12-23T10:15:00\",\"event\":\"rate_btn_menu_scene\",\"params\":{}}\n"
        "{\"time\":\"2026-12-23T10:15:00\",\"event\":\"rate_game_popup_store\",\"params\":{\"level\":4}}\n"
        "{\"time\":\"2026-12-23T10:15:00\",\"event\":\"game_over\",\"params\":{\"score\":-2147483648}}\n");
}

TEST_F(DesktopAnalyticsFile, IsReadableByItsOwnerOnlyAndAppendsAcrossRuns) {
    testsupport::writeFile(file(), "{\"earlier\":1}\n");
    // The file exists beforehand with every permission set, so 0600 can come only from the append
    // narrowing it, not from creation.
    std::filesystem::permissions(file(), std::filesystem::perms::all);
    DesktopAnalytics(folder.path()).logEvent("rate_game");

    EXPECT_EQ(testsupport::permissionBits(file()), 0600u);
    EXPECT_EQ(testsupport::readFile(file()),
              "{\"earlier\":1}\n{\"time\":\"2026-12-23T10:15:00\",\"event\":\"rate_game\",\"params\":{}}\n");
}

TEST_F(DesktopAnalyticsFile, CreatesAMissingDataFolderAndAFileOnlyItsOwnerReads) {
    const auto nested = folder.path() / "data" / "vornel";
    DesktopAnalytics(nested).logEvent("rate_game");
    EXPECT_EQ(testsupport::permissionBits(nested / "analytics.jsonl"), 0600u);
    EXPECT_EQ(testsupport::permissionBits(nested), 0700u);
}

TEST_F(DesktopAnalyticsFile, HostileNamesStayInsideOneValidLine) {
    DesktopAnalytics analytics(folder.path());
    // Quotes, backslash and newline must come out escaped: a raw newline would split the event
    // over two lines, and a raw quote would end the name early.
    analytics.logEvent("a\"b\\c\nd", "p\"}", 1);
    EXPECT_EQ(testsupport::readFile(file()),
              "{\"time\":\"2026-12-23T10:15:00\",\"event\":\"a\\\"b\\\\c\\nd\",\"params\":{\"p\\\"}\":1}}\n");
}

TEST(JsonText, EscapesEverythingJsonForbidsAndRepairsBrokenUtf8) {
    struct Case {
        std::string in, out;
    };
    // Each byte that cannot be decoded becomes one U+FFFD (EF BF BD), so the three bytes of a
    // surrogate give three of them, and a valid character after a bad byte, such as "(", is kept.
    // The strings built with a length are those with control bytes; "nul\0byte" would otherwise
    // stop after three characters.
    const std::vector<Case> cases = {
        {"plain_name", "\"plain_name\""},
        {"quote\" backslash\\", "\"quote\\\" backslash\\\\\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},            // kept as is
        {"\xFF", "\"\xEF\xBF\xBD\""},                                 // never a UTF-8 byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                                 // cut short at the end
        {"\xC3(", "\"\xEF\xBF\xBD(\""},                               // bad continuation
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonQuoted(c.in), c.out) << c.in;
}

TEST_F(DesktopAnalyticsFile, AnUnwritableFolderIsLoggedOnceAndOtherwiseSilent) {
    // A plain file where the folder should be makes the write fail for any user, whereas
    // permission bits would not stop root.
    testsupport::writeFile(folder.path() / "not-a-folder", "x");
    std::vector<std::string> lines;
    auto previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        DesktopAnalytics analytics(folder.path() / "not-a-folder");
        analytics.logEvent("rate_game");
        analytics.logEvent("rate_game", "level", 2);
        analytics.logEvent("game_over");
    }
    // The sink holds a reference to the local lines, so the old one goes back before ASSERT_EQ can
    // leave the test early.
    setLogSink(std::move(previous));
    // Three events failed, yet only the first is reported.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Analytics"), std::string::npos);
}
