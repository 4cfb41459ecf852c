/*
 * Feeds pointer and wheel events through the test backend and checks which objects' handlers get
 * them, and in what order. Small recording components append a line to one shared log, so a whole
 * gesture can be compared as a list. Most events are aimed at elements without handlers of their
 * own, which shows how an event climbs from the element hit to the nearest ancestor that takes it.
 * Events queued on the backend are delivered at the next step.
 */
#include "platform/ui/EventSystem.h"

#include "UiFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Kept outside the components so that events of several objects share one order, and so that
// entries outlast a destroyed recorder. The fixture clears both lists before each test.
std::vector<std::string> g_log;
std::vector<Vec2> g_dragDeltas;

// Takes every pointer event and writes "<event>:<object>".
class Recorder : public ComponentOf<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void onPointerDown(PointerEventData& d) override {
        log("down");
        // The element hit can be a child of the object whose handler runs, so it is recorded apart
        // from the log line.
        pressedOn = d.pointerCurrentRaycast ? d.pointerCurrentRaycast->name() : "-";
    }
    void onPointerUp(PointerEventData&) override { log("up"); }
    void onPointerClick(PointerEventData&) override { log("click"); }
    void onBeginDrag(PointerEventData&) override { log("begin"); }
    void onDrag(PointerEventData& d) override {
        log("drag");
        g_dragDeltas.push_back(d.delta);
    }
    void onEndDrag(PointerEventData&) override { log("end"); }
    std::string pressedOn;

private:
    void log(const std::string& what) { g_log.push_back(what + ":" + sceneObject().name()); }
};

class PressOnly : public ComponentOf<PressOnly>, public IPointerDownHandler, public IPointerUpHandler {
public:
    void onPointerDown(PointerEventData&) override { g_log.push_back("down:" + sceneObject().name()); }
    void onPointerUp(PointerEventData&) override { g_log.push_back("up:" + sceneObject().name()); }
};

// Takes wheel turns and writes "wheel:<object>:<notches>".
class WheelTaker : public ComponentOf<WheelTaker>, public IScrollHandler {
public:
    void onScroll(PointerEventData& d) override {
        // The cast makes a turn of -2 read as "-2" rather than "-2.000000"; it would drop a
        // fraction of a notch.
        g_log.push_back("wheel:" + sceneObject().name() + ":" + std::to_string(static_cast<int>(d.wheel.y)));
    }
};

class EventRouting : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log.clear();
        g_dragDeltas.clear();
        area = &element(*canvas, "area", {0, 0}, {600, 600});
        recorder = &area->addComponent<Recorder>();
        // Neither child gets a handler here, so a press on one climbs to area.
        target = &element(*area, "target", {0, 0}, {100, 100});
        other = &element(*area, "other", {200, 0}, {100, 100});
        at = screenOf(*target);
    }
    using Log = std::vector<std::string>;

    SceneObject* area = nullptr;
    SceneObject* target = nullptr;
    SceneObject* other = nullptr;
    Recorder* recorder = nullptr;
    Vec2 at;
};

TEST_F(EventRouting, PressReportsTheElementAndGoesToTheNearestHandlerAbove) {
    down(at);
    EXPECT_EQ(g_log, Log{"down:area"});
    EXPECT_EQ(recorder->pressedOn, "target");
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->eventData().pointerPress.get(), area);
    up(at);
    EXPECT_EQ(g_log, (Log{"down:area", "up:area", "click:area"}));
}

TEST_F(EventRouting, APressOnNothingStillReportsTheReleaseWithoutHandlers) {
    // The area spans 300 units each way from the centre, so this point is outside it and hits
    // nothing.
    down(Canvas::canvasToScreen({0, 500}));
    move(Canvas::canvasToScreen({0, 400}));
    up(Canvas::canvasToScreen({0, 400}));
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(EventSystem::current()->pressed());
}

TEST_F(EventRouting, ADragBeginsAtTheThresholdAndEndsWithoutAClick) {
    down(at);
    move(at + Vec2{6, 0});
    move(at + Vec2{9, 0});
    EXPECT_EQ(g_log, Log{"down:area"}) << "below the threshold nothing drags";
    // The distance is the straight line from the press: 6 across and 8 down give 10. The earlier
    // move to 9 was not enough.
    move(at + Vec2{6, 8}); // 10 px from the press
    move(at + Vec2{20, 8});
    up(at + Vec2{25, 8});
    // The release is reported before the end of the drag, and no click follows. The last 5 pixels
    // come with the release and add no drag event.
    EXPECT_EQ(g_log, (Log{"down:area", "begin:area", "drag:area", "drag:area", "up:area", "end:area"}));
    // Deltas are measured from the previous event, also the ones below the threshold.
    EXPECT_EQ(g_dragDeltas, (std::vector<Vec2>{{-3, 8}, {14, 0}}));
}

// A turn goes to the nearest wheel handler from the element under the mouse up; one over
// nothing that takes it goes nowhere, and a drag under way goes on as if it never came.
TEST_F(EventRouting, TheWheelGoesToTheNearestScrollHandlerUnderTheMouseBesideAnyGesture) {
    area->addComponent<WheelTaker>();
    // Gives this child a handler of its own, which is nearer than the one on area and so takes the
    // turn alone.
    other->addComponent<WheelTaker>();
    backend.wheel(at, {0, -2});
    backend.wheel(screenOf(*other), {0, 1});
    backend.wheel(Canvas::canvasToScreen({0, 500}), {0, 4});
    step();
    EXPECT_EQ(g_log, (Log{"wheel:area:-2", "wheel:other:1"}));
    g_log.clear();
    down(at);
    move(at + Vec2{0, 20});
    // Sent in the middle of a drag. The wheel entry must land between two drag entries, with no
    // second begin and no early end.
    backend.wheel(at + Vec2{0, 20}, {0, 1});
    step();
    move(at + Vec2{0, 30});
    up(at + Vec2{0, 30});
    EXPECT_EQ(g_log, (Log{"down:area", "begin:area", "drag:area", "wheel:area:1", "drag:area", "up:area",
                          "end:area"}));
}

TEST_F(EventRouting, SeveralEventsInOneFrameAreDeliveredInOrder) {
    // Queued without a step between them, unlike the down, move and up helpers. If only the latest
    // pointer state were read each frame, the drag would be lost.
    backend.pointer(PointerPhase::Down, at);
    backend.pointer(PointerPhase::Move, at + Vec2{0, 30});
    backend.pointer(PointerPhase::Up, at + Vec2{0, 30});
    step();
    EXPECT_EQ(g_log, (Log{"down:area", "begin:area", "drag:area", "up:area", "end:area"}));
}

TEST_F(EventRouting, ClickNeedsTheReleaseOverTheSameClickHandler) {
    auto& button = element(*area, "button", {-200, 0}, {100, 100});
    // Its own recorder is nearer than the one on area, so area must log nothing in these cases.
    button.addComponent<Recorder>();
    const Vec2 onButton = screenOf(button);
    struct Case {
        Vec2 release;
        Log expected;
    };
    const Case cases[] = {
        {onButton + Vec2{5, 5}, {"down:button", "up:button", "click:button"}}, // small wobble
        {at, {"down:button", "up:button"}},                                    // released elsewhere
        {Canvas::canvasToScreen({0, 500}), {"down:button", "up:button"}},      // released over nothing
    };
    for (const Case& c : cases) {
        g_log.clear();
        backend.pointer(PointerPhase::Down, onButton);
        // No move is sent before the release, so even a far one begins no drag here. The missing
        // click is due only to what lies under the release. The wobble of (5, 5) is about 7
        // pixels, under the drag threshold.
        backend.pointer(PointerPhase::Up, c.release);
        step();
        EXPECT_EQ(g_log, c.expected);
    }
}

TEST_F(EventRouting, ReleaseGoesToThePressHandlerWhereverThePointerIs) {
    auto& press = element(*canvas, "press", {0, 400}, {100, 100});
    press.addComponent<PressOnly>();
    down(screenOf(press));
    // This ends over target, whose parent takes releases too. The release must still go to the
    // object that took the press.
    move(at);
    up(at);
    // No drag or click handler above "press": only press and release reach it.
    EXPECT_EQ(g_log, (Log{"down:press", "up:press"}));
}

TEST_F(EventRouting, ThePressObjectIsTheElementWhenNothingTakesPresses) {
    auto& lone = element(*canvas, "lone", {0, 400}, {100, 100});
    down(screenOf(lone));
    // With no press handler anywhere above, the element hit stands in as the press object.
    EXPECT_EQ(EventSystem::current()->eventData().pointerPress.get(), &lone);
    EXPECT_EQ(EventSystem::current()->eventData().pointerCurrentRaycast.get(), &lone);
    up(screenOf(lone));
}

TEST_F(EventRouting, OtherPointersAreIgnoredWhileTheFirstIsDown) {
    down(at, 1);
    // A second finger goes through a full press, move and release. None of it may reach a handler
    // or end the first finger's gesture.
    down(screenOf(*other), 2);
    move(screenOf(*other) + Vec2{0, 50}, 2);
    up(screenOf(*other), 2);
    EXPECT_EQ(g_log, Log{"down:area"});
    up(at, 1);
    EXPECT_EQ(g_log, (Log{"down:area", "up:area", "click:area"}));
    // The same pointer that was ignored before is accepted once the first is up.
    down(screenOf(*other), 2);
    EXPECT_EQ(recorder->pressedOn, "other") << "a released gesture frees the pointer";
}

TEST_F(EventRouting, HandlersOfDeactivatedObjectsAreSkipped) {
    down(at);
    // The press handler goes inactive in mid-gesture, so neither the release nor the click is
    // delivered to it.
    area->setActive(false);
    up(at);
    EXPECT_EQ(g_log, Log{"down:area"});
    area->setActive(true);
    down(at);
    // Here the object is gone altogether while the gesture goes on. The move is far enough for a
    // drag, yet nothing may be called on it. The recorder pointer must not be used after this.
    destroy(*area);
    step();
    move(at + Vec2{0, 40});
    up(at + Vec2{0, 40});
    EXPECT_EQ(g_log, (Log{"down:area", "down:area"}));
}

} // namespace
