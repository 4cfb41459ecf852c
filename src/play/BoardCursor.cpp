/*
 * Keeps an aimed board cell and lays a frame and a preview of the picked piece over it. Moving
 * changes only the stored cell; the picture follows at the next show(), which works out the
 * piece's anchor and places one pooled object per cell. Places are read from the board's cell
 * objects on each call, so no layout is cached here.
 */
#include "play/BoardCursor.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <climits>

// Includes the pooled ghost parts; a Ref added to the class belongs here too.
void BoardCursor::remapRefs(const platform::RefRemap& remap) {
    remap(board);
    remap(frame);
    remap(ghostLayer);
    for (auto& part : _ghost) remap(part);
}

void BoardCursor::move(int rows, int columns) {
    const BlockManager* grid = board.get();
    if (!grid) return;
    // std::clamp needs ordered bounds, so the board must have at least one row and one column.
    _cell.row = std::clamp(_cell.row + rows, 0, grid->TotalRows - 1);
    _cell.column = std::clamp(_cell.column + columns, 0, grid->TotalColumns - 1);
}

BoardCursor::Cell BoardCursor::anchorFor(const Block& piece) const {
    // The offsets count from the reference cell, which need not be the top-left one.
    int top = INT_MAX, left = INT_MAX;
    // With offsets in rows -1 and 0 and columns 0 and 1, top is -1 and left 0: a cursor at (3, 4)
    // gives the anchor (4, 4), and the piece's upper cells land on row 3.
    for (const BlockShapeDetails& offset : piece.ObjectDetails.objectBlocksids) {
        top = std::min(top, offset.rowID);
        left = std::min(left, offset.columnId);
    }
    if (top == INT_MAX) return _cell;
    return {_cell.row - top, _cell.column - left};
}

bool BoardCursor::shown() const {
    const platform::SceneObject* f = frame.get();
    return f && f->activeSelf();
}

void BoardCursor::show(const Block* piece, bool fits) {
    if (platform::SceneObject* f = frame.get()) {
        placeOn(*f, _cell, frameSide);
        if (!f->activeSelf()) f->setActive(true);
    }
    _ghostCells.clear();
    const BlockManager* grid = board.get();
    if (!piece || !grid) return hideGhostFrom(0);
    const Cell anchor = anchorFor(*piece);
    platform::Color tint = piece->ObjectDetails.blockColor;
    tint.a = ghostOpacity;
    // Replaces the alpha too, so ghostOpacity counts only where the piece fits.
    if (!fits) tint = blockedTint;
    const platform::Sprite& sprite = fits || blockedSprite.empty() ? ghostSprite : blockedSprite;
    for (const BlockShapeDetails& offset : piece->ObjectDetails.objectBlocksids) {
        const Cell at = anchor + Cell{offset.rowID, offset.columnId};
        if (!grid->cellAt(at)) continue; // off the board: nothing to draw on
        // Indexed by cells drawn so far, not by offset, so a skipped cell leaves no gap: with one
        // of four off the board, parts 0 to 2 are used and the rest hidden from 3.
        platform::SceneObject& part = ghostCell(_ghostCells.size());
        placeOn(part, at, cellSide);
        if (auto* image = part.getComponent<platform::Image>()) {
            if (image->color() != tint) image->setColor(tint);
            if (image->sprite() != sprite) image->setSprite(sprite);
        }
        if (!part.activeSelf()) part.setActive(true);
        _ghostCells.push_back(at);
    }
    hideGhostFrom(_ghostCells.size());
}

void BoardCursor::hide() {
    if (platform::SceneObject* f = frame.get(); f && f->activeSelf()) f->setActive(false);
    _ghostCells.clear();
    hideGhostFrom(0);
}

void BoardCursor::placeOn(platform::SceneObject& object, Cell cell, float side) const {
    const BlockManager* grid = board.get();
    const platform::SceneObject* target = grid ? grid->cellObject(cell) : nullptr;
    const platform::SceneObject* parent = object.parent();
    if (!target || !parent) return;
    // Through canvas space, so the cursor lies on the cell however the layout places and
    // scales the board.
    const platform::Vec2 cellScale = target->rect().canvasMatrix().axisScales();
    const platform::Vec2 parentScale = parent->rect().canvasMatrix().axisScales();
    // Side 76 at cell scale 1.5 under a parent scaled by 2 gives 57. The floor avoids dividing by
    // zero under a collapsed parent.
    const platform::Vec2 size{side * cellScale.x / std::max(parentScale.x, 1e-6f),
                              side * cellScale.y / std::max(parentScale.y, 1e-6f)};
    const platform::Vec2 centre = target->rect().canvasPosition();
    if (object.rect().sizeDelta() != size) object.rect().setCentered(object.rect().anchoredPosition(), size);
    // Placed after the resize, so the centre holds whatever setCentered did to the rect.
    if (object.rect().canvasPosition() != centre) object.rect().setCanvasPosition(centre);
}

platform::SceneObject& BoardCursor::ghostCell(std::size_t index) {
    // Appends a missing slot, or refills in place one whose object is gone, so the other indexes
    // stay valid.
    while (_ghost.size() <= index || !_ghost[index]) {
        platform::SceneObject* layer = ghostLayer.get();
        auto& part = (layer ? *layer : sceneObject()).createChild("GhostCell");
        auto& image = part.addComponent<platform::Image>();
        image.setSprite(ghostSprite);
        // The hit-test takes the last drawn target, so a ghost cell would otherwise steal presses
        // from what lies below it.
        image.setRaycastTarget(false);
        part.setActive(false);
        if (index < _ghost.size()) _ghost[index] = part;
        else _ghost.emplace_back(part);
    }
    return *_ghost[index];
}

void BoardCursor::hideGhostFrom(std::size_t index) {
    for (std::size_t i = index; i < _ghost.size(); ++i)
        if (platform::SceneObject* part = _ghost[i].get(); part && part->activeSelf()) part->setActive(false);
}
