#pragma once
// NavBindings: the one table of which key or gamepad button means which navigation action:
// arrows and W A S D move, Page Up and Page Down page, Tab and Shift+Tab step to the next and previous, Enter and
// Space confirm (Alt+Enter is the window's, not the game's), Escape is back, 1 2 3 pick;
// on a gamepad the d-pad moves, A confirms, B is back, the shoulders step, Start pauses.
// Pure functions; any thread.
#include "platform/core/Input.h"

#include <optional>

namespace platform {

std::optional<NavAction> actionForKey(Key key, KeyMods mods);
std::optional<NavAction> actionForButton(GamepadButton button);
// Whether a held key or direction keeps producing the action.
bool repeats(NavAction action);

} // namespace platform
