// In the smallest window and in a tall phone-shaped one, in every look, what shows over the
// screens fits it: the name a round button shows on hover covers no other button and stays
// inside the window, and the title of the list of keys takes one line. Drawn by the real
// renderer, whose fonts decide where a text wraps.
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "scenes/RenderedLookFixture.h"
#include "screens/GameOver.h"
#include "screens/GameSetting.h"
#include "screens/KeysOverlay.h"
#include "screens/MainScreen.h"
#include "support/SceneQueries.h"
#include "support/SdlMouseEvents.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using testsupport::canvasBox;

struct Look {
    const char* name;
    platform::AppearancePreference desktop;
};

struct Case {
    Look look;
    int width, height;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.look.name << ' ' << c.width << 'x' << c.height; }

bool cross(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Rect window() {
    const Vec2 size = platform::Canvas::canvasSize();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

void collectButtons(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeSelf()) return;
    if (object.getComponent<platform::Button>()) out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectButtons(object.child(i), out);
}

void collectNamedButtons(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeSelf()) return;
    if (object.findChild("NameTag") && object.getComponent<platform::Button>()) out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectNamedButtons(object.child(i), out);
}

class SmallWindowFit : public ::testing::TestWithParam<Case>, public testsupport::RenderedLook {
  protected:
    void SetUp() override {
        platform::sdl::SdlWindowOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        openApp(GetParam().look.desktop, options);
        app->engine().scenes().requestLoad("MainMenu");
        frames(40);
        ASSERT_EQ(platform::Canvas::screenSizePixels(), (Vec2{float(options.width), float(options.height)}));
    }
    void TearDown() override { closeApp(); }

    // Rests the mouse on each named button of `part` in turn: the one name shown lies inside
    // the window and crosses no other button's box.
    void expectNamesFit(SceneObject& part, const char* where) {
        std::vector<SceneObject*> named, buttons;
        collectNamedButtons(part, named);
        collectButtons(part, buttons);
        ASSERT_FALSE(named.empty()) << where;
        for (SceneObject* button : named) {
            const Vec2 at = testsupport::screenOf(*button);
            testsupport::pushSdlMouse(SDL_MOUSEMOTION, static_cast<int>(at.x),
                                      static_cast<int>(platform::Canvas::screenSizePixels().y - at.y));
            frames(3);
            SceneObject& tag = *button->findChild("NameTag");
            ASSERT_TRUE(tag.activeInHierarchy()) << button->name() << " on " << where;
            const Rect box = canvasBox(tag);
            EXPECT_TRUE(inside(box, window())) << button->name() << "'s name leaves the window on " << where;
            for (SceneObject* other : buttons) {
                if (other == button) continue;
                EXPECT_FALSE(cross(box, canvasBox(*other)))
                    << button->name() << "'s name covers " << other->name() << " on " << where;
            }
        }
        testsupport::pushSdlMouse(SDL_MOUSEMOTION, 1, 1);
        frames(3);
    }
};

TEST_P(SmallWindowFit, ARoundButtonsNameCoversNoOtherButtonAndStaysInTheWindow) {
    expectNamesFit(*testsupport::findObject(app->engine(), "MainMenu"), "the menu");
    find<MainScreen>()->OnPlayBtnClick();
    for (int i = 0; i < 300 && !find<GameSetting>(); ++i) frames(1);
    ASSERT_NE(find<GameOver>(), nullptr);
    find<GameOver>()->Show(1234, false);
    frames(120); // the entrance is over
    expectNamesFit(find<GameOver>()->sceneObject(), "the game-over panel");
}

TEST_P(SmallWindowFit, TheTitleOfTheListOfKeysTakesOneLine) {
    KeysOverlay::Instance->Open();
    frames(10);
    SceneObject* title = testsupport::findIn(*testsupport::findObject(app->engine(), "KeysPanel"), "Title");
    ASSERT_NE(title, nullptr);
    platform::Text& text = *title->getComponent<platform::Text>();
    const float width = title->rect().sizeDelta().x;
    const float drawn = platform::textmetrics::drawnHeight(text, width);
    const std::string kept = text.text();
    text.setText("Keys");
    const float oneLine = platform::textmetrics::drawnHeight(text, width);
    text.setText(kept);
    EXPECT_LT(drawn, oneLine * 1.5f) << "\"" << kept << "\" wraps";
}

using platform::ColorScheme;
constexpr Look kLooks[] = {{"dark", {ColorScheme::Dark, false, false}},
                           {"light", {ColorScheme::Light, false, false}},
                           {"dark high-contrast", {ColorScheme::Dark, true, false}},
                           {"light high-contrast", {ColorScheme::Light, true, false}}};

std::vector<Case> everyLookAndWindow() {
    std::vector<Case> cases;
    for (const Look& look : kLooks)
        for (const Vec2 size : {Vec2{320, 480}, Vec2{360, 740}})
            cases.push_back({look, static_cast<int>(size.x), static_cast<int>(size.y)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLookAndWindow, SmallWindowFit, ::testing::ValuesIn(everyLookAndWindow()),
                         [](const auto& c) {
                             std::string name = c.param.look.name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return name + "_" + std::to_string(c.param.width) + "x" +
                                    std::to_string(c.param.height);
                         });

} // namespace
