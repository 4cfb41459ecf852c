#pragma once
// SavedValueFormat: how numbers and flags are written into and read from the saved game
// document. Channels are written with "." whatever the locale, so a document saved under
// one locale reads back under another; "," is accepted on reading. Pure functions; any
// thread.
#include <optional>
#include <string>
#include <string_view>

class SavedValueFormat {
public:
    // General notation, up to 7 significant digits, "." as the separator.
    static std::string formatChannel(float value);
    // Absent when the text is not a finite number.
    static std::optional<float> parseChannel(std::string_view text);
    // A whole decimal integer (surrounding blanks and a sign allowed); 0 for anything else.
    static int parseInt(std::string_view text);
    // "True" in any letter case; anything else is false.
    static bool parseBool(std::string_view text);
    static const char* formatBool(bool value) { return value ? "True" : "False"; }
};
