// The information panel of the menu: opening at the top and transparent, the slow
// automatic scroll at a fixed speed in game time that stops for the player and in the
// background, the player's own scrolling by keys, wheel and pad, closing, and its text laid
// out by the height the paragraphs are drawn at.
#include "screens/GameInfoPanel.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextRow.h"
#include "screens/MenuSceneFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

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

// The same share of the text goes by in the same time at 30 and at 120 frames a second.
TEST_F(GameInfoPanelTest, ScrollsAtAFixedSpeedInTimeToTheBottomAndStaysThere) {
    for (double frame : {1.0 / 30, 1.0 / 120}) {
        SCOPED_TRACE(1 / frame);
        info().Show();
        stepSeconds(GameInfoPanel::kScrollSeconds / 2, frame);
        EXPECT_NEAR(position(), 0.5f, 0.01f);
        stepSeconds(GameInfoPanel::kScrollSeconds / 2 + 0.5, frame);
        const float bottom = position();
        EXPECT_LT(bottom, 0.0f);
        stepSeconds(1, frame);
        EXPECT_FLOAT_EQ(position(), bottom);
    }
}

TEST_F(GameInfoPanelTest, StopsWhereThePlayerMovesTheTextUntilItOpensAgain) {
    info().Show();
    stepSeconds(2);
    info()._scrollRect->setVerticalNormalizedPosition(0.95f); // as a drag back up leaves it
    step();
    stepSeconds(3);
    EXPECT_FLOAT_EQ(position(), 0.95f);
    info().Show();
    stepSeconds(1);
    EXPECT_LT(position(), 1.0f);
}

TEST_F(GameInfoPanelTest, StandsStillWhileTheWindowIsInTheBackground) {
    info().Show();
    stepSeconds(1);
    backend.focus(false);
    step();
    const float left = position();
    stepSeconds(3);
    EXPECT_FLOAT_EQ(position(), left);
    backend.focus(true);
    stepSeconds(1);
    EXPECT_LT(position(), left);
}

// Up / down towards the top and the bottom of the text, by each way a player has.
struct ScrollWay {
    const char* name;
    std::function<void(platform::HeadlessBackend&, platform::Vec2 text, bool towardsTop)> turn;
};

TEST_F(GameInfoPanelTest, ThePlayerScrollsItByArrowsPagesWheelAndPadWhichStopsTheAutoScroll) {
    using platform::Key, platform::GamepadButton;
    const ScrollWay ways[] = {
        {"arrows", [](auto& b, auto, bool up) { b.key(up ? Key::Up : Key::Down); }},
        {"page keys", [](auto& b, auto, bool up) { b.key(up ? Key::PageUp : Key::PageDown); }},
        {"wheel", [](auto& b, platform::Vec2 at, bool up) { b.wheel(at, {0, up ? 1.0f : -1.0f}); }},
        {"pad", [](auto& b, auto, bool up) { b.gamepad(up ? GamepadButton::DpadUp : GamepadButton::DpadDown); }},
    };
    float lineMove = 0, pageMove = 0;
    for (const ScrollWay& way : ways) {
        SCOPED_TRACE(way.name);
        click("InfoButton");
        stepSeconds(1);
        const platform::Vec2 text = testsupport::screenOf(menuObject("InfoPanel/Scroll"));
        const float before = position();
        way.turn(backend, text, false);
        step();
        const float down = position();
        EXPECT_LT(down, before - 0.02f) << "a turn towards the bottom moves the text on";
        stepSeconds(2);
        EXPECT_FLOAT_EQ(position(), down) << "the auto-scroll stopped for the player";
        way.turn(backend, text, true);
        step();
        EXPECT_GT(position(), down + 0.02f) << "and back towards the top";
        if (way.name == std::string("arrows")) lineMove = position() - down;
        if (way.name == std::string("page keys")) pageMove = position() - down;
        EXPECT_TRUE(info().IsOpen());
        const platform::Button* focused = platform::FocusNavigator::current()->focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->sceneObject().name(), "CloseButton") << "the focus stays on the panel's button";
        info().Hide();
        stepSeconds(0.6);
    }
    EXPECT_GT(pageMove, 4 * lineMove) << "a page moves the text a view's height";

    // The wheel turns what lies under the mouse: off the text it moves nothing; Tab and
    // Enter still reach the close button.
    click("InfoButton");
    backend.key(Key::Down);
    stepSeconds(0.5);
    const float still = position();
    backend.wheel({2, 2}, {0, -3});
    step();
    EXPECT_FLOAT_EQ(position(), still);
    backend.key(Key::Tab);
    step();
    backend.key(Key::Enter);
    step();
    EXPECT_FALSE(info().IsOpen());
}

TEST_F(GameInfoPanelTest, StandsStillWhileTheTimeScaleIsZero) {
    platform::Time::setTimeScale(0);
    info().Show();
    step(200);
    EXPECT_FLOAT_EQ(position(), 1.0f);
    platform::Time::setTimeScale(1);
    stepSeconds(GameInfoPanel::kScrollSeconds / 10);
    EXPECT_NEAR(position(), 0.9f, 0.01f);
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

// No bits of letters under the title: at rest the first heading lies wholly in the view and
// clear of its top fade, and a line scrolling past either edge fades into the card there,
// under fades that take no press, at the smallest window and at full screen alike.
TEST_F(GameInfoPanelTest, TheTextStartsClearOfTheTitleAndFadesAtTheViewsEdges) {
    for (const platform::Vec2 screen : {platform::Vec2{320, 480}, platform::Vec2{1920, 1080}}) {
        SCOPED_TRACE(screen.x);
        backend.setScreenSize(screen);
        info().Show();
        step(2);
        info()._scrollRect->setVerticalNormalizedPosition(1); // at rest, before the next frame scrolls it
        const auto box = [](const platform::SceneObject& o) {
            const platform::Rect r = o.rect().rect();
            const platform::Affine2 m = o.rect().canvasMatrix();
            const platform::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
            return platform::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        };
        const platform::Rect view = box(menuObject("InfoPanel/Scroll"));
        const platform::Rect title = box(menuObject("InfoPanel/Card/Title"));
        const platform::Rect heading = box(menuObject("InfoPanel/Content/Line0"));
        platform::SceneObject& topFade = menuObject("InfoPanel/TopFade");
        platform::SceneObject& bottomFade = menuObject("InfoPanel/BottomFade");
        const platform::Rect top = box(topFade), bottom = box(bottomFade);
        EXPECT_LE(view.y + view.height, title.y + 12) << "the view starts at the title's foot";
        EXPECT_NEAR(top.y + top.height, view.y + view.height, 0.01f) << "the top fade lies on the view's top edge";
        EXPECT_NEAR(bottom.y, view.y, 0.01f) << "the bottom fade lies on its bottom edge";
        EXPECT_GE(top.width, view.width - 0.01f);
        EXPECT_LE(heading.y + heading.height, top.y + 0.01f) << "the first heading rests below the fade";
        for (platform::SceneObject* fade : {&topFade, &bottomFade}) {
            const platform::Image* image = fade->getComponent<platform::Image>();
            ASSERT_NE(image, nullptr) << "no fade over the view's edge";
            EXPECT_FALSE(image->raycastTarget());
            EXPECT_GT(fade->siblingIndex(), menuObject("InfoPanel/Scroll").siblingIndex()) << "drawn over the text";
        }
        info().Hide();
        stepSeconds(0.6);
    }
}

// A font of its own for the panel: wider than the estimate, and wider still when drawn
// small (as hinting makes small text), so the wraps change with the window size.
float testCharWidth(const platform::Text& text) {
    return text.fontSize() * (platform::Canvas::scaleFactor() < 0.75f ? 0.9f : 0.62f);
}

float testFontHeight(const platform::Text& text, float widthUnits) {
    const float lines =
        std::max(1.0f, std::ceil(static_cast<float>(text.text().size()) * testCharWidth(text) / widthUnits));
    return lines * text.fontSize() * 1.3f;
}

platform::Vec2 testFontSize(const platform::Text& text, float widthUnits) {
    const float width = static_cast<float>(text.text().size()) * testCharWidth(text);
    return {text.wrap() ? std::min(width, widthUnits) : width, testFontHeight(text, widthUnits)};
}

// The panel measures its texts in the test's font while one of these lives.
struct TestFont {
    TestFont() { platform::textmetrics::install(testFontSize); }
    ~TestFont() { platform::textmetrics::install({}); }
};

TEST_F(GameInfoPanelTest, EveryParagraphIsAsTallAsItsDrawnTextAndNothingOverlapsAtAnyWindowSize) {
    const TestFont font;
    struct Case {
        const char* name;
        platform::Vec2 screen;
    };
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
            const float top = -line.rect().anchoredPosition().y;
            const float height = line.rect().size().y;
            EXPECT_GE(top, bottom) << line.name() << " starts inside the line above it";
            if (const auto* text = line.getComponent<platform::Text>(); text && text->wrap()) {
                ++paragraphs;
                EXPECT_GE(height, testFontHeight(*text, line.rect().size().x)) << line.name() << " is cut short";
            }
            bottom = top + height;
        }
        EXPECT_GT(paragraphs, 0);
        EXPECT_GE(content.rect().size().y, bottom) << "the scroll reaches the last line";
    }
}

// A row keeps its name and value on one line exactly where both, as drawn, fit there with
// half an em between them; a pair that does not (a long key list in a laptop's window) puts
// its value under its name, and one that does stays on its line.
TEST_F(GameInfoPanelTest, ARowsNameAndValueShareALineExactlyWhereBothFitApart) {
    const TestFont font;
    struct Case {
        const char* name;
        platform::Vec2 screen;
    };
    for (const Case c : {Case{"large window", {1080, 1920}}, Case{"a laptop's window", {417, 743}},
                         Case{"large again", {1440, 2560}}}) {
        SCOPED_TRACE(c.name);
        backend.setScreenSize(c.screen);
        info().Show();
        step(2);
        platform::SceneObject& content = menuObject("InfoPanel/Content");
        int oneLineRows = 0, stackedRows = 0;
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            platform::SceneObject& line = content.child(i);
            if (!line.getComponent<platform::TextRow>()) continue;
            const auto& label = *line.findChild("Text")->getComponent<platform::Text>();
            const auto& value = *line.findChild("Value")->getComponent<platform::Text>();
            const float width = line.rect().size().x;
            const float gap = label.drawnFontSize() / 2;
            const bool apart = testFontSize(label, width).x + gap + testFontSize(value, width).x <= width;
            const bool oneLine = label.sceneObject().rect().size().y == line.rect().size().y &&
                                 value.sceneObject().rect().size().y == line.rect().size().y;
            (oneLine ? oneLineRows : stackedRows) += 1;
            EXPECT_EQ(oneLine, apart) << label.text() << " / " << value.text()
                                      << (oneLine ? ": one runs into the other" : ": left its line with room to spare");
        }
        EXPECT_GT(oneLineRows, 0);
        EXPECT_GT(stackedRows, 0);
        info().Hide();
        stepSeconds(0.6);
    }
}

} // namespace
