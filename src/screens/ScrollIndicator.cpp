/*
 * Each frame, turns the scroll view's position into the thumb's offset from the track's centre.
 */
#include "screens/ScrollIndicator.h"

#include <algorithm>

void ScrollIndicator::update() {
    const platform::ScrollView* scroll = _scroll.get();
    platform::SceneObject* thumb = _thumb.get();
    if (!scroll || !thumb) return;
    const float track = sceneObject().rect().sizeDelta().y;
    const float size = thumb->rect().sizeDelta().y;
    // 1 is the top, 0 the bottom.
    const float position = std::clamp(scroll->verticalNormalizedPosition(), 0.0f, 1.0f);
    // With a track of 400 and a thumb of 100, the ends are 150 and -150.
    const platform::Vec2 at{0, (position - 0.5f) * (track - size)};
    if (thumb->rect().anchoredPosition() != at) thumb->rect().setAnchoredPosition(at);
}
