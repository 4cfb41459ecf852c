#pragma once
// GameRecord: one finished game as the store's history keeps it: when it ended (local time,
// in DateTime's text form), its final score and, for a game the history saw being played,
// what was counted of it. A game brought in from an older record (the local leaderboard)
// knows only its date and score: `details` is empty. Plain value.
#include <array>
#include <optional>
#include <string>

namespace platform {

struct GameDetails {
    int moves = 0;         // pieces placed
    int lines = 0;         // rows and columns cleared, all moves together
    int bestMoveLines = 0; // the most lines one move cleared
    // How many moves cleared 1, 2, 3, and 4 or more lines.
    std::array<int, 4> movesByLines{};
    bool reviveOffered = false;
    bool reviveTaken = false;
    // Game time: it stands still while the window is in the background.
    double playSeconds = 0;
    friend bool operator==(const GameDetails&, const GameDetails&) = default;
};

struct GameRecord {
    std::string endedAt;
    int score = 0;
    std::optional<GameDetails> details;
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

} // namespace platform
