#pragma once
// WindowMemory: the window's placement kept in the preference store between runs, under
// the WINDOW_* keys of PlayerKeys. Read before the window opens (the engine, and so Prefs,
// does not exist yet), written when the game closes. Main thread.
#include "platform/backend/WindowPlacement.h"

#include <optional>

namespace platform {
class PreferenceStore;
}

namespace vornel {

// None when no usable placement was stored (first run, or sizes that are not positive).
std::optional<platform::WindowPlacement> readWindowPlacement(const platform::PreferenceStore& store);
// Sets the keys; the caller saves the store.
void storeWindowPlacement(platform::PreferenceStore& store, const platform::WindowPlacement& placement);

} // namespace vornel
