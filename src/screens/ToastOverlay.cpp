/*
 * Shows one toast at a time on a single pill. awake registers this object as the toast service's
 * presenter, showToast sets the text and the moment the fade begins, and update works out the
 * opacity from the clock until the pill is switched off. The pill's active state doubles as the
 * "showing" flag.
 */
#include "screens/ToastOverlay.h"

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/services/DesktopToast.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void ToastOverlay::awake() {
    using platform::SecondCopy, platform::Lifetime;
    // A second copy leaves before registering, so its _service stays null and its onDestroy cannot
    // clear the live overlay's registration.
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
    _service = dynamic_cast<platform::DesktopToast*>(&platform::Services::toast());
    if (_service) _service->setPresenter(this);
    if (platform::CanvasGroup* pill = _pill.get()) pill->sceneObject().setActive(false);
}

void ToastOverlay::onDestroy() {
    // The service may have been replaced since awake; the old pointer is used only if it is still
    // the installed one.
    if (_service && dynamic_cast<platform::DesktopToast*>(&platform::Services::toast()) == _service)
        _service->setPresenter(nullptr);
    _service = nullptr;
}

void ToastOverlay::remapRefs(const platform::RefRemap& remap) {
    remap(_pill);
    remap(_text);
}

bool ToastOverlay::IsShowing() const {
    const platform::CanvasGroup* pill = _pill.get();
    return pill && pill->sceneObject().activeSelf();
}

void ToastOverlay::showToast(const std::string& text, double seconds) {
    if (platform::Text* label = _text.get()) label->setText(text);
    // A negative duration counts as 0, so the fade starts at once.
    _fadeStartsAt = platform::Time::unscaledTime() + (seconds > 0 ? seconds : 0);
    // A toast arriving during another's fade must start fully opaque again.
    setPillAlpha(1);
    if (platform::CanvasGroup* pill = _pill.get()) pill->sceneObject().setActive(true);
}

void ToastOverlay::update() {
    if (!IsShowing()) return;
    platform::Application::requestFrame(); // the hold before the fade changes nothing on screen
    // A 2 s toast shown at 10 starts fading at 12: at 12.1 faded is 0.25 and alpha 0.75, and from
    // 12.4 the pill is off.
    const double faded = (platform::Time::unscaledTime() - _fadeStartsAt) / kFadeSeconds;
    if (faded <= 0) return;
    if (faded >= 1) {
        _pill->sceneObject().setActive(false);
        return;
    }
    setPillAlpha(static_cast<float>(1 - faded));
}

void ToastOverlay::setPillAlpha(float alpha) {
    if (platform::CanvasGroup* pill = _pill.get()) pill->setAlpha(alpha);
}
