#pragma once
// The calls game code uses to animate properties by target value on the running
// engine's Tweens manager. Each takes the property's current value as the start, counts
// game time unless the handle says useRealTime, eases with OutQuad unless told otherwise,
// and returns a TweenHandle. Targets are watched, not owned: a tween whose target is
// destroyed ends without its completion. Without a running engine a call is logged and
// returns an ended handle. Main thread only.
#include "platform/anim/TweenHandle.h"
#include "platform/core/Math.h"

#include <functional>

namespace platform {

class CanvasGroup;
class Image;
class Object;
class SceneObject;

namespace tween {

// Transform tweens (one family per object for kill/isTweening).
TweenHandle scale(SceneObject& target, Vec3 to, float seconds);     // local scale
TweenHandle move(SceneObject& target, Vec3 worldTo, float seconds); // world position
TweenHandle anchorPos(SceneObject& target, Vec2 to, float seconds);
TweenHandle anchorPosX(SceneObject& target, float x, float seconds); // y left as it is
TweenHandle anchorPosY(SceneObject& target, float y, float seconds); // x left as it is
// Local euler angles, interpolated as numbers: 0 -> 270 turns three quarters, not back.
TweenHandle rotate(SceneObject& target, Vec3 eulerTo, float seconds);
// Turns a further `degreesZ` from the angle the object has now.
TweenHandle rotateBy(SceneObject& target, float degreesZ, float seconds);

// Image tweens: the alpha alone (the colour's other channels are kept), or the whole colour.
TweenHandle fade(Image& target, float alpha, float seconds);
TweenHandle color(Image& target, Color to, float seconds);

TweenHandle fade(CanvasGroup& target, float alpha, float seconds);

// Any float behind a getter and setter (scroll positions and the like); the tween lives
// as long as `lifeOwner` and is killed with killValues(lifeOwner).
TweenHandle value(Object& lifeOwner, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds);

// Cancel without running completions; ask whether any tween of that family still runs.
void kill(SceneObject& target);
void kill(Image& target);
void kill(CanvasGroup& target);
void killValues(Object& lifeOwner);
bool isTweening(SceneObject& target);
bool isTweening(Image& target);
bool isTweening(CanvasGroup& target);

} // namespace tween
} // namespace platform
