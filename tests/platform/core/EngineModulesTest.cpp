// Every engine runs its own modules: a bare engine, with nothing installed by its owner,
// routes a press to a UI handler and plays a tween, and its modules are gone with it.
#include "platform/anim/Tweens.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform;

// Counts the presses routed to its object, so a press delivered twice shows up as well as one that
// is lost.
class PressCounter : public ComponentOf<PressCounter>, public IPointerDownHandler {
public:
    void onPointerDown(PointerEventData&) override { ++presses; }
    int presses = 0;
};

TEST(EngineModules, ABareEngineRoutesPressesAndPlaysTweensAndTakesItsModulesAlong) {
    // Declared outside the block, so it outlives the engine built on it.
    HeadlessBackend backend;
    {
        Engine engine(backend, std::make_unique<MemoryPreferenceStore>());
        auto root = SceneObject::create("Canvas");
        root->addComponent<Canvas>();
        root->rect().setStretched();
        SceneObject& canvas = engine.scenes().addRoot(std::move(root));
        SceneObject& button = canvas.createChild("Button");
        button.rect().setCentered({0, 0}, {200, 200});
        button.addComponent<Image>();
        PressCounter& counter = button.addComponent<PressCounter>();
        // The clock is moved on before the tick, so each frame sees a sixtieth of a second pass.
        const auto frame = [&] {
            backend.advance(1.0 / 60.0);
            engine.tick();
        };
        frame();

        // The point is worked out from the button's own position, so the test does not depend on
        // the screen size.
        backend.pointer(PointerPhase::Down, Canvas::canvasToScreen(button.rect().canvasPosition()));
        frame();
        EXPECT_EQ(counter.presses, 1);
        // No release is sent, so the press is still held.
        EXPECT_TRUE(EventSystem::current() && EventSystem::current()->pressed());

        tween::scale(button, Vec3{2, 2, 2}, 0.1f);
        // Ten frames are about 0.167 seconds, more than the tween's 0.1, so it has ended and the
        // scale must be exactly its target.
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_FLOAT_EQ(button.rect().localScale().x, 2.0f);
        // Shows that the navigator exists while the engine does, which gives the null check after
        // the block its meaning.
        EXPECT_NE(FocusNavigator::current(), nullptr);
    }
    // The engine was destroyed at the end of the block, and current() must not go on pointing at
    // its modules.
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(FocusNavigator::current(), nullptr);
    EXPECT_EQ(Tweens::current(), nullptr);
}

} // namespace
