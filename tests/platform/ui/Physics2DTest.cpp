/*
 * Asks Physics2D which collider lies under a world point, using two cells on a canvas, and checks
 * that Camera converts between screen and world to match. One world unit is 100 canvas units, so a
 * cell centred at -55 is found around x = -0.55. Tests then hide, resize, move or scale the cells
 * and ask again, so the answers must follow the elements' current state.
 */
#include "platform/ui/Physics2D.h"
#include "UiFixture.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Collider2D.h"

#include <string>

using namespace platform;

namespace {

class PointQuery : public testsupport::UiFixture {
protected:
    // Two 100-unit cells with a 10-unit gap, centred on the canvas.
    void SetUp() override {
        UiFixture::SetUp();
        // The width is 100 + 10 + 100, which puts the cell centres at -55 and 55.
        board = &element(*canvas, "board", {0, 0}, {210, 100}, false);
        left = &element(*board, "Block_0_0", {-55, 0}, {100, 100});
        right = &element(*board, "Block_0_1", {55, 0}, {100, 100});
        left->addComponent<Collider2D>();
        right->addComponent<Collider2D>();
    }
    static std::string hitName(Vec3 world) {
        Collider2D* c = Physics2D::overlapPoint(world);
        return c ? c->sceneObject().name() : "none";
    }

    SceneObject* board = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

TEST_F(PointQuery, HitsACellAndMissesAGap) {
    // The left cell covers x from -1.05 to -0.05 and y from -0.5 to 0.5.
    EXPECT_EQ(hitName({-0.55f, 0.2f, 0}), "Block_0_0");
    // The depth of 5 must make no difference.
    EXPECT_EQ(hitName({0.9f, -0.45f, 5}), "Block_0_1");
    EXPECT_EQ(hitName({0, 0, 0}), "none");
    EXPECT_EQ(hitName({-0.55f, 0.6f, 0}), "none");
    EXPECT_EQ(hitName(right->rect().position()), "Block_0_1");
}

TEST_F(PointQuery, SkipsInactiveAndDisabledAndFollowsTheSizeOverride) {
    right->setActive(false);
    EXPECT_EQ(hitName({0.55f, 0, 0}), "none");
    left->getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(hitName({-0.55f, 0, 0}), "none");
    left->getComponent<Collider2D>()->setEnabled(true);
    // 20 units give a half size of 0.1 in the world, so 0.09 is inside and 0.2 is outside.
    left->getComponent<Collider2D>()->sizeOverride = Vec2{20, 20};
    EXPECT_EQ(hitName({-0.55f, 0.09f, 0}), "Block_0_0");
    EXPECT_EQ(hitName({-0.55f, 0.2f, 0}), "none");
}

TEST_F(PointQuery, CollidersMoveWithTheirElements) {
    board->rect().setAnchoredPosition({0, 300});
    // Scaling doubles the offset as well as the size: the left cell's centre moves to (-1.1, 3)
    // and it reaches up to y = 4, so 3.9 hits.
    board->rect().setLocalScale({2, 2, 1});
    EXPECT_EQ(hitName({-1.1f, 3.9f, 0}), "Block_0_0");
    EXPECT_EQ(hitName({-0.55f, 0, 0}), "none");
    EXPECT_EQ(Physics2D::overlapPointAll({-1.1f, 3.9f, 0}).size(), 1u);
}

TEST_F(PointQuery, CameraMapsScreenPixelsToWorldAtTheCanvasScale) {
    backend.setScreenSize({1440, 2560});
    ASSERT_EQ(Canvas::scaleFactor(), 2);
    // From the screen centre (720, 1280), 200 px at scale 2 are 100 canvas units, which is 1 in
    // the world; -100 px give -0.5. The way back drops the depth.
    const Vec3 w = Camera::screenToWorld({720 + 200, 1280 - 100});
    EXPECT_FLOAT_EQ(w.x, 1);
    EXPECT_FLOAT_EQ(w.y, -0.5f);
    EXPECT_EQ(w.z, 0);
    EXPECT_EQ(Camera::worldToScreen({1, -0.5f, 3}), (Vec2{920, 1180}));
    // A press on a cell's screen position finds that cell.
    EXPECT_EQ(hitName(Camera::screenToWorld(screenOf(*right))), "Block_0_1");
}

} // namespace
