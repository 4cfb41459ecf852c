// The game-over panel's round buttons name themselves as the menu's do: the hovered one, or
// the one the focus ring is on, shows its name, wholly inside the window, and only that one.
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "screens/PanelsFixture.h"
#include "support/SceneQueries.h"

#include <string>
#include <vector>

namespace {

// button is the scene object's name under ButtonGroup, and name is the exact text its tag must
// show.
struct Named {
    const char* button;
    const char* name;
};
// Only the buttons listed here are looked at by shownTags, which also reports them in this order.
// The focus test expects Tab to meet them in the same order, so moving an entry changes what a
// matching result looks like.
constexpr Named kRoundButtons[] = {{"RankingButton", "Ranking"},
                                   {"StatsButton", "Statistics"},
                                   {"ReviewButton", "Rate the game"},
                                   {"WatchButton", "Hold to see the board"}};

class GameOverButtonName : public testsupport::PanelsFixture {
  protected:
    void openPanel(platform::Vec2 screen) {
        backend.setScreenSize(screen);
        gameOver().Show(0, false);
        // The hover points are taken from where the buttons lie, so they have to be at rest before
        // a test aims at them.
        stepSeconds(1.6); // the entrance is over
    }
    platform::SceneObject& button(const char* name) { return find(gameOver().sceneObject(), {"ButtonGroup", name}); }
    // The child is dereferenced unchecked, so ask only for buttons that have a NameTag.
    platform::SceneObject& tag(const char* name) { return *button(name).findChild("NameTag"); }
    std::vector<std::string> shownTags() {
        std::vector<std::string> shown;
        // activeInHierarchy also needs each parent to be active, so a tag under a hidden panel
        // does not count as shown.
        for (const Named& n : kRoundButtons)
            if (tag(n.button).activeInHierarchy()) shown.emplace_back(n.button);
        return shown;
    }
    void expectWhole(const char* name) {
        const platform::SceneObject& t = tag(name);
        const platform::Vec2 centre = testsupport::screenOf(t);
        // The width is in the tag's own units and the window's in pixels, so it is scaled by the
        // canvas matrix and then by the scale factor. A tag 200 units wide at axis scale 1 and
        // factor 0.5 has a half width of 50 pixels, and centred at x = 60 it starts at 10.
        const float half = t.rect().sizeDelta().x * t.rect().canvasMatrix().axisScales().x / 2 *
                           platform::Canvas::scaleFactor();
        EXPECT_GE(centre.x - half, 0) << name << "'s name runs off the left side";
        EXPECT_LE(centre.x + half, backend.screenSizePixels().x) << name << "'s name runs off the right side";
    }
    void tab() {
        backend.key(platform::Key::Tab);
        step();
    }
};

TEST_F(GameOverButtonName, TheHoveredRoundButtonAloneShowsItsNameInsideTheWindow) {
    for (const platform::Vec2 screen : {platform::Vec2{720, 1280}, platform::Vec2{320, 480}}) {
        SCOPED_TRACE(screen.x);
        openPanel(screen);
        EXPECT_TRUE(shownTags().empty());
        for (const Named& n : kRoundButtons) {
            backend.pointerHover(screenOf(button(n.button)) + platform::Vec2{2, -2});
            step();
            // Comparing the whole list proves both that this tag is shown and that the previous
            // button's tag has gone.
            EXPECT_EQ(shownTags(), std::vector<std::string>{n.button});
            EXPECT_EQ(tag(n.button).findChild("Name")->getComponent<platform::Text>()->text(), n.name);
            expectWhole(n.button);
        }
        backend.pointerHover(screenOf(find(gameOver().sceneObject(), {"ButtonGroup", "RetryButton"})));
        step();
        EXPECT_TRUE(shownTags().empty()) << "a pill's caption names it already";
        gameOver().hideAnimation();
        stepSeconds(0.6);
    }
}

TEST_F(GameOverButtonName, TheFocusedRoundButtonShowsItsNameWhileKeysAreInUse) {
    openPanel({720, 1280});
    tab(); // the first key shows the ring on Play again
    EXPECT_TRUE(shownTags().empty());
    std::vector<std::string> named;
    // Six presses must yield just the four names below, so two of the stops show no tag at all.
    for (int i = 0; i < 6; ++i) {
        tab();
        const platform::Button* focused = platform::FocusNavigator::current()->focused();
        ASSERT_NE(focused, nullptr);
        const std::vector<std::string> shown = shownTags();
        EXPECT_LE(shown.size(), 1u);
        if (!shown.empty()) {
            EXPECT_EQ(shown.front(), focused->sceneObject().name());
            named.push_back(shown.front());
        }
    }
    EXPECT_EQ(named, (std::vector<std::string>{"RankingButton", "StatsButton", "ReviewButton", "WatchButton"}));
    backend.pointerHover({2, 2});
    step();
    // The second point differs from the first, so the mouse really moves here wherever it was
    // before.
    backend.pointerHover({40, 40}); // the mouse takes over: the ring and the name go
    step();
    EXPECT_TRUE(shownTags().empty());
}

} // namespace
