/*
 * Drives an engine one frame at a time and compares the order in which callbacks ran with the
 * order expected. Test components, posted work and deferred work append words to one shared trace;
 * a test sets up a scene, steps, clears the trace, causes one event and steps again, so that what
 * is left belongs to that event. Pause, focus and quit come in through the fixture's backend and
 * take effect in the next step. The later tests run tables of cases, each on an engine started
 * anew.
 */
#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by the components and lambdas below, and it outlives each engine, so a test clears it
// before the frames it wants to judge.
std::vector<std::string> g_trace;

// Records every callback the engine makes, and runs one routine that waits a frame.
class Tracer : public ComponentOf<Tracer> {
public:
    void awake() override { g_trace.push_back("awake"); }
    void onEnable() override { g_trace.push_back("enable"); }
    void start() override {
        g_trace.push_back("start");
        // The routine only gets to its first wait here, and the call with a delay of 0 does not
        // run at once either: the first frame's trace ends at "update", and "routine" and
        // "delayed" show up in the second.
        startRoutine(loop());
        invoke("call", 0.0f, [] { g_trace.push_back("delayed"); });
    }
    void update() override { g_trace.push_back("update"); }
    void onDisable() override { g_trace.push_back("disable"); }
    void onDestroy() override { g_trace.push_back("destroy"); }
    void onApplicationFocus(bool f) override { g_trace.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { g_trace.push_back(p ? "pause" : "resume"); }

    // Never returns, so it lives as long as its component lets it. One pass adds "routine" and,
    // later in the same frame, "endOfFrame"; the next pass then waits for another frame.
    Routine loop() {
        for (;;) {
            co_await wait::nextFrame();
            g_trace.push_back("routine");
            co_await wait::endOfFrame();
            g_trace.push_back("endOfFrame");
        }
    }
};

// Records each of its updates and its first run under its name.
class Counter : public ComponentOf<Counter> {
public:
    explicit Counter(std::string name = "") : _name(std::move(name)) {}
    void start() override { g_trace.push_back(_name + " start"); }
    void update() override { g_trace.push_back(_name); }

private:
    std::string _name;
};

class FrameOrder : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_trace.clear();
    }
};

TEST_F(FrameOrder, OneFrameRunsItsStepsInOrder) {
    auto root = SceneObject::create("root");
    root->addComponent<Tracer>();
    engine->scenes().addRoot(std::move(root));
    // Adding the root already woke and enabled the component, without a step; start() waits for
    // the first frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"awake", "enable"}));

    step(); // first frame: start (step 3), update (5)
    EXPECT_EQ(g_trace, (std::vector<std::string>{"awake", "enable", "start", "update"}));

    g_trace.clear();
    backend.focus(false);
    MainThreadQueue::post([] { g_trace.push_back("queued"); });
    step();
    // Focus news comes before posted work, and both before any update. The routine resumes after
    // the updates, then the delayed call runs, and the end-of-frame wait comes last.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"blur", "queued", "update", "routine", "delayed", "endOfFrame"}));
}

TEST_F(FrameOrder, DestructionWaitsForTheEndOfTheFrame) {
    auto& obj = engine->scenes().addRoot(SceneObject::create("doomed"));
    obj.addComponent<Tracer>();
    Ref<SceneObject> ref(obj);
    step();
    // Forgets the first frame, so the "update" looked for below must come from the frame after
    // destroy() was called: a doomed object still gets that whole frame.
    g_trace.clear();
    destroy(obj);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_trace.back(), "destroy");
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "update"), g_trace.end());
}

TEST_F(FrameOrder, QuitDeliversFocusLostAndPausedFirst) {
    auto& obj = engine->scenes().addRoot(SceneObject::create("app"));
    obj.addComponent<Tracer>();
    step();
    g_trace.clear();
    backend.quit();
    step();
    // Stops here on a shorter trace, since the next lines index its first two entries.
    ASSERT_GE(g_trace.size(), 2u);
    EXPECT_EQ(g_trace[0], "blur");
    EXPECT_EQ(g_trace[1], "pause");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(FrameOrder, ApplicationQuitTakesTheSamePath) {
    auto& obj = engine->scenes().addRoot(SceneObject::create("app"));
    obj.addComponent<Tracer>();
    step();
    g_trace.clear();
    Application::quit();
    step();
    // Counts instead of positions: each word must come exactly once, wherever in the frame it
    // falls.
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "blur"), 1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "pause"), 1);
    EXPECT_TRUE(engine->quitRequested());
}

// The frame that delivers a quit ends with it: what the focus and pause handlers saved is
// the last thing the game does, and nothing more is run or drawn for a window that is going.
TEST_F(FrameOrder, AQuitEndsTheFrameThatDeliversIt) {
    auto& obj = engine->scenes().addRoot(SceneObject::create("app"));
    obj.addComponent<Tracer>();
    int observed = 0;
    engine->setFrameObserver([&](bool) { ++observed; });
    step();
    g_trace.clear();
    // The first frame may have called the observer too; from here only the closing frame counts.
    observed = 0;
    backend.quit();
    // Posted before the step, yet missing from the expected trace: the quit ends the frame before
    // the queue is run.
    MainThreadQueue::post([] { g_trace.push_back("queued"); });
    step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_EQ(observed, 0) << "the closing frame is not drawn";
    EXPECT_TRUE(engine->quitRequested());
}

// What the first frame does not need runs at the second frame, once that frame's events are
// in: a close that comes with the first frame shown meets none of it.
TEST_F(FrameOrder, WorkAfterTheFirstFrameWaitsForTheSecondFramesEvents) {
    struct Case {
        const char* name;
        bool quitWithTheSecondFrame;
        // The first entries of the second frame's trace. With focus lost more may follow, such as
        // "routine"; when closed, these two are all there is.
        std::vector<std::string> secondFrameBegins;
    };
    for (const Case& c : {Case{"focus lost", false, {"blur", "after first 1", "after first 2", "update"}},
                          Case{"closed", true, {"blur", "pause"}}}) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, as an engine has its first frame only once. The trace is
        // cleared after it, so nothing recorded during the change of engines counts.
        startEngine();
        g_trace.clear();
        engine->scenes().addRoot(SceneObject::create("app")).addComponent<Tracer>();
        engine->afterFirstFrame([] { g_trace.push_back("after first 1"); });
        engine->afterFirstFrame([] { g_trace.push_back("after first 2"); });
        step();
        EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "after first 1"), 0) << "not beside the first frame";
        g_trace.clear();
        backend.focus(false);
        if (c.quitWithTheSecondFrame) backend.quit();
        step();
        // Guards the copy below, which would read past the end of a shorter trace.
        ASSERT_GE(g_trace.size(), c.secondFrameBegins.size());
        EXPECT_EQ(std::vector<std::string>(g_trace.begin(), g_trace.begin() + static_cast<std::ptrdiff_t>(
                                                                                c.secondFrameBegins.size())),
                  c.secondFrameBegins);
        if (c.quitWithTheSecondFrame) {
            EXPECT_EQ(g_trace.size(), c.secondFrameBegins.size());
        }
    }
}

// After frames in which nothing changed, a change to what runs is seen on the next frame.
TEST_F(FrameOrder, EveryChangeToWhatRunsIsSeenOnTheNextFrame) {
    // Under a live root: "asleep" (inactive) and "awake", whose components are "awake" and
    // "off" (disabled).
    struct World {
        // References into the scene of one case. The change may destroy what they name, so they
        // are used only while it is applied.
        SceneObject& asleep;
        SceneObject& awake;
        Counter& awakeCounter;
        Counter& off;
    };
    struct Case {
        const char* change;
        std::function<void(World&)> apply;
        // The trace of both frames after the change, in one list. A new component gives "added
        // start", "awake", "added" in the first and "awake", "added" in the second: starts run
        // before all updates, and only once. An empty list means that nothing ran.
        std::vector<std::string> twoFrames;
    };
    // Updates follow the order of the tree: "asleep" was made before "awake" and so comes first
    // once active, a child follows its parent, and a second root follows the first. The destroyed
    // object leaves a single "awake", because it still runs in the frame that ends it.
    const std::vector<Case> cases = {
        {"a component added to a live object", [](World& w) { w.awake.addComponent<Counter>("added"); },
         {"added start", "awake", "added", "awake", "added"}},
        {"a child made under a live object",
         [](World& w) { w.awake.createChild("child").addComponent<Counter>("child"); },
         {"child start", "awake", "child", "awake", "child"}},
        {"a root added",
         [](World&) { Engine::current().scenes().addRoot(SceneObject::create("second")).addComponent<Counter>("second"); },
         {"second start", "awake", "second", "awake", "second"}},
        {"an inactive object activated", [](World& w) { w.asleep.setActive(true); },
         {"asleep start", "asleep", "awake", "asleep", "awake"}},
        {"a disabled component enabled", [](World& w) { w.off.setEnabled(true); },
         {"off start", "awake", "off", "awake", "off"}},
        {"a component disabled", [](World& w) { w.awakeCounter.setEnabled(false); }, {}},
        {"an object deactivated", [](World& w) { w.awake.setActive(false); }, {}},
        {"an object moved under an inactive parent", [](World& w) { w.awake.setParent(&w.asleep); }, {}},
        {"an object destroyed", [](World& w) { destroy(w.awake); }, {"awake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        startEngine();
        auto& root = engine->scenes().addRoot(SceneObject::create("root"));
        auto& asleep = root.createChild("asleep");
        asleep.addComponent<Counter>("asleep");
        // Done before any frame, so its component has not started yet; that is why activating it
        // later gives "asleep start".
        asleep.setActive(false);
        auto& awake = root.createChild("awake");
        // Braces evaluate from left to right, so the "awake" component is added before "off"; the
        // expected order "awake", "off" rests on it.
        World world{asleep, awake, awake.addComponent<Counter>("awake"), awake.addComponent<Counter>("off")};
        world.off.setEnabled(false);
        // The first of these frames runs the starts; the others change nothing, so the change that
        // follows meets a settled engine.
        step(3);
        g_trace.clear();
        c.apply(world);
        step(2);
        EXPECT_EQ(g_trace, c.twoFrames);
    }
}

} // namespace
