#pragma once
// Prefs: the game's way into the running engine's preference store (persistent integer
// and string values by key; an absent key reads as the caller's default; changes reach
// storage on save()). Main thread only.
#include <string>
#include <string_view>

namespace platform {

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static bool hasKey(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    static bool save();
    // See PreferenceStore: why the last save failed, and why nothing is kept at all.
    static std::string lastSaveError();
    static std::string whyNotKept();
};

} // namespace platform
