// The game scene's panels in windows of the shapes players use (the reference portrait, the
// smallest window, a landscape window, full screen): every banner fits the window while it
// rests and is wholly off it before and after, the score card keeps a margin from the top
// edge, the pause card stands in the middle and waits wholly below the window, and stacked
// pill buttons line up their icons and their words. No text speaks of a video the desktop
// does not show.
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/GamePlay.h"
#include "scenes/InfoText.h"
#include "scenes/Scenes.h"
#include "screens/GameOver.h"
#include "screens/GameSetting.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using testsupport::canvasBox;
using testsupport::findIn;

// The visible area in canvas units, not window pixels, with the origin in the middle: a canvas of
// 720 by 1280 gives x from -360 to 360 and y from -640 to 640. It is read anew at each call, so it
// follows the size that enter() set.
Rect window() {
    const Vec2 size = platform::Canvas::canvasSize();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

// The small slack absorbs rounding, so a panel exactly as wide as the window still counts as
// inside.
bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// One side is enough, and a box that just touches the edge from outside counts as off.
bool off(const Rect& r, const Rect& w) {
    return r.x >= w.x + w.width || r.x + r.width <= w.x || r.y >= w.y + w.height || r.y + r.height <= w.y;
}

// The character is taken as unsigned because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold for non-ASCII text.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Walks the whole tree, parents before children, and does not ask whether an object is active, so
// the words of panels still hidden are collected too.
void collectTexts(SceneObject& o, std::vector<std::string>& out) {
    if (auto* t = o.getComponent<platform::Text>()) out.push_back(t->text());
    for (std::size_t i = 0; i < o.childCount(); ++i) collectTexts(o.child(i), out);
}

// The composed game scene, entered from the menu, in a window of the given size.
class GameSceneInAWindow : public testsupport::EngineFixture {
  protected:
    // Kept out of SetUp so that each test can choose its window. The size must be set before the
    // scenes load, and the menu must load before the game scene.
    void enter(Vec2 windowPixels) {
        backend.setScreenSize(windowPixels);
        scenes::registerScenes(engine->scenes());
        engine->scenes().requestLoad("MainMenu");
        step(2);
        engine->scenes().requestLoad("MainGame");
        step(2);
        ASSERT_EQ(engine->scenes().activeName(), "MainGame");
        gameOver = GamePlay::Instance->_gameOverController.get();
        pause = GamePlay::Instance->_gameSettingController.get();
        ASSERT_NE(gameOver, nullptr);
        ASSERT_NE(pause, nullptr);
    }
    // Searches under one given root, because both panels have buttons called RetryButton and
    // HomeButton. On a miss it records a failure and returns the root, so the caller still has a
    // valid reference.
    SceneObject& part(SceneObject& root, std::string_view name) {
        SceneObject* found = findIn(root, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : root;
    }

    GameOver* gameOver = nullptr;
    GameSetting* pause = nullptr;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PanelsInEveryWindow : public GameSceneInAWindow, public ::testing::WithParamInterface<Vec2> {
  protected:
    void SetUp() override {
        GameSceneInAWindow::SetUp();
        enter(GetParam());
    }
};

TEST_P(PanelsInEveryWindow, TheNoMoreSpaceBannerFitsTheWindowAtRestAndIsOffItBeforeAndAfter) {
    gameOver->Show(0, false);
    // No frame runs between Show and the first check, so Show itself must have put the banner at
    // its starting place.
    SceneObject& banner = part(gameOver->sceneObject(), "NoSpaceMessage");
    EXPECT_TRUE(off(canvasBox(banner), window())) << "it starts off the window";
    // 0.45 s is the middle of the rest, which leaves 0.15 s on either side for frame rounding.
    stepSeconds(0.45); // it rests at the middle from 0.3 s to 0.6 s
    EXPECT_TRUE(inside(canvasBox(banner), window())) << "at rest it fits the window";
    // By now 2.45 s have passed since Show, well after the rest ended at 0.6 s.
    stepSeconds(2);
    EXPECT_TRUE(off(canvasBox(banner), window())) << "it ends off the window";
}

TEST_P(PanelsInEveryWindow, TheScoreCardRestsAMarginBelowTheTopEdgeAndWaitsWhollyAboveIt) {
    gameOver->Show(0, false);
    SceneObject& card = *part(gameOver->sceneObject(), "TopInfoPanel").findChild("Card");
    EXPECT_TRUE(off(canvasBox(card), window()));
    stepSeconds(2);
    const Rect box = canvasBox(card);
    // The gap between the two top edges, as y grows upward: a window top of 640 and a card top of
    // 610 leave 30, which passes the limit of 20.
    const float margin = window().y + window().height - (box.y + box.height);
    EXPECT_GE(margin, 20.0f) << "the card keeps clear of the top edge";
    EXPECT_TRUE(inside(box, window()));
}

TEST_P(PanelsInEveryWindow, ThePauseCardStandsInTheMiddleAndWaitsWhollyBelowTheWindow) {
    pause->showAnimation();
    SceneObject& card = *part(pause->sceneObject(), "GroupButton").findChild("Card");
    EXPECT_TRUE(off(canvasBox(card), window())) << "it comes in from below";
    stepSeconds(0.5);
    const Rect box = canvasBox(card);
    EXPECT_TRUE(inside(box, window()));
    // The two gaps may differ by up to 30 units. In a window 1280 high, a card from -190 to 210
    // leaves 430 above and 450 below, a difference of 20, and passes.
    const float above = window().y + window().height - (box.y + box.height);
    const float below = box.y - window().y;
    EXPECT_NEAR(above, below, 30.0f) << "as far from the bottom edge as from the top";
    pause->hideAnimation();
    stepSeconds(0.5);
    EXPECT_TRUE(off(canvasBox(card), window())) << "it leaves wholly below";
}

TEST_P(PanelsInEveryWindow, StackedPillsLineUpTheirIconsAndTheirWords) {
    // Both panels are opened together so that one wait brings both to rest before their buttons
    // are measured.
    gameOver->Show(0, false);
    pause->showAnimation();
    stepSeconds(2);
    // The first name is the reference for the rest, and the trace adds the panel's name to a
    // failure, since the same button names occur in both columns.
    const auto column = [this](SceneObject& root, std::vector<const char*> names) {
        SCOPED_TRACE(root.name());
        const Rect firstIcon = canvasBox(*part(root, names[0]).findChild("Icon"));
        const Rect firstCaption = canvasBox(*part(root, names[0]).findChild("Caption"));
        for (const char* name : names) {
            SceneObject& pill = part(root, name);
            EXPECT_NEAR(canvasBox(*pill.findChild("Icon")).x, firstIcon.x, 0.01f) << name;
            EXPECT_NEAR(canvasBox(*pill.findChild("Caption")).x, firstCaption.x, 0.01f) << name;
            // Equal left edges of the caption boxes are not enough: centred words of different
            // lengths would still start at different places inside them.
            EXPECT_EQ(pill.findChild("Caption")->getComponent<platform::Text>()->align(), platform::TextAlign::Left)
                << name << ": its word starts where the others' do";
        }
    };
    column(part(gameOver->sceneObject(), "ButtonGroup"), {"RetryButton", "HomeButton"});
    column(part(pause->sceneObject(), "Card"), {"ContinueButton", "RetryButton", "HomeButton"});
}

// Each size becomes a run of its own, named after it, such as PanelsInEveryWindow tests ending in
// 320x480.
INSTANTIATE_TEST_SUITE_P(Windows, PanelsInEveryWindow,
                         ::testing::Values(Vec2{720, 1280}, Vec2{540, 960}, Vec2{320, 480}, Vec2{1200, 800},
                                           Vec2{1920, 1080}),
                         [](const ::testing::TestParamInfo<Vec2>& param) {
                             // The cast to int matters: std::to_string of a float gives
                             // "720.000000", and gtest does not accept a dot in a test name.
                             return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param.param.y));
                         });

// A desktop plays no advert: no text of the game or of the how-to-play panel offers one.
class DesktopTexts : public GameSceneInAWindow {};

TEST_F(DesktopTexts, NoTextSpeaksOfAVideo) {
    enter({720, 1280});
    std::vector<std::string> texts;
    // The how-to-play lines are taken straight from their table, both halves of each, and the
    // texts of the loaded scene are added after them.
    for (const scenes::InfoLine& line : scenes::infoLines()) {
        texts.emplace_back(line.text);
        texts.emplace_back(line.value);
    }
    for (auto& root : engine->scenes().roots()) collectTexts(*root, texts);
    // Guards against an empty pass: had nothing been collected, the loop below would succeed
    // without checking a word.
    ASSERT_GT(texts.size(), 30u);
    for (const std::string& text : texts) {
        // Compared in lower case, so "Video" at the start of a sentence is found as well. The
        // second phrase includes the article, so the word "Watch" alone is still allowed.
        EXPECT_EQ(lower(text).find("video"), std::string::npos) << text;
        EXPECT_EQ(lower(text).find("watch a"), std::string::npos) << text;
    }
}

} // namespace
