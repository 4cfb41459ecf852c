#include "platform/services/LocalLeaderboard.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>

namespace platform {
namespace {

std::optional<ScoreEntry> parseLine(std::string_view line) {
    const auto firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) return std::nullopt;
    const auto secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos) return std::nullopt;
    const auto when = DateTime::parse(line.substr(0, firstTab));
    const std::string_view scoreText = line.substr(firstTab + 1, secondTab - firstTab - 1);
    std::int64_t score = 0;
    const auto [end, error] = std::from_chars(scoreText.data(), scoreText.data() + scoreText.size(), score);
    if (!when || scoreText.empty() || error != std::errc{} || end != scoreText.data() + scoreText.size())
        return std::nullopt;
    return ScoreEntry{score, *when};
}

// The id is a field of a tab-separated line; it must not be able to split one.
std::string fieldSafe(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

bool LocalLeaderboard::add(const std::string& leaderboardId, std::int64_t score, const DateTime& when) {
    return _file.appendLine(when.toText() + "\t" + std::to_string(score) + "\t" + fieldSafe(leaderboardId));
}

std::vector<ScoreEntry> LocalLeaderboard::best(std::size_t count) const {
    std::vector<ScoreEntry> entries;
    std::ifstream in(path(), std::ios::binary);
    std::string line;
    int skipped = 0;
    while (std::getline(in, line)) {
        if (auto entry = parseLine(line))
            entries.push_back(*entry);
        else if (!line.empty())
            ++skipped;
    }
    if (skipped > 0)
        logLine("Leaderboard: skipped " + std::to_string(skipped) + " unreadable lines in " +
                path().string());
    std::stable_sort(entries.begin(), entries.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
        return a.score != b.score ? a.score > b.score : a.when < b.when;
    });
    if (entries.size() > count) entries.resize(count);
    return entries;
}

} // namespace platform
