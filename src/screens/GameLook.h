#pragma once
// GameLook: the look the game shows now: the light or the dark theme, high contrast, less
// motion, and the patterns that tell the piece colours apart by shape. The player's
// choices are kept in the store. The theme's System follows the desktop's colour scheme
// (no preference: dark); high contrast and less motion follow the desktop unless the
// player turns them on or off. The desktop is followed live. Components that follow the
// look compare Revision() with the one they last applied. One live instance for the whole
// run, on a long-lived object; a later copy removes its own. Main thread only.
#include "platform/core/Component.h"

#include <cstdint>

enum class ThemeChoice { System = 0, Light = 1, Dark = 2 };
// A switch that can also leave the answer to the desktop.
enum class DesktopChoice { System = 0, On = 1, Off = 2 };

class GameLook : public platform::ComponentOf<GameLook> {
  public:
    static inline platform::Ref<GameLook> Instance;
    static constexpr const char* kThemeKey = "THEME";
    static constexpr const char* kContrastKey = "HIGH_CONTRAST";
    static constexpr const char* kMotionKey = "LESS_MOTION";
    static constexpr const char* kPatternsKey = "PATTERNS";

    // Each setter stores the choice at once and applies it.
    ThemeChoice Theme() const { return _theme; }
    void SetTheme(ThemeChoice choice);
    DesktopChoice Contrast() const { return _contrast; }
    void SetContrast(DesktopChoice choice);
    DesktopChoice Motion() const { return _motion; }
    void SetMotion(DesktopChoice choice);
    bool Patterns() const { return _patterns; }
    void SetPatterns(bool on);

    bool IsLight() const { return _shown.light; }
    bool IsHighContrast() const { return _shown.highContrast; }
    bool IsLessMotion() const { return _shown.lessMotion; }
    // Goes up whenever what is shown changes.
    std::uint64_t Revision() const { return _revision; }

    // The live look's, or the plain dark look's when there is none.
    static bool lightShown();
    static bool highContrastShown();
    static bool lessMotionShown();
    static bool patternsShown();
    static std::uint64_t shownRevision();

    void awake() override;
    void onDestroy() override;

  private:
    struct Shown {
        bool light = false;
        bool highContrast = false;
        bool lessMotion = false;
        bool patterns = false;
        bool operator==(const Shown&) const = default;
    };
    // Works out the look from the choices and the desktop; a change bumps the revision.
    void refresh();
    void store(const char* key, int value);

    ThemeChoice _theme = ThemeChoice::System;
    DesktopChoice _contrast = DesktopChoice::System;
    DesktopChoice _motion = DesktopChoice::System;
    bool _patterns = false;
    Shown _shown;
    std::uint64_t _revision = 1;
    bool _watching = false;
};
