/*
 * Stores each toast with the time it ends, which visibleText compares with the caller's clock.
 */
#include "platform/services/DesktopToast.h"

#include "platform/core/Engine.h"
#include "platform/services/ToastPresenter.h"

namespace platform {

void DesktopToast::show(std::string text, double seconds) {
    const Engine* engine = Engine::currentOrNull();
    const double now = engine ? Engine::current().time().realTime() : 0.0;
    _text = std::move(text);
    // Shown at 10.0 for 2.0 seconds it ends at 12.0; a negative duration counts as 0.
    _expiresAt = now + (seconds > 0 ? seconds : 0);
    if (_presenter) _presenter->showToast(_text, seconds);
}

std::string DesktopToast::visibleText(double unscaledNow) const {
    return unscaledNow < _expiresAt ? _text : std::string();
}

} // namespace platform
