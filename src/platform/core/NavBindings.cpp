/*
 * Maps keys and gamepad buttons to navigation actions and tells which actions repeat while held.
 * Input looks up the action first, then asks repeats about it to decide whether a held key's
 * repeat is passed on. A key or button without an action gives nullopt, so it adds no navigation
 * event.
 */
#include "platform/core/NavBindings.h"

namespace platform {

std::optional<NavAction> actionForKey(Key key, KeyMods mods) {
    // Ctrl and Alt combinations belong to the window and the desktop.
    if (mods.ctrl || mods.alt) return std::nullopt;
    switch (key) {
    case Key::Up:
    case Key::W: return NavAction::Up;
    case Key::Down:
    case Key::S: return NavAction::Down;
    case Key::Left:
    case Key::A: return NavAction::Left;
    case Key::Right:
    case Key::D: return NavAction::Right;
    case Key::PageUp: return NavAction::PageUp;
    case Key::PageDown: return NavAction::PageDown;
    // Shift changes the result only here: Shift+Tab gives Previous, while Shift+W is still Up.
    case Key::Tab: return mods.shift ? NavAction::Previous : NavAction::Next;
    case Key::Enter:
    case Key::Space: return NavAction::Confirm;
    case Key::Escape: return NavAction::Back;
    case Key::Digit1: return NavAction::Pick1;
    case Key::Digit2: return NavAction::Pick2;
    case Key::Digit3: return NavAction::Pick3;
    case Key::F1:
    case Key::Slash: return NavAction::Help;
    // M has no action, but Input still records its press, so getKeyDown can see it.
    case Key::M:
    case Key::Other: break;
    }
    return std::nullopt;
}

std::optional<NavAction> actionForButton(GamepadButton button) {
    switch (button) {
    case GamepadButton::DpadUp: return NavAction::Up;
    case GamepadButton::DpadDown: return NavAction::Down;
    case GamepadButton::DpadLeft: return NavAction::Left;
    case GamepadButton::DpadRight: return NavAction::Right;
    case GamepadButton::A: return NavAction::Confirm;
    case GamepadButton::B: return NavAction::Back;
    case GamepadButton::Start: return NavAction::Pause;
    // The Back button gives Help, not the action of the same name, which comes from B.
    case GamepadButton::Back: return NavAction::Help;
    case GamepadButton::LeftShoulder: return NavAction::Previous;
    case GamepadButton::RightShoulder: return NavAction::Next;
    case GamepadButton::Other: break;
    }
    return std::nullopt;
}

bool repeats(NavAction action) {
    switch (action) {
    case NavAction::Up:
    case NavAction::Down:
    case NavAction::Left:
    case NavAction::Right:
    case NavAction::PageUp:
    case NavAction::PageDown:
    case NavAction::Next:
    case NavAction::Previous: return true;
    // An action added to the enum counts once per press unless it is also listed above.
    default: return false;
    }
}

} // namespace platform
