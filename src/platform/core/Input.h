#pragma once
// Input: keys that went down in this frame, and pointer events waiting to be routed.
// Screen positions are pixels with the origin at the bottom-left and y up, so screen and
// canvas deltas agree. Filled by the back-end at the start of a frame; main thread only.
#include "platform/core/Math.h"

#include <vector>

namespace platform {

enum class Key { Escape, Space, Enter, Other };

enum class PointerPhase { Down, Move, Up };
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0; // 0 = mouse; touches count from 1
    Vec2 screenPosition;
};

class Input {
public:
    // Game code: did the key go down in this frame? (The phone's back key is Escape.)
    static bool getKeyDown(Key key);

    void beginFrame();
    void pressKey(Key key);
    bool keyDown(Key key) const;
    void pushPointer(const PointerInput& input) { _pointer.push_back(input); }
    std::vector<PointerInput> takePointer();

private:
    std::vector<Key> _down;
    std::vector<PointerInput> _pointer;
};

} // namespace platform
