// A turned picture is drawn straight on the window's surface, or (where a renderer draws
// into textures) copied from a texture turned once per angle step; a tinted one from a
// copy made once in its colour. Each must look like what SDL itself draws with all of
// those off: the picture turned at its exact angle as textured triangles, tinted at the
// draw. Real frames with SDL's software renderer on the dummy video driver.
#include "platform/backend/SdlCanvasFixture.h"
#include "platform/backend/sdl/TurnedPictures.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

class PreparedPictureTest : public testsupport::SdlCanvasFixture {
protected:
    PreparedPictureTest() : SdlCanvasFixture({0.1f, 0.1f, 0.3f, 1}) {}

    void SetUp() override {
        SdlCanvasFixture::SetUp();
        if (HasFatalFailure()) return;
        burst = &picture(*canvas, {20, 10}, {150, 150}, "ui/burst.svg", {1, 0.6f, 0.2f, 0.9f});
    }

    // How the renderer draws turned and tinted pictures.
    enum class Way { SdlAtTheDraw, PreparedTextures, OnTheSurface };
    static constexpr Way kPrepared[] = {Way::PreparedTextures, Way::OnTheSurface};
    static const char* nameOf(Way way) {
        return way == Way::SdlAtTheDraw ? "by SDL at the draw" : way == Way::PreparedTextures ? "from prepared textures"
                                                                                               : "on the surface";
    }

    std::vector<std::uint32_t> frame(Way way) {
        SdlRenderer& renderer = *app.backend().sdlRenderer();
        renderer.setTurnedPicturesKept(way != Way::SdlAtTheDraw);
        renderer.setTintedPicturesKept(way != Way::SdlAtTheDraw);
        renderer.setSurfaceBlits(way == Way::OnTheSurface);
        app.drawer()->drawNow(UiDrawer::Redraw::Whole);
        std::vector<std::uint32_t> argb;
        EXPECT_TRUE(app.readPixels(argb, width, height));
        return argb;
    }

    // Over the box the picture may cover: its mean difference per channel, and the share
    // of its pixels with a channel off by more than a quarter of its range.
    struct Difference {
        double mean = 0;
        double farShare = 0;
        // The largest difference of a single channel, a stricter measure that only the unturned
        // case uses.
        int most = 0;
    };
    // Around the picture placed at `at` (canvas units from the centre; 0.75 pixels each).
    Difference compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       Vec2 at = {20, 10}) const {
        const int cx = 270 + static_cast<int>(at.x * 0.75f), cy = 480 - static_cast<int>(at.y * 0.75f); // y down
        const int x0 = std::max(0, cx - 85), x1 = std::min(width, cx + 85);
        const int y0 = std::max(0, cy - 85), y1 = std::min(height, cy + 85);
        long sum = 0, far = 0, count = 0;
        int most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = std::size_t(y * width + x);
                bool off = false;
                for (int shift : {0, 8, 16}) {
                    const int delta = std::abs(int(a.at(i) >> shift & 0xff) - int(b.at(i) >> shift & 0xff));
                    sum += delta;
                    most = std::max(most, delta);
                    off = off || delta > 64;
                }
                far += off;
                ++count;
            }
        return {double(sum) / double(count * 3), double(far) / double(count), most};
    }

    SceneObject* burst = nullptr;
    int width = 0, height = 0;
};

TEST_F(PreparedPictureTest, APictureTurnedAndScaledLooksLikeItTurnedAtItsExactAngle) {
    struct Case {
        float degrees, scale;
        Vec2 at{20, 10};
    };
    // The burst is 112 pixels across; the last two cases lie half off the window's edges.
    const Case cases[] = {{30, 1},    {45, 1},       {100.3f, 1},         {-61, 1},           {222.5f, 0.6f},
                          {17, 0.35f}, {359.9f, 1}, {135, 1, {-355, 10}}, {70, 0.8f, {20, 640}}};
    for (const Case& c : cases) {
        burst->rect().setLocalEulerAngles({0, 0, c.degrees});
        burst->rect().setLocalScale({c.scale, c.scale, 1});
        burst->rect().setAnchoredPosition(c.at);
        const auto exact = frame(Way::SdlAtTheDraw);
        for (const Way way : kPrepared) {
            SCOPED_TRACE(testing::Message() << c.degrees << " degrees at scale " << c.scale << " at x " << c.at.x
                                            << ", " << nameOf(way));
            const Difference d = compare(exact, frame(way), c.at);
            EXPECT_LT(d.mean, 1.2);
            EXPECT_LT(d.farShare, 0.01);
        }
    }
}

TEST_F(PreparedPictureTest, TheMeasureTellsAPictureOffByAFewDegreesOrAPixel) {
    burst->rect().setLocalEulerAngles({0, 0, 30});
    const auto exact = frame(Way::SdlAtTheDraw);
    struct Case {
        float degrees;
        Vec2 at;
    };
    const Case offs[] = {{-30, {20, 10}}, {0, {20, 10}}, {27, {20, 10}}, {30, {21.5f, 10}}};
    for (const Case& c : offs)
        for (const Way way : kPrepared) {
            SCOPED_TRACE(testing::Message() << c.degrees << " degrees at x " << c.at.x << ", " << nameOf(way));
            burst->rect().setLocalEulerAngles({0, 0, c.degrees});
            burst->rect().setAnchoredPosition(c.at);
            const Difference d = compare(exact, frame(way));
            EXPECT_GT(d.mean, 1.5);
            EXPECT_GT(d.farShare, 0.012);
        }
}

TEST_F(PreparedPictureTest, ATintedPictureLooksLikeThePictureTintedAtTheDrawAndFollowsItsColour) {
    Image& image = *burst->getComponent<Image>();
    const Color tints[] = {{1, 0.6f, 0.2f, 1}, {0.2f, 0.9f, 0.4f, 1}, {0.5f, 0.5f, 1, 0.45f}, {1, 1, 1, 0.7f}, {0, 0, 0, 1}};
    for (const float degrees : {0.0f, 40.0f}) {
        burst->rect().setLocalEulerAngles({0, 0, degrees});
        for (const Color& tint : tints) {
            image.setColor(tint);
            const auto exact = frame(Way::SdlAtTheDraw);
            for (const Way way : kPrepared) {
                SCOPED_TRACE(testing::Message() << "tint " << tint.r << ' ' << tint.g << ' ' << tint.b << ' '
                                                << tint.a << " at " << degrees << " degrees, " << nameOf(way));
                const Difference d = compare(exact, frame(way));
                if (degrees == 0) {
                    EXPECT_LE(d.most, 3);
                } else {
                    EXPECT_LT(d.mean, 1.2);
                    EXPECT_LT(d.farShare, 0.01);
                }
            }
        }
    }
}

TEST(TurnSteps, QuarterTurnsAreStepsAndLargerPicturesTurnInFinerSteps) {
    for (int side : {8, 72, 112, 400, 3000}) {
        const int steps = turnStepsFor(side, side);
        SCOPED_TRACE(side);
        // A number of steps divisible by four makes quarter turns fall exactly on a step.
        EXPECT_EQ(steps % 4, 0);
        EXPECT_EQ(nearestTurnStep(90, steps), steps / 4);
        // A negative angle is brought into one full turn first: -90 is 270 degrees, three quarters
        // of the steps.
        EXPECT_EQ(nearestTurnStep(-90, steps), 3 * steps / 4);
        EXPECT_EQ(nearestTurnStep(720, steps), 0);
        // Just below zero the nearest step is a full turn, which must come out as 0 and not as the
        // step count, one past the last index.
        EXPECT_EQ(nearestTurnStep(-0.001f, steps), 0);
        // A step moves the corners of a picture of up to 300 pixels by about two pixels.
        if (side <= 300) {
            // The corners run on a circle as wide as the diagonal, so its circumference over the
            // steps is the way of one step. A side of 112 gives about 498 pixels and so needs at
            // least 248 steps.
            EXPECT_LE(3.1416 * side * 1.4143 / steps, 2.01);
        }
    }
    EXPECT_LT(turnStepsFor(72, 72), turnStepsFor(400, 400));
}

} // namespace
