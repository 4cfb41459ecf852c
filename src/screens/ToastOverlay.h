#pragma once
// ToastOverlay: draws the desktop's toasts: a dark pill near the bottom of the window with
// the text, held for the toast's seconds and then faded out, on the real-time clock so a
// paused game (time scale 0) still sees it go. It never takes a press. It sits on its own
// root that survives loads and is drawn on top of every scene. At creation it registers
// itself with the installed desktop toast service and clears that when destroyed; a later
// copy removes its own object. Build it with scenes::addToastOverlay. Main thread only.
#include "platform/core/Component.h"
#include "platform/services/ToastPresenter.h"

namespace platform {
class CanvasGroup;
class DesktopToast;
class Text;
} // namespace platform

class ToastOverlay : public platform::ComponentOf<ToastOverlay>, public platform::ToastPresenter {
  public:
    static constexpr double kFadeSeconds = 0.4;
    static inline platform::Ref<ToastOverlay> Instance;

    // Scene settings.
    platform::Ref<platform::CanvasGroup> _pill; // the pill's group: its opacity fades
    platform::Ref<platform::Text> _text;

    bool IsShowing() const;
    void showToast(const std::string& text, double seconds) override;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(const platform::RefRemap& remap) override;

  private:
    void setPillAlpha(float alpha);

    platform::DesktopToast* _service = nullptr; // where this is registered
    double _fadeStartsAt = 0;                   // unscaled time
};
