/*
 * Checks how keys and gamepad buttons map to navigation actions, and what Input makes of the
 * events it is given. No engine is needed: the tests call the two mapping functions directly, or
 * feed events to an Input by hand and ask it questions. Events pile up in the Input until
 * beginFrame() starts the next frame, so questions about a press must come before that call.
 */
#include "platform/core/Input.h"
#include "platform/core/NavBindings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

TEST(NavBindingsTest, KeysMeanTheirActions) {
    // Modifiers can change a meaning or remove it: shift turns Tab from Next to Previous, while
    // Enter with alt and S with ctrl mean nothing, though both keys act on their own.
    const KeyMods none{}, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};
    struct Case {
        Key key;
        KeyMods mods;
        std::optional<NavAction> action;
    };
    const Case cases[] = {
        {Key::Up, none, NavAction::Up},          {Key::W, none, NavAction::Up},
        {Key::Down, none, NavAction::Down},      {Key::S, none, NavAction::Down},
        {Key::Left, none, NavAction::Left},      {Key::A, none, NavAction::Left},
        {Key::Right, none, NavAction::Right},    {Key::D, none, NavAction::Right},
        {Key::Tab, none, NavAction::Next},       {Key::Tab, shift, NavAction::Previous},
        {Key::Enter, none, NavAction::Confirm},  {Key::Space, none, NavAction::Confirm},
        {Key::Enter, alt, std::nullopt},         {Key::S, ctrl, std::nullopt},
        {Key::Escape, none, NavAction::Back},    {Key::Digit1, none, NavAction::Pick1},
        {Key::Digit2, none, NavAction::Pick2},   {Key::Digit3, none, NavAction::Pick3},
        {Key::Other, none, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(actionForKey(c.key, c.mods), c.action) << static_cast<int>(c.key);
}

TEST(NavBindingsTest, GamepadButtonsMeanTheirActions) {
    // The shoulder buttons do what Tab and shift with Tab do; a button without a meaning gives
    // nullopt.
    const std::pair<GamepadButton, std::optional<NavAction>> cases[] = {
        {GamepadButton::DpadUp, NavAction::Up},          {GamepadButton::DpadDown, NavAction::Down},
        {GamepadButton::DpadLeft, NavAction::Left},      {GamepadButton::DpadRight, NavAction::Right},
        {GamepadButton::A, NavAction::Confirm},          {GamepadButton::B, NavAction::Back},
        {GamepadButton::Start, NavAction::Pause},        {GamepadButton::LeftShoulder, NavAction::Previous},
        {GamepadButton::RightShoulder, NavAction::Next}, {GamepadButton::Other, std::nullopt},
    };
    for (auto [button, action] : cases) EXPECT_EQ(actionForButton(button), action) << static_cast<int>(button);
}

TEST(InputTest, HeldKeysRepeatMovesButNotPresses) {
    Input input;
    input.keyEvent(Key::Right, {}, true, false);
    input.keyEvent(Key::Right, {}, true, true);
    input.keyEvent(Key::Enter, {}, true, true); // a held Enter drops once
    input.keyEvent(Key::Escape, {}, true, true);
    // The press of Right and its repeat make the two events; the repeats of Enter and Escape add
    // none. The check stops the test here because the next lines index both.
    ASSERT_EQ(input.navEvents().size(), 2u);
    EXPECT_TRUE(input.navEvents()[1].repeat);
    EXPECT_TRUE(input.keyDown(Key::Right));
    EXPECT_FALSE(input.keyDown(Key::Escape)); // only its repeat came
    EXPECT_FALSE(input.actionDown(NavAction::Confirm));
    // A consumed event no longer counts as an action. Both are marked, so that no unconsumed Right
    // is left to answer for.
    input.navEvents()[0].consumed = input.navEvents()[1].consumed = true;
    EXPECT_FALSE(input.actionDown(NavAction::Right));
    input.beginFrame();
    EXPECT_TRUE(input.navEvents().empty());
    // False although no release came: keyDown() tells of a press in this frame, not of a key being
    // held.
    EXPECT_FALSE(input.keyDown(Key::Right));
}

TEST(InputTest, NavigationIsInUseFromAKeyUntilThePointerIsPressedOrMovedFarEnough) {
    Input input;
    EXPECT_FALSE(input.usingNavigation());
    input.gamepadEvent(GamepadButton::DpadUp, true, false);
    EXPECT_TRUE(input.usingNavigation());
    input.pointerHover({100, 100});
    input.pointerHover({100 + Input::kHoverPixels - 1, 100}); // a brush of the hand
    EXPECT_TRUE(input.usingNavigation());
    // Only one pixel from the hover before, but the full kHoverPixels from (100, 100): small moves
    // add up, and reaching the limit exactly is enough.
    input.pointerHover({100 + Input::kHoverPixels, 100});
    EXPECT_FALSE(input.usingNavigation());
    input.keyEvent(Key::Tab, {}, true, false);
    EXPECT_TRUE(input.usingNavigation());
    input.keyEvent(Key::Tab, {}, false, false); // a release alone changes nothing
    input.pushPointer({PointerPhase::Down, 0, {5, 5}, {}});
    EXPECT_FALSE(input.usingNavigation());
    input.keyEvent(Key::Other, {}, true, false); // a key without a meaning changes nothing
    EXPECT_FALSE(input.usingNavigation());
}

} // namespace
