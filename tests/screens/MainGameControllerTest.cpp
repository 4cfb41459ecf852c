/*
 * Checks the fading of a scene's root canvas group, both the fade-in at the start and the fades
 * asked for with DOFadeCanvasGroup. SetUp builds a scene of one object that carries the group and
 * its controller. The tests of requested fades first let 0.5 s pass, so that the opening fade of
 * about 0.2 s is over.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/MainGameController.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class MainGameControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto root = platform::SceneObject::create("MainGame");
        group = &root->addComponent<platform::CanvasGroup>();
        fader = &root->addComponent<MainGameController>();
        // Connected before the scene takes the object, so the group is there when the controller
        // first runs.
        fader->_rootCanvasGroup = group;
        engine->scenes().addRoot(std::move(root));
    }

    // Plain pointers to components owned by the scene; they are valid only while the root object
    // lives.
    platform::CanvasGroup* group = nullptr;
    MainGameController* fader = nullptr;
};

TEST_F(MainGameControllerTest, SceneIsInvisibleInItsFirstFrameAndFullyVisibleAfterTheFadeIn) {
    step();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    stepSeconds(0.1);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(MainGameControllerTest, FadeOutJumpsToItsStartAndRunsTheActionOnlyAtTheEnd) {
    stepSeconds(0.5);
    // A start away from 1 makes the jump visible. The first round passes no action, which must be
    // allowed.
    group->setAlpha(0.3f);
    int calls = 0;
    for (bool withAction : {false, true}) {
        SCOPED_TRACE(withAction);
        fader->DOFadeCanvasGroup(1, 0, 0.2f, withAction ? std::function<void()>([&] { ++calls; }) : nullptr);
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        stepSeconds(0.1);
        EXPECT_GT(group->alpha(), 0);
        EXPECT_LT(group->alpha(), 1);
        EXPECT_EQ(calls, 0);
        stepSeconds(0.1);
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        stepSeconds(0.5);
        EXPECT_EQ(calls, withAction ? 1 : 0);
    }
}

TEST_F(MainGameControllerTest, ANewFadeReplacesOneStillRunning) {
    stepSeconds(0.5);
    int first = 0, second = 0;
    fader->DOFadeCanvasGroup(1, 0, 0.2f, [&] { ++first; });
    stepSeconds(0.1);
    fader->DOFadeCanvasGroup(0, 1, 0.2f, [&] { ++second; });
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // The replaced fade was halfway through, and its action is dropped, not run early or late.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

} // namespace
