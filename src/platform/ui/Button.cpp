/*
 * Pointer events only set `_pressed`; update() moves `_amount` towards it, and applyFeedback()
 * turns that amount into a scale. A click is a separate event and does not wait for the easing.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool Button::isInteractable() const {
    if (!interactable) return false;
    // Walks from the button's own object to the root; a disabled CanvasGroup has no say.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = componentCast<const CanvasGroup>(c.get()); g && g->enabled() && !g->interactable())
                return false;
    return isOnScreen();
}

bool Button::isOnScreen() const {
    const Rect local = rectTransform().rect();
    const Affine2 m = rectTransform().canvasMatrix();
    // Canvas space is centred on the window, so one half size bounds both sides: a canvas 1080
    // wide allows x up to 540.5 either way.
    const Vec2 half = Canvas::canvasSize() / 2 + Vec2{kOnScreenSlack, kOnScreenSlack};
    for (Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y},
                        Vec2{local.x, local.y + local.height}, Vec2{local.x + local.width, local.y + local.height}}) {
        const Vec2 c = m.apply(corner);
        if (std::abs(c.x) > half.x || std::abs(c.y) > half.y) return false;
    }
    return true;
}

void Button::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    // Only a button at rest has a trustworthy resting scale; mid-ease it is shrunk.
    if (_amount == 0) _restScale = rectTransform().localScale();
    _pressed = true;
}

void Button::onPointerUp(PointerEventData&) {
    // Not tied to isInteractable(), so a button disabled while held still eases back.
    _pressed = false;
}

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    if (FocusNavigator* nav = FocusNavigator::current()) nav->buttonClicked(*this);
    if (onClick) onClick();
}

void Button::update() {
    const float target = _pressed ? 1.0f : 0.0f;
    if (_amount == target) return;
    // Linear in time: a 0.016 s frame adds 0.2, so a full press takes five such frames.
    const float step = Time::unscaledDeltaTime() / kFeedbackSeconds;
    _amount = _pressed ? std::min(1.0f, _amount + step) : std::max(0.0f, _amount - step);
    applyFeedback();
}

void Button::onDisable() {
    // A button hidden mid-press must come back at its own size.
    _pressed = false;
    // At rest the scale must not be written: `_restScale` may still be its default or out of date.
    if (_amount == 0) return;
    _amount = 0;
    applyFeedback();
}

void Button::applyFeedback() {
    // Smoothstep eases both ways and stays continuous when a press turns around mid-way.
    const float eased = _amount * _amount * (3 - 2 * _amount);
    // Half-way, `eased` is 0.5, and a pressedScale of 0.94 gives 0.97.
    const float k = lerp(1.0f, pressedScale, eased);
    rectTransform().setLocalScale({_restScale.x * k, _restScale.y * k, _restScale.z});
}

} // namespace platform
