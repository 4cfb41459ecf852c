#pragma once
// A player's drag of a tray piece onto the board, as the pointer events the back-end sends:
// press on the slot, wait for the lift to finish, move past the drag threshold (that move
// starts the drag and is not applied to the piece), move so that the piece's reference cell
// lies over `target`, release. Each event is followed by one frame.
#include "board/Block.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "support/SceneQueries.h"

#include <functional>

namespace testsupport {

inline constexpr int kLiftFrames = 15;

// Returns where the finger was released (screen pixels).
inline platform::Vec2 dragPiece(platform::HeadlessBackend& backend, const std::function<void(int)>& stepFrames,
                                const platform::SceneObject& piece, platform::Vec2 pressAt, platform::Vec2 target) {
    using platform::PointerPhase;
    const auto send = [&](PointerPhase phase, platform::Vec2 at) {
        backend.pointer(phase, at);
        stepFrames(1);
    };
    send(PointerPhase::Down, pressAt);
    stepFrames(kLiftFrames);
    platform::Vec2 finger = pressAt + platform::Vec2{0, 20};
    send(PointerPhase::Move, finger);
    if (const Block* block = piece.getComponent<Block>(); block && block->ObjectDetails.ColliderObject)
        finger = finger + (target - screenOf(*block->ObjectDetails.ColliderObject));
    send(PointerPhase::Move, finger);
    send(PointerPhase::Up, finger);
    return finger;
}

} // namespace testsupport
