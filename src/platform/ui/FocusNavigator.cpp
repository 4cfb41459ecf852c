/*
 * Turns the frame's navigation events into focus moves and button presses inside the topmost open
 * scope, and draws the ring around the focused button. route() runs once the events are in and
 * works in a fixed order: settle the scope, list its buttons, settle the focus, handle the events,
 * place the ring. Each step relies on the one before it. The list of buttons holds plain pointers
 * and is rebuilt on every call, while scope, focus, held button and ring are kept between frames
 * as Refs and tested for null before use. A held Confirm lives in _pressed, and a focus or scope
 * change made here ends it without a click.
 */
#include "platform/ui/FocusNavigator.h"

#include "platform/core/Changes.h"
#include "platform/core/Engine.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigateHandler.h"
#include "platform/ui/PointerEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

FocusNavigator* g_current = nullptr;

// Parents are added before their children, so a nested scope comes after the one around it and
// wins when topScope() searches from the back. An inactive object hides its whole subtree.
void collectScopes(SceneObject& object, std::vector<Ref<FocusScope>>& scopes) {
    if (!object.activeSelf()) return;
    if (auto* scope = object.getComponent<FocusScope>()) scopes.emplace_back(scope);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectScopes(object.child(i), scopes);
}

// isScope is true only for the object the walk starts from. Without it the scope's own FocusScope
// component would end the walk at once; further down, the same test stops at nested scopes.
void collectButtons(SceneObject& object, bool isScope, std::vector<Button*>& out) {
    if (!object.activeSelf()) return;
    if (!isScope && object.getComponent<FocusScope>()) return; // its buttons are its own
    if (auto* button = object.getComponent<Button>(); button && button->enabled() && button->isInteractable())
        out.push_back(button);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectButtons(object.child(i), false, out);
}

// The element's rect on the canvas, as the axis-aligned box around its corners.
Rect canvasBounds(const SceneObject& object) {
    const Rect local = object.rect().rect();
    const Affine2 m = object.rect().canvasMatrix();
    // All four corners are needed because under a rotation any of them can be the outermost: an
    // element 100 by 20 turned a quarter gives a box 20 by 100.
    const Vec2 corners[] = {m.apply({local.x, local.y}), m.apply({local.x + local.width, local.y}),
                            m.apply({local.x, local.y + local.height}),
                            m.apply({local.x + local.width, local.y + local.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 centreOf(const Button* button) { return canvasBounds(button->sceneObject()).center(); }

Rect lerpRect(const Rect& a, const Rect& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
}

// The handlers are gathered as Refs before the first call, because a handler may remove components
// or destroy the object while the calls are running. Whether one is active is asked just before
// its own call, so an earlier handler can switch off a later one.
template <class Handler, class Call> void sendTo(SceneObject& object, Call call) {
    std::vector<Ref<Component>> handlers;
    for (auto& c : object.components())
        if (componentCast<Handler>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*componentCast<Handler>(c));
}

// Whether a handler on the object took the action.
bool offer(SceneObject* object, const NavEvent& event) {
    if (!object) return false;
    bool taken = false;
    // Once one handler has taken the event, the short circuit keeps the rest from being asked.
    sendTo<INavigateHandler>(*object, [&](INavigateHandler& h) { taken = taken || h.onNavigate(event); });
    return taken;
}

bool isMove(NavAction action) {
    switch (action) {
    case NavAction::Up:
    case NavAction::Down:
    case NavAction::Left:
    case NavAction::Right:
    case NavAction::PageUp:
    case NavAction::PageDown: return true;
    default: return false;
    }
}

void place(SceneObject& part, Vec2 centre, Vec2 size) {
    RectTransform& rect = part.rect();
    // A ring at rest asks for the same rects every frame, so unchanged parts are left alone.
    if (rect.anchoredPosition() == centre && rect.sizeDelta() == size) return;
    rect.setCentered(centre, size);
}

} // namespace

FocusNavigator::FocusNavigator() { g_current = this; }

FocusNavigator::~FocusNavigator() {
    // A navigator created later may have replaced this one, and its registration must survive.
    if (g_current == this) g_current = nullptr;
}

FocusNavigator* FocusNavigator::current() { return g_current; }

bool FocusNavigator::ringShown() const {
    const SceneObject* ring = _ring.get();
    return ring && ring->activeInHierarchy();
}

std::vector<Button*> FocusNavigator::readingOrder() const {
    std::vector<Button*> buttons;
    FocusScope* scope = _scope.get();
    if (!scope) return buttons;
    collectButtons(scope->sceneObject(), true, buttons);
    // Canvas y grows upward, so the larger y comes first.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](Button* a, Button* b) { return centreOf(a).y > centreOf(b).y; });
    // Rows: a run of centres each within the tolerance of the one above; left to right in a row.
    auto rowStart = buttons.begin();
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        const auto next = it + 1;
        // Gaps are measured between neighbours, not from the row's start: centres at y 300, 280
        // and 260 form one row with a tolerance of 24, and one at 230 starts the next. Sorting a
        // finished row moves nothing after it, so the gaps still to be measured stay valid.
        if (next == buttons.end() || centreOf(*it).y - centreOf(*next).y > kRowTolerance) {
            std::stable_sort(rowStart, next, [](Button* a, Button* b) { return centreOf(a).x < centreOf(b).x; });
            rowStart = next;
        }
    }
    return buttons;
}

FocusScope* FocusNavigator::topScope() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // The flag forces the first walk, when the stored count of 0 could happen to match the real
    // one.
    if (!_scopesWalked || structureCount() != _scopesAt) {
        _scopes.clear();
        // Drawing order: the roots, then those drawn on top of every scene.
        for (bool onTop : {false, true})
            for (auto& root : engine->scenes().roots())
                if (root->drawOnTop() == onTop) collectScopes(*root, _scopes);
        _scopesAt = structureCount();
        _scopesWalked = true;
    }
    // Whether a scope is open can change from frame to frame without any change of structure.
    for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it)
        if (FocusScope* scope = it->get(); scope && scope->open()) return scope;
    return nullptr;
}

void FocusNavigator::refreshScope() {
    FocusScope* top = topScope();
    if (top == _scope.get()) return;
    // This must come before _scope and _focused change: the held button gets its pointer up, but
    // no click, while the old state still stands.
    release(false);
    std::erase_if(_covered, [](const auto& entry) { return !entry.first; });
    const auto entryOf = [this](const FocusScope* scope) {
        return std::find_if(_covered.begin(), _covered.end(), [&](const auto& e) { return e.first.get() == scope; });
    };
    // A scope still open lies under the new one and keeps its focus for when it comes back;
    // one that closed starts afresh when it opens again.
    if (FocusScope* old = _scope.get()) {
        // Dropping an earlier entry first keeps at most one per scope, so the lookup below cannot
        // find an outdated focus.
        if (const auto at = entryOf(old); at != _covered.end()) _covered.erase(at);
        if (old->open()) _covered.emplace_back(old, _focused);
    }
    _scope = top;
    _focused.reset();
    _focusPlaced = false;
    // A full slide makes the ring appear at its new button at once instead of travelling over from
    // the other panel.
    _slide = 1;
    if (const auto at = entryOf(top); top && at != _covered.end()) {
        _focused = at->second;
        // If the remembered button is gone, the focus counts as not placed and route() picks one
        // automatically.
        _focusPlaced = static_cast<bool>(_focused);
        _covered.erase(at);
    }
}

Button* FocusNavigator::automaticFocus(const std::vector<Button*>& order) const {
    Button* first = _scope ? _scope->firstFocus.get() : nullptr;
    if (first && std::find(order.begin(), order.end(), first) != order.end()) return first;
    // Shown but not yet pressable (sliding in): wait for it rather than start elsewhere.
    if (first && first->sceneObject().activeInHierarchy() && first->enabled()) return nullptr;
    // Reached when the scope names no first focus, or names one that is hidden or disabled.
    return order.empty() ? nullptr : order.front();
}

void FocusNavigator::buttonClicked(Button& button) {
    const std::vector<Button*> order = readingOrder();
    // The order comes from the scope last settled by route(), so clicks on buttons outside it
    // leave the focus alone.
    if (std::find(order.begin(), order.end(), &button) == order.end()) return;
    _focused = button;
    _focusPlaced = true;
}

void FocusNavigator::route(std::vector<NavEvent>& events) {
    refreshScope();
    std::vector<Button*> order = readingOrder();
    // Until the player places it, the focus follows the scope's first focus; a placed one
    // that went away (hidden, off screen) hands it back to that.
    const bool present = _focused && std::find(order.begin(), order.end(), _focused.get()) != order.end();
    if (!present) _focusPlaced = false;
    if (!_focusPlaced) {
        Button* pick = automaticFocus(order);
        // The focus is about to move under a held Confirm, so the press ends without a click on
        // either button.
        if (pick != _focused.get() && _pressed) release(false);
        _focused = pick;
    }
    if (_scope) {
        for (NavEvent& event : events)
            if (!event.consumed) handle(event, order);
    }
    // Seen by the next frame: a key after the mouse finds the ring hidden.
    _revealed = Input::navigationInUse();
    placeRing();
}

void FocusNavigator::handle(NavEvent& event, const std::vector<Button*>& order) {
    switch (event.action) {
    case NavAction::Back:
        // An unhandled back keeps consumed false, which is how it stays available to the game.
        if (event.pressed && _scope->onBack) {
            event.consumed = true;
            _scope->onBack();
        }
        return;
    case NavAction::Pause:
    case NavAction::Help:
    case NavAction::Pick1:
    case NavAction::Pick2:
    case NavAction::Pick3: return;
    default: break;
    }
    // Set ahead of the test for key up, so the release of a key is taken along with its press.
    event.consumed = true;
    if (!event.pressed) {
        if (event.action == NavAction::Confirm) release(true);
        return;
    }
    // The focused control is asked first, and only while the ring shows where the focus is. The
    // scope itself is asked even with the ring hidden, so its own handler can act on the very
    // first key.
    if (isMove(event.action)) {
        Button* focused = _focused.get();
        if (_revealed && focused && offer(&focused->sceneObject(), event)) return;
        if (offer(&_scope->sceneObject(), event)) return;
    }
    // After the mouse, the first key shows where the focus is and does nothing else.
    if (!_revealed) {
        _revealed = true;
        return;
    }
    switch (event.action) {
    case NavAction::Next: step(order, 1); break;
    case NavAction::Previous: step(order, -1); break;
    case NavAction::Up: moveToward(order, {0, 1}); break;
    case NavAction::Down: moveToward(order, {0, -1}); break;
    case NavAction::Left: moveToward(order, {-1, 0}); break;
    case NavAction::Right: moveToward(order, {1, 0}); break;
    case NavAction::Confirm:
        // A held key repeats, and each repeat would send another pointer down with no up in
        // between.
        if (!event.repeat) press();
        break;
    default: break;
    }
}

void FocusNavigator::step(const std::vector<Button*>& order, int by) {
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), _focused.get());
    const int n = static_cast<int>(order.size());
    const int index = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    // Adding n before the second remainder handles stepping back from the first button: with four
    // buttons, (-1 % 4 + 4) % 4 is 3, the last one.
    focus(order[static_cast<std::size_t>(((index + by) % n + n) % n)]);
}

void FocusNavigator::moveToward(const std::vector<Button*>& order, Vec2 direction) {
    Button* from = _focused.get();
    if (!from) return;
    const Vec2 origin = centreOf(from);
    // Buttons within 45 degrees of the direction come first; only when there are none does
    // one further off to the side count. Straight ahead beats nearer but off to the side.
    for (bool inCone : {true, false}) {
        Button* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (Button* candidate : order) {
            const Vec2 v = centreOf(candidate) - origin;
            const float along = v.x * direction.x + v.y * direction.y;
            const float across = std::abs(v.x * direction.y - v.y * direction.x);
            // Buttons level with the origin or behind it are out in both passes; along is the
            // distance in the wanted direction, across the distance to the side.
            if (candidate == from || along <= 1 || (inCone && across > along)) continue;
            // Sideways distance counts double. Going right, a button at (100, 0) from the origin
            // scores 100 and one at (60, 30) scores 120, so the straight one wins although it is
            // farther. On a tie the earlier in reading order stays.
            const float score = along + 2 * across;
            if (score < bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
        if (best) {
            focus(best);
            return;
        }
    }
}

void FocusNavigator::focus(Button* button) {
    // Set even when the button stays the same: the player has now chosen it, so the automatic
    // focus must stop replacing it.
    _focusPlaced = true;
    if (button == _focused.get()) return;
    if (_pressed) release(false);
    // Starting from the rect last drawn, not the old button's, lets a move made in mid-slide carry
    // on without a jump.
    _ringFrom = _ringShown;
    _slide = ringShown() && _style.slideSeconds > 0 ? 0 : 1;
    _focused = button;
}

void FocusNavigator::press() {
    Button* button = _focused.get();
    if (!button) return;
    // Recorded before the handlers run, so release() finds this button even if the focus has moved
    // on by then.
    _pressed = button;
    PointerEventData data;
    data.pointerPress = button->sceneObject();
    data.pointerCurrentRaycast = button->sceneObject();
    data.byNavigation = true;
    sendTo<IPointerDownHandler>(button->sceneObject(), [&](IPointerDownHandler& h) { h.onPointerDown(data); });
}

void FocusNavigator::release(bool click) {
    Button* button = _pressed.get();
    // Cleared before any handler is called, so a nested release finds nothing held and the button
    // gets one pointer up per press.
    _pressed.reset();
    if (!button) return;
    PointerEventData data;
    data.pointerPress = button->sceneObject();
    data.byNavigation = true;
    SceneObject& object = button->sceneObject();
    // The up handlers may destroy the object; this Ref reveals that, where the plain reference
    // could not.
    const Ref<SceneObject> target(object);
    sendTo<IPointerUpHandler>(object, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
    // A click only when the key comes up on the button it went down on, as with a mouse.
    if (click && target && button == _focused.get())
        sendTo<IPointerClickHandler>(object, [&](IPointerClickHandler& h) { h.onPointerClick(data); });
}

SceneObject& FocusNavigator::ring(SceneObject& parent) {
    SceneObject* ring = _ring.get();
    // The ring is reused only as the last child of the current scope, where it draws over its
    // siblings. A new scope or a child added after it means building it anew.
    if (ring && ring->parent() == &parent && ring->siblingIndex() + 1 == static_cast<int>(parent.childCount()))
        return *ring;
    if (ring) platform::destroy(ring);
    auto made = SceneObject::create("FocusRing");
    // Parts 0 to 3 are the corners and 4 to 7 the sides; placeRing() addresses them by these
    // indices. The pictures are chosen here alone, so a ring already built keeps them after a
    // style change, while colour and sizes are read again each frame.
    for (int i = 0; i < 8; ++i) {
        auto& part = made->createChild(i < 4 ? "Corner" : "Edge");
        auto& image = part.addComponent<Image>();
        // Otherwise the ring would catch pointer presses meant for what lies under it.
        image.setRaycastTarget(false);
        image.setColor(_style.color);
        const bool corner = i < 4 && !_style.corners[static_cast<std::size_t>(i)].empty();
        image.setSprite(corner ? _style.corners[static_cast<std::size_t>(i)] : _style.edge);
    }
    made->rect().setStretched();
    SceneObject& added = parent.addChild(std::move(made));
    _ring = added;
    return added;
}

namespace {

// `r` (canvas units) with its edges moved to the nearest whole pixels.
Rect onWholePixels(const Rect& r) {
    // The two opposite corners are rounded separately, so both edges land on pixels; rounding a
    // position and a size would not ensure that in canvas units.
    const Vec2 lo = Canvas::canvasToScreen({r.x, r.y});
    const Vec2 hi = Canvas::canvasToScreen({r.x + r.width, r.y + r.height});
    const Vec2 a = Canvas::screenToCanvas({std::round(lo.x), std::round(lo.y)});
    const Vec2 b = Canvas::screenToCanvas({std::round(hi.x), std::round(hi.y)});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

} // namespace

void FocusNavigator::placeRing() {
    Button* button = _focused.get();
    FocusScope* scope = _scope.get();
    const bool show = scope && button && _revealed;
    if (!show) {
        if (SceneObject* r = _ring.get(); r && r->activeSelf()) r->setActive(false);
        return;
    }
    SceneObject& r = ring(scope->sceneObject());
    if (!r.activeSelf()) r.setActive(true);
    const Color color = scope->ringColor.value_or(_style.color);
    for (std::size_t i = 0; i < r.childCount(); ++i)
        if (auto* image = r.child(i).getComponent<Image>(); image && image->color() != color) image->setColor(color);
    // Measured anew each frame, so the ring follows a button that moves or changes size.
    const Rect b = canvasBounds(button->sceneObject());
    const float m = _style.margin;
    const Rect target{b.x - m, b.y - m, b.width + 2 * m, b.height + 2 * m};
    // With 0.08 seconds and a frame of 0.016 the share grows by 0.2, so the slide takes five
    // frames. The lower bound avoids dividing by zero.
    _slide = std::min(1.0f, _slide + Time::unscaledDeltaTime() / std::max(_style.slideSeconds, 1e-3f));
    // Fast at first, slow at the end: a share of 0.5 is already 0.75 of the way.
    const float eased = 1 - (1 - _slide) * (1 - _slide);
    _ringShown = _slide >= 1 ? target : lerpRect(_ringFrom, target, eased);
    // The ring's parts are laid out in the ring's own space, which is the scope's, on whole
    // pixels: each part is drawn with its own rounding, and parts meeting between two pixels
    // leave a pixel's seam where a corner meets an edge.
    const Rect shown = onWholePixels(_ringShown);
    const Affine2 toLocal = r.rect().canvasMatrix().inverse();
    const Vec2 scale = toLocal.axisScales();
    const float pixel = scale.x / std::max(Canvas::scaleFactor(), 1e-3f); // one pixel in local units
    const Vec2 lo = toLocal.apply({shown.x, shown.y});
    const float w = shown.width * scale.x, h = shown.height * scale.y;
    const bool rounded = !_style.corners[0].empty();
    const auto pixels = [pixel](float units) { return std::round(units / pixel) * pixel; };
    // Rounded corners take half the shorter side, rounded down to whole pixels so that two never
    // overlap: at one unit per pixel, a ring 200 by 61 gets a radius of 30. Square corners are as
    // large as the sides are thick.
    const float radius =
        rounded ? std::floor(std::min(w, h) / 2 / pixel) * pixel : pixels(_style.thickness * scale.x);
    // The sides match the stroke in the corner pictures: a radius of 30 with a share of 0.1 gives
    // 3. At least one pixel remains, so a thin ring does not vanish.
    const float t = std::max(pixel, pixels(rounded ? radius * _style.cornerThickness : _style.thickness * scale.x));
    const Vec2 c{radius, radius};
    // Lower left points of the corner boxes, in the order of the style's pictures; place() wants
    // centres, hence the added half size.
    const Vec2 corners[] = {{lo.x, lo.y + h - radius}, {lo.x + w - radius, lo.y + h - radius},
                            {lo.x + w - radius, lo.y}, {lo.x, lo.y}};
    for (int i = 0; i < 4; ++i) place(r.child(static_cast<std::size_t>(i)), corners[i] + c / 2, c);
    // What the corners leave of each side; in a rounded ring the shorter one is close to nothing.
    const float span = std::max(0.0f, w - 2 * radius), rise = std::max(0.0f, h - 2 * radius);
    // Top, bottom, left, right. Each lies half its thickness inside the outline, so its outer edge
    // is flush with the corners.
    place(r.child(4), {lo.x + w / 2, lo.y + h - t / 2}, {span, t});
    place(r.child(5), {lo.x + w / 2, lo.y + t / 2}, {span, t});
    place(r.child(6), {lo.x + t / 2, lo.y + h / 2}, {t, rise});
    place(r.child(7), {lo.x + w - t / 2, lo.y + h / 2}, {t, rise});
}

} // namespace platform
