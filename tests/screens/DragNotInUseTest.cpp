// A drag that starts on an element carrying DragNotInUse stops there: the scroll view
// around it does not move, while a drag elsewhere in it does.
#include "screens/DragNotInUse.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFixture.h"

namespace {

// Builds a scroll view 400 high around content 1200 high, which leaves 800 to scroll, with one
// element in the content that carries DragNotInUse.
class DragNotInUseTest : public testsupport::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& view = element(*canvas, "View", {0, 0}, {400, 400});
        view.addComponent<platform::RectMask>();
        scroll = &view.addComponent<platform::ScrollView>();
        auto& content = element(view, "Content", {0, 0}, {400, 1200}, false);
        scroll->content = content;
        // Position 1 is the top of the content, so a drag upward has room to scroll and shows as a
        // smaller value.
        scroll->setVerticalNormalizedPosition(1);
        sink = &element(content, "Sink", {0, 500}, {200, 100});
        sink->addComponent<DragNotInUse>();
        step();
    }
    // Both moves are measured from the starting point, so the pointer travels 120 in all, in two
    // steps and not in one jump.
    void dragFrom(platform::Vec2 screen) {
        down(screen);
        move(screen + platform::Vec2{0, 30});
        move(screen + platform::Vec2{0, 120});
        up(screen + platform::Vec2{0, 120});
    }

    platform::ScrollView* scroll = nullptr;
    platform::SceneObject* sink = nullptr;
};

TEST_F(DragNotInUseTest, DragStartingOnTheElementLeavesTheScrollViewStill) {
    dragFrom(screenOf(*sink));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(DragNotInUseTest, DragStartingBesideItStillScrolls) {
    // Starts 150 below the element's middle, past half its height of 100, so the press lands on
    // the content beside it.
    dragFrom(screenOf(*sink) + platform::Vec2{0, -150});
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
}

} // namespace
