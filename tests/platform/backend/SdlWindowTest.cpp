// The desktop window's size, full screen and placement, on SDL's dummy video driver (one
// display; ctest sets SDL_VIDEODRIVER=dummy). Key presses are pushed into SDL's queue as
// the window system would deliver them.
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace platform::sdl;

namespace {

// Holds helpers but no backend, because the tests open theirs with different options.
class SdlWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    // Lets the backend work through SDL's queue and returns what it passes on to the game, so a
    // key the backend keeps for itself is missing from the result.
    static std::vector<PlatformEvent> poll(SdlBackend& backend) {
        std::vector<PlatformEvent> out;
        backend.pollEvents(out);
        return out;
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. The key takes effect at the next poll().
    static void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The usable bounds leave out what the system reserves, such as a task bar. SDL's video part
    // must be running, so a backend has to exist first.
    static WindowRect display() {
        SDL_Rect r{};
        EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
        return {r.x, r.y, r.w, r.h};
    }
    // A window flush with the right or bottom edge still counts as on the display.
    static bool onDisplay(const WindowRect& w, const WindowRect& d) {
        return w.x >= d.x && w.y >= d.y && w.x + w.width <= d.x + d.width && w.y + w.height <= d.y + d.height;
    }
};

TEST_F(SdlWindow, F11AndAltEnterToggleDesktopFullScreenAndNeverReachTheGame) {
    SdlBackend backend;
    ASSERT_TRUE(backend.isOpen());
    // Drains the events of opening the window, so that the first step sees only its own key.
    poll(backend);
    const WindowRect windowed = backend.placement().rect;
    struct Step {
        const char* name;
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        bool fullScreenAfter;
    };
    // Each step starts from the state the one before left, so their order matters: on, still on,
    // off, on, off. Between them they use both Alt keys and both Enter keys.
    const Step steps[] = {
        {"F11 enters", SDLK_F11, KMOD_NONE, 0, true},
        {"a held F11 does not flicker", SDLK_F11, KMOD_NONE, 1, true},
        {"Alt+Enter leaves", SDLK_RETURN, KMOD_LALT, 0, false},
        {"Alt+keypad Enter enters", SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {"F11 leaves", SDLK_F11, KMOD_NONE, 0, false},
    };
    for (const Step& s : steps) {
        pushKey(s.sym, s.mod, s.repeat);
        // The key is handled inside poll(), so the state can be checked only after it.
        for (const PlatformEvent& e : poll(backend)) EXPECT_NE(e.kind, PlatformEvent::Kind::Key) << s.name;
        EXPECT_EQ(backend.isFullScreen(), s.fullScreenAfter) << s.name;
        EXPECT_EQ(backend.placement().fullScreen, s.fullScreenAfter) << s.name;
        EXPECT_EQ(backend.placement().rect, windowed) << s.name << ": the normal rect is what is kept";
        if (s.fullScreenAfter) {
            const WindowRect d = display();
            // The full-screen size is the desktop's, so only a lower bound is asked for.
            EXPECT_GE(backend.screenSizePixels().x, static_cast<float>(windowed.width)) << s.name;
            EXPECT_TRUE(d.width > 0) << s.name;
        }
    }
    // No options were given, so this is the default window size.
    EXPECT_EQ(backend.screenSizePixels(), (Vec2{540, 960})) << "back to the window's own size";
    pushKey(SDLK_RETURN); // Enter without Alt is the game's
    std::vector<Key> keys;
    for (const PlatformEvent& e : poll(backend))
        if (e.kind == PlatformEvent::Kind::Key) keys.push_back(e.key);
    EXPECT_EQ(keys, std::vector<Key>{Key::Enter});
    EXPECT_FALSE(backend.isFullScreen());
}

TEST_F(SdlWindow, ARestoredPlacementLandsOnADisplayThatExists) {
    // It stays open through the loop.
    const SdlBackend first; // brings the video driver up to ask it about its display
    const WindowRect d = display();
    struct Case {
        const char* name;
        WindowPlacement stored;
        bool keptAsItWas;
    };
    // Only the first rect already fits. The second starts 200 to the right of the display's edge,
    // the third is 900 too large both ways and the last is tiny.
    const Case cases[] = {
        {"on the display", {{d.x + 40, d.y + 30, 400, 600}, false, false}, true},
        {"on a second display that is gone", {{d.x + d.width + 200, d.y + 50, 400, 600}, false, false}, false},
        {"larger than the display", {{d.x, d.y, d.width + 900, d.height + 900}, false, false}, false},
        {"smaller than the minimum", {{d.x + 10, d.y + 10, 100, 120}, false, false}, false},
    };
    for (const Case& c : cases) {
        SdlWindowOptions options;
        options.placement = c.stored;
        SdlBackend backend(options);
        ASSERT_TRUE(backend.isOpen()) << c.name;
        poll(backend);
        const WindowPlacement now = backend.placement();
        EXPECT_TRUE(onDisplay(now.rect, d)) << c.name << ": " << now.rect.x << "," << now.rect.y << " "
                                             << now.rect.width << "x" << now.rect.height;
        // On a display smaller than the minimum the window may be no larger than the display,
        // hence the smaller of the two.
        EXPECT_GE(now.rect.width, std::min(SdlBackend::kMinimumWidth, d.width)) << c.name;
        EXPECT_GE(now.rect.height, std::min(SdlBackend::kMinimumHeight, d.height)) << c.name;
        EXPECT_EQ(backend.screenSizePixels(),
                  (Vec2{static_cast<float>(now.rect.width), static_cast<float>(now.rect.height)}))
            << c.name;
        // The other cases may land anywhere that meets the checks above.
        if (c.keptAsItWas) {
            EXPECT_EQ(now.rect, c.stored.rect) << c.name << ": kept as it was";
        }
    }
}

TEST_F(SdlWindow, AStoredFullScreenStateOpensFullScreenAndKeepsTheNormalRectForLater) {
    const SdlBackend first;
    const WindowRect d = display();
    SdlWindowOptions options;
    // The last flag is the full-screen state.
    options.placement = WindowPlacement{{d.x + 20, d.y + 20, 360, 640}, false, true};
    SdlBackend backend(options);
    ASSERT_TRUE(backend.isOpen());
    poll(backend);
    EXPECT_TRUE(backend.isFullScreen());
    // The stored rect is reported although the window has not yet been shown at that size.
    EXPECT_EQ(backend.placement().rect, options.placement->rect);
    backend.setFullScreen(false);
    poll(backend);
    EXPECT_FALSE(backend.isFullScreen());
    // Leaving full screen must give the stored 360 x 640, not the default 540 x 960.
    EXPECT_EQ(backend.screenSizePixels(), (Vec2{360, 640}));
}

} // namespace
