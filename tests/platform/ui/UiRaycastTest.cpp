/*
 * Checks which element a screen point hits by laying out small hierarchies on the canvas and
 * comparing the object that raycastUi returns. Points are given in canvas units and converted to
 * screen positions first. The cases go from plain drawing order to what can hide or reshape a
 * target: inactive objects, disabled images, transforms, masks and groups. A null result means
 * that no target takes the point.
 */
#include "platform/ui/UiRaycast.h"
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class UiRaycast : public testsupport::UiFixture {};

TEST_F(UiRaycast, PicksTheTopmostTargetLaterSiblingsAndChildrenOnTop) {
    auto& back = element(*canvas, "back", {0, 0}, {400, 400});
    auto& child = element(back, "child", {0, 0}, {100, 100});
    auto& front = element(*canvas, "front", {150, 0}, {100, 100});
    const Vec2 centre = Canvas::canvasToScreen({0, 0});

    EXPECT_EQ(raycastUi(centre), &child);
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({-150, 0})), &back);
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({150, 0})), &front);
    // `back` ends 200 units above the centre, and the canvas root has no graphic of its own, so
    // nothing is left to hit.
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({0, 300})), nullptr);

    child.setActive(false);
    EXPECT_EQ(raycastUi(centre), &back);
    back.getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(raycastUi(centre), nullptr);
}

TEST_F(UiRaycast, TextIsATargetToo) {
    auto& label = canvas->createChild("label");
    label.rect().setCentered({0, 0}, {200, 50});
    label.addComponent<Text>().setText("hi");
    // The point is 10 units inside the right edge and 5 inside the top edge of the label's rect.
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({90, 20})), &label);
}

TEST_F(UiRaycast, AnImageThatIsNoTargetReportsTheElementBelowIt) {
    // A slot holding a piece whose cell images take no hits: the press reports the slot.
    auto& slot = element(*canvas, "objcontainer1", {0, 0}, {200, 200});
    // The piece has no image and is larger than the slot: it reaches 150 units from the centre,
    // the slot only 100. That leaves a strip where only the piece lies.
    auto& piece = element(slot, "piece", {0, 0}, {300, 300}, false);
    auto& cell = element(piece, "cell", {0, 0}, {100, 100});
    cell.getComponent<Image>()->setRaycastTarget(false);

    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({10, 10})), &slot);
    // Outside the slot's rect, over the piece only, nothing takes it.
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({130, 0})), nullptr);
}

TEST_F(UiRaycast, FollowsScaleAndRotation) {
    auto& holder = element(*canvas, "holder", {100, 0}, {10, 10}, false);
    holder.rect().setLocalScale({2, 2, 1});
    holder.rect().setLocalEulerAngles({0, 0, 90});
    auto& bar = element(holder, "bar", {0, 0}, {100, 10}); // 200 x 20 after scaling, then upright
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({100, 90})), &bar);
    // Without the rotation the bar would span x from 0 to 200 and be hit here. Upright it covers
    // only 90 to 110.
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({180, 0})), nullptr);

    // A zero scale leaves the bar no area, so even its own centre must miss.
    holder.rect().setLocalScale({0, 0, 1});
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({100, 0})), nullptr);
}

TEST_F(UiRaycast, MasksClipTheHitsOfTheirDescendants) {
    auto& view = element(*canvas, "view", {0, 0}, {200, 200});
    view.addComponent<RectMask>();
    auto& content = element(view, "content", {0, 0}, {200, 800});
    auto& inner = element(content, "inner", {0, 0}, {50, 50});

    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({0, 0})), &inner);
    // 90 is beyond `inner`, which ends at 25, but still within the mask, which ends at 100.
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({0, 90})), &content);
    EXPECT_EQ(raycastUi(Canvas::canvasToScreen({0, 300})), nullptr); // content, but masked
}

TEST_F(UiRaycast, AGroupThatStopsBlockingLetsHitsThroughToWhatIsBehind) {
    auto& board = element(*canvas, "board", {0, 0}, {400, 400});
    auto& panel = element(*canvas, "panel", {0, 0}, {400, 400});
    auto& button = element(panel, "button", {0, 0}, {100, 100});
    auto& group = panel.addComponent<CanvasGroup>();
    const Vec2 centre = Canvas::canvasToScreen({0, 0});

    group.setAlpha(0); // invisible still blocks
    EXPECT_EQ(raycastUi(centre), &button);
    group.setBlocksRaycasts(false);
    EXPECT_EQ(raycastUi(centre), &board);
    // A disabled group has no say, so its blocksRaycasts of false stops counting and the button is
    // hit again.
    group.setEnabled(false);
    EXPECT_EQ(raycastUi(centre), &button);
}

} // namespace
