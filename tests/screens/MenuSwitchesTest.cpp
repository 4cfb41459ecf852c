// The settings card's two switches: sound flips effects and music together, reminders
// flip their stored setting; each icon follows.
#include "platform/store/Prefs.h"
#include "screens/MenuSceneFixture.h"
#include "screens/NotificationButton.h"
#include "screens/SoundButton.h"
#include "services/SoundManager.h"

#include <gmock/gmock.h>

namespace {

using testsupport::MenuSceneFixture;

// Each test starts with the settings card open and no sounds recorded; the analytics events of
// SetUp are kept.
class MenuSwitchesTest : public MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu();
        // The cover takes 15 frames to fade and blocks presses until then, so an earlier click on
        // the settings button would be lost.
        step(20);
        click("SettingButton");
        stepSeconds(0.6);
        audio.clear();
    }
    // Finds the button afresh, so after another openMenu() it reads the new menu's icon and not
    // one of the old.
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
    // The default of -1 tells a setting that was never stored from one stored as 0.
    EXPECT_EQ(platform::Prefs::getInt("IsEnableSfx", -1), 0);
    EXPECT_EQ(iconOf("SoundButton"), "icons/icon_sound_off.svg");

    click("SoundButton");
    EXPECT_TRUE(sound.IsEnableSfx());
    EXPECT_TRUE(sound.IsEnableMusic());
    EXPECT_EQ(platform::Prefs::getInt("IsEnableSfx", -1), 1);
    EXPECT_EQ(iconOf("SoundButton"), "icons/icon_sound_on.svg");
    // One more frame, so that a click sound asked for on the release would have reached the
    // recording device.
    step();
    EXPECT_TRUE(sounds().empty()); // the switch itself makes no click
}

TEST_F(MenuSwitchesTest, SoundIconShowsTheStoredSwitchWhenTheMenuOpens) {
    // Set on the manager, which outlives the menu, so the icon of the menu opened next can only be
    // right if it is read from there.
    SoundManager::Instance->SetIsEnableSfx(false);
    openMenu();
    step(20);
    // The reloaded menu needs its card opened again, but not the wait: the icon's path can be read
    // while the card is still moving.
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
    // This one event comes from the click in SetUp that opened the card; the two flips add none.
    EXPECT_THAT(events(), ::testing::ElementsAre("setting_btn_menu_scene"));
}

} // namespace
