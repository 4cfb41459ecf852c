// A frame that redraws only what changed must show exactly what a whole redraw of the same
// state shows. Drives a scene with moving, fading, turning, scaling, appearing,
// disappearing and reordered pictures, texts and a mask through many frames with SDL's software renderer
// on the dummy video driver, and compares every partial frame with a whole redraw.
#include "platform/backend/SdlCanvasFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

class PartialFrameTest : public testsupport::SdlCanvasFixture {
  protected:
    PartialFrameTest() : SdlCanvasFixture({0.1f, 0.1f, 0.2f, 1}) {}

    // The next frame as the engine draws it, then a whole redraw of the same state.
    void drawBoth(std::vector<std::uint32_t>& partial, std::vector<std::uint32_t>& whole) {
        SdlRenderer& renderer = *app.backend().sdlRenderer();
        int w = 0, h = 0;
        renderer.captureNextFrame();
        app.runFrames(1);
        ASSERT_TRUE(renderer.takeCapture(partial, w, h));
        if (app.drawer()->lastRegions()) ++partialFrames;
        renderer.captureNextFrame();
        app.drawer()->drawNow(UiDrawer::Redraw::Whole);
        ASSERT_TRUE(renderer.takeCapture(whole, w, h));
        width = w;
    }

    // Differences above one step per channel (blending may round either way).
    int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int frame) {
        // Counts pixels, not channels. The loop runs over the first image, so the second must be
        // at least as large.
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16}) {
                // The shifts pick the three low bytes of a pixel; the top byte is not compared.
                const int ca = int(a[i] >> shift & 0xff), cb = int(b[i] >> shift & 0xff);
                if (std::abs(ca - cb) > 1) {
                    // Only the first three pixels are reported, to keep a bad frame from flooding
                    // the log; the count goes on.
                    if (n < 3)
                        ADD_FAILURE() << "frame " << frame << " pixel (" << i % std::size_t(width) << ", "
                                      << i / std::size_t(width) << ") " << std::hex << a[i] << " vs " << b[i];
                    ++n;
                    break;
                }
            }
        return n;
    }

    int width = 0;
    int partialFrames = 0;
};

TEST_F(PartialFrameTest, EveryPartialFrameEqualsAWholeRedrawOfTheSameState) {
    // Soft, as the game's backdrop: kept at half its size and drawn enlarged.
    Image& backdrop = *picture(*canvas, {0, 0}, {720, 1280}, "ui/background.svg").getComponent<Image>();
    Sprite soft = backdrop.sprite();
    soft.soft = true;
    backdrop.setSprite(soft);
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 16; ++i)
        cells.push_back(&picture(*canvas, {-240.0f + 64.0f * float(i % 8), -100.0f + 64.0f * float(i / 8)},
                                 {60, 60}, "ui/cell.svg", {0.3f + 0.04f * float(i), 0.6f, 0.9f, 1}));
    auto& mover = picture(*canvas, {-300, 300}, {90, 90}, "ui/burst.svg", {1, 0.8f, 0.2f, 1});
    auto& fader = picture(*canvas, {100, -300}, {200, 120}, "");
    fader.addComponent<CanvasGroup>();
    auto& view = picture(*canvas, {0, 450}, {400, 120}, "", {0.2f, 0.2f, 0.2f, 1});
    view.addComponent<RectMask>();
    auto& sliding = picture(view, {-300, 0}, {150, 150}, "ui/cell.svg", {1, 0.3f, 0.3f, 1});
    auto& label = canvas->createChild("label");
    label.rect().setCentered({0, -450}, {500, 90});
    Text& text = label.addComponent<Text>();
    text.setFontSize(48);
    text.setText("Score 0");
    // Two still pictures on one spot whose drawing order flips.
    auto& below = canvas->createChild("below");
    auto& above = canvas->createChild("above");
    auto& swapped = picture(below, {200, 150}, {160, 160}, "ui/cell.svg", {0.9f, 0.2f, 0.9f, 0.8f});
    picture(above, {230, 170}, {160, 160}, "ui/cell.svg", {0.2f, 0.9f, 0.3f, 0.8f});
    std::vector<std::uint32_t> partial, whole;
    app.runFrames(1);
    for (int frame = 0; frame < 90; ++frame) {
        const float t = float(frame);
        mover.rect().setAnchoredPosition({-300.0f + 7.3f * t, 300.0f - 3.1f * t});
        mover.rect().setLocalEulerAngles({0, 0, 13.0f * t});
        mover.rect().setLocalScale({1.0f + 0.01f * t, 1.0f + 0.01f * t, 1});
        fader.getComponent<CanvasGroup>()->setAlpha(0.5f + 0.5f * std::sin(t * 0.3f));
        sliding.rect().setAnchoredPosition({-300.0f + 6.7f * t, 10.0f * std::sin(t)});
        cells[std::size_t(frame) % cells.size()]->setActive(frame % 3 != 0);
        cells[std::size_t(frame * 7) % cells.size()]->rect().setLocalEulerAngles({0, 0, 5.5f * t});
        if (frame % 5 == 2) swapped.setParent(swapped.parent() == &below ? &above : &below);
        if (frame % 4 == 0) text.setText("Score " + std::to_string(frame * 37));
        if (frame % 10 == 5)
            picture(*canvas, {-200.0f + 4 * t, 0}, {80, 80}, "ui/burst.svg", {0.4f, 1, 0.4f, 0.7f});
        if (frame % 10 == 9) platform::destroy(canvas->child(canvas->childCount() - 1));
        drawBoth(partial, whole);
        ASSERT_EQ(differingPixels(partial, whole, frame), 0);
    }
    EXPECT_GT(partialFrames, 60);
}

TEST_F(PartialFrameTest, AChangedClearColourOrNothingChangedStillShowsTheWholeFrame) {
    picture(*canvas, {0, 0}, {300, 300}, "ui/cell.svg");
    std::vector<std::uint32_t> partial, whole;
    app.runFrames(2);
    SdlRenderer& renderer = *app.backend().sdlRenderer();
    int w = 0, h = 0;
    renderer.captureNextFrame();
    app.drawer()->drawNow();
    ASSERT_TRUE(renderer.takeCapture(partial, w, h));
    ASSERT_TRUE(app.drawer()->lastRegions().has_value());
    EXPECT_TRUE(app.drawer()->lastRegions()->empty());
    renderer.captureNextFrame();
    app.drawer()->drawNow(UiDrawer::Redraw::Whole);
    ASSERT_TRUE(renderer.takeCapture(whole, w, h));
    width = w;
    EXPECT_EQ(differingPixels(partial, whole, 0), 0);
    app.drawer()->setClearColor({0.8f, 0.2f, 0.2f, 1});
    drawBoth(partial, whole);
    EXPECT_EQ(differingPixels(partial, whole, 1), 0);
    EXPECT_EQ(partial.front(), whole.front());
}

} // namespace
