#pragma once
// ToastOverlay: draws the desktop's toasts: a dark pill near the bottom of the window with
// the text, held for the toast's seconds and then faded out, on the real-time clock so a
// paused game (time scale 0) still sees it go. It never takes a press, and it covers no
// button (nor the focus ring round one): where one lies at its place near the bottom, the
// pill goes to the lowest place that is free, from just above the window's bottom edge up. It sits on its own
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
    // Canvas units kept between the pill and a button, room for the focus ring round it.
    static constexpr float kButtonClearance = 20;
    static constexpr float kPlaceStep = 8;
    static constexpr float kEdgeMargin = 12; // kept from the window's edges when it moves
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
    // Puts the pill at its scene place, or else at the lowest place where it covers no button.
    void placePill();

    platform::DesktopToast* _service = nullptr; // where this is registered
    double _fadeStartsAt = 0;                   // unscaled time
    float _homeY = 0;                           // the pill's anchored y as the scene set it
};
