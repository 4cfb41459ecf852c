// A notice (toast) on the real menu, through the desktop's toast service: in every window
// shape it lies inside the window and covers no button, nor the focus ring round one.
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/services/Toast.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "scenes/Scenes.h"
#include "screens/ToastOverlay.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using testsupport::canvasBox;

// Strict comparisons, so rects that only touch do not overlap: with a from x 0 to 10 and b
// starting at 10, `b.x < a.x + a.width` is 10 < 10, false.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Walks depth first. An inactive object ends the walk for its whole subtree, while a button that
// is not interactable is merely left out and its children are still visited.
void buttonsUnder(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return;
    if (auto* b = o.getComponent<platform::Button>(); b && b->isInteractable()) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) buttonsUnder(o.child(i), out);
}

class ToastPlace : public testsupport::EngineFixture, public ::testing::WithParamInterface<Vec2> {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Services::installDesktop(folder.path(), {});
        // Set before the menu is loaded, so the scene is built in the tested window shape and not
        // resized into it.
        backend.setScreenSize(GetParam());
        scenes::registerScenes(engine->scenes());
        engine->scenes().requestLoad("MainMenu");
        step(30);
    }
    void TearDown() override {
        // The engine goes first, so the scene's objects are torn down while the services are still
        // installed.
        EngineFixture::TearDown();
        platform::Services::reset();
    }
    testsupport::TempFolder folder;
};

TEST_P(ToastPlace, TheMenusNoticeCoversNoButtonAndNoFocusRing) {
    backend.key(platform::Key::Escape); // "Press back again to exit."
    step();
    ASSERT_TRUE(ToastOverlay::Instance && ToastOverlay::Instance->IsShowing());
    const Rect pill = canvasBox(ToastOverlay::Instance->_pill->sceneObject());
    // Canvas coordinates have their origin in the middle, so the window spans -half.y to half.y.
    const Vec2 half = platform::Canvas::canvasSize() / 2;
    EXPECT_GE(pill.y, -half.y);
    EXPECT_LE(pill.y + pill.height, half.y);
    std::vector<SceneObject*> buttons;
    // The notice's own root is skipped, or its contents could be counted among the buttons it must
    // not cover.
    for (auto& root : engine->scenes().roots())
        if (root.get() != &ToastOverlay::Instance->sceneObject()) buttonsUnder(*root, buttons);
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(buttons.size(), 8u);
    // The focus ring stands 10 units off a button and is 6 thick.
    const float ring = 16;
    for (SceneObject* b : buttons) {
        Rect r = canvasBox(*b);
        // Grows the rect by the ring on each side: x 100 and width 80 become x 84 and width 112,
        // so the right edge moves from 180 to 196.
        r = {r.x - ring, r.y - ring, r.width + 2 * ring, r.height + 2 * ring};
        EXPECT_FALSE(overlaps(pill, r)) << b->name() << " is under the notice";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ToastPlace,
                         ::testing::Values(Vec2{720, 1280}, Vec2{540, 960}, Vec2{320, 480}, Vec2{1200, 800},
                                           Vec2{1920, 1080}),
                         [](const ::testing::TestParamInfo<Vec2>& param) {
                             // Cast to int because a float would print as "720.000000", and a test
                             // name may not contain a dot. The first window gives "720x1280".
                             return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param.param.y));
                         });

} // namespace
