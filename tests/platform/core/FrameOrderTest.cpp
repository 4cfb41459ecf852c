#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> g_trace;

// Records every callback the engine makes, and runs one routine that waits a frame.
class Tracer : public ComponentOf<Tracer> {
public:
    void awake() override { g_trace.push_back("awake"); }
    void onEnable() override { g_trace.push_back("enable"); }
    void start() override {
        g_trace.push_back("start");
        startRoutine(loop());
        invoke("call", 0.0f, [] { g_trace.push_back("delayed"); });
    }
    void update() override { g_trace.push_back("update"); }
    void onDisable() override { g_trace.push_back("disable"); }
    void onDestroy() override { g_trace.push_back("destroy"); }
    void onApplicationFocus(bool f) override { g_trace.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { g_trace.push_back(p ? "pause" : "resume"); }

    Routine loop() {
        for (;;) {
            co_await wait::nextFrame();
            g_trace.push_back("routine");
            co_await wait::endOfFrame();
            g_trace.push_back("endOfFrame");
        }
    }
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
    EXPECT_EQ(g_trace, (std::vector<std::string>{"awake", "enable"}));

    step(); // first frame: start (step 3), update (5)
    EXPECT_EQ(g_trace, (std::vector<std::string>{"awake", "enable", "start", "update"}));

    g_trace.clear();
    backend.focus(false);
    MainThreadQueue::post([] { g_trace.push_back("queued"); });
    step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"blur", "queued", "update", "routine", "delayed", "endOfFrame"}));
}

TEST_F(FrameOrder, DestructionWaitsForTheEndOfTheFrame) {
    auto& obj = engine->scenes().addRoot(SceneObject::create("doomed"));
    obj.addComponent<Tracer>();
    Ref<SceneObject> ref(obj);
    step();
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
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "blur"), 1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "pause"), 1);
    EXPECT_TRUE(engine->quitRequested());
}

} // namespace
