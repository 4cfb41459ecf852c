#pragma once
// GameInfoPanel: the menu's how-to-play panel. It fades in at the top of its scrolling
// text, then scrolls down slowly by itself at a fixed speed in game time (the whole range
// in kScrollSeconds, whatever the frame rate; still while the game's time is stopped or the
// window is in the background) until the player moves the text: by dragging it, by the
// mouse's wheel, by the arrows and Page Up / Page Down or by the pad's up and down, which
// scroll it while the panel is open (Tab and the shoulders still move the focus). Its close
// button fades it out. Sits on the panel's own object, which is hidden while the panel is closed; lives
// with the menu scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/NavigateHandler.h"
#include "platform/ui/ScrollView.h"

class GameInfoPanel : public platform::ComponentOf<GameInfoPanel>, public platform::INavigateHandler {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kScrollSeconds = 17.0f; // from the top to the bottom
    // What an arrow moves the text by (text units): about a line of the body text. A page
    // keeps this much of the view it leaves in sight.
    static constexpr float kLineStep = 44.0f;

    // Scene settings.
    platform::Ref<platform::CanvasGroup> _rootCanvasGroup;
    platform::Ref<platform::ScrollView> _scrollRect;

    void Show();
    void Hide(); // bound to the close button and to back
    // From Show until Hide starts the fade-out.
    bool IsOpen() const { return _open; }

    void update() override;
    bool onNavigate(const platform::NavEvent& event) override;
    void onApplicationFocus(bool hasFocus) override { _inBackground = !hasFocus; }
    void remapRefs(const platform::RefRemap& remap) override;

  private:
    // The panel fades out, then is hidden.
    platform::Routine hideSequence();

    bool _open = false;
    bool _inBackground = false;
    bool _autoScroll = true; // until the player moves the text
    float _lastSet = 1;      // the position the auto-scroll left
};
