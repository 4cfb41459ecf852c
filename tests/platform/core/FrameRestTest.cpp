// When the frame loop may rest: the engine's next due time for each kind of pending work,
// and a run on the headless back-end that rests until a delayed call.
#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Changes.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace platform;

namespace {

// Infinity works as "no due time" because it compares equal to itself and stays infinite after the
// current time is subtracted, so both nextDueSeconds() and untilDue() can be checked against it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// The hook lets each test choose what start() sets going, and the counter shows how many frames
// really updated the component.
class Waiter : public ComponentOf<Waiter> {
public:
    std::function<void(Waiter&)> onStart;
    int updates = 0;
    void start() override {
        if (onStart) onStart(*this);
    }
    void update() override { ++updates; }
};

class FrameRest : public testsupport::EngineFixture {
protected:
    // A scene of one component whose start sets up the work under test; the frames after
    // it have settled.
    Waiter& scene(std::function<void(Waiter&)> onStart = nullptr) {
        // The hook is set before the object joins the scene, so it is in place when the first
        // frame calls start(). The first of the two steps runs start() and the second lets one
        // more frame pass, which is why waits begun there have one kFrame less to go when this
        // returns.
        auto root = SceneObject::create("root");
        Waiter& waiter = root->addComponent<Waiter>();
        waiter.onStart = std::move(onStart);
        object = &engine->scenes().addRoot(std::move(root));
        step(2);
        return waiter;
    }
    // Due times are points on the back-end's clock, so the current time is taken off to get the
    // rest that remains.
    double untilDue() { return engine->nextDueSeconds() - backend.nowSeconds(); }

    SceneObject* object = nullptr;
};

TEST_F(FrameRest, AStillSceneIsDueOnlyForInput) {
    scene();
    EXPECT_EQ(engine->nextDueSeconds(), kNever);
    // Pressed and let go over nothing: still again.
    for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
        engine->input().pushPointer({phase, 0, {5, 5}, {}});
        step();
    }
    EXPECT_EQ(engine->nextDueSeconds(), kNever);
}

// Each wait begins in the first of scene()'s two frames, so one kFrame has already gone when it is
// measured. One game second at half speed lasts 1.0 / 0.5 = 2 real seconds, which leaves 2.0 -
// kFrame. At scale 0 a wait in game time never comes due, while one in real seconds is not
// affected.
TEST_F(FrameRest, TimedWaitsAreDueAtTheirTimeInRealSeconds) {
    struct Case {
        const char* what;
        float timeScale;
        std::function<void(Waiter&)> work;
        double expected;
    };
    const Case cases[] = {
        {"a delayed call", 1, [](Waiter& w) { w.invoke("later", 2.0f, [] {}); }, 2.0 - kFrame},
        {"a routine waiting game seconds", 1,
         [](Waiter& w) { w.startRoutine([]() -> Routine { co_await wait::seconds(1.0); }()); }, 1.0 - kFrame},
        {"game seconds at half speed", 0.5f,
         [](Waiter& w) { w.startRoutine([]() -> Routine { co_await wait::seconds(1.0); }()); }, 2.0 - kFrame},
        {"game seconds with time stopped", 0,
         [](Waiter& w) { w.startRoutine([]() -> Routine { co_await wait::seconds(1.0); }()); }, kNever},
        {"real seconds with time stopped", 0,
         [](Waiter& w) { w.startRoutine([]() -> Routine { co_await wait::realSeconds(1.0); }()); }, 1.0 - kFrame},
        {"the earliest of two", 1,
         [](Waiter& w) {
             // The later call is registered first, so the expected 0.5 s cannot come from simply
             // taking the first entry.
             w.invoke("late", 5.0f, [] {});
             w.invoke("soon", 0.5f, [] {});
         },
         0.5 - kFrame},
    };
    for (const Case& c : cases) {
        startEngine();
        // The scale is set before the scene starts, so the wait runs at that scale from its first
        // frame.
        engine->time().setScale(c.timeScale);
        scene(c.work);
        // The infinite case needs an exact comparison: infinity minus infinity is not a number,
        // and EXPECT_NEAR would fail on it.
        if (std::isinf(c.expected))
            EXPECT_EQ(untilDue(), kNever) << c.what;
        else
            EXPECT_NEAR(untilDue(), c.expected, 1e-6) << c.what;
    }
}

TEST_F(FrameRest, WorkForTheNextFrameIsDueAtOnce) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&, Engine&)> work; // done in the last frame before asking
    };
    const Case cases[] = {
        {"a routine waiting a frame",
         [](SceneObject& o, Engine&) {
             o.getComponent<Waiter>()->startRoutine([]() -> Routine { co_await wait::nextFrame(); }());
         }},
        {"a routine polling a condition",
         [](SceneObject& o, Engine&) {
             o.getComponent<Waiter>()->startRoutine([]() -> Routine {
                 std::function<bool()> never = [] { return false; };
                 co_await wait::until(never);
             }());
         }},
        {"a running tween", [](SceneObject& o, Engine&) { tween::scale(o, {2, 2, 1}, 1.0f); }},
        {"a requested frame", [](SceneObject&, Engine&) { Application::requestFrame(); }},
        {"something drawn changed", [](SceneObject&, Engine&) { markChanged(); }},
        {"a scene load", [](SceneObject&, Engine& e) { e.scenes().requestLoad("elsewhere"); }},
        // A drag whose next move is late: the loop keeps its frames for it.
        {"a pointer held down", [](SceneObject&, Engine& e) { e.input().pushPointer({PointerPhase::Down, 0, {5, 5}, {}}); }},
    };
    for (const Case& c : cases) {
        startEngine();
        engine->scenes().registerScene("elsewhere", [](Scene&) {});
        scene();
        // The work is done inside a frame, as game code does it.
        object->getComponent<Waiter>()->onStart = nullptr;
        MainThreadQueue::post([&] { c.work(*object, *engine); });
        step();
        EXPECT_EQ(engine->nextDueSeconds(), backend.nowSeconds()) << c.what;
    }
}

TEST_F(FrameRest, APostFromAnotherThreadIsDueAtOnceAndAPausedGameOnlyForThat) {
    scene([](Waiter& w) { w.invoke("later", 1.0f, [] {}); });
    backend.pause(true);
    step();
    EXPECT_EQ(engine->nextDueSeconds(), kNever) << "a minimised game takes no timed frames";
    // No frame is stepped between the push and the question, so the due time has to be worked out
    // from the queue as it stands and not from what the last frame saw. The pause still hides the
    // delayed call.
    engine->queue().push(std::function<void()>([] {}));
    EXPECT_EQ(engine->nextDueSeconds(), backend.nowSeconds());
}

// The menu waits on the game scene it loads in the background, held back until Play: that
// wait must not keep the loop ticking, and letting the load go must.
TEST_F(FrameRest, ARoutineAwaitingAHeldBackgroundLoadRestsUntilTheLoadIsLetGo) {
    engine->scenes().registerScene("elsewhere", [](Scene&) {});
    std::shared_ptr<AsyncOperation> load;
    bool resumed = false;
    Waiter& waiter = scene([&](Waiter& w) {
        load = engine->scenes().requestLoadAsync("elsewhere");
        load->setAllowSceneActivation(false);
        // The operation and the flag are passed as parameters because those are stored in the
        // coroutine's frame, whereas captures would die with this temporary closure. The flag is a
        // reference, so the test's local must outlive the routine.
        w.startRoutine([](std::shared_ptr<AsyncOperation> op, bool& after) -> Routine {
            co_await op;
            after = true;
        }(load, resumed));
    });
    // Activating the new scene removes the old scene's roots, and a routine ends with its owner.
    // Without this the waiter would go before its routine could resume, and the last check would
    // fail.
    dontDestroyOnLoad(waiter.sceneObject());
    step(10); // built by now
    EXPECT_EQ(engine->nextDueSeconds(), kNever);
    MainThreadQueue::post([&] { load->setAllowSceneActivation(true); });
    step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine->nextDueSeconds(), backend.nowSeconds()) << "the routine resumes next frame";
    step();
    EXPECT_TRUE(resumed);
}

TEST_F(FrameRest, GameTimeWaitsAreNotDueWhileTheWindowIsInTheBackground) {
    // The call still has nearly its whole second to go when focus is lost, so the lack of a due
    // time comes from the lost focus and not from the call having run.
    scene([](Waiter& w) { w.invoke("later", 1.0f, [] {}); });
    backend.focus(false);
    step(2); // the frame of the focus event still counted as foreground
    EXPECT_EQ(engine->nextDueSeconds(), kNever);
    backend.focus(true);
    step(2);
    // An infinite rest would fail this too, so it shows both that the call is due again and that
    // its second was not started afresh.
    EXPECT_LT(untilDue(), 1.0);
}

TEST_F(FrameRest, ARunRestsUntilTheDelayedCallAndItsFrameCountsTheRestOnTheClock) {
    // The starting values of -1 cannot come from a real call, so a run that ended without the
    // delayed call fails the first check on the time.
    double calledAt = -1;
    std::uint64_t calledInFrame = 0;
    float deltaOfThatFrame = -1;
    Waiter& waiter = scene([&](Waiter& w) {
        w.invoke("quit", 3.0f, [&] {
            calledAt = Time::time();
            calledInFrame = Time::frameCount();
            deltaOfThatFrame = Time::deltaTime();
            Application::quit();
        });
    });
    const std::uint64_t framesBefore = engine->time().frame();
    const int updatesBefore = waiter.updates;
    engine->run();
    EXPECT_GE(calledAt, 3.0);
    // The upper bound leaves room for the start frame and for rounding up to a whole frame, yet
    // would catch a rest that overslept.
    EXPECT_LT(calledAt, 3.0 + 3 * kFrame);
    // The frame the run starts with, then the one after the rest: not 180.
    EXPECT_EQ(calledInFrame, framesBefore + 2);
    EXPECT_EQ(waiter.updates, updatesBefore + 2);
    EXPECT_LE(deltaOfThatFrame, kFrame) << "the rest is no step for what moves every frame";
}

} // namespace
