#pragma once
// Prefs: the game's way into the running engine's preference store (persistent integer
// and string values by key; an absent key reads as the caller's default; changes reach
// storage on save()). Main thread only.
#include "platform/store/GameRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static bool hasKey(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    // The history of finished games (see PreferenceStore): a recorded game or a clearing
    // reaches storage with the next save.
    static const std::vector<GameRecord>& games();
    static void recordGame(GameRecord game);
    static void clearGames();
    static bool save();
    // Saves once the first frame is shown (at the frame after it; at once when it has been):
    // what a start changes lands without holding that frame back. A close before then
    // saves it with the game's last saves, as every change.
    static void saveAfterFirstFrame();
    // See PreferenceStore: why the last save failed, and why nothing is kept at all.
    static std::string lastSaveError();
    static std::string whyNotKept();
};

} // namespace platform
