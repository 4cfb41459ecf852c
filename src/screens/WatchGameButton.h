#pragma once
// WatchGameButton: while the player holds this button down, the game-over panel's content
// turns transparent so the final board behind it shows; releasing brings it back. It
// changes nothing else of the panel. Component on the watch button of the game-over panel;
// lives and dies with it. Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"

class WatchGameButton : public platform::ComponentOf<WatchGameButton>,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler {
public:
    static constexpr float kFadeSeconds = 0.1f;

    // Scene setting: the group holding the visible content of the game-over panel.
    platform::Ref<platform::CanvasGroup> _gameOverCanvasGroup;

    void onWatchGame();
    void onStopWatchGame();

    void onPointerDown(platform::PointerEventData& data) override;
    void onPointerUp(platform::PointerEventData& data) override;
    void remapRefs(const platform::RefRemap& remap) override;

private:
    void fadeTo(float alpha);
};
