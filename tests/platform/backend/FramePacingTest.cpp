// The frame loop's pace through the real SDL back-end: SDL's event queue on the dummy
// video driver takes a flood of mouse events from another thread, as a window system
// delivers a fast drag, while the loop runs on its own; the times of the presented
// frames must keep the frame rate during and after the drag, a slow frame must not delay
// the next, and a still scene must rest until input or a post wakes it.
#include "platform/anim/Tweens.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Image.h"
#include "support/SdlMouseEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

constexpr double kPeriod = 1.0 / 60.0;
// Two periods, with room for a loaded test machine; a deadline pushed ahead by the input
// shows as gaps of seconds.
constexpr double kLongestGap = 2 * kPeriod + 0.008;

// Follows the drag; when let go, glides home for half a second.
class Glider : public ComponentOf<Glider>, public IPointerDownHandler, public IBeginDragHandler,
               public IDragHandler, public IEndDragHandler {
public:
    void onPointerDown(PointerEventData&) override {}
    void onBeginDrag(PointerEventData&) override {}
    void onDrag(PointerEventData& data) override {
        rectTransform().setAnchoredPosition(rectTransform().anchoredPosition() + data.delta * 0.5f);
    }
    void onEndDrag(PointerEventData&) override { tween::anchorPos(sceneObject(), {0, 0}, 0.5f); }
};


class FramePacing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override {
        ASSERT_TRUE(app.isOpen());
        auto root = SceneObject::create("Canvas");
        root->addComponent<Canvas>();
        root->rect().setStretched();
        SceneObject& canvas = app.engine().scenes().addRoot(std::move(root));
        SceneObject& piece = canvas.createChild("piece");
        piece.rect().setCentered({0, 0}, {120, 120});
        piece.addComponent<Image>().setSprite({"ui/cell.svg"});
        piece.addComponent<Glider>();
        // Every frame is timed; the frame loop's own draw step decides what is presented.
        app.engine().setFrameObserver([this](bool presented) {
            const double now = app.backend().nowSeconds();
            ticks.push_back(now);
            if (presented) presents.push_back(now);
            if (onFrame) onFrame();
        });
    }

    // From another thread: press in the middle of the window, `moves` motions one
    // millisecond apart, release; then, `tail` seconds later, a quit through the
    // main-thread queue (which must wake a resting loop).
    void dragFromAnotherThread(int moves, double tail) {
        feeder = std::thread([this, moves, tail] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            testsupport::pushSdlMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
            for (int i = 0; i < moves; ++i) {
                testsupport::pushSdlMouse(SDL_MOUSEMOTION, 270 + (i % 80) - 40, 480 + (i % 50));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            testsupport::pushSdlMouse(SDL_MOUSEBUTTONUP, 270, 480);
            releasedAt = app.backend().nowSeconds();
            std::this_thread::sleep_for(std::chrono::duration<double>(tail));
            app.engine().queue().push(std::function<void()>([] { Application::quit(); }));
        });
    }
    void runUntilQuit() {
        app.runFrames(0);
        feeder.join();
    }

    static double longestGap(const std::vector<double>& times, double from, double to) {
        double longest = 0, last = from;
        for (double t : times) {
            if (t < from || t > to) continue;
            longest = std::max(longest, t - last);
            last = t;
        }
        return std::max(longest, to - last);
    }
    static long countBetween(const std::vector<double>& times, double from, double to) {
        return std::count_if(times.begin(), times.end(), [&](double t) { return t >= from && t < to; });
    }

    SdlApp app{std::make_unique<MemoryPreferenceStore>()};
    std::vector<double> ticks, presents;
    std::function<void()> onFrame;
    std::thread feeder;
    std::atomic<double> releasedAt{0};
};

TEST_F(FramePacing, AFloodOfInputKeepsTheFrameRateDuringAndAfterTheDrag) {
    dragFromAnotherThread(1000, 1.0);
    runUntilQuit();
    const double released = releasedAt;
    ASSERT_GT(released, 0);
    ASSERT_FALSE(presents.empty());
    const double dragFrom = presents.front() + 0.3; // once the press has become a drag
    // During the drag every frame moves the piece, and frames come at the frame rate,
    // not at the input's thousand a second.
    EXPECT_LE(longestGap(presents, dragFrom, released), kLongestGap);
    EXPECT_LE(countBetween(ticks, dragFrom, released), static_cast<long>((released - dragFrom) / kPeriod * 1.1) + 2);
    // The release is answered within two periods, and the glide home is drawn smoothly.
    EXPECT_LE(longestGap(presents, released, released + 0.45), kLongestGap);
}

TEST_F(FramePacing, ASlowFrameLetsTheNextOneStartAtOnce) {
    double slowFrameEnded = 0;
    onFrame = [&] {
        if (slowFrameEnded > 0 || presents.size() != 30) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        slowFrameEnded = app.backend().nowSeconds();
    };
    dragFromAnotherThread(1000, 0.6);
    runUntilQuit();
    ASSERT_GT(slowFrameEnded, 0);
    const auto next = std::upper_bound(ticks.begin(), ticks.end(), slowFrameEnded);
    ASSERT_NE(next, ticks.end());
    EXPECT_LE(*next - slowFrameEnded, kPeriod) << "the late frame made the next one wait";
    // And the frames after it keep the period: no burst to catch up.
    EXPECT_LE(countBetween(ticks, slowFrameEnded, slowFrameEnded + 0.2), static_cast<long>(0.2 / kPeriod * 1.1) + 2);
}

TEST_F(FramePacing, AStillSceneRestsUntilAPostWakesIt) {
    // Only the press and the release: after the glide home nothing is due.
    dragFromAnotherThread(0, 1.5);
    runUntilQuit();
    const double released = releasedAt;
    const double still = released + 0.7;
    EXPECT_LE(countBetween(ticks, still, released + 1.5), 1) << "the loop kept ticking with nothing to do";
    ASSERT_FALSE(ticks.empty());
    EXPECT_LE(ticks.back() - (released + 1.5), 0.1) << "the post did not wake the loop";
}

} // namespace
