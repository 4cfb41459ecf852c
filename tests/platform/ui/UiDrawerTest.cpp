/*
 * Steps a running engine against a renderer that records its calls, then checks what was drawn:
 * order, placement, raster size, tint, clipping and text. The fixture sets the screen, starts the
 * engine, hands the renderer to its drawing module and adds a stretched canvas root; tests build
 * elements under that root, step the engine and read the recorded lists. A frame without a change
 * is not presented, so a test has to change something before it can expect another drawing. At 540
 * by 960 one canvas unit is 0.75 pixel, which is where the expected pixel numbers come from.
 */
#include "platform/ui/UiDrawer.h"

#include "platform/core/SceneObject.h"
#include "platform/drawing/Renderer.h"
#include "platform/modules/EngineModules.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "support/EngineFixture.h"

#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::drawing;

namespace {

// Records every call as one line, so a test reads the frame in painter's order.
class RecordingRenderer final : public Renderer {
public:
    void beginFrame(Color) override { ++begins; }
    // Sprites and texts both add one entry to quads and tints, so an index there counts drawn
    // things in painter's order. Clip calls add nothing to those two lists, so their indexes do
    // not match those of calls.
    void drawSprite(const Sprite& sprite, const DrawQuad& quad, Color tint) override {
        calls.push_back("sprite " + sprite.path);
        quads.push_back(quad);
        tints.push_back(tint);
    }
    void drawText(const TextRun& run, const DrawQuad& quad, Color color) override {
        calls.push_back("text " + run.text);
        runs.push_back(run);
        quads.push_back(quad);
        tints.push_back(color);
    }
    void pushClip(Rect r) override {
        calls.push_back("clip");
        clips.push_back(r);
    }
    void popClip() override { calls.push_back("unclip"); }
    void endFrame() override { ++ends; }
    // Measuring is kept out of calls, so a layout question never looks like drawing. The run is
    // recorded even when textPixels is empty, which is how this renderer says it cannot measure.
    std::optional<Vec2> textSize(const TextRun& run) override {
        measured.push_back(run);
        return textPixels;
    }

    // begins, ends and measured survive this: frame counts run on through a whole test, and a test
    // that counts measurements across frames has to clear measured itself.
    void clearFrame() {
        calls.clear();
        quads.clear();
        tints.clear();
        runs.clear();
        clips.clear();
    }

    int begins = 0, ends = 0;
    std::vector<std::string> calls;
    std::vector<DrawQuad> quads;
    std::vector<Color> tints;
    std::vector<TextRun> runs;
    std::vector<Rect> clips;
    std::optional<Vec2> textPixels;
    std::vector<TextRun> measured;
};

class UiDrawerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The size is set before the base fixture starts the engine, so the first layout already
        // uses the 0.75 factor.
        backend.setScreenSize({540, 960}); // scale factor 0.75
        EngineFixture::SetUp();
        drawer = &EngineModules::of(*engine).drawWith(renderer);
        auto root = SceneObject::create("Canvas");
        root->addComponent<Canvas>();
        root->rect().setStretched();
        canvas = &engine->scenes().addRoot(std::move(root));
    }

    // The name doubles as the sprite path, so an element called a1 shows up in calls as "sprite
    // a1".
    static SceneObject& image(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        auto& o = parent.createChild(name);
        o.rect().setCentered(at, size);
        o.addComponent<Image>().setSprite({name});
        return o;
    }

    // Clearing before the step leaves just this step's drawing in the lists. They stay empty when
    // nothing was presented, so check a size before indexing.
    void frame() {
        renderer.clearFrame();
        step();
    }

    RecordingRenderer renderer;
    UiDrawer* drawer = nullptr; // the engine's drawing module's
    SceneObject* canvas = nullptr;
};

TEST_F(UiDrawerTest, DrawsParentsBeforeChildrenInSiblingOrderAndSkipsInactiveSubtrees) {
    auto& a = image(*canvas, "a", {0, 0}, {100, 100});
    image(a, "a1", {0, 0}, {10, 10});
    image(a, "a2", {0, 0}, {10, 10});
    auto& b = image(*canvas, "b", {0, 0}, {100, 100});
    image(b, "b1", {0, 0}, {10, 10});
    image(*canvas, "c", {0, 0}, {100, 100});
    frame();
    // Depth first: a, then its children, and only then its sibling b.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"sprite a", "sprite a1", "sprite a2", "sprite b",
                                                        "sprite b1", "sprite c"}));
    // The two switches differ in reach. Deactivating b removes b and b1, while disabling the Image
    // on a removes one sprite and leaves a1 and a2 drawn.
    b.setActive(false);
    a.getComponent<Image>()->setEnabled(false);
    frame();
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"sprite a1", "sprite a2", "sprite c"}));
}

// No harness wires the drawing: the engine's own frame draws once a renderer is handed to
// its modules, presents only what changed, and stops when the renderer is taken back.
TEST_F(UiDrawerTest, TheEnginesFrameDrawsThroughItsModulesAndTellsItsObserverWhatItPresented) {
    std::vector<bool> presented;
    engine->setFrameObserver([&](bool shown) { presented.push_back(shown); });
    auto& a = image(*canvas, "a", {0, 0}, {100, 100});
    frame();
    frame();
    a.rect().setCentered({10, 0}, {100, 100});
    frame();
    // The first frame draws, the second finds nothing changed, the third sees the move. The
    // observer is told about the idle frame too, with false.
    EXPECT_EQ(presented, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(renderer.ends, 2);

    EngineModules::of(*engine).stopDrawing();
    // The move gives the frame something to draw, so the silence that follows comes from
    // stopDrawing and not from an unchanged scene.
    a.rect().setCentered({20, 0}, {100, 100});
    frame();
    // The last entry so far was true, so reading false also proves that the observer is still
    // called once drawing has stopped.
    EXPECT_EQ(presented.back(), false);
    EXPECT_EQ(renderer.ends, 2);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(UiDrawerTest, PlacesTheRectOnScreenYUpWithRotationAndScale) {
    auto& o = image(*canvas, "o", {100, -200}, {200, 100});
    frame();
    ASSERT_EQ(renderer.quads.size(), 1u);
    DrawQuad q = renderer.quads[0];
    // 100 units right is 75 pixels right of the middle at 270. 200 units down is 150 pixels,
    // subtracted from 480 because screen y grows upwards.
    EXPECT_FLOAT_EQ(q.center.x, 270 + 75);
    EXPECT_FLOAT_EQ(q.center.y, 480 - 150);
    EXPECT_FLOAT_EQ(q.size.x, 150);
    EXPECT_FLOAT_EQ(q.size.y, 75);
    EXPECT_FLOAT_EQ(q.rasterSize.x, 150);

    // A burst turning and shrinking: drawn smaller, rasterized at the unscaled size.
    o.rect().setLocalEulerAngles({0, 0, 30});
    o.rect().setLocalScale({0.5f, 0.25f, 1});
    // Size follows the scale, 150 * 0.5 = 75 and 75 * 0.25 = 18.75, while rasterSize keeps the
    // unscaled 150 by 75.
    frame();
    q = renderer.quads.at(0);
    EXPECT_NEAR(q.rotationDegrees, 30, 1e-3);
    EXPECT_NEAR(q.size.x, 75, 1e-3);
    EXPECT_NEAR(q.size.y, 18.75, 1e-3);
    EXPECT_FLOAT_EQ(q.rasterSize.x, 150);
    EXPECT_FLOAT_EQ(q.rasterSize.y, 75);

    // Grown past its size it rasterizes larger, in steps: a step at or above the drawn size.
    o.rect().setLocalScale({1.5f, 1.5f, 1});
    frame();
    const float grown = renderer.quads.at(0).rasterSize.x;
    // 150 * 1.5 = 225 pixels drawn, and the raster may exceed that by less than a tenth.
    EXPECT_GE(grown, 225);
    EXPECT_LT(grown, 225 * 1.1f);
    // 150 * 1.51 = 226.5 still falls under the same step, so an element that grows a little each
    // frame does not need a new raster each time.
    o.rect().setLocalScale({1.51f, 1.51f, 1});
    frame();
    EXPECT_FLOAT_EQ(renderer.quads.at(0).rasterSize.x, grown) << "a little more growth, the same raster";
}

// Pictures and text are rasterized at the pixel size they are drawn at: after a resize, on
// a denser screen, and inside an element the layout scales up (a landscape play area),
// where the raster may be at most one small step larger than the drawing.
TEST_F(UiDrawerTest, PicturesAndTextAreRasterizedAtTheDrawnPixelSize) {
    auto& area = canvas->createChild("area");
    // The scale under test goes on this parent and not on the picture or label, so both have to
    // pick it up from above.
    area.rect().setStretched();
    auto& picture = image(area, "cell", {0, 0}, {100, 100});
    auto& label = area.createChild("label");
    label.rect().setCentered({0, 200}, {300, 100});
    Text& text = label.addComponent<Text>();
    text.setText("12");
    text.setFontSize(40);
    struct Case {
        const char* name;
        Vec2 screen;
        float areaScale;
        bool laidOut; // the area's scale is a layout's (RectTransform::layoutScale)
    };
    for (const Case c : {Case{"as opened", {540, 960}, 1, false}, Case{"resized twice as large", {1080, 1920}, 1, false},
                         Case{"a dense screen", {2160, 3840}, 1, false},
                         Case{"a growing area", {1200, 800}, 1.44f, false},
                         Case{"a large growing area", {3840, 2160}, 1.7f, false},
                         Case{"a landscape area laid out", {1200, 800}, 1.44f, true},
                         Case{"a full-screen landscape area laid out", {1920, 1080}, 1.5f, true},
                         Case{"a large landscape area laid out", {3840, 2160}, 1.7f, true}}) {
        backend.setScreenSize(c.screen);
        // The same kind of scale is treated in two ways: flagged as a layout's, it is part of the
        // exact raster size; unflagged, it counts as growth and is rounded up in steps.
        area.rect().setLayoutScale(c.laidOut);
        area.rect().setLocalScale({c.areaScale, c.areaScale, 1});
        frame();
        ASSERT_EQ(renderer.quads.size(), 2u) << c.name;
        const DrawQuad& p = renderer.quads[0];
        // Worked out from the canvas factor and the area's scale; as opened this gives 100 * 0.75
        // * 1 = 75 pixels, and 30 for the font.
        const float drawn = 100 * Canvas::scaleFactor() * c.areaScale;
        const float font = 40 * Canvas::scaleFactor() * c.areaScale;
        ASSERT_EQ(renderer.runs.size(), 1u) << c.name;
        EXPECT_NEAR(p.size.x, drawn, 1e-2) << c.name;
        if (c.laidOut) {
            EXPECT_NEAR(p.rasterSize.x, drawn, 1e-2) << c.name << ": drawn as rasterized, not scaled at every draw";
            EXPECT_NEAR(renderer.runs[0].pixelSize, font, 1e-2) << c.name;
        } else {
            EXPECT_GE(p.rasterSize.x, drawn - 1e-2) << c.name << ": never blurred by enlarging";
            EXPECT_LE(p.rasterSize.x, drawn * 1.1f) << c.name << ": nor rasterized far larger than drawn";
            EXPECT_GE(renderer.runs[0].pixelSize, font - 1e-2) << c.name;
            EXPECT_LE(renderer.runs[0].pixelSize, font * 1.1f) << c.name;
        }
        // The text's height is measured at the size it is drawn at.
        renderer.measured.clear();
        // The returned height is not looked at. What counts is the run the renderer is asked
        // about, which must have the pixel size just drawn.
        textmetrics::drawnHeight(text, 300);
        ASSERT_EQ(renderer.measured.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(renderer.measured[0].pixelSize, renderer.runs[0].pixelSize) << c.name;
    }
    // Inside a laid-out area, a growing element still rasterizes at the next step above.
    area.rect().setLayoutScale(true);
    area.rect().setLocalScale({1.5f, 1.5f, 1});
    picture.rect().setLocalScale({1.2f, 1.2f, 1});
    frame();
    // The screen is still that of the last case. Only the factor 1.2 is the picture's own, and it
    // alone brings back the rounding up.
    const float grown = 100 * Canvas::scaleFactor() * 1.5f * 1.2f;
    // The extra pixel rules out an exact raster, which a plain greater-or-equal would let through.
    EXPECT_GT(renderer.quads[0].rasterSize.x, grown + 1);
    EXPECT_LE(renderer.quads[0].rasterSize.x, grown * 1.1f);
}

TEST_F(UiDrawerTest, GroupAlphasMultiplyDownTheTreeAndAZeroGroupHidesItsSubtree) {
    auto& outer = image(*canvas, "outer", {0, 0}, {100, 100});
    outer.getComponent<Image>()->setColor({1, 0, 0, 0.8f});
    outer.addComponent<CanvasGroup>().setAlpha(0.5f);
    auto& inner = image(outer, "inner", {0, 0}, {50, 50});
    inner.addComponent<CanvasGroup>().setAlpha(0.5f);
    frame();
    ASSERT_EQ(renderer.tints.size(), 2u);
    // The image's own alpha takes part: 0.8 * 0.5 = 0.4. The inner image has full alpha under two
    // groups, 0.5 * 0.5 = 0.25, and does not inherit the outer image's 0.8.
    EXPECT_FLOAT_EQ(renderer.tints[0].a, 0.4f);
    EXPECT_FLOAT_EQ(renderer.tints[0].r, 1);
    EXPECT_FLOAT_EQ(renderer.tints[1].a, 0.25f);

    outer.getComponent<CanvasGroup>()->setAlpha(0);
    frame();
    EXPECT_TRUE(renderer.calls.empty());
    // Hiding everything is itself a change, so a second frame is presented, with nothing in it.
    // Without it the last picture would stay on screen.
    EXPECT_EQ(renderer.ends, 2);
}

TEST_F(UiDrawerTest, AMaskClipsOnlyItsDescendantsToItsScreenRect) {
    auto& view = image(*canvas, "view", {0, 0}, {400, 200});
    view.addComponent<RectMask>();
    // Taller than the view, 600 against 200, so it has parts that need clipping.
    image(view, "row", {0, 0}, {400, 600});
    image(*canvas, "after", {0, 0}, {10, 10});
    frame();
    // The masked element's own sprite comes before the clip, and the clip ends before the next
    // sibling, so neither is cut.
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"sprite view", "clip", "sprite row", "unclip", "sprite after"}));
    ASSERT_EQ(renderer.clips.size(), 1u);
    // 400 by 200 units become 300 by 150 pixels around the middle (270, 480), so the corner lies
    // 150 and 75 pixels from it.
    EXPECT_FLOAT_EQ(renderer.clips[0].x, 270 - 150);
    EXPECT_FLOAT_EQ(renderer.clips[0].y, 480 - 75);
    EXPECT_FLOAT_EQ(renderer.clips[0].width, 300);
    EXPECT_FLOAT_EQ(renderer.clips[0].height, 150);
}

TEST_F(UiDrawerTest, TextIsLaidOutAtItsUnscaledPixelSize) {
    auto& label = canvas->createChild("label");
    label.rect().setCentered({0, 0}, {400, 100});
    label.rect().setLocalScale({0.5f, 0.5f, 1});
    Text& text = label.addComponent<Text>();
    text.setText("Best 120");
    text.setFontSize(40);
    text.setBold(true);
    text.setWrap(true);
    text.setColor({0, 1, 0, 1});
    label.createChild("empty").addComponent<Text>(); // an empty string draws nothing
    frame();
    ASSERT_EQ(renderer.runs.size(), 1u);
    const TextRun& run = renderer.runs[0];
    EXPECT_EQ(run.text, "Best 120");
    // 40 * 0.75 = 30 and the wrap width is 400 * 0.75 = 300, both without the local scale of 0.5.
    // That scale shows up in the quad alone, 300 * 0.5 = 150, so shrinking a text never changes
    // where its lines break.
    EXPECT_FLOAT_EQ(run.pixelSize, 30);
    EXPECT_TRUE(run.bold);
    EXPECT_FLOAT_EQ(run.wrapWidth, 300);
    EXPECT_FLOAT_EQ(run.boxSize.x, 300);
    EXPECT_FLOAT_EQ(renderer.quads[0].size.x, 150);
    EXPECT_EQ(renderer.tints[0], (Color{0, 1, 0, 1}));
}

TEST_F(UiDrawerTest, AnUnchangedFrameIsNotDrawnAgainButAChangeOrResizeIs) {
    auto& o = image(*canvas, "o", {0, 0}, {100, 100});
    step();
    const int drawn = renderer.ends;
    EXPECT_EQ(drawn, 1);
    step(5);
    EXPECT_EQ(renderer.ends, drawn);
    // Equal counts show that an idle step does not open a frame and leave it unfinished.
    EXPECT_EQ(renderer.begins, renderer.ends);

    o.rect().setAnchoredPosition({10, 0});
    // One change over three steps costs one drawing, not three.
    step(3);
    EXPECT_EQ(renderer.ends, drawn + 1);

    backend.setScreenSize({600, 960});
    step(3);
    EXPECT_EQ(renderer.ends, drawn + 2);

    // drawNow skips the check for changes: nothing has moved since the resize was drawn, yet the
    // count goes up.
    drawer->drawNow();
    EXPECT_EQ(renderer.ends, drawn + 3);
}

// A layout asks how tall a text is drawn: the renderer answers for the run it would draw,
// in pixels, and the answer comes back in canvas units.
TEST_F(UiDrawerTest, TheHeightATextIsDrawnAtComesFromTheRendererInCanvasUnits) {
    Text& text = canvas->createChild("paragraph").addComponent<Text>();
    text.setText("Fill a whole row or column to clear it");
    text.setFontSize(40);
    text.setWrap(true);
    renderer.textPixels = Vec2{280, 108};
    // The 400 units go out as a wrap width of 300 pixels, and the 108 pixels that come back are
    // 108 / 0.75 = 144 units. No frame is stepped in this test, so measuring does not depend on an
    // earlier drawing.
    EXPECT_FLOAT_EQ(textmetrics::drawnHeight(text, 400), 144);
    ASSERT_EQ(renderer.measured.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.measured[0].pixelSize, 30);
    EXPECT_FLOAT_EQ(renderer.measured[0].wrapWidth, 300);
    EXPECT_EQ(renderer.measured[0].text, text.text());

    // Under a parent drawn twice as large the text is rasterized, and so measured, at twice the size.
    canvas->child(0).rect().setLocalScale({2, 2, 1});
    Text& grown = canvas->child(0).createChild("grown").addComponent<Text>();
    grown.setText(text.text());
    grown.setFontSize(40);
    grown.setWrap(true);
    // The doubled parent makes a unit 1.5 pixels: the font is 40 * 1.5 = 60, the wrap width 600,
    // and the same answer of 108 pixels is now 72 units.
    EXPECT_FLOAT_EQ(textmetrics::drawnHeight(grown, 400), 72);
    EXPECT_FLOAT_EQ(renderer.measured.back().pixelSize, 60);
    EXPECT_FLOAT_EQ(renderer.measured.back().wrapWidth, 600);

    // A renderer without a font, and a world no drawer draws, fall back to the estimate.
    renderer.textPixels.reset();
    EXPECT_FLOAT_EQ(textmetrics::drawnHeight(text, 400), textmetrics::estimatedHeight(text, 400));
    // The renderer can answer again, so the estimate below can only be due to stopDrawing.
    renderer.textPixels = Vec2{280, 108};
    EngineModules::of(*engine).stopDrawing();
    EXPECT_FLOAT_EQ(textmetrics::drawnHeight(text, 400), textmetrics::estimatedHeight(text, 400));
}

} // namespace
