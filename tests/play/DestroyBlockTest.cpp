/*
 * Checks that a burst object stays untouched while inactive, then spins, shrinks and removes
 * itself within half a second of being activated.
 */
#include "play/DestroyBlock.h"

#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace platform;

namespace {

class Burst : public testsupport::EngineFixture {};

TEST_F(Burst, SpinsHalfATurnAndShrinksAwayOnceActive) {
    auto object = SceneObject::create("burst");
    object->addComponent<DestroyBlock>();
    object->rect().setLocalEulerAngles({0, 0, 30});
    object->setActive(false);
    SceneObject& burst = engine->scenes().addRoot(std::move(object));
    Ref<SceneObject> alive(burst);
    step(40);
    ASSERT_TRUE(alive) << "an inactive template stays as it is";
    EXPECT_EQ(burst.rect().localScale().x, 1.0f);

    burst.setActive(true);
    step(15); // half of the half second
    // Half way in time, OutSine has covered sin(45°), about 0.707, of the 180 degrees, so z is
    // near 157.3. OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the shrink, leaving a scale of 0.25.
    EXPECT_NEAR(burst.rect().localEulerAngles().z, 30 + 180 * std::sin(M_PI / 4), 1e-2) << "OutSine";
    EXPECT_NEAR(burst.rect().localScale().x, 0.25f, 1e-4) << "OutQuad, uniform";
    EXPECT_NEAR(burst.rect().localScale().y, 0.25f, 1e-4);
    step(14);
    ASSERT_TRUE(alive);
    step();
    EXPECT_FALSE(alive) << "removed when the shrink completes";
}

} // namespace
