#pragma once
// DesktopToast: toasts on a desktop. Each show replaces the current toast: it is handed to
// the registered presenter, if any, and kept (text and expiry on the real-time clock,
// which the time scale does not stop) so a UI component can also draw it by polling.
// Owned by Services; main thread only.
#include "platform/services/Toast.h"

namespace platform {

class ToastPresenter;

class DesktopToast : public Toast {
  public:
    void show(std::string text, double seconds) override;

    // Not owned; nullptr (the default) only keeps the toast for polling.
    void setPresenter(ToastPresenter* presenter) { _presenter = presenter; }

    const std::string& latestText() const { return _text; }
    // Time::unscaledTime() at which the latest toast ends.
    double expiresAt() const { return _expiresAt; }
    // The latest toast's text while it lasts at `unscaledNow`, else empty.
    std::string visibleText(double unscaledNow) const;

  private:
    ToastPresenter* _presenter = nullptr;
    std::string _text;
    double _expiresAt = 0;
};

} // namespace platform
