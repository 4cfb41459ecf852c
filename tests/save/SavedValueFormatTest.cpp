#include "save/SavedGameDocument.h"
#include "save/SavedValueFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Switches the numeric locale to one with a decimal comma for one test, when the machine
// has such a locale installed.
class CommaLocale {
public:
    CommaLocale() {
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) _previous = current;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
                _active = true;
                return;
            }
        std::setlocale(LC_NUMERIC, _previous.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, _previous.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return _active; }

private:
    std::string _previous = "C";
    bool _active = false;
};

TEST(SavedValueFormat, ChannelsAreWrittenInShortGeneralNotation) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"}, {1.0f, "1"}, {0.5f, "0.5"}, {0.12f, "0.12"}, {0.3921569f, "0.3921569"},
        {1.0f / 3.0f, "0.3333333"}, {0.0001f, "0.0001"}, {-0.25f, "-0.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedValueFormat::formatChannel(c.value), c.text) << c.text;
}

TEST(SavedValueFormat, ChannelsUseAPointUnderACommaLocaleAndReadBothSeparators) {
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(SavedValueFormat::formatChannel(0.75f), "0.75");
    EXPECT_EQ(SavedValueFormat::parseChannel("0,75"), 0.75f);
    EXPECT_EQ(SavedValueFormat::parseChannel("0.75"), 0.75f);

    SavedGameDocument doc = SavedGameDocument::startUpShape();
    doc.writeBlock(0, 0, {0.75f, 0.5f, 0.25f, 1}, true);
    EXPECT_NE(doc.textForm().find("<color r=\"0.75\" g=\"0.5\" b=\"0.25\" />"),
              std::string::npos);
}

TEST(SavedValueFormat, ChannelsReadBackToSevenDigitsAndRejectNonNumbers) {
    for (float v : {0.0f, 1.0f, 0.12f, 0.3921569f, 1.0f / 3.0f, 0.95686275f}) {
        auto back = SavedValueFormat::parseChannel(SavedValueFormat::formatChannel(v));
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_NEAR(*back, v, 1e-6f);
    }
    EXPECT_EQ(SavedValueFormat::parseChannel("0,5"), 0.5f);
    EXPECT_EQ(SavedValueFormat::parseChannel(" 1 "), 1.0f);
    EXPECT_EQ(SavedValueFormat::parseChannel("+0.5"), 0.5f);
    EXPECT_EQ(SavedValueFormat::parseChannel("1e-3"), 0.001f);
    for (const char* bad : {"", " ", "abc", "0.5x", "0..5", "nan", "inf", "+-1", "0.5 0.5"})
        EXPECT_FALSE(SavedValueFormat::parseChannel(bad).has_value()) << '"' << bad << '"';
}

TEST(SavedValueFormat, IntegersThatAreNotWholeNumbersReadAsZero) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},    {"42", 42},     {"-7", -7},   {"+5", 5},         {" 12 ", 12},        {"", 0},
        {"12.5", 0}, {"1,000", 0},   {"abc", 0},   {"7a", 0},         {"99999999999", 0},  {"+-3", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedValueFormat::parseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(SavedValueFormat, FlagsReadTrueInAnyCaseAndAnythingElseAsFalse) {
    for (const char* yes : {"True", "true", "TRUE", "tRuE"}) EXPECT_TRUE(SavedValueFormat::parseBool(yes)) << yes;
    for (const char* no : {"False", "false", "", "1", "yes", "Truee", "Tru"})
        EXPECT_FALSE(SavedValueFormat::parseBool(no)) << no;
    EXPECT_STREQ(SavedValueFormat::formatBool(true), "True");
    EXPECT_STREQ(SavedValueFormat::formatBool(false), "False");
}

} // namespace
