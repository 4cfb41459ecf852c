/*
 * Drives a scroll view in two ways, by setting its normalized position and by sending pointer
 * events at screen positions, and reads the outcome back from the content's anchored y. SetUp
 * builds the same layout for each test: a masked viewport, taller content and a small element
 * inside it that takes drags. The normalized position is 1 at the top and 0 at the bottom, while
 * the content's y runs the other way, from 0 to 800. Setting the position may go past either end;
 * dragging may not.
 */
#include "platform/ui/ScrollView.h"

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRaycast.h"

#include <cmath>

using namespace platform;

namespace {

// Takes drags and does nothing with them, like the game's drag sinks.
class Sink : public ComponentOf<Sink>, public IDragHandler {
public:
    void onDrag(PointerEventData&) override {}
};

class Scrolling : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        build();
    }
    // A 200-unit viewport over 1000 units of content: a scroll range of 800.
    void build() {
        auto& view = element(*canvas, "view", {0, 100}, {200, 200});
        view.addComponent<RectMask>();
        scroll = &view.addComponent<ScrollView>();
        content = &element(view, "content", {0, 0}, {0, 1000});
        // Both anchors lie on the viewport's top edge and the pivot is the content's top middle,
        // so y is 0 when the two tops meet and grows as the content moves up.
        content->rect().setAnchors({0, 1}, {1, 1});
        content->rect().setPivot({0.5f, 1});
        scroll->content = content;
        // The content's centre is 500 below its top, and 500 - 350 = 150. With a height of 50 the
        // sink spans 125 to 175, inside the 200-unit window.
        sink = &element(*content, "sink", {0, 350}, {100, 50}); // 150 below the top, in view
        sink->addComponent<Sink>();
    }
    float contentY() const { return content->rect().anchoredPosition().y; }
    // Press at the view's centre and drag up by `pixels` after crossing the threshold.
    void dragUp(Vec2 from, float pixels) {
        down(from);
        // This first move only starts the drag; the tests expect the content to travel by `pixels`
        // alone, without these 10.
        move(from + Vec2{0, 10});
        move(from + Vec2{0, 10 + pixels});
        up(from + Vec2{0, 10 + pixels});
    }

    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
    SceneObject* sink = nullptr;
};

TEST_F(Scrolling, NormalizedPositionRunsFromTopToBottomAndMayOverscroll) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    struct Case {
        float position, contentY;
    };
    // Expected y is (1 - position) * 800: 0.25 gives 600, -0.01 gives 808 and 1.5 gives -400.
    for (const Case c : {Case{0, 800}, Case{0.25f, 600}, Case{1, 0}, Case{-0.01f, 808}, Case{1.5f, -400}}) {
        scroll->setVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(contentY(), c.contentY, 1e-3) << c.position;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-5) << c.position;
    }
}

TEST_F(Scrolling, SteppingDownUntilBelowZeroEndsAtTheBottom) {
    scroll->setVerticalNormalizedPosition(1);
    int frames = 0;
    // The cap of 5000 ends the loop if the position is ever held at 0, which would otherwise never
    // go below it.
    while (scroll->verticalNormalizedPosition() >= 0 && frames < 5000) {
        scroll->setVerticalNormalizedPosition(scroll->verticalNormalizedPosition() - 0.001f);
        ++frames;
    }
    EXPECT_NEAR(frames, 1001, 2);
    EXPECT_NEAR(contentY(), 800, 1);
}

TEST_F(Scrolling, DraggingMovesTheContentWithTheFingerWithinItsEnds) {
    const Vec2 centre = screenOf(scroll->sceneObject());
    dragUp(centre, 100);
    EXPECT_NEAR(contentY(), 100, 1e-3);
    // 100 of the 800 units are scrolled, so 1 - 100 / 800 = 0.875.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.875f, 1e-5);
    dragUp(centre, -300);
    EXPECT_NEAR(contentY(), 0, 1e-3) << "held at the top";
    dragUp(centre, 5000);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5) << "held at the bottom";
}

TEST_F(Scrolling, DragsCountCanvasUnitsAtTheCanvasScale) {
    backend.setScreenSize({1440, 2560});
    dragUp(screenOf(scroll->sceneObject()), 200);
    EXPECT_NEAR(contentY(), 100, 1e-3);
}

TEST_F(Scrolling, AnElementThatTakesDragsKeepsTheViewStill) {
    const Vec2 onSink = screenOf(*sink);
    ASSERT_EQ(raycastUi(onSink), sink);
    dragUp(onSink, 100);
    EXPECT_EQ(contentY(), 0);
    // A disabled handler no longer takes the drag, so the same gesture now reaches the view behind
    // it.
    sink->getComponent<Sink>()->setEnabled(false);
    dragUp(onSink, 100);
    EXPECT_NEAR(contentY(), 100, 1e-3);
}

TEST_F(Scrolling, ACopyScrollsItsOwnContent) {
    SceneObject& copy = instantiate(scroll->sceneObject(), canvas);
    auto* copied = copy.getComponent<ScrollView>();
    copied->setVerticalNormalizedPosition(0);
    // The copied reference must point at the copy's own child; otherwise scrolling the copy would
    // move the original content.
    EXPECT_EQ(copied->content.get(), &copy.child(0));
    EXPECT_EQ(contentY(), 0);
    EXPECT_NEAR(copy.child(0).rect().anchoredPosition().y, 800, 1e-3);
}

TEST_F(Scrolling, ContentThatFitsDoesNotMove) {
    // 150 units in a 200-unit viewport leave no range to scroll, so both the setter and the drag
    // have no effect and the position reads 1.
    content->rect().setSizeDelta({0, 150});
    scroll->setVerticalNormalizedPosition(0);
    dragUp(screenOf(scroll->sceneObject()), 50);
    EXPECT_EQ(contentY(), 0);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
}

} // namespace
