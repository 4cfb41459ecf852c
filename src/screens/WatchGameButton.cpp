/*
 * Turns press and release into fades of one canvas group, to alpha 0 and back to 1, both through
 * fadeTo.
 */
#include "screens/WatchGameButton.h"

#include "platform/anim/Tweens.h"
#include "screens/ScreenServices.h"

void WatchGameButton::onWatchGame() {
    screens::logEvent("watch_game_btn_gameover");
    fadeTo(0);
}

void WatchGameButton::onStopWatchGame() { fadeTo(1); }

void WatchGameButton::fadeTo(float alpha) {
    platform::CanvasGroup* group = _gameOverCanvasGroup.get();
    if (!group) return;
    // The fade started last decides; it starts from wherever the other one got to.
    platform::tween::kill(*group);
    // Released when alpha has reached 0.4, the group goes from 0.4 to 1 in the full 0.1 s.
    platform::tween::fade(*group, alpha, kFadeSeconds);
}

void WatchGameButton::onPointerDown(platform::PointerEventData&) { onWatchGame(); }
void WatchGameButton::onPointerUp(platform::PointerEventData&) { onStopWatchGame(); }

void WatchGameButton::remapRefs(const platform::RefRemap& remap) { remap(_gameOverCanvasGroup); }
