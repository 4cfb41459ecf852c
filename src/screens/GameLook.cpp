/*
 * Combines the player's stored choices with the desktop's preferences into the one look that is
 * shown. Setters and the desktop's watcher both end in refresh, which compares the result with the
 * last one and raises the revision only on a difference. Followers poll that revision through the
 * static readers, which also work when no look is live.
 */
#include "screens/GameLook.h"

#include "board/GameBlockColors.h"
#include "platform/core/Application.h"
#include "platform/core/Changes.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/Appearance.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"

namespace {

// A stored choice of three; anything else reads as the first, System.
template <class Choice> Choice storedChoice(const char* key) {
    // A stored 2 is the third choice, while 7 or a missing key falls back to System.
    const int stored = platform::Prefs::getInt(key, 0);
    return stored == 1 || stored == 2 ? static_cast<Choice>(stored) : static_cast<Choice>(0);
}

bool decide(DesktopChoice choice, bool desktop) {
    return choice == DesktopChoice::System ? desktop : choice == DesktopChoice::On;
}

} // namespace

void GameLook::awake() {
    using platform::SecondCopy, platform::Lifetime;
    // A later copy leaves before it starts watching, so its _watching stays false.
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
    _theme = storedChoice<ThemeChoice>(kThemeKey);
    _contrast = storedChoice<DesktopChoice>(kContrastKey);
    _motion = storedChoice<DesktopChoice>(kMotionKey);
    _patterns = platform::Prefs::getInt(kPatternsKey, 0) == 1;
    // The callback holds a Ref and checks it, so a call after the look is gone does nothing.
    platform::Services::appearance().watch([self = platform::Ref<GameLook>(*this)] {
        if (GameLook* look = self.get()) look->refresh();
    });
    _watching = true;
    refresh();
}

void GameLook::onDestroy() {
    // The desktop has one watcher slot, cleared here only by the copy that filled it; a rejected
    // copy must not silence the live one.
    if (_watching) platform::Services::appearance().watch({});
}

// Setters change their field before calling this, because refresh reads the fields and not the
// store.
void GameLook::store(const char* key, int value) {
    platform::Prefs::setInt(key, value);
    platform::Prefs::save();
    refresh();
}

void GameLook::SetTheme(ThemeChoice choice) {
    _theme = choice;
    store(kThemeKey, static_cast<int>(choice));
}

void GameLook::SetContrast(DesktopChoice choice) {
    _contrast = choice;
    store(kContrastKey, static_cast<int>(choice));
}

void GameLook::SetMotion(DesktopChoice choice) {
    _motion = choice;
    store(kMotionKey, static_cast<int>(choice));
}

void GameLook::SetPatterns(bool on) {
    _patterns = on;
    store(kPatternsKey, on ? 1 : 0);
}

// The desktop is asked again each time, so a choice set back to System takes on its present state
// at once.
void GameLook::refresh() {
    const platform::AppearancePreference desktop = platform::Services::appearance().preference();
    Shown shown;
    shown.light = _theme == ThemeChoice::System ? desktop.colorScheme == platform::ColorScheme::Light
                                                : _theme == ThemeChoice::Light;
    shown.highContrast = decide(_contrast, desktop.highContrast);
    shown.lessMotion = decide(_motion, desktop.reducedMotion);
    shown.patterns = _patterns;
    // Done before the early return, so the block colours get the theme even when the look itself
    // has not changed.
    if (GameBlockColors* colors = GameBlockColors::Instance.get()) colors->ShowLightTheme = shown.light;
    if (shown == _shown) return;
    _shown = shown;
    // Raised after _shown is replaced, so whoever sees the new number also reads the new look.
    ++_revision;
    platform::markChanged();
    // Asks for a frame in which the followers can pick up the change.
    platform::Application::requestFrame();
}

bool GameLook::lightShown() {
    const GameLook* look = Instance.get();
    return look && look->_shown.light;
}

bool GameLook::highContrastShown() {
    const GameLook* look = Instance.get();
    return look && look->_shown.highContrast;
}

bool GameLook::lessMotionShown() {
    const GameLook* look = Instance.get();
    return look && look->_shown.lessMotion;
}

bool GameLook::patternsShown() {
    const GameLook* look = Instance.get();
    return look && look->_shown.patterns;
}

std::uint64_t GameLook::shownRevision() {
    const GameLook* look = Instance.get();
    // A live look starts at 1, so 0 stands for none, and a follower that starts from 0 applies the
    // first live look it meets.
    return look ? look->Revision() : 0;
}
