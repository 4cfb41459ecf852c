// GamePlay: keyboard and gamepad play on the board. The cursor and the picked piece are
// only another way to aim: the drop goes through dropHeldPieceAt, the same placement,
// scoring, line clearing, sound, saved game and end-of-game check as a mouse drop.
#include "play/GamePlay.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/FocusNavigator.h"
#include "play/BoardCursor.h"
#include "play/PlaySounds.h"

namespace {

// A piece picked by keys grows in its slot and rises a little; at the drag's size it would
// cover the slots beside it, and the ghost already shows it at the board's size.
constexpr platform::Vec3 kPickedScale{0.65f, 0.65f, 1};
constexpr platform::Vec2 kPickedRise{0, 16};

bool panelHasTheKeys() {
    const platform::FocusNavigator* navigator = platform::FocusNavigator::current();
    return navigator && navigator->scope();
}

} // namespace

platform::SceneObject* GamePlay::keyPickedPiece() const {
    platform::SceneObject* piece = SelectedObject.get();
    return _keyPicked && IsBlockSelected && piece ? piece : nullptr;
}

int GamePlay::keyPickedSlot() const {
    const platform::SceneObject* piece = keyPickedPiece();
    const platform::SceneObject* tray = nextBlocks.get();
    if (!piece || !tray) return -1;
    for (std::size_t k = 0; k < tray->childCount(); ++k)
        if (tray->child(k).childCount() > 0 && &tray->child(k).child(0) == piece) return static_cast<int>(k);
    return -1;
}

void GamePlay::onBoardKeys() {
    if (!keyPickedPiece()) _keyPicked = false;
    // An open panel has the keys; a piece picked for the board goes back to its slot.
    if (panelHasTheKeys()) {
        if (keyPickedPiece()) putDownKeyPiece();
        if (BoardCursor* cursor = _boardCursor.get()) cursor->hide();
        // Closed by keys, the panel hands the board back to keys that act at once.
        _cursorLive = platform::Input::navigationInUse();
        return;
    }
    // While the pointer holds a piece the keys leave the board alone.
    const bool pointerHolds = IsBlockSelected && SelectedObject && !_keyPicked;
    if (!pointerHolds) {
        bool live = _cursorLive;
        for (platform::NavEvent& event : platform::Input::actions()) {
            if (event.consumed || !event.pressed) continue;
            if (onBoardAction(event, live)) {
                event.consumed = true;
                live = true;
            }
        }
    }
    showBoardCursor(pointerHolds);
}

bool GamePlay::onBoardAction(const platform::NavEvent& event, bool live) {
    using platform::NavAction;
    BoardCursor* cursor = _boardCursor.get();
    if (!cursor) return false;
    // After the mouse, the first move or drop only shows where the cursor is. Row 0 is the
    // top row, so up is one row less.
    const auto move = [&](int rows, int columns) {
        if (live) cursor->move(rows, columns);
        return true;
    };
    switch (event.action) {
    case NavAction::Up: return move(-1, 0);
    case NavAction::Down: return move(1, 0);
    case NavAction::Left: return move(0, -1);
    case NavAction::Right: return move(0, 1);
    case NavAction::Confirm:
        if (live && !event.repeat && keyPickedPiece()) dropByKey();
        return true;
    case NavAction::Pick1: pickByKey(0); return true;
    case NavAction::Pick2: pickByKey(1); return true;
    case NavAction::Pick3: pickByKey(2); return true;
    case NavAction::Next: stepPickByKey(1); return true;
    case NavAction::Previous: stepPickByKey(-1); return true;
    case NavAction::Back:
        // Back first puts the picked piece down; without one it is the game's back key.
        if (!keyPickedPiece()) return false;
        putDownKeyPiece();
        return true;
    case NavAction::PageUp:
    case NavAction::PageDown:
    case NavAction::Pause:
    case NavAction::Help: return false;
    }
    return false;
}

void GamePlay::pickByKey(int slot) {
    platform::SceneObject* tray = nextBlocks.get();
    if (!tray || slot < 0 || slot >= static_cast<int>(tray->childCount())) return;
    platform::SceneObject& holder = tray->child(static_cast<std::size_t>(slot));
    if (holder.childCount() == 0) return; // an empty slot picks nothing
    platform::SceneObject& piece = holder.child(0);
    if (keyPickedPiece() == &piece) return;
    if (keyPickedPiece()) putDownKeyPiece();
    IsBlockSelected = true;
    SelectedObject = piece;
    _keyPicked = true;
    platform::tween::kill(piece);
    platform::tween::scale(piece, kPickedScale, ScaleTime);
    platform::tween::anchorPos(piece, kPickedRise, ScaleTime);
    playsounds::selectBlock();
}

void GamePlay::stepPickByKey(int by) {
    const platform::SceneObject* tray = nextBlocks.get();
    if (!tray) return;
    const int slots = static_cast<int>(tray->childCount());
    const int from = keyPickedSlot();
    // With nothing picked, Next starts at the first slot and Previous at the last.
    int k = from >= 0 ? from : (by > 0 ? -1 : slots);
    for (int tried = 0; tried < slots; ++tried) {
        k = ((k + by) % slots + slots) % slots;
        if (k == from) return;
        if (tray->child(static_cast<std::size_t>(k)).childCount() > 0) return pickByKey(k);
    }
}

void GamePlay::dropByKey() {
    platform::SceneObject* piece = keyPickedPiece();
    BoardCursor* cursor = _boardCursor.get();
    const Block* block = piece ? piece->getComponent<Block>() : nullptr;
    if (!block || !cursor || !BlockManager::Instance) return;
    if (dropHeldPieceAt(cursor->anchorFor(*block))) {
        _keyPicked = false;
        SelectedObject = nullptr;
        return;
    }
    // The piece stays picked where it does not fit; the check is the mouse's after a miss.
    playsounds::failBlock();
    checkForRestObjectPlacing();
}

void GamePlay::putDownKeyPiece() {
    if (platform::SceneObject* piece = keyPickedPiece()) returnToSlot(*piece);
    _keyPicked = false;
    IsBlockSelected = false;
    SelectedObject = nullptr;
}

void GamePlay::showBoardCursor(bool pointerHolds) {
    BoardCursor* cursor = _boardCursor.get();
    if (!cursor) return;
    _cursorLive = platform::Input::navigationInUse();
    // A key pressed during a drag does not bring the cursor up over the dragged piece.
    if (!_cursorLive || pointerHolds) return cursor->hide();
    const platform::SceneObject* piece = keyPickedPiece();
    const Block* block = piece ? piece->getComponent<Block>() : nullptr;
    cursor->show(block, block && fitsAt(cursor->anchorFor(*block)));
}
