/*
 * Drives a real button with simulated pointer events and checks two results: how often its click
 * callback ran, and the scale it shows as press feedback. The button sits in a plain panel, and
 * tests add a drag handler or a canvas group to that panel to see how a parent changes the
 * outcome. The feedback eases over frames, so a test steps several frames before it compares a
 * settled scale.
 */
#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

using namespace platform;

namespace {

class ButtonPress : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = &element(*canvas, "panel", {0, 0}, {600, 600}, false);
        auto& o = element(*panel, "retry", {0, 0}, {200, 100});
        // A scale other than 1 shows that the press shrink multiplies the object's own scale and
        // that the release returns to it, not to 1.
        o.rect().setLocalScale({0.5f, 0.5f, 1});
        button = &o.addComponent<Button>();
        button->onClick = [this] { ++clicks; };
        at = screenOf(o);
    }
    float scaleX() const { return button->rectTransform().localScale().x; }

    SceneObject* panel = nullptr;
    Button* button = nullptr;
    Vec2 at;
    int clicks = 0;
};

TEST_F(ButtonPress, ClickCallsOnClickOnceAndShrinksWhileHeld) {
    down(at);
    step(10);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f * Button::kPressedScale);
    EXPECT_EQ(button->rectTransform().localScale().z, 1);
    EXPECT_EQ(clicks, 0);
    up(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(scaleX(), 0.5f) << "eases back rather than jumping";
    step(10);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
}

// Takes drags, as a scroll view around the button would.
class DragTaker : public ComponentOf<DragTaker>, public IDragHandler {
public:
    void onDrag(PointerEventData&) override {}
};

TEST_F(ButtonPress, ClicksOnlyWhenReleasedOnItWithoutADrag) {
    down(at);
    // The panel reaches only 300 units up from the centre, so this release is over nothing.
    up(Canvas::canvasToScreen({0, 500}));
    EXPECT_EQ(clicks, 0);

    down(at);
    move(at + Vec2{0, 30});
    up(at);
    EXPECT_EQ(clicks, 1) << "wandering off and back is still a click when nothing takes drags";

    // The handler sits on the parent, so the same movement that was harmless above now begins a
    // drag.
    panel->addComponent<DragTaker>();
    down(at);
    move(at + Vec2{0, 30});
    up(at);
    EXPECT_EQ(clicks, 1) << "a drag began, so the release is no click";
    step(10);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
}

TEST_F(ButtonPress, FeedbackRunsWhileTheGameIsPaused) {
    Time::setTimeScale(0);
    down(at);
    step(10);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f * Button::kPressedScale);
    up(at);
    step(10);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, ABlockedButtonNeitherClicksNorShrinks) {
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
    };
    auto& group = panel->addComponent<CanvasGroup>();
    // One switch is off at a time, so each must block the button without help from the other.
    for (const Case c : {Case{"button off", false, true}, Case{"group off", true, false}}) {
        button->interactable = c.interactable;
        group.setInteractable(c.groupInteractable);
        down(at);
        step(10);
        EXPECT_FLOAT_EQ(scaleX(), 0.5f) << c.name;
        up(at);
        EXPECT_EQ(clicks, 0) << c.name;
    }
}

// A button still sliding in past the window's edge (half of it out) takes no press on the
// half that shows; once all of it is in the window it does.
TEST_F(ButtonPress, AButtonNotWhollyOnScreenNeitherClicksNorShrinks) {
    const float edge = Canvas::canvasSize().x / 2;
    const float halfWidth = 50; // 200 units at scale 0.5
    struct Case {
        const char* name;
        float centreX;
        bool takes;
    };
    // The button reaches 50 units either side of its centre. With the centre at edge - 49 its side
    // is one unit outside, which is already enough to refuse the press; at edge - 50 it just fits.
    const Case cases[] = {{"half out", edge, false},
                          {"a unit out", edge - halfWidth + 1, false},
                          {"on the edge", edge - halfWidth, true},
                          {"wholly in", edge - halfWidth - 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->rect().setAnchoredPosition({c.centreX, 0});
        step();
        const int before = clicks;
        // On the part of the button that shows.
        const Vec2 visible = Canvas::canvasToScreen({std::min(c.centreX, edge - 20), 0});
        // For the half-out case this is 20 units inside the edge, on the button's visible left
        // half, so a refusal cannot come from missing it.
        down(visible);
        step(10);
        EXPECT_FLOAT_EQ(scaleX(), c.takes ? 0.5f * Button::kPressedScale : 0.5f);
        up(visible);
        EXPECT_EQ(clicks - before, c.takes ? 1 : 0);
        EXPECT_EQ(button->isOnScreen(), c.takes);
        // Lets the scale ease back before the next case measures it.
        step(10);
    }
}

TEST_F(ButtonPress, HidingAHeldButtonRestoresItsScale) {
    down(at);
    step(10);
    button->sceneObject().setActive(false);
    // Checked without a step: hiding must restore the scale at once, since a hidden button may get
    // no more frames to ease in.
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
    up(at);
    button->sceneObject().setActive(true);
    step(10);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
    EXPECT_EQ(clicks, 0);
}

} // namespace
