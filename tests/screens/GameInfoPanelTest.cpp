// The information panel of the menu: opening at the top and transparent, the slow
// automatic scroll that follows the time scale, closing.
#include "screens/GameInfoPanel.h"
#include "platform/core/Time.h"
#include "screens/MenuSceneFixture.h"

#include <gmock/gmock.h>

namespace {

using testsupport::MenuSceneFixture;

class GameInfoPanelTest : public MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu();
        step(20);
    }
    GameInfoPanel& info() { return *screen().gameInfoPanel; }
    float position() { return info()._scrollRect->verticalNormalizedPosition(); }
    float alpha() { return info()._rootCanvasGroup->alpha(); }
    bool shown() { return info().sceneObject().activeSelf(); }
};

TEST_F(GameInfoPanelTest, OpensAtTheTopAndFadesIn) {
    EXPECT_FALSE(shown());
    click("InfoButton");
    EXPECT_TRUE(shown());
    EXPECT_LT(alpha(), 0.2f);
    EXPECT_GT(position(), 0.99f);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(GameInfoPanelTest, ScrollsToTheBottomInAboutAThousandFramesAndStaysThere) {
    info().Show();
    step(980);
    EXPECT_GT(position(), 0.0f);
    step(40);
    const float bottom = position();
    EXPECT_LT(bottom, 0.0f);
    EXPECT_GT(bottom, -0.002f);
    step(60);
    EXPECT_FLOAT_EQ(position(), bottom);
}

TEST_F(GameInfoPanelTest, StandsStillWhileTheTimeScaleIsZero) {
    platform::Time::setTimeScale(0);
    info().Show();
    step(200);
    EXPECT_FLOAT_EQ(position(), 1.0f);
    platform::Time::setTimeScale(1);
    step(100);
    EXPECT_NEAR(position(), 0.9f, 0.002f);
}

TEST_F(GameInfoPanelTest, CloseFadesOutWithAClickAndEachOpeningStartsAgainAtTheTop) {
    info().Show();
    step(300);
    audio.clear();
    click("InfoPanel/CloseButton");
    step();
    EXPECT_THAT(sounds(), ::testing::ElementsAre("btn_click"));
    EXPECT_TRUE(shown());
    stepSeconds(0.5);
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);

    info().Show();
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FLOAT_EQ(position(), 1.0f);
}

} // namespace
