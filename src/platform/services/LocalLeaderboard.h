#pragma once
// LocalLeaderboard: the scores submitted on this computer, kept in a file of the data
// folder (owner-only), one line per score: "<local date time>\t<score>\t<leaderboard id>".
// Scores are only ever appended, so a crash can cost at most the line being written;
// reading skips lines that do not parse (a damaged or foreign file reads as fewer scores),
// lines of other leaderboards and scores below 0. Owned by DesktopGamesService; main thread
// only, except readBest, which reads the whole file and so runs on a worker.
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
    // The best `count` scores of leaderboard `leaderboardId`, highest first; equal scores
    // keep the earlier submission first.
    std::vector<ScoreEntry> best(const std::string& leaderboardId, std::size_t count) const;
    // The same for the file at `path`; touches nothing else, so any thread may call it.
    static std::vector<ScoreEntry> readBest(const std::filesystem::path& path, const std::string& leaderboardId,
                                            std::size_t count);

    const std::filesystem::path& path() const { return _file.path(); }

  private:
    AppendFile _file;
};

} // namespace platform
