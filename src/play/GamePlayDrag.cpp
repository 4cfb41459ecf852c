// GamePlay: picking a piece up from the tray, dragging it, and the one drop by address that
// the pointer and the keys both end in.
#include "play/GamePlay.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BoardCell.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Physics2D.h"
#include "play/PlaySounds.h"

#include <limits>

namespace {

constexpr platform::Vec3 kLiftedScale{0.95f, 0.95f, 1};
constexpr platform::Vec3 kSlotScale{0.5f, 0.5f, 1};
// How far above the finger the lowest cell of a held piece floats, in world units.
constexpr float kLiftAboveFinger = 1.2f;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

} // namespace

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
    // The cell under the piece's reference cell is the anchor; anything else under it is
    // no cell and takes no drop.
    std::optional<CellAddress> anchor;
    if (Block* block = piece->getComponent<Block>()) {
        if (platform::SceneObject* reference = block->ObjectDetails.ColliderObject.get()) {
            if (platform::Collider2D* hit = platform::Physics2D::overlapPoint(reference->rect().position()))
                anchor = BoardCell::addressOf(&hit->sceneObject());
        }
    }
    if (!dropHeldPieceAt(anchor)) resetBlockTransform(*piece);
    SelectedObject = nullptr;
}

void GamePlay::onPointerCancel(platform::PointerEventData& /*event*/) {
    platform::SceneObject* piece = SelectedObject.get();
    if (!IsBlockSelected || !piece || _keyPicked) return;
    returnToSlot(*piece);
    IsBlockSelected = false;
    SelectedObject = nullptr;
}

bool GamePlay::dropHeldPieceAt(std::optional<CellAddress> anchor) {
    if (!anchor || !fitsAt(*anchor)) return false;
    startRoutine(placeObject(*anchor));
    return true;
}

const Block* GamePlay::selectedBlock() const {
    const platform::SceneObject* piece = SelectedObject.get();
    return piece ? piece->getComponent<Block>() : nullptr;
}

bool GamePlay::fitsAt(CellAddress anchor) const {
    const BlockManager* board = BlockManager::Instance.get();
    const Block* block = selectedBlock();
    return board && block && board->pieceFitsAt(block->ObjectDetails, anchor);
}

bool GamePlay::checkEmptyBlocks(platform::SceneObject* blockToCheck) {
    const std::optional<CellAddress> anchor = BoardCell::addressOf(blockToCheck);
    return anchor && fitsAt(*anchor);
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
