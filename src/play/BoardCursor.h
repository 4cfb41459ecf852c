#pragma once
// BoardCursor: where the keyboard and the gamepad aim on the board. A frame around one
// cell, and the ghost of the picked piece laid with the top-left cell of its bounding box
// on that cell: filled cells in the piece's colour where it fits, hollow crossed cells
// where it does not, so the two differ by shape whatever colours a player sees. The cursor starts on (row 0,
// column 0) with its scene and keeps its cell between moves. Its object is drawn above
// the board, and it takes its cells' places
// from the board's own cells, so it follows any layout of the board. GamePlay decides
// every frame what it shows. One per game scene; main thread only.
#include "board/CellAddress.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/drawing/Sprite.h"

#include <vector>

class Block;
class BlockManager;

class BoardCursor : public platform::ComponentOf<BoardCursor> {
public:
    using Cell = CellAddress;

    // Scene settings.
    platform::Ref<BlockManager> board;
    platform::Ref<platform::SceneObject> frame;      // drawn around the cursor cell
    platform::Ref<platform::SceneObject> ghostLayer; // drawn below the frame
    float frameSide = 76;                            // in the board's cell units
    float cellSide = 62;                             // a ghost cell, likewise
    platform::Sprite ghostSprite;
    platform::Sprite blockedSprite; // empty: the ghost's own picture, tinted blocked
    float ghostOpacity = 0.55f;                 // of the piece's colour, where it fits
    platform::Color blockedTint{0.95f, 0.25f, 0.25f, 0.6f};

    Cell cell() const { return _cell; }
    // Moves the cursor by whole cells; it stops at the board's edges.
    void move(int rows, int columns);
    // The cell under the piece's reference cell when the piece's bounding box has its
    // top-left cell on the cursor; it may lie off the board.
    Cell anchorFor(const Block& piece) const;
    // Shows the frame, and the ghost of `piece` when there is one; hide() shows nothing.
    void show(const Block* piece, bool fits);
    void hide();
    bool shown() const;
    // The ghost's cells as drawn, on the board only (for tests and the screenshot).
    std::vector<Cell> ghostCells() const { return _ghostCells; }

    void remapRefs(const platform::RefRemap& remap) override;

private:
    // Centres `object` on the board cell, `side` board units square.
    void placeOn(platform::SceneObject& object, Cell cell, float side) const;
    platform::SceneObject& ghostCell(std::size_t index);
    void hideGhostFrom(std::size_t index);

    Cell _cell;
    std::vector<platform::Ref<platform::SceneObject>> _ghost; // made as needed, then kept
    std::vector<Cell> _ghostCells;
};
