// Game time stands still while the application is in the background and goes on from where
// it stood when it comes back; real time runs throughout.
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The wait is set up in start(), so it begins with the first frame and not when the component is
// added.
class DelayedFlag : public ComponentOf<DelayedFlag> {
public:
    void start() override {
        invoke("raise", 1.0f, [this] { raised = true; });
    }
    bool raised = false;
};

class BackgroundTimeTest : public testsupport::EngineFixture {};

TEST_F(BackgroundTimeTest, GameTimeAndItsWaitsStandStillWhileUnfocusedOrPaused) {
    struct Case {
        const char* name;
        // A pointer to member lets both ways of leaving share one body. The flag that means "away"
        // differs, false for focus and true for pause, and its negation brings the application
        // back.
        void (HeadlessBackend::*leave)(bool);
        bool leaveFlag;
    };
    for (Case c : {Case{"focus lost", &HeadlessBackend::focus, false}, Case{"paused", &HeadlessBackend::pause, true}}) {
        SCOPED_TRACE(c.name);
        startEngine();
        auto root = SceneObject::create("Root");
        DelayedFlag& flag = root->addComponent<DelayedFlag>();
        engine->scenes().addRoot(std::move(root));
        step(30); // half of the one-second wait
        (backend.*c.leave)(c.leaveFlag);
        // The change is delivered in a frame, so one runs before the times are noted.
        step();
        const double gameAtLeave = Time::time();
        const double realAtLeave = Time::unscaledTime();
        stepSeconds(5);
        EXPECT_EQ(Time::time(), gameAtLeave);
        EXPECT_EQ(Time::deltaTime(), 0.0f);
        // Slightly under five seconds, to leave room for rounding.
        EXPECT_GT(Time::unscaledTime(), realAtLeave + 4.9);
        EXPECT_FALSE(flag.raised) << "the wait stands still in the background";

        (backend.*c.leave)(!c.leaveFlag);
        step();
        EXPECT_EQ(Time::time(), gameAtLeave) << "the time away is not played in the frame of the return";
        // Half a second had passed before leaving: 0.5 + 0.4 = 0.9 is still short of the second,
        // and 0.2 more makes 1.1.
        stepSeconds(0.4);
        EXPECT_FALSE(flag.raised);
        stepSeconds(0.2);
        EXPECT_TRUE(flag.raised) << "the wait goes on from where it stood";
    }
}

} // namespace
