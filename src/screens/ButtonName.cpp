/*
 * Decides each frame whether the button's name tag is shown, and while it is, sizes the tag to its
 * text and shifts it inside the window. Whether keys or the mouse are in use settles which test
 * applies. The placing is worked out afresh from the button's place, so it follows a resized
 * window.
 */
#include "screens/ButtonName.h"

#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

// While keys are in use a resting mouse is ignored, so two buttons do not show their names at
// once.
bool ButtonName::wanted() const {
    const platform::Button* button = sceneObject().getComponent<platform::Button>();
    if (!button) return false;
    if (platform::Input::navigationInUse()) {
        const platform::FocusNavigator* navigator = platform::FocusNavigator::current();
        return navigator && navigator->focused() == button;
    }
    const auto mouse = platform::Input::mousePosition();
    if (!mouse) return false;
    const auto& rect = sceneObject().rect();
    const platform::Vec2 scale = rect.canvasMatrix().axisScales();
    const platform::Vec2 at = platform::Canvas::screenToCanvas(*mouse) - rect.canvasPosition();
    // Offsets are taken from the rect's centre, hence half the size each way, scaled to canvas
    // units.
    return std::abs(at.x) <= rect.sizeDelta().x * scale.x / 2 && std::abs(at.y) <= rect.sizeDelta().y * scale.y / 2;
}

void ButtonName::update() {
    platform::SceneObject* tag = _tag.get();
    if (!tag) return;
    const bool show = wanted();
    if (tag->activeSelf() != show) tag->setActive(show);
    if (show) keepInWindow(*tag);
}

void ButtonName::keepInWindow(platform::SceneObject& tag) {
    // As wide as the name is drawn, which in a small window is larger than laid out.
    if (platform::SceneObject* name = tag.findChild("Name"))
        if (const auto* text = name->getComponent<platform::Text>()) {
            // Ten letters at a drawn size of 30 give 40 + 0.7 * 30 * 10 = 250, and the name inside
            // gets 230.
            const float width = kTagPadding + kCharWidthEm * text->drawnFontSize() * static_cast<float>(text->text().size());
            if (tag.rect().sizeDelta().x != width) {
                tag.rect().setSizeDelta({width, tag.rect().sizeDelta().y});
                name->rect().setSizeDelta({width - kTagPadding / 2, name->rect().sizeDelta().y});
            }
        }
    // Centred over its button, unless that takes it past the window's side: a button near
    // the edge shows its whole name, shifted inwards.
    auto& rect = tag.rect();
    const float scale = rect.canvasMatrix().axisScales().x;
    // The shift is divided by the scale below, so a tag scaled to nothing is left alone.
    if (scale <= 0) return;
    const float half = rect.sizeDelta().x * scale / 2;
    const float room = platform::Canvas::canvasSize().x / 2 - kWindowMargin;
    // Taking off the tag's present shift gives its unshifted centre; otherwise each frame would
    // build on the last one's correction.
    const float centre = rect.canvasPosition().x - rect.anchoredPosition().x * scale;
    // With room 488, half 125 and centre 400 the tag moves to 363. For a tag wider than the window
    // the max keeps the bounds in order, as std::clamp requires, and the tag's left end stays at
    // the margin.
    const float wanted = std::clamp(centre, -room + half, std::max(-room + half, room - half));
    rect.setAnchoredPosition({(wanted - centre) / scale, rect.anchoredPosition().y});
}

// No update runs while disabled, so the tag would otherwise still be on when the button returns.
void ButtonName::onDisable() {
    if (platform::SceneObject* tag = _tag.get(); tag && tag->activeSelf()) tag->setActive(false);
}
