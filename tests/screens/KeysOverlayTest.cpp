// The keys overlay opens over every screen by F1, ? or the gamepad's Back button, and
// closes by the same key, by Escape or B and by its close button, leaving the screen below
// as it was.
#include "scenarios/GameFixture.h"
#include "screens/GameSetting.h"
#include "screens/KeysOverlay.h"

#include <string>

namespace {

using platform::GamepadButton;
using platform::Key;

// Opens and closes the keys overlay in four paired ways over the menu, the settings card, the
// running game and the pause panel, then checks that the screen below kept its state. One test
// walks a single engine through those screens in that order, so each stop starts from what the one
// before left. An Act names one input, act() sends it, and open() reads the result back from the
// overlay itself.
enum class Act { F1, Question, Escape, PadBack, PadB, CloseButton };

struct Way {
    const char* name;
    Act open, close;
};

class KeysOverlayTest : public testsupport::GameFixture {
  protected:
    // A missing overlay counts as closed, so the null check keeps the call from dereferencing
    // nothing.
    bool open() { return KeysOverlay::Instance && KeysOverlay::Instance->IsOpen(); }
    void pad(GamepadButton button) {
        backend.gamepad(button);
        step();
    }
    void act(Act a) {
        switch (a) {
        case Act::F1: pressKey(Key::F1); break;
        case Act::Question: pressKey(Key::Slash); break;
        case Act::Escape: pressKey(Key::Escape); break;
        case Act::PadBack: pad(GamepadButton::Back); break;
        case Act::PadB: pad(GamepadButton::B); break;
        case Act::CloseButton: tap(findIn(*findObject("KeysOverlay"), "CloseButton")); break;
        }
    }
};

TEST_F(KeysOverlayTest, OpensAndClosesFromEveryScreenByKeyAndPad) {
    const Way ways[] = {
        {"F1 twice", Act::F1, Act::F1},
        {"? then Escape", Act::Question, Act::Escape},
        {"Back then B", Act::PadBack, Act::PadB},
        {"F1 then its close button", Act::F1, Act::CloseButton},
    };
    // Each way must end with the overlay closed, because the next one starts with an opening
    // press. With F1 as both presses, a leftover open overlay would turn the results round.
    auto tryEveryWay = [&](const char* screen) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(screen) + ", " + way.name);
            act(way.open);
            EXPECT_TRUE(open());
            act(way.close);
            EXPECT_FALSE(open());
        }
    };
    engine->scenes().requestLoad("MainMenu");
    step(30);
    tryEveryWay("the menu");
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "MainMenu") << "Escape closed the overlay only";

    tap(findObject("SettingButton"));
    stepSeconds(0.6);
    tryEveryWay("the settings");
    EXPECT_TRUE(findObject("SettingPanel")->activeSelf()) << "the card stays open under it";

    startGame();
    ASSERT_TRUE(inGame());
    tryEveryWay("the game");
    GameSetting* pause = findObject("PausePanel")->getComponent<GameSetting>();
    EXPECT_FALSE(pause->IsOpen) << "Escape closed the overlay, it did not pause";
    pause->Show();
    stepSeconds(0.5);
    tryEveryWay("the pause panel");
    EXPECT_TRUE(pause->IsOpen);
}

} // namespace
