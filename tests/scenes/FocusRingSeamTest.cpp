// The focus ring is drawn whole in every window size: where its rounded corners meet its
// straight edges (and each other, round a pill or a round button) no column of its top and
// bottom and no row of its sides is left unpainted. Drawn by SDL's software renderer on the
// dummy video driver, with the ring and without it.
#include "platform/core/SceneObject.h"
#include "scenes/RenderedLookFixture.h"
#include "support/SceneQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using platform::SceneObject;
using testsupport::Pixels;

struct Window {
    int width, height;
};

bool painted(const Pixels& shown, const Pixels& bare, int x, int y) {
    const std::uint32_t a = shown.at(x, y), b = bare.at(x, y);
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 40) return true;
    return false;
}

class FocusRingSeams : public ::testing::TestWithParam<Window>, public testsupport::RenderedLook {
  protected:
    void SetUp() override {
        platform::sdl::SdlWindowOptions window;
        window.width = GetParam().width;
        window.height = GetParam().height;
        openApp({platform::ColorScheme::Dark, false, false}, window);
        app->engine().scenes().requestLoad("MainMenu");
        frames(40);
    }
    void TearDown() override { closeApp(); }

    void press(platform::Key key) {
        app->engine().input().keyEvent(key, {}, true, false);
        app->engine().input().keyEvent(key, {}, false, false);
        frames(20);
    }

    // Every column across the ring's top and bottom quarters, and every row across its side
    // quarters, away from the ends where the arcs turn away from the band, has ring pixels.
    void expectWhole(const char* where) {
        SceneObject* ring = testsupport::findObject(app->engine(), "FocusRing");
        ASSERT_NE(ring, nullptr) << where;
        const Pixels shown = draw();
        ring->setActive(false);
        const Pixels bare = draw();
        ring->setActive(true);
        int left = shown.width, top = shown.height, right = 0, bottom = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (painted(shown, bare, x, y)) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        ASSERT_LT(left, right) << where << ": no ring drawn";
        const int radius = std::min(right - left, bottom - top) / 2;
        const int bandX = (bottom - top) / 4, bandY = (right - left) / 4;
        const int inset = radius * 7 / 10;
        const auto columnPainted = [&](int x, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                if (painted(shown, bare, x, y)) return true;
            return false;
        };
        const auto rowPainted = [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                if (painted(shown, bare, x, y)) return true;
            return false;
        };
        for (int x = left + inset; x < right - inset; ++x) {
            EXPECT_TRUE(columnPainted(x, top, top + bandX)) << where << ": a seam across the top at x " << x;
            EXPECT_TRUE(columnPainted(x, bottom - bandX, bottom)) << where << ": a seam across the bottom at x " << x;
        }
        for (int y = top + inset; y < bottom - inset; ++y) {
            EXPECT_TRUE(rowPainted(y, left, left + bandY)) << where << ": a seam down the left at y " << y;
            EXPECT_TRUE(rowPainted(y, right - bandY, right)) << where << ": a seam down the right at y " << y;
        }
    }
};

TEST_P(FocusRingSeams, TheRingRoundAPillAndARoundButtonHasNoSeam) {
    press(platform::Key::Tab);
    expectWhole("round the Play button");
    press(platform::Key::Down);
    expectWhole("round a round button");
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusRingSeams,
                         ::testing::Values(Window{1366, 749}, Window{1200, 800}, Window{960, 540}, Window{540, 960},
                                           Window{320, 480}),
                         [](const auto& w) {
                             return std::to_string(w.param.width) + "x" + std::to_string(w.param.height);
                         });

} // namespace
