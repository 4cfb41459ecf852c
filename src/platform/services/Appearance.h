#pragma once
// Appearance: what the desktop prefers for the look of programs: a light or dark colour
// scheme, high contrast, less motion. The portal reader answers on a desktop, a fake in
// tests. Owned by Services; main thread only (a reader may learn of changes on a thread of
// its own, but hands them over through MainThreadQueue).
#include <functional>

namespace platform {

enum class ColorScheme { NoPreference, Dark, Light };

struct AppearancePreference {
    ColorScheme colorScheme = ColorScheme::NoPreference;
    bool highContrast = false;
    bool reducedMotion = false;
    friend bool operator==(const AppearancePreference&, const AppearancePreference&) = default;
};

class Appearance {
  public:
    virtual ~Appearance() = default;
    // The desktop's preference as last heard; the defaults when nothing was heard.
    virtual AppearancePreference preference() const = 0;
    // `onChange` runs on the main thread, inside the frame loop, after the preference
    // changed; an empty function stops the calls. Only the latest watcher is called.
    virtual void watch(std::function<void()> onChange) = 0;
};

} // namespace platform
