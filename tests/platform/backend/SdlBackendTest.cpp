// Runs on SDL's dummy video driver (ctest sets SDL_VIDEODRIVER=dummy), which needs no
// display; events are pushed into SDL's queue as the window system would deliver them.
#include "platform/backend/sdl/SdlBackend.h"

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/core/Log.h"
#include "support/VirtualGamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

// Checks how the back-end turns SDL's events, signals and gamepad input into PlatformEvents. A
// test fills in an SDL_Event by hand, pushes it into SDL's queue and polls the back-end, then
// compares kinds, order, positions and flags with what it expects. GoogleTest builds the fixture
// anew for each test, so held keys and finger slots never carry over. Input tests poll once first,
// to drain the events the opening window caused; without that the exact counts would be off. The
// gamepad and icon tests build their own back-end, because a hint, a virtual pad or a log sink has
// to be in place before it exists.
class SdlBackendTest : public ::testing::Test {
protected:
    // Runs before the first fixture object, and so before its back-end member opens a window. The
    // last argument 0 keeps a driver that the environment already names.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    // Starts from an empty list on each call, so a test can tell what one frame delivered from
    // what the next one did.
    std::vector<PlatformEvent> poll() {
        std::vector<PlatformEvent> out;
        backend.pollEvents(out);
        return out;
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it, which
    // fails here too. The ASSERT leaves only this helper, so the test itself runs on after a
    // failure.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes x and y as SDL gives them, with y counted down from the top. `which` tells a real
    // mouse (0) from the copy SDL makes of a touch (SDL_TOUCH_MOUSEID).
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The window id stays 0, which is no real window's id, so these tests rely on the back-end not
    // matching events against its own window.
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    SdlBackend backend;
};

TEST_F(SdlBackendTest, OpensAPortraitWindowOf540By960Pixels) {
    ASSERT_TRUE(backend.isOpen());
    EXPECT_EQ(backend.screenSizePixels(), (Vec2{540, 960}));
    EXPECT_EQ(backend.platform(), RuntimePlatform::LinuxDesktop);
    EXPECT_NE(backend.renderer(), nullptr);
    poll(); // the window's own start-up events
    const double before = backend.nowSeconds();
    // Only the clock is checked afterwards: it must not run backwards. A wait that ends early
    // still passes.
    backend.waitUntil(before + 0.02, false);
    EXPECT_GE(backend.nowSeconds(), before);
}

TEST_F(SdlBackendTest, MousePressDragAndReleaseArriveYUpInScreenPixels) {
    poll();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 960;
    push(motion);
    push(mouseButton(SDL_MOUSEBUTTONUP, 30, 480));
    push(motion); // moving with no button held is no drag, only hover
    const auto events = poll();
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].kind, PlatformEvent::Kind::PointerHover);
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up};
    // The window is 960 pixels high and y is flipped as 960 - y: 0 becomes 960, 960 becomes 0, and
    // 480 stays 480.
    const Vec2 positions[] = {{10, 960}, {20, 0}, {30, 480}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, PlatformEvent::Kind::Pointer);
        EXPECT_EQ(events[i].pointer.phase, phases[i]);
        EXPECT_EQ(events[i].pointer.pointerId, 0);
        EXPECT_EQ(events[i].pointer.screenPosition, positions[i]);
    }
}

// A turn of the wheel arrives where the mouse is, y up, and as the hand turned it even when
// the desktop scrolls "naturally"; the wheel copies of touches are not the mouse's.
TEST_F(SdlBackendTest, WheelTurnsArriveAtTheMouseAsTheHandTurnedThem) {
    poll();
    // The whole-number field loses the fraction (-1.5 is cast to -1), so the -1.5 expected below
    // can only come from preciseY. The mouse at y 900 is expected at 960 - 900 = 60.
    auto wheel = [](float y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        e.wheel.direction = direction;
        e.wheel.mouseX = 40;
        e.wheel.mouseY = 900;
        return e;
    };
    push(wheel(1, SDL_MOUSEWHEEL_NORMAL));
    push(wheel(-1.5f, SDL_MOUSEWHEEL_NORMAL));
    // A flipped direction means SDL's value is the reverse of the hand's turn, so 2 must arrive as
    // -2.
    push(wheel(2, SDL_MOUSEWHEEL_FLIPPED));
    push(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    const auto events = poll();
    ASSERT_EQ(events.size(), 3u);
    const float turns[] = {1, -1.5f, -2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, PlatformEvent::Kind::Pointer);
        EXPECT_EQ(events[i].pointer.phase, PointerPhase::Wheel);
        EXPECT_EQ(events[i].pointer.screenPosition, (Vec2{40, 60}));
        EXPECT_FLOAT_EQ(events[i].pointer.wheel.y, turns[i]);
    }
}

TEST_F(SdlBackendTest, TouchesUseFingerSlotsAndTheirMouseCopiesAreIgnored) {
    poll();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    // SDL gives finger positions as shares of the window from 0 to 1, with y down. (0.5, 0.25)
    // becomes 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f));
    push(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f)); // takes the freed first slot
    push(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)); // never went down here
    const auto events = poll();
    // Six events went in and four come out: the mouse copy and the motion of the unknown finger
    // are dropped.
    ASSERT_EQ(events.size(), 4u);
    // Finger slots count from 1, as pointer 0 is the mouse. Finger 77 gets 1 and finger 12 gets 2;
    // once 77 lifts, finger 5 gets 1 again, whatever SDL's own ids are.
    EXPECT_EQ(events[0].pointer.pointerId, 1);
    EXPECT_EQ(events[0].pointer.screenPosition, (Vec2{270, 720}));
    EXPECT_EQ(events[1].pointer.pointerId, 2);
    EXPECT_EQ(events[1].pointer.screenPosition, (Vec2{0, 0}));
    EXPECT_EQ(events[2].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(events[2].pointer.pointerId, 1);
    EXPECT_EQ(events[3].pointer.pointerId, 1);
    EXPECT_EQ(events[3].pointer.screenPosition, (Vec2{540, 960}));
}

TEST_F(SdlBackendTest, WindowAndAppEventsBecomeFocusPauseKeyAndQuit) {
    poll();
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event app{};
    // Going to the background must give the same Pause event as minimising the window.
    app.type = SDL_APP_WILLENTERBACKGROUND;
    push(app);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    const auto events = poll();
    using K = PlatformEvent::Kind;
    // One entry for each pushed event, in the order pushed. The flag says whether focus was gained
    // or the pause began; for the key and the quit it is expected to stay false.
    const std::pair<K, bool> expected[] = {{K::Focus, false}, {K::Pause, true}, {K::Pause, false},
                                           {K::Focus, true},  {K::Pause, true}, {K::Key, false},
                                           {K::Quit, false}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].first) << i;
        EXPECT_EQ(events[i].flag, expected[i].second) << i;
    }
    EXPECT_EQ(events[5].key, Key::Escape);
}

TEST_F(SdlBackendTest, KeysArriveWithTheirModifiersRepeatsAndReleases) {
    poll();
    // The event's own state field stays 0, which is SDL_RELEASED, so the back-end has to tell a
    // press from a release by the event's type.
    auto key = [](Uint32 type, SDL_Keycode code, Uint16 mod, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    };
    push(key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT, 0));
    push(key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 1));
    // Either Alt key counts as alt, and the keypad's Enter and digits count as the main ones. This
    // release has no press before it and must still arrive.
    push(key(SDL_KEYUP, SDLK_KP_ENTER, KMOD_RALT, 0));
    push(key(SDL_KEYDOWN, SDLK_KP_2, KMOD_NONE, 0));
    push(key(SDL_KEYDOWN, SDLK_AC_BACK, KMOD_NONE, 0));
    push(key(SDL_KEYDOWN, SDLK_F1, KMOD_NONE, 0));
    // A key without a name of its own is not dropped: it arrives as Key::Other.
    push(key(SDL_KEYDOWN, SDLK_F2, KMOD_NONE, 0));
    const auto events = poll();
    struct Expected {
        Key key;
        bool shift, alt, pressed, repeat;
    };
    const Expected expected[] = {{Key::Tab, true, false, true, false},   {Key::Left, false, false, true, true},
                                 {Key::Enter, false, true, false, false}, {Key::Digit2, false, false, true, false},
                                 {Key::Escape, false, false, true, false}, {Key::F1, false, false, true, false},
                                 {Key::Other, false, false, true, false}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, PlatformEvent::Kind::Key) << i;
        EXPECT_EQ(events[i].key, expected[i].key) << i;
        EXPECT_EQ(events[i].mods.shift, expected[i].shift) << i;
        EXPECT_EQ(events[i].mods.alt, expected[i].alt) << i;
        EXPECT_EQ(events[i].pressed, expected[i].pressed) << i;
        EXPECT_EQ(events[i].repeat, expected[i].repeat) << i;
    }
}

TEST_F(SdlBackendTest, AHeldKeyRepeatingAsAReleaseAndAPressAtOnceStaysOneHeldPress) {
    poll();
    // The repeat field stays 0 throughout, so a repeat seen below is one the back-end worked out
    // from the order and timing of the events.
    auto enter = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_RETURN;
        return e;
    };
    struct Seen {
        bool pressed, repeat;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        std::vector<Seen> out;
        for (const PlatformEvent& e : poll())
            if (e.kind == PlatformEvent::Kind::Key && e.key == Key::Enter) out.push_back({e.pressed, e.repeat});
        return out;
    };
    push(enter(SDL_KEYDOWN));
    EXPECT_EQ(seen(), (std::vector<Seen>{{true, false}})) << "the press";
    // An input method's repeats: each a release and a press at the same moment.
    for (int i = 0; i < 2; ++i) {
        push(enter(SDL_KEYUP));
        push(enter(SDL_KEYDOWN));
    }
    // Two release and press pairs in one poll give two events, not four: each release is swallowed
    // and its press is marked as a repeat.
    EXPECT_EQ(seen(), (std::vector<Seen>{{true, true}, {true, true}})) << "repeats, and no release";
    push(enter(SDL_KEYUP));
    EXPECT_EQ(seen(), (std::vector<Seen>{{false, false}})) << "the key let go";
    // Follows the release at once, but that release was already delivered by an earlier poll and
    // can no longer be joined to this press, so it counts as a fresh one.
    push(enter(SDL_KEYDOWN));
    EXPECT_EQ(seen(), (std::vector<Seen>{{true, false}})) << "pressed again in a later frame";
    // Let go and pressed again within one frame, as fast as a hand can.
    push(enter(SDL_KEYUP));
    // SDL stamps an event with the time it is pushed. This gap is all that sets the pair apart
    // from the repeats above; without it the two would look like one held key.
    SDL_Delay(40);
    push(enter(SDL_KEYDOWN));
    EXPECT_EQ(seen(), (std::vector<Seen>{{false, false}, {true, false}})) << "a real release and a fresh press";
}

TEST_F(SdlBackendTest, MouseMovementWithNoButtonHeldIsHover) {
    poll();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 60;
    push(motion);
    motion.motion.which = SDL_TOUCH_MOUSEID; // a finger's copy is no hover
    push(motion);
    const auto events = poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PlatformEvent::Kind::PointerHover);
    // y is flipped for hover as it is for presses: 960 - 60 = 900.
    EXPECT_EQ(events[0].pointer.screenPosition, (Vec2{40, 900}));
}

TEST_F(SdlBackendTest, AMinimisedWindowSilencesTheAudioDeviceUntilItIsBack) {
    audio::RecordingAudioDevice audio;
    backend.setAudio(&audio);
    poll();
    // Hiding and showing the window must act like minimising and restoring it. The order matters:
    // each step reverses the one before, so a missed event shows up as the old state.
    for (auto [what, paused] : {std::pair{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false},
                                {SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_SHOWN, false}}) {
        push(windowEvent(what));
        poll();
        EXPECT_EQ(audio.paused(), paused) << int{what};
    }
    // The recording device is a local and dies before the fixture's back-end does, so the back-end
    // must let go of the pointer first.
    backend.setAudio(nullptr);
}

// Ctrl+C, the session ending and the terminal closing under the game each quit with a save.
TEST_F(SdlBackendTest, EachEndingSignalAsksToQuitOnce) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        poll();
        // raise() returns only after the handler has run on this thread, so the next poll can
        // already see the signal. Without a handler the signal's default action would end the test
        // program.
        std::raise(signal);
        auto events = poll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, PlatformEvent::Kind::Quit);
        // The first poll must use the signal up; otherwise the game would be asked to quit again
        // on every frame.
        EXPECT_TRUE(poll().empty());
    }
}

// A loop resting for input alone must still hear the gamepad: its button events sit in
// SDL's queue for the gamepads to read, and a held direction repeats with no event at all.
TEST(SdlBackendRest, EndsForAGamepadPressAndForAHeldDirectionsRepeat) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The dummy driver's window never has the focus, without which SDL drops pad input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Declared before the back-end so that it is plugged in when the pads are opened and is
    // unplugged only after the back-end has gone.
    testsupport::VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    SdlBackend backend;
    backend.finishOpening(); // the app opens the pads after its first frame
    const auto gamepadEvents = [&] {
        std::vector<PlatformEvent> events;
        backend.pollEvents(events);
        std::erase_if(events, [](const PlatformEvent& e) { return e.kind != PlatformEvent::Kind::Gamepad; });
        return events;
    };
    gamepadEvents(); // the pad is opened
    // Far longer than the repeat delay: a rest that misses the pad runs to its end.
    constexpr double kLongRest = 3.0;
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    backend.waitUntil(backend.nowSeconds() + kLongRest, true);
    auto events = gamepadEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].button, GamepadButton::DpadDown);
    EXPECT_FALSE(events[0].repeat);
    const double pressed = backend.nowSeconds();
    backend.waitUntil(pressed + kLongRest, true);
    // The clock was read just after the poll that delivered the press, so the measured rest may
    // fall slightly short of the repeat delay; 0.02 seconds allows for that.
    EXPECT_GE(backend.nowSeconds() - pressed, sdl::SdlGamepads::kRepeatDelay - 0.02) << "woke before the repeat";
    EXPECT_LT(backend.nowSeconds() - pressed, kLongRest / 2) << "slept through the repeat";
    // Nothing new was pressed. The direction is still held, so this event comes from elapsed time
    // alone.
    events = gamepadEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].repeat);
}

// The window's icon comes from the game's own files wherever they were found; one that is
// not there is said once and the window opens without it.
TEST(SdlBackendIcon, TheWindowTakesTheGamesIconAndOpensWithoutAMissingOne) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // Kept for a check after the sink is restored. An ASSERT inside the block would leave the test
    // early, with the log still writing into the destroyed `lines`.
    bool opened = false;
    {
        SdlBackend backend;
        opened = backend.isOpen();
        backend.finishOpening(); // the icon comes after the first frame
    }
    // Copied before clearing, so the lines of the two back-ends are judged apart.
    const std::vector<std::string> withIcon = lines;
    lines.clear();
    {
        SdlWindowOptions options;
        options.iconPicture = "app/no-such-icon.svg";
        SdlBackend backend(options);
        EXPECT_TRUE(backend.isOpen());
        backend.finishOpening();
    }
    setLogSink(previous);
    ASSERT_TRUE(opened);
    for (const auto& line : withIcon) EXPECT_EQ(line.find("icon"), std::string::npos) << line;
    // Exactly one line may start with this text: none would hide the missing icon, and more would
    // repeat the message.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("window: no icon at") == 0; }),
              1);
}

} // namespace
