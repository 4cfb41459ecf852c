// The settings card's two switches: sound flips effects and music together, reminders
// flip their stored setting (shown only where the platform can remind); each icon follows.
#include "gameservices/SoundManager.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "screens/MenuSceneFixture.h"
#include "screens/NotificationButton.h"
#include "screens/SoundButton.h"
#include "support/fakes/FakeLocalNotifications.h"

#include <gmock/gmock.h>

namespace {

using testsupport::MenuSceneFixture;

// Starts a test with the settings card already open, so its body can press the switches at once.
class MenuSwitchesTest : public MenuSceneFixture {
  protected:
    // The order matters: the audio is cleared last, so the empty-sounds checks see only what the
    // switches play. The logged events are not cleared, so the one from opening the card is still
    // there for a test to find.
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu();
        step(20);
        click("SettingButton");
        stepSeconds(0.6);
        audio.clear();
    }
    // The button needs a child named "Icon" with an Image on it; the sprite's path tells which
    // picture is up.
    std::string iconOf(std::string_view button) {
        return menuObject(button).findChild("Icon")->getComponent<platform::Image>()->sprite().path;
    }
};

TEST_F(MenuSwitchesTest, SoundSwitchTurnsEffectsAndMusicOffAndOnTogether) {
    SoundManager& sound = *SoundManager::Instance;
    ASSERT_TRUE(sound.IsEnableSfx());
    EXPECT_EQ(iconOf("SoundButton"), "icons/icon_sound_on.svg");

    click("SoundButton");
    EXPECT_FALSE(sound.IsEnableSfx());
    EXPECT_FALSE(sound.IsEnableMusic());
    // The default of -1 stands for a key never written, so a 0 here proves that "off" was really
    // stored.
    EXPECT_EQ(platform::Prefs::getInt("IsEnableSfx", -1), 0);
    EXPECT_EQ(iconOf("SoundButton"), "icons/icon_sound_off.svg");

    click("SoundButton");
    EXPECT_TRUE(sound.IsEnableSfx());
    EXPECT_TRUE(sound.IsEnableMusic());
    EXPECT_EQ(platform::Prefs::getInt("IsEnableSfx", -1), 1);
    EXPECT_EQ(iconOf("SoundButton"), "icons/icon_sound_on.svg");
    step();
    EXPECT_TRUE(sounds().empty()); // the switch itself makes no click
}

TEST_F(MenuSwitchesTest, SoundIconShowsTheStoredSwitchWhenTheMenuOpens) {
    // Set through the manager, not by a click, so the icon can be right only if the menu reads the
    // setting as it opens again.
    SoundManager::Instance->SetIsEnableSfx(false);
    openMenu();
    step(20);
    click("SettingButton");
    EXPECT_EQ(iconOf("SoundButton"), "icons/icon_sound_off.svg");
}

TEST_F(MenuSwitchesTest, NotificationSwitchFlipsTheStoredReminderSetting) {
    EXPECT_EQ(iconOf("NotificationButton"), "icons/icon_bell_on.svg");
    click("NotificationButton");
    EXPECT_EQ(platform::Prefs::getInt("EnableNotification", -1), 0);
    EXPECT_EQ(iconOf("NotificationButton"), "icons/icon_bell_off.svg");
    click("NotificationButton");
    EXPECT_EQ(platform::Prefs::getInt("EnableNotification", -1), 1);
    EXPECT_EQ(iconOf("NotificationButton"), "icons/icon_bell_on.svg");
    step();
    EXPECT_TRUE(sounds().empty());
    // The one event is the opening of the card in SetUp; flipping the switch twice added none.
    EXPECT_THAT(events(), ::testing::ElementsAre("setting_btn_menu_scene"));
}

// Has no SetUp of its own, because a case must choose its notification service before the menu is
// opened.
class ReminderSwitchTest : public MenuSceneFixture {};

TEST_F(ReminderSwitchTest, TheSettingsShowTheReminderSwitchOnlyWhereThePlatformCanRemind) {
    struct Case {
        const char* name;
        bool desktop; // the desktop stand-in, else the fake
        bool fakeCanRemind;
        bool shown;
    };
    for (const Case c : {Case{"desktop", true, false, false}, Case{"a phone's service", false, true, true},
                         Case{"a service that cannot remind", false, false, false}}) {
        SCOPED_TRACE(c.name);
        // Rebuilds the whole fixture so that no menu or service of the case before carries over.
        // The service is then swapped after SetUp and before openMenu.
        TearDown();
        SetUp();
        if (c.desktop) platform::Services::setNotifications(std::make_unique<platform::DesktopLocalNotifications>());
        else fakes.notifications->remindsHere = c.fakeCanRemind;
        openMenu();
        step(20);
        click("SettingButton");
        stepSeconds(0.6);
        platform::SceneObject& card = menuObject("SettingPanel");
        EXPECT_EQ(testsupport::findIn(card, "NotificationButton") != nullptr, c.shown);
        EXPECT_EQ(testsupport::findIn(card, "NotificationLabel") != nullptr, c.shown);
        // An x of 0 is the middle of the card, so a negative one means the sound switch moved left
        // to make room.
        const float soundX = menuObject("SoundButton").rect().anchoredPosition().x;
        if (c.shown) EXPECT_LT(soundX, 0) << "the two switches side by side";
        else EXPECT_EQ(soundX, 0) << "the sound switch alone, in the middle";
    }
}

} // namespace
