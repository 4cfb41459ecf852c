#pragma once
// GameInfoPanel: the menu's how-to-play panel. It fades in at the top of its scrolling
// text, then scrolls down slowly by itself, one thousandth of the range per frame at time
// scale 1 (so it stands still while the game's time is stopped); its close button fades it
// out. Sits on the panel's own object, which is hidden while the panel is closed; lives
// with the menu scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"

class GameInfoPanel : public platform::ComponentOf<GameInfoPanel> {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kScrollPerFrame = 1.0f / 1000.0f; // times the time scale

    // Scene settings.
    platform::Ref<platform::CanvasGroup> _rootCanvasGroup;
    platform::Ref<platform::ScrollView> _scrollRect;

    void Show();
    void Hide(); // bound to the close button and to back
    // From Show until Hide starts the fade-out.
    bool IsOpen() const { return _open; }

    void update() override;
    void remapRefs(const platform::RefRemap& remap) override;

  private:
    // The panel fades out, then is hidden.
    platform::Routine hideSequence();

    bool _open = false;
};
