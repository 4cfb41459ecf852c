/*
 * Pins how single values of a saved game turn into text and back: colour channels, whole numbers
 * and flags. The text must not depend on the machine's language settings, so one test runs under a
 * decimal comma that a scoped guard puts in force and takes away again. Bad input is answered in
 * two ways: a channel gives an empty optional, while integers and flags fall back to 0 and false.
 */
#include "save/SavedGameDocument.h"
#include "save/SavedValueFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>

namespace {

// A decimal comma for one test, whatever the machine has installed: the C++ global locale
// gets a numeric facet of the test's own, and the C locale follows an installed comma
// locale when there is one.
class CommaNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A character of value 3, not the digit: groups of three, so a stream in this locale prints
    // 1000 as "1.000".
    std::string do_grouping() const override { return "\3"; }
};

// Locales belong to the whole process, so this guard puts the earlier ones back when it leaves
// scope; otherwise the tests that follow would run under the comma.
class CommaLocale {
public:
    // The new locale owns the facet and deletes it, so there is no delete here. The name of the C
    // locale is copied into a string because a later setlocale call may overwrite the returned
    // text.
    CommaLocale() : _previousGlobal(std::locale::global(std::locale(std::locale::classic(), new CommaNumbers))) {
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) _previousC = current;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') return;
        // Reached only when no listed locale gave a comma; one that was set but uses another
        // separator is undone here.
        std::setlocale(LC_NUMERIC, _previousC.c_str());
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, _previousC.c_str());
        std::locale::global(_previousGlobal);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    std::locale _previousGlobal;
    std::string _previousC = "C";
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
    const CommaLocale locale;
    // A stream takes the global locale when it is constructed, so the probe must come after the
    // guard.
    std::ostringstream probe;
    probe << 0.75;
    ASSERT_EQ(probe.str(), "0,75") << "the comma locale is in force";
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
        // Seven significant digits do not always bring back the same float, hence a tolerance
        // instead of equality.
        EXPECT_NEAR(*back, v, 1e-6f);
    }
    EXPECT_EQ(SavedValueFormat::parseChannel("0,5"), 0.5f);
    EXPECT_EQ(SavedValueFormat::parseChannel(" 1 "), 1.0f);
    EXPECT_EQ(SavedValueFormat::parseChannel("+0.5"), 0.5f);
    EXPECT_EQ(SavedValueFormat::parseChannel("1e-3"), 0.001f);
    // However long the digits run, the text reads the same.
    for (std::size_t zeros : {29u, 30u, 31u, 60u}) {
        EXPECT_EQ(SavedValueFormat::parseChannel("0,5" + std::string(zeros, '0')), 0.5f) << zeros;
        EXPECT_EQ(SavedValueFormat::parseChannel(" +0.5" + std::string(zeros, '0') + " "), 0.5f) << zeros;
        // The stray x comes after all the zeros, so a reader that cut long text short would miss
        // it and accept the value.
        EXPECT_FALSE(SavedValueFormat::parseChannel("0.5" + std::string(zeros, '0') + "x").has_value()) << zeros;
    }
    for (const char* bad : {"", " ", "abc", "0.5x", "0..5", "nan", "inf", "+-1", "0.5 0.5"})
        EXPECT_FALSE(SavedValueFormat::parseChannel(bad).has_value()) << '"' << bad << '"';
}

TEST(SavedValueFormat, IntegersThatAreNotWholeNumbersReadAsZero) {
    // The whole text must be one integer: a fraction, a grouping comma or a trailing letter gives
    // 0, not the leading digits. A number too large for int also gives 0 and is not clamped.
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
