#pragma once
// GameTally: what the history of finished games counts of the game in progress: moves,
// lines, the best move, the moves by the lines they cleared, the revive offer, the time
// played, and the best score of the earlier games, which a new best is measured against.
// GameDataManager keeps it beside the saved game and stores it with it (GAME_TALLY), so a
// resumed game goes on counting where it stopped. Plain value; any thread.
#include "platform/store/GameRecord.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct GameTally {
    int moves = 0;
    int lines = 0;
    int bestMoveLines = 0;
    std::array<int, 4> movesByLines{}; // 1, 2, 3, and 4 or more lines at once
    bool reviveOffered = false;
    bool reviveTaken = false;
    double playSeconds = 0;
    // The best score when the game's first piece was placed; 0: no earlier best to pass.
    int bestBefore = 0;
    // The score has passed bestBefore and the player was shown so.
    bool passedBest = false;

    // A game counts once it has one placed piece.
    bool counts() const { return moves > 0; }
    // One placed piece that cleared `linesCleared` lines; the first one takes `bestSoFar` as
    // the best to beat.
    void addMove(int linesCleared, int bestSoFar);
    // Whether `score` is a new best for this game's player, who had one to beat.
    bool isNewBest(int score) const { return bestBefore > 0 && score > bestBefore; }
    platform::GameDetails details() const;

    // "moves=3;lines=2;..." ; parse gives none for a text this does not write.
    std::string textForm() const;
    static std::optional<GameTally> parse(std::string_view text);

    friend bool operator==(const GameTally&, const GameTally&) = default;
};
