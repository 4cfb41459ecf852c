/*
 * Shows one toast at a time on a single reused pill. The toast service calls showToast, which sets
 * the text, the time the fade begins and the pill's place; update then fades the pill and hides
 * it. The place is chosen once per toast and kept until it goes.
 */
#include "screens/ToastOverlay.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/services/DesktopToast.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

void ToastOverlay::awake() {
    using platform::SecondCopy, platform::Lifetime;
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
    // Stays null when the installed service is of another kind, and then nothing is registered.
    _service = dynamic_cast<platform::DesktopToast*>(&platform::Services::toast());
    if (_service) _service->setPresenter(this);
    if (platform::CanvasGroup* pill = _pill.get()) {
        pill->sceneObject().setActive(false);
        // Read before any toast moves the pill, so each placing starts from the scene's own
        // height.
        _homeY = pill->sceneObject().rect().anchoredPosition().y;
    }
}

void ToastOverlay::onDestroy() {
    // The remembered service is used only if it is still the installed one. A copy turned away in
    // awake has none, so its end leaves the live overlay registered.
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
    // A toast arriving during another restarts the hold at full opacity. Negative seconds count as
    // no hold.
    _fadeStartsAt = platform::Time::unscaledTime() + (seconds > 0 ? seconds : 0);
    setPillAlpha(1);
    if (platform::CanvasGroup* pill = _pill.get()) pill->sceneObject().setActive(true);
    placePill();
}

namespace {

// Taking the minimum and absolute difference keeps the size positive if the matrix flips an axis.
platform::Rect canvasBox(const platform::SceneObject& o) {
    const platform::Rect local = o.rect().rect();
    const platform::Affine2 m = o.rect().canvasMatrix();
    const platform::Vec2 a = m.apply({local.x, local.y});
    const platform::Vec2 b = m.apply({local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The comparisons are strict, so boxes that only touch do not overlap.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void collectButtons(const platform::SceneObject& o, const platform::SceneObject& skip, std::vector<platform::Rect>& out) {
    // An inactive object rules out its whole subtree, and skip leaves out the overlay's own.
    if (&o == &skip || !o.activeSelf()) return;
    if (auto* b = o.getComponent<platform::Button>(); b && b->enabled() && b->isInteractable())
        out.push_back(canvasBox(o));
    for (std::size_t i = 0; i < o.childCount(); ++i) collectButtons(o.child(i), skip, out);
}

} // namespace

void ToastOverlay::placePill() {
    platform::CanvasGroup* group = _pill.get();
    platform::Engine* engine = platform::Engine::currentOrNull();
    if (!group || !engine) return;
    platform::RectTransform& rect = group->sceneObject().rect();
    std::vector<platform::Rect> buttons;
    for (auto& root : engine->scenes().roots()) collectButtons(*root, sceneObject(), buttons);
    const float half = platform::Canvas::canvasSize().y / 2;
    // Measures by really moving the pill, so the last height tried is where it stays.
    const auto boxAt = [&](float y) {
        rect.setAnchoredPosition({rect.anchoredPosition().x, y});
        return canvasBox(group->sceneObject());
    };
    const auto free = [&](platform::Rect box) {
        const float c = kButtonClearance;
        box = {box.x - c, box.y - c, box.width + 2 * c, box.height + 2 * c};
        return std::none_of(buttons.begin(), buttons.end(), [&](const platform::Rect& b) { return overlaps(box, b); });
    };
    if (free(boxAt(_homeY))) return;
    // The scene's place is taken: the lowest free place, from just above the bottom edge up.
    const float lowest = _homeY - (boxAt(_homeY).y - (-half + kEdgeMargin));
    // lowest puts the pill's bottom at the margin. With a canvas 1000 high, a home of -400 and a
    // bottom there of -430, the target is -488, so lowest is -458.
    for (float y = lowest;; y += kPlaceStep) {
        const platform::Rect box = boxAt(y);
        if (box.y + box.height > half - kEdgeMargin) break;
        if (free(box)) return;
    }
    boxAt(_homeY); // nowhere is free: the scene's place it is
}

void ToastOverlay::update() {
    if (!IsShowing()) return;
    platform::Application::requestFrame(); // the hold before the fade changes nothing on screen
    // A toast shown at 10 for 2 seconds has faded by 0.25 at 12.1, giving an opacity of 0.75, and
    // is hidden from 12.4.
    const double faded = (platform::Time::unscaledTime() - _fadeStartsAt) / kFadeSeconds;
    if (faded <= 0) return;
    if (faded >= 1) {
        // _pill needs no test here, since IsShowing has already found it.
        _pill->sceneObject().setActive(false);
        return;
    }
    setPillAlpha(static_cast<float>(1 - faded));
}

void ToastOverlay::setPillAlpha(float alpha) {
    if (platform::CanvasGroup* pill = _pill.get()) pill->setAlpha(alpha);
}
