/*
 * Checks when a coroutine that awaits a tween is resumed: in the frame where the tween completes,
 * at once if the tween has already ended, and not at all if the wait is interrupted. A component
 * runs the coroutine and keeps a log, while the tween moves a second object, so that owner and
 * target can be disturbed separately. The tests start a routine, step the engine and read the log;
 * a chain of completion callbacks gives the expected frames for the normal case.
 */
#include "platform/anim/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Writes down, with the frame, each step of the sequences it runs.
class Sequencer : public ComponentOf<Sequencer> {
public:
    std::vector<std::string> steps;
    void note(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }

    // The target is held by reference across both waits, so once it is destroyed the routine must
    // not be resumed: the second move would use it.
    Routine moveTwice(SceneObject& target) {
        note("begin");
        co_await tween::anchorPosX(target, 10, 0.1f).onComplete([this] { note("own completion"); });
        note("first");
        co_await tween::anchorPosX(target, 20, 0.1f);
        note("second");
    }
    // Taken by value, so the handle lives in the coroutine's own frame while it waits.
    Routine awaitEnded(TweenHandle ended) {
        co_await ended;
        note("went on");
    }
};

class TweenAwait : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = &engine->scenes().addRoot(SceneObject::create("sequencer"));
        sequencer = &object->addComponent<Sequencer>();
        target = &engine->scenes().addRoot(SceneObject::create("target"));
    }
    SceneObject* object = nullptr;
    Sequencer* sequencer = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(TweenAwait, ARoutineGoesOnInTheTweenStepOfTheCompletionAsACallbackChainWould) {
    // The same two moves as a chain of completions, on a target of their own.
    SceneObject& chained = engine->scenes().addRoot(SceneObject::create("chained"));
    std::vector<std::uint64_t> chainFrames;
    tween::anchorPosX(chained, 10, 0.1f).onComplete([&] {
        chainFrames.push_back(Time::frameCount());
        tween::anchorPosX(chained, 20, 0.1f).onComplete([&] { chainFrames.push_back(Time::frameCount()); });
    });
    const std::uint64_t startFrame = Time::frameCount();
    sequencer->startRoutine(sequencer->moveTwice(*target));
    stepSeconds(0.5);

    ASSERT_EQ(chainFrames.size(), 2u);
    const auto at = [](const char* what, std::uint64_t frame) { return std::string(what) + "@" + std::to_string(frame); };
    EXPECT_EQ(sequencer->steps, (std::vector<std::string>{at("begin", startFrame), at("own completion", chainFrames[0]),
                                                         at("first", chainFrames[0]), at("second", chainFrames[1])}));
    EXPECT_EQ(target->rect().anchoredPosition().x, 20.0f);
    EXPECT_EQ(chained.rect().anchoredPosition().x, 20.0f);
}

TEST_F(TweenAwait, AnEndedTweenGoesOnAtOnce) {
    const TweenHandle ended = tween::anchorPosX(*target, 10, 0.0f);
    // Even a tween of zero duration waits for its first step, so it is ended by hand, with no
    // frame run in between.
    ended.kill(true);
    ASSERT_FALSE(ended.isActive());
    sequencer->startRoutine(sequencer->awaitEnded(ended));
    // No frame was stepped, so the routine must have passed its await inside startRoutine.
    EXPECT_EQ(sequencer->steps, (std::vector<std::string>{"went on@" + std::to_string(Time::frameCount())}));
}

struct StopCase {
    const char* name;
    void (*interrupt)(SceneObject& sequencer, SceneObject& target);
};

const StopCase kStopCases[] = {
    {"TweenKilled", [](SceneObject&, SceneObject& target) { tween::kill(target); }},
    {"TargetDestroyed", [](SceneObject&, SceneObject& target) { destroy(target); }},
    {"OwnerDeactivated", [](SceneObject& owner, SceneObject&) { owner.setActive(false); }},
};

class TweenAwaitStops : public TweenAwait, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenAwaitStops, TheRoutineStopsWhereItWaitsAndNeverGoesOn) {
    const RoutineId id = sequencer->startRoutine(sequencer->moveTwice(*target));
    // The first move lasts 0.1 s, six frames; after two of them the routine is still at its first
    // await.
    step(2);
    GetParam().interrupt(*object, *target);
    stepSeconds(0.5);
    const auto wentOn = [](const std::string& step) { return step.starts_with("first") || step.starts_with("second"); };
    EXPECT_TRUE(std::none_of(sequencer->steps.begin(), sequencer->steps.end(), wentOn));
    EXPECT_FALSE(engine->scheduler().isRunning(id));
    // False only for the case that deactivated the owner.
    if (object->activeSelf()) {
        // The owner can run another sequence afterwards.
        SceneObject& fresh = engine->scenes().addRoot(SceneObject::create("fresh"));
        // A new target is needed because one of the cases has destroyed the old one.
        sequencer->startRoutine(sequencer->moveTwice(fresh));
        stepSeconds(0.5);
        EXPECT_EQ(fresh.rect().anchoredPosition().x, 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Interruptions, TweenAwaitStops, ::testing::ValuesIn(kStopCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
