/*
 * Runs an engine frame by frame and checks what tweens write, when they complete and what ends
 * them early. A frame of the fixture lasts a sixtieth of a second, so a duration times sixty gives
 * the number of steps after which the end value must be there. The tests make a tween through the
 * free functions, step, and read the value back from the object or component it drives. Handles
 * and the kill functions end tweens before their time, and the manager's active count shows
 * whether ended ones have been removed.
 */
#include "platform/anim/Tweens.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace platform;

namespace {

class Tweening : public testsupport::EngineFixture {
  protected:
    SceneObject& makeObject(const char* name = "piece") {
        return engine->scenes().addRoot(SceneObject::create(name));
    }
};

TEST_F(Tweening, ScaleReachesItsTargetExactlyOnTheTwelfthFrameAndCompletesOnce) {
    SceneObject& piece = makeObject();
    int completions = 0;
    const Vec3 target{0.7f, 0.7f, 1};
    tween::scale(piece, target, 0.2f).onComplete([&] { ++completions; });

    step(); // first step of the tween
    const Vec3 early = piece.rect().localScale();
    // After one of twelve frames the scale must lie strictly between its start, 1, and its end,
    // 0.7.
    EXPECT_LT(early.x, 1.0f);
    EXPECT_GT(early.x, target.x);

    step(10); // 11 frames: 0.1833 s of 0.2 s
    EXPECT_TRUE(tween::isTweening(piece));
    EXPECT_NE(piece.rect().localScale(), target);
    EXPECT_EQ(completions, 0);

    step(); // the 12th frame reaches 0.2 s
    EXPECT_EQ(piece.rect().localScale(), target);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween::isTweening(piece));

    // More frames would show a completion that ran again or a finished tween still held by the
    // manager.
    step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::current()->activeCount(), 0u);
}

TEST_F(Tweening, MadeDuringAFrameFirstMovesInTheNextFrame) {
    SceneObject& piece = makeObject();
    TweenHandle handle;
    // A routine-like start inside a frame: the engine's queue runs before the tween step.
    MainThreadQueue::post([&] { handle = tween::anchorPosX(piece, 100, 0.1f).ease(Ease::Linear); });
    step();
    EXPECT_TRUE(handle.isActive());
    EXPECT_EQ(piece.rect().anchoredPosition().x, 0.0f);
    step();
    // At 0.1 s the move takes six frames, and with a linear curve its first one covers a sixth of
    // the way.
    EXPECT_NEAR(piece.rect().anchoredPosition().x, 100.0f / 6, 1e-3f);
}

TEST_F(Tweening, StartValueIsTheValueAtCreation) {
    SceneObject& piece = makeObject();
    piece.rect().setAnchoredPosition({10, 20});
    tween::anchorPos(piece, {110, 20}, 1.0f).ease(Ease::Linear);
    piece.rect().setAnchoredPosition({500, 500}); // moved after creation: the tween does not care
    step(30);
    // Half of the second has passed: 10 + 0.5 * 100 = 60. A start read at the first step would
    // have given 500 - 0.5 * 390 = 305.
    EXPECT_NEAR(piece.rect().anchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(piece.rect().anchoredPosition().y, 20.0f, 1e-3f);
}

TEST_F(Tweening, DefaultCurveIsOutQuad) {
    SceneObject& piece = makeObject();
    tween::anchorPosY(piece, 100, 1.0f);
    step(30);
    // Halfway in time the curve has covered 1 - (1 - 0.5)^2 = 0.75 of the way; a linear one would
    // stand at 50.
    EXPECT_NEAR(piece.rect().anchoredPosition().y, 75.0f, 1e-2f);
}

TEST_F(Tweening, AxisTweensLeaveTheOtherAxisToOthers) {
    SceneObject& piece = makeObject();
    tween::anchorPosX(piece, 50, 0.5f);
    // This one ends after 15 frames and the other after 30. If either wrote the whole position, it
    // would put the other axis back to an old value.
    tween::anchorPosY(piece, -80, 0.25f);
    stepSeconds(0.5);
    EXPECT_EQ(piece.rect().anchoredPosition(), (Vec2{50, -80}));
}

TEST_F(Tweening, MoveTweensTheWorldPosition) {
    SceneObject& parent = makeObject("parent");
    parent.rect().setAnchoredPosition({100, 0});
    SceneObject& piece = parent.createChild("piece");
    tween::move(piece, {-1, 2, 0}, 0.3f);
    stepSeconds(0.3);
    EXPECT_NEAR(piece.rect().position().x, -1.0f, 1e-5f);
    EXPECT_NEAR(piece.rect().position().y, 2.0f, 1e-5f);
    // The parent's offset of 100 is one world unit, so world x -1 lies two units to its left,
    // which is -200 in anchored units.
    EXPECT_NEAR(piece.rect().anchoredPosition().x, -200.0f, 1e-3f);
}

TEST_F(Tweening, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    SceneObject& game = makeObject("game");
    SceneObject& menu = makeObject("menu");
    tween::scale(game, {2, 2, 2}, 0.5f);
    tween::scale(menu, {2, 2, 2}, 0.5f).useRealTime();
    // Set after both tweens were made, so the scale has to be read at each step and not fixed at
    // creation.
    Time::setTimeScale(0);
    stepSeconds(1.0);
    EXPECT_EQ(game.rect().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(tween::isTweening(game));
    EXPECT_EQ(menu.rect().localScale(), (Vec3{2, 2, 2}));
    Time::setTimeScale(2);
    // At double speed a quarter of a second is 0.5 s of game time, the whole duration: the second
    // spent frozen used up none of it.
    stepSeconds(0.25);
    EXPECT_EQ(game.rect().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(Tweening, KillPerTargetCancelsWithoutCompletionAndLeavesOtherFamilies) {
    SceneObject& piece = makeObject();
    Image& image = piece.addComponent<Image>();
    bool scaled = false, faded = false;
    tween::scale(piece, {2, 2, 2}, 0.5f).onComplete([&] { scaled = true; });
    tween::rotate(piece, {0, 0, 90}, 0.5f);
    tween::fade(image, 0, 0.5f).onComplete([&] { faded = true; });
    step(3);
    const Vec3 scaleAtKill = piece.rect().localScale();

    // Ends the scale and the rotation, which were made on the object. The fade was made on the
    // Image component, a target of its own, and runs on.
    tween::kill(piece);
    EXPECT_FALSE(tween::isTweening(piece));
    EXPECT_TRUE(tween::isTweening(image));
    stepSeconds(1.0);
    EXPECT_FALSE(scaled);
    // The value stays where the kill found it, neither put back to the start nor moved to the end.
    EXPECT_EQ(piece.rect().localScale(), scaleAtKill);
    EXPECT_TRUE(faded);
    EXPECT_EQ(image.color().a, 0.0f);
    // A fade drives alpha alone; the other channels keep their values.
    EXPECT_EQ(image.color().r, 1.0f);
}

TEST_F(Tweening, HandleKillWithCompleteWritesTheEndAndRunsTheCompletionOnce) {
    SceneObject& piece = makeObject();
    int completions = 0;
    TweenHandle handle = tween::rotate(piece, {0, 0, 45}, 1.0f).onComplete([&] { ++completions; });
    step(2);
    handle.kill(true);
    EXPECT_FALSE(handle.isActive());
    EXPECT_EQ(piece.rect().localEulerAngles().z, 45.0f);
    EXPECT_EQ(completions, 1);
    handle.kill(true);
    // 70 frames are more than the 60 the tween would have lasted, so a completion still pending
    // would have shown by now.
    step(70);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, DestroyedTargetEndsSilently) {
    SceneObject& piece = makeObject();
    // The image sits on a child, so its tween must end because the parent's destruction takes the
    // child with it.
    Image& image = piece.createChild("icon").addComponent<Image>();
    bool completed = false;
    TweenHandle scale = tween::scale(piece, {0, 0, 0}, 0.2f).onComplete([&] { completed = true; });
    TweenHandle fade = tween::fade(image, 0, 0.2f).onComplete([&] { completed = true; });
    step(2);
    destroy(piece);
    // After this step piece and image refer to destroyed objects; the rest of the test uses the
    // handles alone.
    step(); // destruction happens at the end of this frame
    EXPECT_FALSE(scale.isActive());
    EXPECT_FALSE(fade.isActive());
    stepSeconds(0.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::current()->activeCount(), 0u);
    scale.kill(true); // a handle to a dead tween does nothing
    EXPECT_FALSE(completed);
}

TEST_F(Tweening, CompletionMayStartTheNextTweenOnTheSameTarget) {
    SceneObject& piece = makeObject();
    std::vector<int> order;
    tween::scale(piece, {1.2f, 1.2f, 1}, 0.1f).onComplete([&] {
        order.push_back(1);
        tween::kill(piece); // its own target: the finished tween is already out of the way
        tween::scale(piece, {1, 1, 1}, 0.1f).onComplete([&] { order.push_back(2); });
        EXPECT_TRUE(tween::isTweening(piece));
    });
    stepSeconds(0.1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(piece.rect().localScale(), (Vec3{1.2f, 1.2f, 1}));
    step(); // the new tween first moves the frame after the one that made it
    EXPECT_LT(piece.rect().localScale().x, 1.2f);
    stepSeconds(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(piece.rect().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweening, CompletionMayKillATweenThatHasNotSteppedYetThisFrame) {
    SceneObject& first = makeObject("first");
    SceneObject& second = makeObject("second");
    bool secondDone = false;
    // Both tweens are due in the sixth frame. The first was made earlier and steps earlier, so its
    // completion kills the second in the middle of the manager's pass, before the second's last
    // step.
    tween::scale(first, {2, 2, 2}, 0.1f).onComplete([&] { tween::kill(second); });
    tween::scale(second, {2, 2, 2}, 0.1f).onComplete([&] { secondDone = true; });
    stepSeconds(0.2);
    EXPECT_FALSE(secondDone);
    // It had five of its six steps, so it stopped short of the end value.
    EXPECT_NE(second.rect().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(Tweening, RotateByAddsToTheAngleAtCreation) {
    SceneObject& piece = makeObject();
    piece.rect().setLocalEulerAngles({0, 0, 90});
    tween::rotateBy(piece, 180, 0.3f).ease(Ease::Linear);
    stepSeconds(0.15);
    // Half of the turn: 90 + 90 = 180. The end below is 90 + 180 = 270, kept as it is and not
    // wrapped to -90.
    EXPECT_NEAR(piece.rect().localEulerAngles().z, 180.0f, 1e-3f);
    stepSeconds(0.15);
    EXPECT_EQ(piece.rect().localEulerAngles().z, 270.0f);
}

TEST_F(Tweening, CanvasGroupFadeAndImageColour) {
    SceneObject& panel = makeObject();
    CanvasGroup& group = panel.addComponent<CanvasGroup>();
    Image& image = panel.addComponent<Image>();
    const Color gold{1.0f, 0.8f, 0.1f, 0.5f};
    tween::fade(group, 0, 0.25f).ease(Ease::InQuad);
    tween::color(image, gold, 0.25f);
    step();
    EXPECT_TRUE(tween::isTweening(group));
    // Tells the chosen curve from the default one. The first of 15 frames takes (1/15)^2 off the
    // alpha, leaving about 0.996; the default curve would already be down to about 0.87.
    EXPECT_GT(group.alpha(), 0.9f);
    stepSeconds(0.25);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.color(), gold);
    EXPECT_FALSE(tween::isTweening(group));
    EXPECT_FALSE(tween::isTweening(image));
}

TEST_F(Tweening, ZeroDurationAndDelay) {
    SceneObject& piece = makeObject();
    bool done = false;
    tween::anchorPos(piece, {5, 5}, 0).onComplete([&] { done = true; });
    // Even without a duration the completion does not run inside the creating call but waits for
    // the next step.
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(piece.rect().anchoredPosition(), (Vec2{5, 5}));

    // The flag is still true from the first tween, so this completion clears it to show that it
    // ran.
    tween::anchorPos(piece, {15, 5}, 0.1f).delay(0.5f).onComplete([&] { done = false; });
    step(29); // still within the delay
    EXPECT_EQ(piece.rect().anchoredPosition(), (Vec2{5, 5}));
    // The delay of 0.5 s takes 30 frames, so the 31st is the first one that moves the piece.
    step(2);
    EXPECT_GT(piece.rect().anchoredPosition().x, 5.0f);
    stepSeconds(0.1);
    EXPECT_EQ(piece.rect().anchoredPosition(), (Vec2{15, 5}));
    EXPECT_FALSE(done);
}

TEST_F(Tweening, BadDurationIsReadAsZero) {
    SceneObject& piece = makeObject();
    tween::scale(piece, {3, 3, 3}, -1);
    // A NaN compares false with everything, so a test for "less than zero" alone would let it
    // through.
    tween::anchorPos(piece, {4, 4}, std::nanf(""));
    step();
    EXPECT_EQ(piece.rect().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(piece.rect().anchoredPosition(), (Vec2{4, 4}));
}

TEST_F(Tweening, ValueTweenLivesAsLongAsItsOwner) {
    SceneObject& owner = makeObject();
    float scroll = 1;
    bool done = false;
    // The tween reads and writes through these callbacks, which hold local variables by reference;
    // the variables must outlive the tween. The owner serves as the key by which it can be killed.
    tween::value(
        owner, [&] { return scroll; }, [&](float v) { scroll = v; }, 0, 0.2f)
        .onComplete([&] { done = true; });
    stepSeconds(0.2);
    EXPECT_EQ(scroll, 0.0f);
    EXPECT_TRUE(done);

    done = false;
    tween::value(
        owner, [&] { return scroll; }, [&](float v) { scroll = v; }, 1, 0.2f)
        .onComplete([&] { done = true; });
    step(2);
    // Value tweens have a kill function of their own, and like the other kills it leaves the value
    // as it stands and runs no completion.
    tween::killValues(owner);
    const float atKill = scroll;
    stepSeconds(0.3);
    EXPECT_EQ(scroll, atKill);
    EXPECT_FALSE(done);
}

TEST_F(Tweening, WithoutAnEngineNothingStarts) {
    engine.reset();
    auto detached = SceneObject::create("detached");
    // Setting a curve on a handle with no tween behind it must be accepted and change nothing.
    TweenHandle handle = tween::scale(*detached, {2, 2, 2}, 0.1f).ease(Ease::Linear);
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(tween::isTweening(*detached));
}

TEST_F(Tweening, ManagerDiesWithItsEngineAndANewEngineGetsAFreshOne) {
    SceneObject& piece = makeObject();
    TweenHandle handle = tween::scale(piece, {2, 2, 2}, 1.0f);
    EXPECT_TRUE(handle.isActive());
    // The handle is kept across the change of engine and must report its tween as ended, although
    // the manager that ran it is gone.
    startEngine();
    EXPECT_FALSE(handle.isActive());
    EXPECT_EQ(Tweens::current()->activeCount(), 0u);
}

} // namespace
