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

    // What one read of the file found.
    struct Reading {
        std::vector<ScoreEntry> best;
        int unreadableLines = 0;
        bool refused = false; // a link, a pipe or anything but a plain file: nothing was read
    };

    bool add(const std::string& leaderboardId, std::int64_t score, const DateTime& when);
    // The best `count` scores of leaderboard `leaderboardId`, highest first; equal scores
    // keep the earlier submission first. Logs what it skipped.
    std::vector<ScoreEntry> best(const std::string& leaderboardId, std::size_t count) const;
    // The same for the file at `path`, opened as the appends open it: no link is followed,
    // nothing waits on a pipe, and only a plain file is read. Touches nothing else and logs
    // nothing, so any thread may call it, even one left running while the process ends.
    static Reading readBest(const std::filesystem::path& path, const std::string& leaderboardId, std::size_t count);
    // The log lines for what a read skipped or refused; main thread.
    static void logReading(const std::filesystem::path& path, const Reading& reading);

    const std::filesystem::path& path() const { return _file.path(); }

  private:
    AppendFile _file;
};

} // namespace platform
