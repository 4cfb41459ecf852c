#include "platform/services/LocalLeaderboard.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// leaderboardId is a view into the parsed line, so it must be used before that line's buffer is
// read into again.
struct ParsedLine {
    ScoreEntry entry;
    std::string_view leaderboardId;
};

std::optional<ParsedLine> parseLine(std::string_view line) {
    const auto firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) return std::nullopt;
    const auto secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos) return std::nullopt;
    const auto when = DateTime::parse(line.substr(0, firstTab));
    const std::string_view scoreText = line.substr(firstTab + 1, secondTab - firstTab - 1);
    std::int64_t score = 0;
    const auto [end, error] = std::from_chars(scoreText.data(), scoreText.data() + scoreText.size(), score);
    // The whole field has to be a number: for 12x from_chars stops at the x, and a value too large
    // for 64 bits sets `error`; both refuse the line.
    if (!when || scoreText.empty() || error != std::errc{} || end != scoreText.data() + scoreText.size())
        return std::nullopt;
    return ParsedLine{ScoreEntry{score, *when}, line.substr(secondTab + 1)};
}

bool ranksAbove(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score != b.score ? a.score > b.score : a.when < b.when;
}

// Keeps the best `count` in rank order as lines stream past; a later line ranks below an
// equal earlier one, so the earlier submission stays first.
void keepIfBest(std::vector<ScoreEntry>& best, const ScoreEntry& entry, std::size_t count) {
    if (count == 0) return;
    // With count 3 and 90, 80, 70 held, a later 70 returns here, while 85 goes in before 80 and
    // pushes the 70 out.
    if (best.size() == count && !ranksAbove(entry, best.back())) return;
    const auto at = std::upper_bound(best.begin(), best.end(), entry,
                                     [](const ScoreEntry& e, const ScoreEntry& b) { return ranksAbove(e, b); });
    best.insert(at, entry);
    if (best.size() > count) best.pop_back();
}

// The id is a field of a tab-separated line; it must not be able to split one.
std::string fieldSafe(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// The file as the appends open it: a link is not followed and a pipe is not waited on; -1
// when there is no file (nothing to read) or, with `refused` set, when what stands there
// is anything but a plain file.
int openForReading(const std::filesystem::path& path, bool& refused) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        refused = errno != ENOENT;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refused = true;
        return -1;
    }
    return fd;
}

// Hands every line (without its newline, the last one also when unfinished) to `onLine`.
template <typename OnLine>
void forEachLine(int fd, OnLine onLine) {
    std::string pending;
    std::array<char, 64 * 1024> buffer;
    while (true) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer.data(), static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
            onLine(std::string_view(pending).substr(start, end - start));
            start = end + 1;
        }
        pending.erase(0, start);
    }
    if (!pending.empty()) onLine(pending);
}

} // namespace

bool LocalLeaderboard::add(const std::string& leaderboardId, std::int64_t score, const DateTime& when) {
    // The field order has to match parseLine, which takes everything after the second tab as the
    // id.
    return _file.appendLine(when.toText() + "\t" + std::to_string(score) + "\t" + fieldSafe(leaderboardId));
}

std::vector<ScoreEntry> LocalLeaderboard::best(const std::string& leaderboardId, std::size_t count) const {
    Reading reading = readBest(path(), leaderboardId, count);
    logReading(path(), reading);
    return std::move(reading.best);
}

LocalLeaderboard::Reading LocalLeaderboard::readBest(const std::filesystem::path& path,
                                                     const std::string& leaderboardId, std::size_t count) {
    Reading reading;
    const int fd = openForReading(path, reading.refused);
    if (fd < 0) return reading;
    const std::string wanted = fieldSafe(leaderboardId);
    forEachLine(fd, [&](std::string_view line) {
        const auto parsed = parseLine(line);
        if (!parsed) {
            if (!line.empty()) ++reading.unreadableLines;
            return;
        }
        // No game scores below 0: such a line was not written by us.
        if (parsed->leaderboardId == wanted && parsed->entry.score >= 0)
            keepIfBest(reading.best, parsed->entry, count);
    });
    ::close(fd);
    return reading;
}

void LocalLeaderboard::logReading(const std::filesystem::path& path, const Reading& reading) {
    if (reading.refused) logLine("Leaderboard: " + path.string() + " is not a plain file; it is not read");
    if (reading.unreadableLines > 0)
        logLine("Leaderboard: skipped " + std::to_string(reading.unreadableLines) + " unreadable lines in " +
                path.string());
}

} // namespace platform
