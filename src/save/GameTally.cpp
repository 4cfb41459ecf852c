/*
 * Counts the moves of a game, and turns the counts into a record for the history or into a text
 * that parse reads back. The text is a row of name=value fields joined by semicolons, and
 * readField must know each name textForm writes, or the whole text is refused. Parsing is all or
 * nothing, so a half-read tally never reaches the caller.
 */
#include "save/GameTally.h"

#include "platform/core/Math.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// An empty text gives one empty part, and a separator at the end gives an empty last part, which
// parse refuses for want of an equals sign. The parts are views into the text, which must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find(at, from);
        parts.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
}

// A count: a whole number from 0 up.
bool readCount(std::string_view text, int& out) {
    // from_chars stops at the first character it cannot use, so the end check is what refuses 12x;
    // a number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out >= 0;
}

bool readFlag(std::string_view text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

bool readSeconds(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts inf and nan, which isfinite turns away.
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

bool readField(GameTally& t, std::string_view name, std::string_view value) {
    if (name == "moves") return readCount(value, t.moves);
    if (name == "lines") return readCount(value, t.lines);
    if (name == "best_move") return readCount(value, t.bestMoveLines);
    if (name == "revive_offered") return readFlag(value, t.reviveOffered);
    if (name == "revive_taken") return readFlag(value, t.reviveTaken);
    if (name == "seconds") return readSeconds(value, t.playSeconds);
    if (name == "best_before") return readCount(value, t.bestBefore);
    if (name == "passed_best") return readFlag(value, t.passedBest);
    if (name == "by_lines") {
        const auto counts = split(value, ',');
        if (counts.size() != t.movesByLines.size()) return false;
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (!readCount(counts[i], t.movesByLines[i])) return false;
        return true;
    }
    return false;
}

} // namespace

void GameTally::addMove(int linesCleared, int bestSoFar) {
    // Taken at the first move only, so a best raised later in the same game does not change it.
    if (moves == 0) bestBefore = bestSoFar > 0 ? bestSoFar : 0;
    moves = platform::addSaturated(moves, 1);
    if (linesCleared <= 0) return;
    lines = platform::addSaturated(lines, linesCleared);
    if (linesCleared > bestMoveLines) bestMoveLines = linesCleared;
    // 1, 2 and 3 lines go to buckets 0, 1 and 2; 4 or more share bucket 3.
    const std::size_t bucket = static_cast<std::size_t>(linesCleared < 4 ? linesCleared - 1 : 3);
    movesByLines[bucket] = platform::addSaturated(movesByLines[bucket], 1);
}

platform::GameDetails GameTally::details() const {
    // bestBefore and passedBest are left out here; the text form carries them.
    platform::GameDetails d;
    d.moves = moves;
    d.lines = lines;
    d.bestMoveLines = bestMoveLines;
    d.movesByLines = movesByLines;
    d.reviveOffered = reviveOffered;
    d.reviveTaken = reviveTaken;
    d.playSeconds = playSeconds;
    return d;
}

std::string GameTally::textForm() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", playSeconds);
    const auto flag = [](bool b) { return b ? "1" : "0"; };
    return "moves=" + std::to_string(moves) + ";lines=" + std::to_string(lines) +
           ";best_move=" + std::to_string(bestMoveLines) + ";by_lines=" + std::to_string(movesByLines[0]) + "," +
           std::to_string(movesByLines[1]) + "," + std::to_string(movesByLines[2]) + "," +
           std::to_string(movesByLines[3]) + ";revive_offered=" + flag(reviveOffered) +
           ";revive_taken=" + flag(reviveTaken) + ";seconds=" + seconds +
           ";best_before=" + std::to_string(bestBefore) + ";passed_best=" + flag(passedBest);
}

std::optional<GameTally> GameTally::parse(std::string_view text) {
    // A field absent from the text keeps its default, and of a repeated field the last one counts.
    GameTally tally;
    if (text.empty()) return std::nullopt;
    for (std::string_view field : split(text, ';')) {
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        if (!readField(tally, field.substr(0, equals), field.substr(equals + 1))) return std::nullopt;
    }
    return tally;
}
