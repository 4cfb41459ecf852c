#pragma once
// A stored game with a known tray and board, for play tests that must know every piece
// they play: resumed at the next start as any interrupted game is.
#include "platform/store/PreferenceStore.h"
#include "save/SavedGameDocument.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct KnownGame {
    std::vector<std::string> tray; // template names, slot by slot; "" for an empty slot
    std::vector<std::pair<int, int>> filled; // (row, column), in the order they were filled
    int score = 100;                // above 0, so the game resumes
    int best = 100;
    platform::Color color{0.8f, 0.2f, 0.2f, 1};
};

inline void storeGame(platform::PreferenceStore& store, const KnownGame& game) {
    SavedGameDocument doc = SavedGameDocument::newGameShape();
    doc.writeScores(game.best, game.score);
    for (std::size_t k = 0; k < game.tray.size(); ++k)
        doc.writeSuggestedObject(static_cast<int>(k), game.tray[k].empty() ? "" : game.tray[k] + "(Clone)");
    for (auto [row, column] : game.filled) doc.writeBlock(row, column, game.color, true);
    store.setString("GAME_DATA", doc.textForm());
    store.setInt("BEST_SCORE", game.best);
    store.save();
}

} // namespace testsupport
