/*
 * Compares what GameProbe reads with what the bot expects and turns each failed comparison into
 * one violation in the report. Readings come first, and a check stops there when one of them had
 * problems, since cells that could not be read would only add false differences. After that the
 * steps run on past a failure, so one call can report the board, the score and the tray
 * separately.
 */
#include "soak/Invariants.h"

namespace soak {
namespace {

std::string joined(const Problems& problems) {
    std::string text;
    // At most four problems are spelled out: seven give the first four and then "; ... (7 in
    // all)".
    for (std::size_t i = 0; i < problems.size() && i < 4; ++i) text += (i ? "; " : "") + problems[i];
    if (problems.size() > 4) text += "; ... (" + std::to_string(problems.size()) + " in all)";
    return text;
}

std::string names(const TrayNames& tray) { return "[" + tray[0] + ", " + tray[1] + ", " + tray[2] + "]"; }

} // namespace

Cells cellsOf(const BoardModel& model) {
    Cells cells{};
    for (int r = 0; r < BoardModel::kSize; ++r)
        for (int c = 0; c < BoardModel::kSize; ++c) cells[static_cast<std::size_t>(r * BoardModel::kSize + c)] = model.at(r, c);
    return cells;
}

// Hands the condition back so that a check can report and branch in one expression. The text is
// built by the caller even when the condition holds.
bool Invariants::expect(bool condition, const std::string& what) {
    if (!condition) _report.violation(what);
    return condition;
}

bool Invariants::compareCells(const Cells& actual, const char* actualName, const Cells& expected,
                              const char* expectedName, bool settled) {
    Problems differences;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const ModelCell& a = actual[i];
        const ModelCell& e = expected[i];
        const std::string where = GameProbe::cellText(static_cast<int>(i) / BoardModel::kSize,
                                                      static_cast<int>(i) % BoardModel::kSize);
        // A difference in filling hides one in colour, so a cell is listed once at most. All
        // differing cells then make up a single violation.
        if (a.filled != e.filled)
            differences.push_back(where + std::string(" is ") + (a.filled ? "filled" : "empty") + " in the " +
                                  actualName + ", " + (e.filled ? "filled" : "empty") + " in the " + expectedName);
        else if ((a.filled || settled) && !GameProbe::sameColor(a.color, e.color))
            differences.push_back(where + " differs in colour between the " + actualName + " and the " + expectedName);
    }
    return expect(differences.empty(), joined(differences));
}

bool Invariants::afterMove(const BoardModel& model, bool settled) {
    Problems problems;
    const std::optional<Cells> board = GameProbe::board(problems);
    if (!expect(problems.empty(), "live game: " + joined(problems)) || !board) return false;
    bool ok = compareCells(*board, "board", cellsOf(model), "bot's model", settled);
    // expect stands left of && ok so that it still runs, and reports, after an earlier failure.
    ok = expect(GameProbe::score() == model.score(), "score " + std::to_string(GameProbe::score()) +
                                                         " but the moves earned " + std::to_string(model.score())) &&
         ok;
    if (GameProbe::gameOverOpen()) return ok;
    const std::optional<std::string> live = GameProbe::liveDocumentText();
    // problems is known to be empty here, as the check above returned otherwise, so the list can
    // serve the document too.
    if (!live) problems.push_back("there is no saved game document");
    const std::optional<DocumentView> doc = live ? GameProbe::storedDocument(*live, problems) : std::nullopt;
    if (!expect(problems.empty(), "live document: " + joined(problems)) || !doc) return false;
    ok = compareCells(*board, "board", doc->cells, "document", settled) && ok;
    const TrayNames tray = GameProbe::trayNames();
    ok = expect(doc->tray == tray, "the document's tray " + names(doc->tray) + " is not the tray " + names(tray)) && ok;
    return ok;
}

bool Invariants::afterRestart(const BoardModel& before, const TrayNames& trayBefore, const std::string& storedText) {
    Problems problems;
    const std::optional<DocumentView> stored = GameProbe::storedDocument(storedText, problems);
    const std::optional<Cells> board = GameProbe::board(problems);
    if (!expect(problems.empty(), "after a restart: " + joined(problems)) || !stored || !board) return false;
    // Passing true holds empty cells to their colour as well, in both comparisons.
    bool ok = compareCells(*board, "restarted board", stored->cells, "stored document", true);
    ok = compareCells(*board, "restarted board", cellsOf(before), "board before the restart", true) && ok;
    const int score = GameProbe::score();
    // The score must agree three ways; comparing with the stored one alone would miss a save that
    // was already out of date.
    ok = expect(score == stored->score && score == before.score(),
                "restarted with score " + std::to_string(score) + ", stored " + std::to_string(stored->score) +
                    ", before the restart " + std::to_string(before.score())) &&
         ok;
    const TrayNames tray = GameProbe::trayNames();
    if (stored->tray == TrayNames{}) {
        // Saved between the last piece's placement and the refill: a fresh tray is drawn.
        const bool full = !tray[0].empty() && !tray[1].empty() && !tray[2].empty();
        // The names in trayBefore are not consulted here, because freshly drawn pieces need not
        // match them.
        return expect(full, "restarted over an empty tray record, the tray " + names(tray) + " is not full") && ok;
    }
    ok = expect(tray == stored->tray, "restarted tray " + names(tray) + " is not the stored " + names(stored->tray)) && ok;
    ok = expect(tray == trayBefore, "restarted tray " + names(tray) + " is not the tray before the restart " +
                                        names(trayBefore)) &&
         ok;
    return ok;
}

} // namespace soak
