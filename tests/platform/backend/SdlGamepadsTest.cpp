// The gamepads on SDL's virtual joystick driver: no window and no device needed.
#include "platform/backend/sdl/SdlGamepads.h"
#include "support/VirtualGamepad.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using platform::sdl::SdlGamepads;
using testsupport::VirtualGamepad;

namespace {

// The parts of a gamepad event the tests care about. With its ==, whole vectors can be compared,
// which checks the number and order of events along with their contents.
struct Seen {
    GamepadButton button;
    bool pressed;
    bool repeat;
    bool operator==(const Seen&) const = default;
};

// The tests hand in the time of each poll themselves, so repeats are checked at exact moments
// without sleeping.
class SdlGamepadsTest : public ::testing::Test {
protected:
    // Polls at `now` and keeps the gamepad events.
    std::vector<Seen> poll(SdlGamepads& pads, double now) {
        std::vector<PlatformEvent> out;
        pads.poll(now, out);
        std::vector<Seen> seen;
        for (const PlatformEvent& e : out) {
            EXPECT_EQ(e.kind, PlatformEvent::Kind::Gamepad);
            seen.push_back({e.button, e.pressed, e.repeat});
        }
        return seen;
    }
};

// The pad exists before SdlGamepads does, the opposite order to the next test. Being found gives
// no event, but the pad counts as connected after the first poll.
TEST_F(SdlGamepadsTest, AControllerConnectedBeforeStartIsOpenedAndItsButtonsArrive) {
    VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    SdlGamepads pads;
    EXPECT_TRUE(poll(pads, 0).empty());
    EXPECT_EQ(pads.connected(), 1u);
    const std::pair<SDL_GameControllerButton, GamepadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder}};
    double now = 0;
    for (auto [sdlButton, button] : buttons) {
        pad.press(sdlButton);
        // Exactly one event may come per poll: a press without repeat here, then its release.
        EXPECT_EQ(poll(pads, now += 0.1), (std::vector<Seen>{{button, true, false}}));
        pad.release(sdlButton);
        EXPECT_EQ(poll(pads, now += 0.1), (std::vector<Seen>{{button, false, false}}));
    }
    pad.press(SDL_CONTROLLER_BUTTON_X); // no meaning in the game
    EXPECT_TRUE(poll(pads, now += 0.1).empty());
}

TEST_F(SdlGamepadsTest, AHeldDpadDirectionRepeatsLikeAKeyAndStopsOnRelease) {
    SdlGamepads pads;
    VirtualGamepad pad; // plugged in while the game runs
    poll(pads, 0);
    ASSERT_EQ(pads.connected(), 1u);
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // A repeat is another press with `repeat` set; no release comes between them.
    const Seen press{GamepadButton::DpadLeft, true, false}, again{GamepadButton::DpadLeft, true, true};
    EXPECT_EQ(poll(pads, 1.0), (std::vector<Seen>{press}));
    // The delay counts from the poll that saw the press, at 1.0, and the interval from the first
    // repeat. So 1.0 + delay fires, 0.05 s later is still too soon, and one full interval later
    // fires again.
    EXPECT_TRUE(poll(pads, 1.0 + SdlGamepads::kRepeatDelay - 0.01).empty());
    EXPECT_EQ(poll(pads, 1.0 + SdlGamepads::kRepeatDelay), (std::vector<Seen>{again}));
    EXPECT_TRUE(poll(pads, 1.0 + SdlGamepads::kRepeatDelay + 0.05).empty());
    EXPECT_EQ(poll(pads, 1.0 + SdlGamepads::kRepeatDelay + SdlGamepads::kRepeatInterval), (std::vector<Seen>{again}));
    // A stalled frame repeats once, not once per missed interval.
    EXPECT_EQ(poll(pads, 5.0), (std::vector<Seen>{again}));
    // The next repeat is timed from the late poll at 5.0. Were it timed from the repeats missed
    // before then, another would already be due here.
    EXPECT_TRUE(poll(pads, 5.01).empty());
    pad.release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(poll(pads, 5.02), (std::vector<Seen>{{GamepadButton::DpadLeft, false, false}}));
}

TEST_F(SdlGamepadsTest, TheLeftStickPointsPastItsDeadZoneAlongItsStrongerAxis) {
    SdlGamepads pads;
    VirtualGamepad pad;
    poll(pads, 0);
    struct Case {
        Sint16 x, y;
        std::vector<Seen> seen;
    };
    const Seen rightDown{GamepadButton::DpadRight, true, false}, rightUp{GamepadButton::DpadRight, false, false};
    const Seen upDown{GamepadButton::DpadUp, true, false}, upUp{GamepadButton::DpadUp, false, false};
    // The rows share one stick and must stay in order, since a result depends on the row before.
    // An x of 12000 gives nothing from rest but keeps a direction already held: it takes more to
    // start pointing than to go on. In the sixth row the old direction is released before the new
    // one is pressed, within one poll.
    const Case cases[] = {
        {12000, 0, {}},                 // inside the dead zone
        {20000, 3000, {rightDown}},     // past it
        {12000, 0, {}},                 // back a little: still pointing
        {9000, 0, {rightUp}},           // inside the release line
        {-9000, -30000, {upDown}},      // up (SDL's y grows downwards), stronger than the x
        {-30000, -9000, {upUp, {GamepadButton::DpadLeft, true, false}}},
        {0, 0, {{GamepadButton::DpadLeft, false, false}}},
    };
    double now = 0;
    // Steps of 0.05 s are too short for a held direction to repeat, so only changes of direction
    // show up.
    for (const Case& c : cases) {
        // Both axes are set before the one poll, so each row checks the stick's new position as a
        // whole.
        pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        EXPECT_EQ(poll(pads, now += 0.05), c.seen) << c.x << ", " << c.y;
    }
}

TEST_F(SdlGamepadsTest, UnpluggingReleasesHeldDirectionsAndAnotherCanComeLater) {
    SdlGamepads pads;
    // Held by pointer so that the test can unplug the pad midway by destroying it.
    auto pad = std::make_unique<VirtualGamepad>();
    poll(pads, 0);
    pad->press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(poll(pads, 0.1), (std::vector<Seen>{{GamepadButton::DpadDown, true, false}}));
    pad.reset();
    // The test never let go of the button, so this release has to come from the unplugging;
    // without it the game would see the direction as held for ever.
    EXPECT_EQ(poll(pads, 0.2), (std::vector<Seen>{{GamepadButton::DpadDown, false, false}}));
    EXPECT_EQ(pads.connected(), 0u);
    EXPECT_TRUE(poll(pads, 2.0).empty()); // no repeats from a controller that is gone
    VirtualGamepad second;
    poll(pads, 2.1);
    EXPECT_EQ(pads.connected(), 1u);
    second.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(poll(pads, 2.2), (std::vector<Seen>{{GamepadButton::A, true, false}}));
}

} // namespace
