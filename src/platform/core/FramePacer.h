#pragma once
// FramePacer: when the frame loop's next frame may start. Frames keep to a grid of the
// target period in real time: an input or a wake-up never starts a frame before its slot,
// a late frame lets the next one start at once without catching up on the ones it missed,
// and a slot is never more than one period ahead of now. Owned by the Engine; main thread.
namespace platform {

class FramePacer {
public:
    // The slot of the frame after the last one started, seen from `now`.
    double slotAfter(double now, double periodSeconds) const;
    // The frame now starting was given the slot `slot` (or started off the grid, after a
    // rest, at that time); the grid goes on from there.
    void startFrame(double slot) { _slot = slot; }

private:
    double _slot = 0;
};

} // namespace platform
