// Draws real frames with SDL's software renderer on the dummy video driver and reads the
// pixels back.
#include "platform/backend/SdlCanvasFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using namespace platform;
using namespace platform::sdl;

namespace {

// Channels are plain ints in 0..255, so differences between them can go below zero without
// wrapping. Alpha defaults to 255 and no comparison below looks at it, which is why some expected
// colours leave it out.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// Every test starts from a window cleared to opaque blue, so a pixel other than {0, 0, 255} is one
// that something was drawn on. Changing the clear colour breaks nearly all the expectations below.
class SdlRendererTest : public testsupport::SdlCanvasFixture {
protected:
    SdlRendererTest() : SdlCanvasFixture({0, 0, 1, 1}) {}

    // A centred element; at 540 x 960 one canvas unit is 0.75 pixels.
    SceneObject& element(SceneObject& parent, Vec2 at, Vec2 size) {
        // The child gets no picture of its own, so it can carry a group, a mask or a text without
        // adding pixels.
        auto& o = parent.createChild("e");
        o.rect().setCentered(at, size);
        return o;
    }
    // An empty sprite name gives a plain rectangle in the tint. The component was added by
    // picture() just before, so the lookup has one to find.
    Image& image(SceneObject& parent, Vec2 at, Vec2 size, Color tint, std::string sprite = {}) {
        return *picture(parent, at, size, std::move(sprite), tint).getComponent<Image>();
    }

    // The frame is run before the read, so changes made since the last capture are in it.
    // ASSERT_TRUE needs a function returning void, hence the result goes into members; a failure
    // leaves this helper but not the test that called it.
    void capture() {
        app.runFrames(1);
        ASSERT_TRUE(app.readPixels(pixels, width, height));
    }
    // Screen pixels, y up, as the game sees them.
    Rgba at(int x, int y) const {
        // Rows are stored from the top down, so y is flipped: in a window 960 high, y = 0 reads
        // row 959. Keep x below the width, since a larger x would land in the next row and the
        // bounds check of at() sees just the combined index.
        const std::uint32_t p = pixels.at(static_cast<std::size_t>((height - 1 - y) * width + x));
        // A pixel is packed as 0xAARRGGBB, so opaque blue is 0xff0000ff.
        return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff), int(p >> 24)};
    }
    // The upper bounds are exclusive: 0, 0, 540, 400 covers x 0..539 and y 0..399. A pixel counts
    // once however many channels differ, and the match is exact, so blended edge pixels count too.
    int countNot(Rgba colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba p = at(x, y);
                if (p.r != colour.r || p.g != colour.g || p.b != colour.b) ++n;
            }
        return n;
    }

    // Holds the latest capture and is overwritten by the next, so a test that compares two frames
    // copies it first.
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

// The tolerance applies to each channel separately; alpha is not compared.
void expectColour(Rgba p, Rgba want, int tolerance = 0) {
    EXPECT_NEAR(p.r, want.r, tolerance);
    EXPECT_NEAR(p.g, want.g, tolerance);
    EXPECT_NEAR(p.b, want.b, tolerance);
}

TEST_F(SdlRendererTest, APlainImageFillsExactlyItsRectInItsTint) {
    // 200 x 100 units at (100, 0): pixels x 270..420, y 442.5..517.5 -> 443..517.
    image(*canvas, {100, 0}, {200, 100}, {1, 0, 0, 1});
    capture();
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    expectColour(at(345, 480), {255, 0, 0, 255});
    expectColour(at(271, 444), {255, 0, 0, 255});
    expectColour(at(419, 516), {255, 0, 0, 255});
    // The points outside lie two or three pixels past each edge, which catches a rectangle that is
    // shifted or slightly too large while leaving the half-covered rows alone.
    expectColour(at(268, 480), {0, 0, 255, 255});
    expectColour(at(422, 480), {0, 0, 255, 255});
    expectColour(at(345, 520), {0, 0, 255, 255});
    expectColour(at(345, 440), {0, 0, 255, 255});
    expectColour(at(10, 10), {0, 0, 255, 255});
}

TEST_F(SdlRendererTest, AHalfGroupAlphaBlendsHalfwayOverWhatIsBelow) {
    auto& group = element(*canvas, {0, 0}, {400, 400});
    // The image itself stays opaque red, so the fading has to come down from the group: 255 * 0.5
    // = 127.5 of red over as much blue, and the tolerance of 1 takes either rounding.
    group.addComponent<CanvasGroup>().setAlpha(0.5f);
    image(group, {0, 0}, {200, 200}, {1, 0, 0, 1});
    capture();
    expectColour(at(270, 480), {128, 0, 127}, 1);
}

TEST_F(SdlRendererTest, AnSvgPictureIsRasterizedAndTinted) {
    image(*canvas, {0, 0}, {200, 200}, {0, 1, 0, 1}, "ui/cell.svg");
    capture();
    // The cell is grey-to-white, so a green tint leaves only green.
    const Rgba centre = at(270, 480);
    EXPECT_EQ(centre.r, 0);
    EXPECT_GT(centre.g, 150);
    EXPECT_EQ(centre.b, 0);
    // 200 units are 150 pixels, so the cell's square is x 195..345, y 405..555. Three quarters of
    // it, 16875 of 22500 pixels, must be drawn, which leaves room for parts of the square that
    // stay blue.
    EXPECT_GT(countNot({0, 0, 255, 255}, 195, 405, 345, 555), 150 * 150 * 3 / 4);
    EXPECT_EQ(countNot({0, 0, 255, 255}, 0, 0, 540, 400), 0);
}

TEST_F(SdlRendererTest, RotatedAndFadedPicturesKeepTheirTintAndTurnTheRightWay) {
    // A long bar turned a quarter turn stands upright; the opaque background picture fades.
    auto& bar = image(*canvas, {0, 0}, {400, 40}, {1, 1, 0, 1}, "ui/pixel.svg");
    // The bar is 300 x 30 pixels. Upright it covers x 255..285 and y 330..630, so the point 120
    // above the centre is yellow and the one 120 to the right is blue; without the turn it would
    // be the other way round.
    bar.rectTransform().setLocalEulerAngles({0, 0, 90});
    image(*canvas, {0, -500}, {200, 100}, {1, 1, 1, 0.5f}, "ui/background.svg");
    capture();
    expectColour(at(270, 480 + 120), {255, 255, 0}, 2);
    expectColour(at(270 + 120, 480), {0, 0, 255}, 2);
    const Rgba faded = at(270, 480 - 375);
    // Half of the clear colour's blue is already about 127, so the bound holds whatever the
    // picture adds.
    EXPECT_GT(faded.b, 100) << "the blue clear colour shows through the half-faded picture";
}

TEST_F(SdlRendererTest, ARadialShareShowsThePictureSweptClockwiseFromTheTop) {
    // 400 units square at the centre: 300 pixels, x 120..420, y 330..630; sample each quadrant
    // 75 pixels from the centre (270, 480) and a point on either side of the top.
    struct Case {
        float share;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    for (const Case c : {Case{0.25f, true, false, false, false}, Case{0.5f, true, true, false, false},
                         Case{0.75f, true, true, true, false}, Case{1, true, true, true, true},
                         Case{0, false, false, false, false}}) {
        SCOPED_TRACE(c.share);
        Image& ring = image(*canvas, {0, 0}, {400, 400}, {1, 1, 0, 1}, "ui/pixel.svg");
        ring.setRadialShare(c.share);
        capture();
        // The ring is yellow on blue, so high red with low blue tells it from the background with
        // a margin for blending.
        const auto lit = [&](int x, int y) { return at(x, y).r > 200 && at(x, y).b < 50; };
        EXPECT_EQ(lit(270 + 75, 480 + 75), c.topRight);
        EXPECT_EQ(lit(270 + 75, 480 - 75), c.bottomRight);
        EXPECT_EQ(lit(270 - 75, 480 - 75), c.bottomLeft);
        EXPECT_EQ(lit(270 - 75, 480 + 75), c.topLeft);
        // At y = 620 the point is 140 above the centre and 10 below the picture's top edge. Five
        // pixels sideways is about 2 degrees, so this pair separates the start of the sweep from
        // its end.
        EXPECT_EQ(lit(270 + 5, 620), c.share > 0) << "just right of the top";
        EXPECT_EQ(lit(270 - 5, 620), c.share >= 1) << "just left of the top";
        EXPECT_EQ(countNot({0, 0, 255, 255}, 0, 0, 540, 320), 0) << "nothing outside its rect";
        // Each case needs an empty canvas: the full ring of share 1 would otherwise still show
        // under the share of 0 that follows.
        platform::destroy(ring.sceneObject());
        app.runFrames(1);
    }
}

TEST_F(SdlRendererTest, AMissingPictureDrawsNothingAndIsLoggedOnce) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so the old one has to be put back before
    // this test returns.
    auto old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    image(*canvas, {0, 0}, {200, 200}, {1, 1, 1, 1}, "ui/nope.svg");
    capture();
    // A new size between the two frames asks for the missing picture in different dimensions, so
    // the single log line must hold across sizes and not just across frames.
    canvas->child(0).rect().setSizeDelta({300, 300});
    capture();
    setLogSink(old);
    EXPECT_EQ(countNot({0, 0, 255, 255}, 0, 0, 540, 960), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ui/nope.svg"), std::string::npos);
}

TEST_F(SdlRendererTest, TextDrawsGlyphsInItsColourInsideItsBox) {
    auto& label = element(*canvas, {0, 0}, {600, 100});
    Text& text = label.addComponent<Text>();
    text.setText("Score 1234");
    text.setFontSize(60);
    text.setColor({1, 1, 0, 1});
    capture();
    // The box is 450 x 75 pixels, x 45..495 and y 442.5..517.5.
    EXPECT_GT(countNot({0, 0, 255, 255}, 45, 442, 495, 518), 500);
    EXPECT_EQ(countNot({0, 0, 255, 255}, 0, 560, 540, 960), 0);
    bool yellow = false;
    // Glyph edges blend with the blue, so the middle row is searched for one pixel in nearly the
    // full text colour, stopping at the first.
    for (int x = 45; x < 495 && !yellow; ++x) {
        const Rgba p = at(x, 480);
        yellow = p.r > 240 && p.g > 240 && p.b < 15;
    }
    EXPECT_TRUE(yellow);
}

TEST_F(SdlRendererTest, ANumberIsDrawnDigitByDigitAsItsWholeTextAndACountMakesNoTexture) {
    auto& label = element(*canvas, {0, 0}, {600, 160});
    Text& text = label.addComponent<Text>();
    text.setColor({1, 0.85f, 0.3f, 1});
    SdlRenderer& renderer = *app.backend().sdlRenderer();
    struct Case {
        const char* number;
        float size;
        bool bold;
        TextAlign align;
        float scale;
    };
    const Case cases[] = {{"0", 40, false, TextAlign::Center, 1},      {"1234567890", 60, true, TextAlign::Center, 1},
                          {"419", 132, true, TextAlign::Center, 1},    {"7", 23, true, TextAlign::Left, 1},
                          {"20261", 48, false, TextAlign::Right, 1},   {"1111", 31, true, TextAlign::Left, 1},
                          {"986", 50, true, TextAlign::Center, 1.37f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        text.setText(c.number);
        text.setFontSize(c.size);
        text.setBold(c.bold);
        text.setAlign(c.align);
        label.rect().setLocalScale({c.scale, c.scale, 1});
        // The same number is drawn twice, first as one whole text for reference and then from
        // glyphs, with all other settings equal.
        renderer.setNumbersFromGlyphs(false);
        capture();
        const std::vector<std::uint32_t> whole = pixels;
        renderer.setNumbersFromGlyphs(true);
        capture();
        int off = 0, marked = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            marked += (whole[i] & 0xffffff) != 0x0000ff;
            for (int shift : {0, 8, 16})
                if (std::abs(int(whole[i] >> shift & 0xff) - int(pixels[i] >> shift & 0xff)) > (c.scale == 1 ? 1 : 40)) {
                    ++off;
                    break;
                }
        }
        EXPECT_GT(marked, 20) << "the number shows";
        EXPECT_LE(off, c.scale == 1 ? 0 : marked / 50);
    }
    // Once every digit has been drawn, a count through new values makes no texture.
    label.rect().setLocalScale({1, 1, 1});
    // The glyph mode and the bold style carry over from the last case. All ten digits are drawn at
    // this size before the counter is read, so the loop has no new digit to make.
    text.setFontSize(60);
    text.setText("1234567890");
    capture();
    const std::uint64_t made = renderer.texturesMade();
    // The values are 3, 32, 235, 1656, 11603 and 81232, covering one to five digits.
    for (int value = 3; value < 100000; value = value * 7 + 11) {
        text.setText(std::to_string(value));
        capture();
    }
    EXPECT_EQ(renderer.texturesMade(), made);
}

// A layout measures every text of a panel when the panel is built, long before it opens:
// the measure makes no texture, and gives the size the text's texture has once it is drawn.
TEST_F(SdlRendererTest, ATextOnlyMeasuredMakesNoTextureAndIsDrawnAtTheSizeMeasured) {
    SdlRenderer& renderer = *app.backend().sdlRenderer();
    struct Case {
        const char* text;
        float pixelSize;
        bool bold;
        TextAlign align;
        float wrapWidth;
        float lineSpacing;
    };
    const Case cases[] = {
        {"Settings", 40, false, TextAlign::Center, 0, 1.2f},
        {"Fill a whole row or column to clear it; the lines one piece completes all clear at once.", 30, false,
         TextAlign::Left, 400, 1.2f},
        {"When all three pieces are used,\nthree new ones arrive.", 36, true, TextAlign::Right, 500, 1.5f},
        {"Once in every game", 17, true, TextAlign::Center, 60, 1.0f},
        {"2048 points", 51, true, TextAlign::Center, 0, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        drawing::TextRun run;
        run.text = c.text;
        run.pixelSize = c.pixelSize;
        run.bold = c.bold;
        run.align = c.align;
        run.wrapWidth = c.wrapWidth;
        run.lineSpacing = c.lineSpacing;
        const std::uint64_t made = renderer.texturesMade();
        const std::optional<Vec2> measured = renderer.textSize(run);
        ASSERT_TRUE(measured);
        EXPECT_EQ(renderer.texturesMade(), made) << "measuring made no texture";
        run.boxSize = *measured;
        drawing::DrawQuad box;
        box.center = {270, 480};
        box.size = *measured;
        // Unlike textSize, this call needs the texture, so the counter goes up by exactly one here
        // and the drawn size can be held against the measured one.
        const Rect drawn = renderer.textBounds(run, box); // the texture's own size, in this box
        EXPECT_EQ(renderer.texturesMade(), made + 1);
        EXPECT_FLOAT_EQ(drawn.width, measured->x);
        EXPECT_FLOAT_EQ(drawn.height, measured->y);
        EXPECT_EQ(renderer.textSize(run), measured) << "read back from the texture";
    }
    // Through the layout: a hidden panel's text is measured and nothing is made for it.
    auto& panel = element(*canvas, {0, 0}, {400, 300});
    panel.setActive(false);
    Text& text = panel.addComponent<Text>();
    text.setText("Your game is kept when you leave, so you can come back and finish it later.");
    text.setFontSize(30);
    text.setWrap(true);
    const std::uint64_t made = renderer.texturesMade();
    // The panel is hidden while its text is measured and a whole frame runs; the one texture
    // appears in the first frame after it is shown.
    const float measuredHeight = textmetrics::drawnHeight(text, 400);
    capture();
    EXPECT_EQ(renderer.texturesMade(), made);
    panel.setActive(true);
    capture();
    EXPECT_EQ(renderer.texturesMade(), made + 1);
    EXPECT_FLOAT_EQ(textmetrics::drawnHeight(text, 400), measuredHeight);
    EXPECT_GT(measuredHeight, 2 * 30 * 1.2f) << "it wraps";
}

TEST_F(SdlRendererTest, ASoftPictureIsKeptAtAQuarterOfItsPixelsAndLooksAsDrawnWhole) {
    Image& backdrop = image(*canvas, {0, 0}, {720, 1280}, {1, 1, 1, 1}, "ui/background.svg");
    SdlRenderer& renderer = *app.backend().sdlRenderer();
    for (const float opacity : {1.0f, 0.6f}) {
        SCOPED_TRACE(opacity);
        backdrop.setColor({1, 1, 1, opacity});
        Sprite sprite{"ui/background.svg", true};
        backdrop.setSprite(sprite);
        capture();
        const std::vector<std::uint32_t> whole = pixels;
        const std::size_t wholeBytes = renderer.textureBytes();
        // The same sprite with just this flag changed, so any difference between the captures
        // comes from it.
        sprite.soft = true;
        backdrop.setSprite(sprite);
        capture();
        // By the second round both rasters have been asked for before, so growth of the cache can
        // be judged in the first alone.
        if (opacity == 1) {
            EXPECT_GT(wholeBytes, 540u * 960u * 4u * 9u / 10u) << "the whole picture took its window's pixels";
            EXPECT_GT(renderer.textureBytes(), wholeBytes) << "the soft one is a raster of its own";
            // A quarter of 540 x 960 x 4 bytes is 518400; the check allows up to a third.
            EXPECT_LE((renderer.textureBytes() - wholeBytes) * 3, wholeBytes) << "of about a quarter of the pixels";
        }
        double sum = 0;
        int most = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            for (int shift : {0, 8, 16}) {
                const int delta = std::abs(int(whole[i] >> shift & 0xff) - int(pixels[i] >> shift & 0xff));
                sum += delta;
                // The mean would hide a small patch that is badly off, so the largest single
                // difference is bounded as well.
                most = std::max(most, delta);
            }
        EXPECT_LT(sum / double(pixels.size() * 3), 0.5);
        EXPECT_LE(most, 6);
    }
}

TEST_F(SdlRendererTest, ARectMaskClipsItsChildrenToItsRect) {
    auto& view = element(*canvas, {0, 0}, {200, 200}); // pixels 195..345 on both axes
    view.addComponent<RectMask>();
    image(view, {0, 0}, {600, 600}, {1, 0, 0, 1});
    capture();
    expectColour(at(200, 410), {255, 0, 0});
    expectColour(at(344, 544), {255, 0, 0});
    expectColour(at(190, 480), {0, 0, 255});
    expectColour(at(270, 350), {0, 0, 255});
    // Unclipped, the child would cover 450 x 450 pixels. The exact count also catches a mask that
    // is off by a single row, which would change it by 150.
    EXPECT_EQ(countNot({0, 0, 255, 255}, 0, 0, 540, 960), 150 * 150);
}

TEST_F(SdlRendererTest, AScreenshotIsWritten) {
    image(*canvas, {0, 0}, {200, 200}, {1, 0, 0, 1});
    app.runFrames(1);
    const auto path = std::filesystem::path(::testing::TempDir()) / "vornel-shot.png";
    ASSERT_TRUE(app.saveScreenshot(path));
    // The size shows that something was written; the picture's content is not checked.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

} // namespace
