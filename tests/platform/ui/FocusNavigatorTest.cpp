// The focus ring on a hand-made panel: reading order, moves, steps, presses through the
// button's own pointer path, nested and closed scopes, back, and what the ring shows.
#include "platform/ui/FocusNavigator.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace platform;

class FocusNavigatorTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = &element(*canvas, "Panel", {0, 0}, {700, 700});
        scope = &panel->addComponent<FocusScope>();
        // Two rows: three buttons, then a wide one; the top row is a little uneven.
        addButton(*panel, "A", {-200, 205});
        addButton(*panel, "B", {0, 195});
        addButton(*panel, "C", {200, 200});
        addButton(*panel, "Wide", {60, -100}, {400, 100});
        step();
    }
    Button& addButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size = {120, 120}) {
        auto& button = element(parent, name, at, size).addComponent<Button>();
        button.onClick = [this, name] { ++clicks[name]; };
        return button;
    }
    FocusNavigator& nav() { return *FocusNavigator::current(); }
    std::string focused() {
        Button* b = nav().focused();
        return b ? b->sceneObject().name() : "";
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Button* b : nav().readingOrder()) names.push_back(b->sceneObject().name());
        return names;
    }
    void key(Key k, KeyMods mods = {}) {
        backend.key(k, mods);
        step();
    }

    SceneObject* panel = nullptr;
    FocusScope* scope = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(FocusNavigatorTest, ButtonsAreInReadingOrderAndTabStepsRoundThem) {
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "Wide"}));
    EXPECT_EQ(focused(), "A");
    EXPECT_FALSE(nav().ringShown()); // nobody used a key yet
    key(Key::Tab);                   // the first key only shows the ring
    EXPECT_TRUE(nav().ringShown());
    EXPECT_EQ(focused(), "A");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        key(Key::Tab);
        seen.push_back(focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "Wide", "A"}));
    key(Key::Tab, {true, false, false});
    EXPECT_EQ(focused(), "Wide");
    backend.gamepad(GamepadButton::LeftShoulder);
    step();
    EXPECT_EQ(focused(), "C");
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestButtonThatWayAndStopAtTheEdge) {
    key(Key::Right); // shows the ring
    struct Move {
        Key key;
        const char* to;
    };
    const Move moves[] = {{Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"}, {Key::Down, "Wide"},
                          {Key::Down, "Wide"}, {Key::Up, "B"}, {Key::A, "A"}, {Key::Up, "A"}, {Key::S, "Wide"}};
    for (const Move& m : moves) {
        key(m.key);
        EXPECT_EQ(focused(), m.to) << static_cast<int>(m.key);
    }
}

TEST_F(FocusNavigatorTest, EnterPressesTheButtonDownAndClicksItOnRelease) {
    key(Key::Tab);
    key(Key::Tab);
    ASSERT_EQ(focused(), "B");
    auto& b = *nav().focused();
    backend.keyDown(Key::Enter);
    step();
    EXPECT_TRUE(b.isPressed()); // the press feedback a mouse press gives
    EXPECT_EQ(clicks["B"], 0);
    backend.keyDown(Key::Enter, {}, true); // a held Enter clicks once
    step();
    backend.keyUp(Key::Enter);
    step();
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(clicks["B"], 1);
    backend.gamepad(GamepadButton::A);
    step();
    EXPECT_EQ(clicks["B"], 2);
    // Moving away while held lets go without a click, as a mouse dragged off does.
    backend.keyDown(Key::Space);
    step();
    key(Key::Right);
    backend.keyUp(Key::Space);
    step();
    EXPECT_EQ(clicks["B"], 2);
    EXPECT_EQ(clicks["C"], 0);
}

TEST_F(FocusNavigatorTest, AButtonThatCannotBePressedIsSkipped) {
    panel->findChild("B")->getComponent<Button>()->interactable = false;
    panel->findChild("C")->setActive(false);
    step();
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "Wide"}));
}

// A panel sliding in: its buttons take no key until they are on screen, and the focus waits
// for the first focus rather than starting on whatever button comes in first.
TEST_F(FocusNavigatorTest, ButtonsOffScreenAreSkippedAndTheFocusWaitsForTheFirstFocus) {
    scope->firstFocus = panel->findChild("Wide")->getComponent<Button>();
    const float below = -Canvas::canvasSize().y / 2;
    panel->rect().setAnchoredPosition({0, below}); // the top row shows, the wide button does not
    step();
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(focused(), "");
    key(Key::Enter); // shows the ring on nothing
    key(Key::Enter);
    EXPECT_TRUE(clicks.empty());
    panel->rect().setAnchoredPosition({0, 0});
    step();
    EXPECT_EQ(focused(), "Wide");
    key(Key::Enter);
    EXPECT_EQ(clicks["Wide"], 1);
}

// Closing a scope gives the one below the focus it had; one that closed and opens again
// starts on its first focus.
TEST_F(FocusNavigatorTest, AScopeUncoveredGetsBackItsFocusAndAReopenedOneStartsAfresh) {
    auto& dialog = element(*canvas, "Dialog", {0, 0}, {300, 300});
    auto& inner = dialog.addComponent<FocusScope>();
    inner.firstFocus = addButton(dialog, "Yes", {70, 0});
    addButton(dialog, "No", {-70, 0});
    dialog.setActive(false);
    step();
    key(Key::Tab); // shows the ring on A
    key(Key::Tab);
    key(Key::Tab);
    ASSERT_EQ(focused(), "C");
    dialog.setActive(true);
    step();
    EXPECT_EQ(focused(), "Yes");
    key(Key::Left);
    ASSERT_EQ(focused(), "No");
    dialog.setActive(false);
    step();
    EXPECT_EQ(focused(), "C");
    dialog.setActive(true);
    step();
    EXPECT_EQ(focused(), "Yes");
    // A click moves the focus as a key does, so the ring comes back to the clicked button.
    dialog.setActive(false);
    step();
    const Vec2 a = screenOf(*panel->findChild("A"));
    down(a);
    up(a);
    EXPECT_EQ(clicks["A"], 1);
    dialog.setActive(true);
    step();
    dialog.setActive(false);
    step();
    EXPECT_EQ(focused(), "A");
}

TEST_F(FocusNavigatorTest, TheTopmostOpenScopeHasTheFocusAndTakesTheKeysFromWhatIsBelow) {
    auto& dialog = element(*panel, "Dialog", {0, 0}, {300, 300});
    auto& inner = dialog.addComponent<FocusScope>();
    bool dialogOpen = true;
    inner.isOpen = [&] { return dialogOpen; };
    addButton(dialog, "No", {-70, 0});
    inner.firstFocus = addButton(dialog, "Yes", {70, 0});
    step();
    EXPECT_EQ(nav().scope(), &inner);
    EXPECT_EQ(order(), (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(focused(), "Yes");
    key(Key::Tab);
    key(Key::Enter);
    EXPECT_EQ(clicks["Yes"], 1);
    // While a scope has the focus, nothing after it sees the moves and presses.
    backend.key(Key::Down);
    backend.key(Key::Space);
    backend.key(Key::Escape);
    engine->setFrameObserver([&](bool) {
        EXPECT_FALSE(engine->input().actionDown(NavAction::Down));
        EXPECT_FALSE(engine->input().actionDown(NavAction::Confirm));
        EXPECT_TRUE(engine->input().actionDown(NavAction::Back)); // this scope has no back of its own
    });
    step();
    engine->setFrameObserver({});
    dialogOpen = false; // closing: the panel below takes the focus back at once
    step();
    EXPECT_EQ(nav().scope(), scope);
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "Wide"}));
}

TEST_F(FocusNavigatorTest, AScopesOwnBackTakesTheBackKey) {
    int backs = 0;
    scope->onBack = [&] { ++backs; };
    backend.key(Key::Escape);
    engine->setFrameObserver([&](bool) { EXPECT_FALSE(engine->input().actionDown(NavAction::Back)); });
    step();
    engine->setFrameObserver({});
    EXPECT_EQ(backs, 1);
}

TEST_F(FocusNavigatorTest, WithNoOpenScopeTheKeysAreLeftAlone) {
    scope->isOpen = [] { return false; };
    backend.key(Key::Right);
    engine->setFrameObserver([&](bool) { EXPECT_TRUE(engine->input().actionDown(NavAction::Right)); });
    step();
    engine->setFrameObserver({});
    EXPECT_EQ(nav().scope(), nullptr);
    EXPECT_FALSE(nav().ringShown());
}

TEST_F(FocusNavigatorTest, TheRingFramesTheFocusedButtonAndHidesForTheMouse) {
    key(Key::Tab);
    key(Key::Tab); // to B at (0, 195), 120 x 120
    stepSeconds(0.2); // the slide is over
    ASSERT_TRUE(nav().ringShown());
    SceneObject* ring = panel->findChild("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->siblingIndex() + 1, static_cast<int>(panel->childCount())); // drawn on top
    // The top side spans the ring's width at its top, the margin out from the button.
    const float m = FocusRingStyle{}.margin;
    const SceneObject& top = ring->child(4);
    EXPECT_NEAR(top.rect().canvasPosition().y + top.rect().size().y / 2, 195 + 60 + m, 0.01f);
    const SceneObject& left = ring->child(6);
    EXPECT_NEAR(left.rect().canvasPosition().x - left.rect().size().x / 2, -60 - m, 0.01f);
    backend.pointerHover({10, 10});
    backend.pointerHover({40, 10});
    step();
    EXPECT_FALSE(nav().ringShown());
    key(Key::Tab); // shows it again where it was
    EXPECT_TRUE(nav().ringShown());
    EXPECT_EQ(focused(), "B");
}

} // namespace
