/*
 * Each property call is reduced to a getter, a setter and a target value, and animate turns these
 * into a tween on the current manager. The start value is read once, at the call, and kept in the
 * tween; every step then mixes it with the end value and writes the result through the setter.
 * Starting a tween doesn't cancel an earlier one on the same property: both keep writing, and the
 * one created later steps later, so its value stands until one of them is killed or ends.
 */
#include "platform/anim/Tweening.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform::tween {
namespace {

// The end writes the target value itself, not a lerp that may round off it.
template <class V> V mix(V from, V to, float eased) {
    // Only an exact 1 takes the shortcut. An overshooting curve passes through values such as 1.05
    // on the way and has to go on to lerp.
    return eased == 1.0f ? to : lerp(from, to, eased);
}

Tweens* manager() {
    Tweens* tweens = Tweens::current();
    if (!tweens) logLine("tween: no engine is running; the tween is not started");
    return tweens;
}

// Tweens `target`'s property (read with get, written with set) from its value now to `to`.
template <class T, class V, class Get, class Set>
TweenHandle animate(T& target, TweenChannel channel, V to, float seconds, Get get, Set set) {
    Tweens* tweens = manager();
    if (!tweens) return {};
    // Read before any delay is set on the handle, so a change made to the property during the
    // delay is overwritten at the first write.
    const V from = get(target);
    // The closure holds a Ref, not a reference, because it can outlive the target; each write
    // checks that the target is still there.
    Ref<T> ref(target);
    return tweens->start(TweenTarget::of(target, channel), seconds, [ref, from, to, set](float eased) {
        if (T* t = ref.get()) set(*t, mix(from, to, eased));
    });
}

// The caller has already read the start value, so the getter just returns it. This lets one helper
// serve every Vec3 property of the rect, chosen by the setter's member pointer.
TweenHandle transform(SceneObject& target, Vec3 from, Vec3 to, float seconds,
                      void (RectTransform::*set)(Vec3)) {
    return animate(
        target, TweenChannel::Transform, to, seconds, [from](SceneObject&) { return from; },
        [set](SceneObject& o, Vec3 v) { (o.rect().*set)(v); });
}

// Reads the position afresh at each step and replaces x alone, so an anchorPosY tween or a direct
// change to y can run alongside without being undone.
void setAnchoredX(SceneObject& o, float x) {
    Vec2 p = o.rect().anchoredPosition();
    p.x = x;
    o.rect().setAnchoredPosition(p);
}

void setAnchoredY(SceneObject& o, float y) {
    Vec2 p = o.rect().anchoredPosition();
    p.y = y;
    o.rect().setAnchoredPosition(p);
}

void killFamily(Object& target, TweenChannel channel) {
    if (Tweens* tweens = Tweens::current()) tweens->killAll(target, channel);
}

// A tween still waiting out its delay or its first step counts too, since it is active from
// creation.
bool tweening(Object& target, TweenChannel channel) {
    Tweens* tweens = Tweens::current();
    return tweens && tweens->isTweening(target, channel);
}

} // namespace

TweenHandle scale(SceneObject& target, Vec3 to, float seconds) {
    return transform(target, target.rect().localScale(), to, seconds, &RectTransform::setLocalScale);
}

TweenHandle move(SceneObject& target, Vec3 worldTo, float seconds) {
    return transform(target, target.rect().position(), worldTo, seconds, &RectTransform::setPosition);
}

TweenHandle rotate(SceneObject& target, Vec3 eulerTo, float seconds) {
    return transform(target, target.rect().localEulerAngles(), eulerTo, seconds,
                     &RectTransform::setLocalEulerAngles);
}

// The end angle is fixed at the call. If a first turn of 90 from 0 has reached 30, a second call
// for 90 ends at 120, not 180; kill the first one, or both will write the angle.
TweenHandle rotateBy(SceneObject& target, float degreesZ, float seconds) {
    const Vec3 from = target.rect().localEulerAngles();
    return transform(target, from, from + Vec3{0, 0, degreesZ}, seconds, &RectTransform::setLocalEulerAngles);
}

TweenHandle anchorPos(SceneObject& target, Vec2 to, float seconds) {
    return animate(
        target, TweenChannel::Transform, to, seconds,
        [](SceneObject& o) { return o.rect().anchoredPosition(); },
        [](SceneObject& o, Vec2 v) { o.rect().setAnchoredPosition(v); });
}

TweenHandle anchorPosX(SceneObject& target, float x, float seconds) {
    return animate(
        target, TweenChannel::Transform, x, seconds,
        [](SceneObject& o) { return o.rect().anchoredPosition().x; }, setAnchoredX);
}

TweenHandle anchorPosY(SceneObject& target, float y, float seconds) {
    return animate(
        target, TweenChannel::Transform, y, seconds,
        [](SceneObject& o) { return o.rect().anchoredPosition().y; }, setAnchoredY);
}

// The colour is read again at each write, so a change of red, green or blue made during the fade
// is kept. A color tween running at the same time writes alpha as well and competes with this one.
TweenHandle fade(Image& target, float alpha, float seconds) {
    return animate(
        target, TweenChannel::Graphic, alpha, seconds, [](Image& i) { return i.color().a; },
        [](Image& i, float a) { i.setColor(i.color().withAlpha(a)); });
}

TweenHandle color(Image& target, Color to, float seconds) {
    return animate(
        target, TweenChannel::Graphic, to, seconds, [](Image& i) { return i.color(); },
        [](Image& i, Color c) { i.setColor(c); });
}

TweenHandle fade(CanvasGroup& target, float alpha, float seconds) {
    return animate(
        target, TweenChannel::Group, alpha, seconds, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.setAlpha(a); });
}

TweenHandle value(Object& lifeOwner, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds) {
    // Calling an empty std::function throws, so both are checked before animate reads the start
    // value.
    if (!get || !set) {
        logLine("tween: a value tween needs a getter and a setter; not started");
        return {};
    }
    // Capturing get by reference is enough because animate calls it before returning and doesn't
    // store it. The setter is used at later steps, so it is moved into the closure.
    return animate(
        lifeOwner, TweenChannel::Value, to, seconds, [&get](Object&) { return get(); },
        [set = std::move(set)](Object&, float v) { set(v); });
}

void kill(SceneObject& target) {
    killFamily(target, TweenChannel::Transform);
}
void kill(Image& target) {
    killFamily(target, TweenChannel::Graphic);
}
void kill(CanvasGroup& target) {
    killFamily(target, TweenChannel::Group);
}
// Cancels every value tween tied to this owner, even when they drive different floats; give them
// separate owners to stop them one by one.
void killValues(Object& lifeOwner) {
    killFamily(lifeOwner, TweenChannel::Value);
}
bool isTweening(SceneObject& target) {
    return tweening(target, TweenChannel::Transform);
}
bool isTweening(Image& target) {
    return tweening(target, TweenChannel::Graphic);
}
bool isTweening(CanvasGroup& target) {
    return tweening(target, TweenChannel::Group);
}

} // namespace platform::tween
