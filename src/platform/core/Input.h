#pragma once
// Input: what the player did in this frame. Keys and gamepad buttons arrive as raw events
// and are also turned into navigation actions (NavBindings), so game code asks for
// "confirm" or "move left" and never cares which device said it. Pointer events wait here
// to be routed. Screen positions are pixels with the origin at the bottom-left and y up, so
// screen and canvas deltas agree. Filled by the engine from the back-end's events at the
// start of a frame; main thread only.
#include "platform/core/Math.h"

#include <optional>
#include <vector>

namespace platform {

enum class Key {
    Escape, Space, Enter, Tab, Up, Down, Left, Right, PageUp, PageDown, W, A, S, D,
    Digit1, Digit2, Digit3, M, F1, Slash, Other
};

struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class GamepadButton { A, B, Start, Back, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Other };

// What a key or a button means to menus and to play. Moves and Next/Previous repeat while
// held; the others count once per press. PageUp and PageDown mean something only to what
// scrolls.
enum class NavAction {
    Up, Down, Left, Right, PageUp, PageDown, Next, Previous, Confirm, Back, Pause, Pick1, Pick2, Pick3, Help
};

enum class NavSource { Keyboard, Gamepad, Injected };

struct NavEvent {
    NavAction action = NavAction::Confirm;
    bool pressed = true; // false: the key or button went up
    bool repeat = false; // a repeat of a held key or direction
    NavSource source = NavSource::Keyboard;
    bool consumed = false; // a handler took it; later readers do not see it
};

// Cancel: the window lost the pointer (focus lost, minimised); the gesture in progress ends
// without a release, so nothing is dropped or clicked by it. Wheel: the mouse's wheel turned
// where the mouse is, whether a gesture is under way or not.
enum class PointerPhase { Down, Move, Up, Cancel, Wheel };
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0; // 0 = mouse; touches count from 1
    Vec2 screenPosition;
    Vec2 wheel; // Wheel: notches turned, y > 0 away from the player (towards the top of a text)
};

class Input {
public:
    // How far the mouse must move, without a button, before it counts as the player
    // turning to the mouse (a hand brushing it does not hide the keyboard's cursor).
    static constexpr float kHoverPixels = 6.0f;

    // Game code: did the key go down in this frame (repeats do not count)? The phone's
    // back key is Escape.
    static bool getKeyDown(Key key);
    // Game code: did the action start (or repeat) in this frame, with no handler taking it?
    static bool getActionDown(NavAction action);
    // Game code: this frame's actions in the order they happened, for a handler that takes
    // several in one frame (held keys repeating); it marks what it takes as consumed.
    static std::vector<NavEvent>& actions();
    // True from the last key or button press until the pointer is pressed or moved: the
    // keyboard's and gamepad's cursors show only while this holds.
    static bool navigationInUse();
    // Where the mouse was last seen on the window, pressed or not; none before it moved.
    static std::optional<Vec2> mousePosition();

    void beginFrame();
    void keyEvent(Key key, KeyMods mods, bool pressed, bool repeat);
    void gamepadEvent(GamepadButton button, bool pressed, bool repeat);
    void navEvent(NavEvent event);
    void pointerHover(Vec2 screenPosition);
    bool keyDown(Key key) const;
    bool actionDown(NavAction action) const;
    bool usingNavigation() const { return _navigationInUse; }
    // This frame's actions, in the order they happened; handlers mark what they take.
    std::vector<NavEvent>& navEvents() { return _nav; }
    void pushPointer(const PointerInput& input);
    // A mouse button or a finger is down (pressed and not yet released or cancelled).
    bool pointerHeld() const { return !_held.empty(); }
    // Queued in order with the pointer input, without counting as the player using the pointer.
    void cancelPointer();
    std::vector<PointerInput> takePointer();

private:
    std::vector<Key> _down;
    std::vector<NavEvent> _nav;
    std::vector<PointerInput> _pointer;
    std::vector<int> _held; // pointer ids down
    bool _navigationInUse = false;
    bool _hoverAnchored = false;
    Vec2 _hoverAnchor;
    std::optional<Vec2> _mouse;
};

} // namespace platform
