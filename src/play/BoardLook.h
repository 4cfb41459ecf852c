#pragma once
// BoardLook: keeps the board and the tray in the look shown now: the empty-cell colour
// (the board's BlockColor) and every empty cell in it, every filled cell and every piece
// in its colour's counterpart in the shown table, and the cells' pictures: with patterns,
// each colour's own symbol; with high contrast, outlined. Cells of a resumed game, stored
// in whichever theme they were placed in, are shown in the theme of today. On the play
// area's object; lives and dies with the game scene. Main thread only.
#include "board/BlockColorName.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/drawing/Sprite.h"

#include <cstdint>
#include <functional>
#include <optional>

class BoardLook : public platform::ComponentOf<BoardLook> {
  public:
    // The picture of a cell: of an empty one when there is no colour name.
    using CellPicture = std::function<platform::Sprite(std::optional<BlockColorName>, bool patterns, bool outlined)>;

    // Scene settings.
    platform::Color emptyDark{0, 0, 0, 1};
    platform::Color emptyLight{1, 1, 1, 1};
    CellPicture cellPicture;

    void update() override;

  private:
    void applyColors();
    // Every frame while patterns or outlines are shown (pieces come and go), and once more
    // after they are turned off.
    void applyPictures(bool patterns, bool outlined);

    std::uint64_t _applied = 0;
    bool _everApplied = false;
    bool _picturesPlain = true;
};
