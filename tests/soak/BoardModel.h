#pragma once
// BoardModel: the soak bot's own account of a game, kept apart from the game's code so the
// two can be compared: which cells are filled and in what colour, the score earned by the
// moves since the game began, and whether this game's revive has been used. Plain value,
// owned by the bot.
#include "board/BlockShape.h"
#include "platform/core/Math.h"

#include <array>
#include <vector>

namespace soak {

struct ModelCell {
    bool filled = false;
    platform::Color color;
};

class BoardModel {
public:
    static constexpr int kSize = 10;
    using Shape = std::vector<BlockShapeDetails>;

    // A new game: every cell empty in the empty colour, score 0, revive unused.
    void newGame(platform::Color empty);

    bool fits(const Shape& shape, int row, int column) const;
    bool fitsAnywhere(const Shape& shape) const;
    // Fills the cells, clears every full column and row together, adds the move's points
    // (one per cell plus the line bonus) and returns them. The shape must fit there.
    int place(const Shape& shape, int row, int column, platform::Color color);
    // The revive: rows 0 to 4 emptied, score unchanged.
    void revive();

    const ModelCell& at(int row, int column) const { return _cells[index(row, column)]; }
    platform::Color emptyColor() const { return _empty; }
    int score() const { return _score; }
    bool reviveUsed() const { return _reviveUsed; }
    void setReviveUsed(bool used) { _reviveUsed = used; }
    // Takes over a state read from the game, after a difference has been reported.
    void adopt(const std::array<ModelCell, kSize * kSize>& cells, int score);

private:
    static std::size_t index(int row, int column) { return static_cast<std::size_t>(row * kSize + column); }
    static bool onBoard(int row, int column) { return row >= 0 && row < kSize && column >= 0 && column < kSize; }
    int clearFullLines();

    std::array<ModelCell, kSize * kSize> _cells{};
    platform::Color _empty;
    int _score = 0;
    bool _reviveUsed = false;
};

} // namespace soak
