// GamePlay: picking a piece up from the tray, dragging it, dropping it, and the fit test.
#include "play/GamePlay.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Physics2D.h"
#include "play/PlaySounds.h"

#include <charconv>
#include <limits>

namespace {

constexpr platform::Vec3 kLiftedScale{0.95f, 0.95f, 1};
constexpr platform::Vec3 kSlotScale{0.5f, 0.5f, 1};
// How far above the finger the lowest cell of a held piece floats, in world units.
constexpr float kLiftAboveFinger = 1.2f;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::optional<int> readDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<GamePlay::CellAddress> GamePlay::readCellAddress(const std::string& name) {
    // "Block_<row>_<column>": the row is the second part, the column the third.
    std::vector<std::string_view> parts;
    std::string_view rest = name;
    for (;;) {
        const std::size_t cut = rest.find('_');
        parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (parts.size() < 3) return std::nullopt;
    const std::optional<int> row = readDecimal(parts[1]);
    const std::optional<int> column = readDecimal(parts[2]);
    if (!row || !column) {
        platform::logLine("GamePlay: cell name without row and column: '" + name + "'");
        return std::nullopt;
    }
    if (*row == -1 || *column == -1) return std::nullopt;
    return CellAddress{*row, *column};
}

float GamePlay::lowestCellHeight(platform::SceneObject& piece) const {
    // A piece without cell images has nothing to lift above the finger but its own origin.
    if (piece.childCount() == 0 || piece.child(0).childCount() == 0) return piece.rect().position().y;
    platform::SceneObject& cells = piece.child(0);
    float lowest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < cells.childCount(); ++i) lowest = std::min(lowest, cells.child(i).rect().position().y);
    return lowest;
}

void GamePlay::liftPiece(platform::SceneObject& piece, platform::Vec2 screenPosition, bool animate) {
    const platform::Vec3 finger = platform::Camera::screenToWorld(screenPosition);
    const platform::Vec3 p = piece.rect().position();
    // The piece is lifted from whatever scale it has now (its tray scale, or part way through
    // the lift): the lowest cell is taken where it will be at the held scale, so that it floats
    // the same height above the finger however soon the piece is moved.
    const float scaleNow = piece.rect().localScale().y;
    const float growth = scaleNow > 0 ? kLiftedScale.y / scaleNow : 1;
    minY = p.y + (lowestCellHeight(piece) - p.y) * growth;
    const platform::Vec3 lifted{finger.x, p.y + (finger.y - minY) + kLiftAboveFinger, 0};
    if (animate) {
        platform::tween::scale(piece, kLiftedScale, ScaleTime);
        platform::tween::move(piece, lifted, ScaleTime);
        return;
    }
    piece.rect().setPosition(lifted);
    piece.rect().setLocalScale(kLiftedScale);
}

void GamePlay::onPointerDown(platform::PointerEventData& event) {
    // The pointer takes over from the keys: the piece they picked goes back first.
    if (keyPickedPiece()) putDownKeyPiece();
    if (IsBlockSelected && SelectedObject) return; // one piece at a time
    platform::SceneObject* slot = event.pointerCurrentRaycast.get();
    if (!slot || !contains(slot->name(), "objcontainer") || slot->childCount() == 0) return;
    platform::SceneObject& piece = slot->child(0);
    IsBlockSelected = true;
    SelectedObject = piece;
    LastDragPosition = event.position;
    liftPiece(piece, LastDragPosition, true);
    playsounds::selectBlock();
}

void GamePlay::onBeginDrag(platform::PointerEventData& event) {
    if (IsBlockSelected && SelectedObject) LastDragPosition = event.position;
}

void GamePlay::onDrag(platform::PointerEventData& event) {
    platform::SceneObject* piece = SelectedObject.get();
    if (!IsBlockSelected || !piece) return;
    CurrentDragPosition = event.position;
    // The window may have been resized since the first run: the scale in force converts.
    ScaleFactor = platform::Canvas::scaleFactor();
    Delta = (CurrentDragPosition - LastDragPosition) / ScaleFactor;
    if (platform::tween::isTweening(*piece)) {
        // Still lifting: skip the rest of the lift and sit over the finger where it is now.
        platform::tween::kill(*piece);
        liftPiece(*piece, CurrentDragPosition, false);
    } else {
        // Delta is in canvas units; the tray may be scaled by the layout, so the move goes
        // through canvas space and the piece stays under the finger one to one.
        piece->rect().setCanvasPosition(piece->rect().canvasPosition() + Delta);
    }
    LastDragPosition = CurrentDragPosition;
}

void GamePlay::onPointerUp(platform::PointerEventData& /*event*/) {
    platform::SceneObject* piece = SelectedObject.get();
    if (!IsBlockSelected || !piece) return;
    platform::SceneObject* target = nullptr;
    if (Block* block = piece->getComponent<Block>()) {
        if (platform::SceneObject* reference = block->ObjectDetails.ColliderObject.get()) {
            if (platform::Collider2D* hit = platform::Physics2D::overlapPoint(reference->rect().position()))
                target = &hit->sceneObject();
        }
    }
    if (!dropHeldPieceOn(target)) resetBlockTransform(*piece);
    SelectedObject = nullptr;
}

void GamePlay::onPointerCancel(platform::PointerEventData& /*event*/) {
    platform::SceneObject* piece = SelectedObject.get();
    if (!IsBlockSelected || !piece || _keyPicked) return;
    returnToSlot(*piece);
    IsBlockSelected = false;
    SelectedObject = nullptr;
}

bool GamePlay::dropHeldPieceOn(platform::SceneObject* target) {
    if (!target || !contains(target->name(), "Block_") || !checkEmptyBlocks(target)) return false;
    startRoutine(placeObject(platform::Ref<platform::SceneObject>(target)));
    return true;
}

bool GamePlay::checkEmptyBlocks(platform::SceneObject* blockToCheck) {
    if (!blockToCheck) return false;
    const std::optional<CellAddress> anchor = readCellAddress(blockToCheck->name());
    BlockManager* board = BlockManager::Instance.get();
    if (!anchor || !board) return false;
    platform::SceneObject* piece = SelectedObject.get();
    Block* block = piece ? piece->getComponent<Block>() : nullptr;
    return block && pieceFitsAt(*block, *board, anchor->row, anchor->column);
}

bool GamePlay::pieceFitsAt(const Block& block, const BlockManager& board, int row, int column) {
    const BlockData* anchorCell = board.cellAt(row, column);
    if (!anchorCell || anchorCell->isFilled) return false;
    for (const BlockShapeDetails& offset : block.ObjectDetails.objectBlocksids) {
        const BlockData* cell = board.cellAt(row + offset.rowID, column + offset.columnId);
        if (!cell || cell->isFilled) return false;
    }
    return true;
}

void GamePlay::resetBlockTransform(platform::SceneObject& blockRect) {
    playsounds::failBlock();
    returnToSlot(blockRect);
    checkForRestObjectPlacing();
}

void GamePlay::returnToSlot(platform::SceneObject& piece) {
    platform::tween::kill(piece);
    platform::tween::scale(piece, kSlotScale, ScaleTime);
    if (Block* block = piece.getComponent<Block>()) block->ResetScaling();
    platform::tween::anchorPos(piece, platform::Vec2{0, 0}, ScaleTime);
}
