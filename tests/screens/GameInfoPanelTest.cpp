// The information panel of the menu: opening at the top and transparent, the slow
// automatic scroll that follows the time scale, closing, and its text laid out by the
// height the paragraphs are drawn at.
#include "screens/GameInfoPanel.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "screens/MenuSceneFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using testsupport::MenuSceneFixture;

class GameInfoPanelTest : public MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu();
        // These frames run before each test so that it starts from a menu that has been up for a
        // while.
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
    // The panel is opened by a click here, so the bounds are loose; the closing test calls Show()
    // itself and expects exactly 0 and 1.
    EXPECT_LT(alpha(), 0.2f);
    EXPECT_GT(position(), 0.99f);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(GameInfoPanelTest, ScrollsToTheBottomInAboutAThousandFramesAndStaysThere) {
    info().Show();
    step(980);
    // The scroll loses about 0.001 a frame: after 980 frames it is still above 0, after 1020 it
    // has passed 0 by less than 0.002 and stopped. If it still ran, the last 60 frames would take
    // off another 0.06.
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
    // A hundred frames at full time scale take off about 0.1, counted from 1.0 because the 200
    // frames at scale zero took nothing.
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

    // The 300 frames before the close had scrolled about 0.3 of the way, so a position of 1 shows
    // that Show() resets it.
    info().Show();
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FLOAT_EQ(position(), 1.0f);
}

// A font of its own for the panel: wider than the estimate, and wider still when drawn
// small (as hinting makes small text), so the wraps change with the window size.
float testFontHeight(const platform::Text& text, float widthUnits) {
    // An empty text still counts as one line. With 100 characters at size 20 in a width of 400, a
    // scale of 0.75 or more gives 12.4 per character, 1240 / 400 = 3.1, so 4 lines and a height of
    // 104; a smaller scale gives 18 per character, 4.5, so 5 lines and 130.
    const float em = text.fontSize();
    const float charWidth = em * (platform::Canvas::scaleFactor() < 0.75f ? 0.9f : 0.62f);
    const float lines = std::max(1.0f, std::ceil(static_cast<float>(text.text().size()) * charWidth / widthUnits));
    return lines * em * 1.3f;
}

TEST_F(GameInfoPanelTest, EveryParagraphIsAsTallAsItsDrawnTextAndNothingOverlapsAtAnyWindowSize) {
    // The destructor takes the font out again however the test ends, so later tests do not measure
    // with it.
    struct FontForThisTest {
        FontForThisTest() { platform::textmetrics::install(testFontHeight); }
        ~FontForThisTest() { platform::textmetrics::install({}); }
    } font;
    struct Case {
        const char* name;
        platform::Vec2 screen;
    };
    // All sizes run in one scene, so heights kept from the previous size would fail the next one.
    for (const Case c : {Case{"large window", {1080, 1920}}, Case{"then a small one", {405, 720}},
                         Case{"then large again", {1440, 2560}}}) {
        SCOPED_TRACE(c.name);
        backend.setScreenSize(c.screen);
        info().Show();
        step(2);
        platform::SceneObject& content = menuObject("InfoPanel/Content");
        float bottom = 0;
        int paragraphs = 0;
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            platform::SceneObject& line = content.child(i);
            // Positions below the top are negative, so the sign is turned to get a distance that
            // grows downwards.
            const float top = -line.rect().anchoredPosition().y;
            const float height = line.rect().size().y;
            EXPECT_GE(top, bottom) << line.name() << " starts inside the line above it";
            if (const auto* text = line.getComponent<platform::Text>(); text && text->wrap()) {
                ++paragraphs;
                EXPECT_GE(height, testFontHeight(*text, line.rect().size().x)) << line.name() << " is cut short";
            }
            bottom = top + height;
        }
        // Without this the loop could pass by finding no wrapped text at all.
        EXPECT_GT(paragraphs, 0);
        EXPECT_GE(content.rect().size().y, bottom) << "the scroll reaches the last line";
    }
}

} // namespace
