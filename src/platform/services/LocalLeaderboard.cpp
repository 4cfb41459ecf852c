/*
 * Writes scores as tab-separated lines and reads the best of them back. readBest streams the file
 * through parseLine and lets keepIfBest hold a short sorted list, so the number of entries kept
 * depends on the requested count, not on the file. add and readBest both pass the id through
 * fieldSafe, so an id whose tabs were replaced on writing is still found on reading.
 */
#include "platform/services/LocalLeaderboard.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>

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

} // namespace

bool LocalLeaderboard::add(const std::string& leaderboardId, std::int64_t score, const DateTime& when) {
    // The field order has to match parseLine, which takes everything after the second tab as the
    // id.
    return _file.appendLine(when.toText() + "\t" + std::to_string(score) + "\t" + fieldSafe(leaderboardId));
}

std::vector<ScoreEntry> LocalLeaderboard::best(const std::string& leaderboardId, std::size_t count) const {
    return readBest(path(), leaderboardId, count);
}

std::vector<ScoreEntry> LocalLeaderboard::readBest(const std::filesystem::path& path,
                                                   const std::string& leaderboardId, std::size_t count) {
    const std::string wanted = fieldSafe(leaderboardId);
    std::vector<ScoreEntry> best;
    // A file that cannot be opened yields no lines, so the result is empty and nothing is logged.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int skipped = 0;
    while (std::getline(in, line)) {
        const auto parsed = parseLine(line);
        if (!parsed) {
            // Empty lines are passed over without being counted as unreadable.
            if (!line.empty()) ++skipped;
            continue;
        }
        // No game scores below 0: such a line was not written by us.
        if (parsed->leaderboardId == wanted && parsed->entry.score >= 0) keepIfBest(best, parsed->entry, count);
    }
    if (skipped > 0)
        logLine("Leaderboard: skipped " + std::to_string(skipped) + " unreadable lines in " + path.string());
    return best;
}

} // namespace platform
