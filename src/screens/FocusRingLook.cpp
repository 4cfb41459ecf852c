/*
 * Recolours the current navigator's ring when the look's revision differs from the one last
 * applied.
 */
#include "screens/FocusRingLook.h"

#include "platform/ui/FocusNavigator.h"
#include "screens/GameLook.h"

void FocusRingLook::update() {
    platform::FocusNavigator* navigator = platform::FocusNavigator::current();
    // Without a navigator the revision is not marked as applied, so the colour is set once one
    // appears.
    if (!navigator || _applied == GameLook::shownRevision()) return;
    _applied = GameLook::shownRevision();
    const bool light = GameLook::lightShown();
    const bool high = GameLook::highContrastShown();
    navigator->setRingColor(light ? (high ? lightHighContrast : lightColor)
                                  : (high ? darkHighContrast : darkColor));
}
