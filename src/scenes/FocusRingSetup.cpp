/*
 * Fills in one style and gives it to the current focus navigator; with no navigator it does
 * nothing, so the engine must be running first.
 */
#include "scenes/FocusRingSetup.h"

#include "platform/ui/FocusNavigator.h"
#include "scenes/PanelParts.h"

namespace scenes {

void applyFocusRingStyle() {
    platform::FocusNavigator* navigator = platform::FocusNavigator::current();
    if (!navigator) return;
    platform::FocusRingStyle style;
    // Corners go clockwise from the top left, each with its own picture.
    style.corners = {platform::Sprite{"ui/focus_corner_tl.svg"}, platform::Sprite{"ui/focus_corner_tr.svg"},
                     platform::Sprite{"ui/focus_corner_br.svg"}, platform::Sprite{"ui/focus_corner_bl.svg"}};
    style.edge = {"ui/pixel.svg"};
    style.color = parts::kGold;
    style.cornerThickness = 0.1f; // the corner pictures' stroke is a tenth of their size
    style.margin = 10;
    navigator->setStyle(style);
}

} // namespace scenes
