/*
 * Runs coroutines owned by a component and steps the headless engine to see in which frame each
 * one resumes. A routine runs inside startRoutine() until its first wait, and later steps carry it
 * on when the wait is over. The tests cover waits on frames, game time, other routines and
 * operations, as well as named delayed calls and the ways an owner ends its routines. Exact frame
 * counts matter here, at 60 frames per second.
 */
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class Host : public ComponentOf<Host> {};

class Routines : public testsupport::EngineFixture {
protected:
    // The last step lets the new host go through its first frame, so the frames counted in the
    // tests belong to the routines alone.
    void SetUp() override {
        EngineFixture::SetUp();
        object = &engine->scenes().addRoot(SceneObject::create("host"));
        host = &object->addComponent<Host>();
        step();
    }
    SceneObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(Routines, StartingRunsAtOnceUpToTheFirstWait) {
    auto r = [](std::vector<std::string>& out) -> Routine {
        out.push_back("before");
        co_await wait::nextFrame();
        out.push_back("after");
    };
    // The log is a parameter and not a capture, so the reference sits in the coroutine's own
    // frame.
    host->startRoutine(r(log));
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(Routines, GameSecondsFollowTheTimeScaleButOneFrameDoesNot) {
    int seconds = 0, frames = 0;
    auto waitSeconds = [](int& done) -> Routine {
        co_await wait::seconds(0.5);
        ++done;
    };
    auto waitFrame = [](int& done) -> Routine {
        co_await wait::nextFrame();
        ++done;
    };
    // Both routines start with time stopped. After 120 frames the frame wait is over, while the
    // half second has not moved. At scale 2 that half second takes 0.25 real seconds, or 15
    // frames, so the wait follows changes of scale made after it began.
    Time::setTimeScale(0);
    host->startRoutine(waitSeconds(seconds));
    host->startRoutine(waitFrame(frames));
    step(120);
    EXPECT_EQ(seconds, 0) << "no game time passes at time scale 0";
    EXPECT_EQ(frames, 1);
    Time::setTimeScale(2);
    step(14); // 14 frames at scale 2 = 0.467 s of game time
    EXPECT_EQ(seconds, 0);
    step(1); // 0.5 s
    EXPECT_EQ(seconds, 1);
}

TEST_F(Routines, AwaitedRoutineRunsInlineAndResumesItsCallerWhenItEnds) {
    auto child = [](std::vector<std::string>& out) -> Routine {
        out.push_back("child starts");
        co_await wait::nextFrame();
        out.push_back("child ends");
    };
    // This closure captures the child by reference and is a named local, so it is still there
    // whenever the coroutine reads through it.
    auto parent = [&](std::vector<std::string>& out) -> Routine {
        out.push_back("parent starts");
        co_await child(out);
        out.push_back("parent goes on");
    };
    host->startRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
    // One step ends the child and continues the parent in the same frame, so awaiting a routine
    // costs no extra frame. The empty scheduler afterwards shows that neither of them is left
    // behind.
    step();
    EXPECT_EQ(log.back(), "parent goes on");
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(engine->scheduler().taskCount(), 0u);
}

TEST_F(Routines, StopWhenTheOwnerIsDeactivatedOrDestroyed) {
    // The guard lives in the coroutine's frame. The loop below has no end, so its destructor can
    // run only when the frame itself is destroyed, which makes the count a measure of clean-up.
    struct Guard {
        int* count;
        ~Guard() { ++*count; }
    };
    int cleaned = 0, ticks = 0;
    auto forever = [](int& t, int& c) -> Routine {
        Guard g{&c};
        for (;;) {
            co_await wait::nextFrame();
            ++t;
        }
    };
    host->startRoutine(forever(ticks, cleaned));
    step(3);
    EXPECT_EQ(ticks, 3);
    object->setActive(false);
    EXPECT_EQ(cleaned, 1) << "the routine's frame is destroyed at deactivation";
    object->setActive(true);
    step(3);
    EXPECT_EQ(ticks, 3) << "a stopped routine does not come back";

    host->startRoutine(forever(ticks, cleaned));
    // Destruction takes effect in the step, after which the object and host pointers of the
    // fixture must not be used.
    destroy(*object);
    step();
    EXPECT_EQ(cleaned, 2);
}

TEST_F(Routines, StartOnAnInactiveObjectDoesNothing) {
    object->setActive(false);
    auto r = [](std::vector<std::string>& out) -> Routine {
        out.push_back("ran");
        // This makes the lambda a coroutine even though it waits for nothing. Its body would log
        // at once if it were started, so the empty log shows that not even the part before a first
        // wait ran.
        co_return;
    };
    EXPECT_EQ(host->startRoutine(r(log)), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routines, DelayedCallsRunOnceWhenDueAndCanBeCancelled) {
    int saves = 0, other = 0;
    host->invoke("SaveBoardData", 0.5f, [&] { ++saves; });
    host->invoke("Other", 0.5f, [&] { ++other; });
    EXPECT_TRUE(host->isInvoking("SaveBoardData"));
    host->cancelInvoke("Other");
    step(29); // 0.483 s
    EXPECT_EQ(saves, 0);
    step(1); // 0.5 s
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(host->isInvoking("SaveBoardData"));
    // A further second passes to show that the call does not repeat.
    step(60);
    EXPECT_EQ(saves, 1);
}

TEST_F(Routines, WaitForAnOperationResumesOnceItIsDone) {
    // The test and the routine share ownership, so the operation lives as long as either needs it.
    auto op = std::make_shared<AsyncOperation>();
    bool resumed = false;
    auto r = [](std::shared_ptr<AsyncOperation> o, bool& flag) -> Routine {
        co_await o;
        flag = true;
    };
    host->startRoutine(r(op, resumed));
    step(5);
    EXPECT_FALSE(resumed);
    op->markDone();
    step();
    EXPECT_TRUE(resumed);
}

TEST_F(Routines, WaitsForSecondsOfGameTimeCountFromWhenTheyBegin) {
    // Ten waits of 0.01 s at 60 frames per second take ten frames: one wait per frame.
    int steps = 0;
    // A frame is 0.0167 s, longer than the 0.01 s asked for. If each wait counted from the time
    // the last one was due, all ten would be over after 0.1 s, or six frames. Counting from the
    // frame in which the routine resumed gives ten.
    auto r = [](int& s) -> Routine {
        for (int i = 0; i < 10; ++i) {
            co_await wait::seconds(0.01);
            ++s;
        }
    };
    host->startRoutine(r(steps));
    step(9);
    EXPECT_EQ(steps, 9);
    step();
    EXPECT_EQ(steps, 10);
}

} // namespace
