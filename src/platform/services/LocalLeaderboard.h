#pragma once
// LocalLeaderboard: the scores submitted on this computer, kept in a file of the data
// folder (owner-only), one line per score: "<local date time>\t<score>\t<leaderboard id>".
// Scores are only ever appended, so a crash can cost at most the line being written;
// reading skips lines that do not parse (a damaged or foreign file reads as fewer scores).
// Owned by DesktopGamesService; main thread only.
#include "platform/services/AppendFile.h"
#include "platform/services/ScoreEntry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class LocalLeaderboard {
  public:
    explicit LocalLeaderboard(std::filesystem::path path) : _file(std::move(path)) {}

    bool add(const std::string& leaderboardId, std::int64_t score, const DateTime& when);
    // The best `count` scores of every leaderboard, highest first; equal scores keep the
    // earlier submission first.
    std::vector<ScoreEntry> best(std::size_t count) const;

    const std::filesystem::path& path() const { return _file.path(); }

  private:
    AppendFile _file;
};

} // namespace platform
