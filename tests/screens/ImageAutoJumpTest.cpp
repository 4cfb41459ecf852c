// The menu's tilting Play button: a tilt with the pick-up sound every 3 s from its first
// run, silent when effects are off.
#include "gameservices/SoundManager.h"
#include "screens/ImageAutoJump.h"
#include "screens/MenuSceneFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testsupport::MenuSceneFixture;

class ImageAutoJumpTest : public MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu(); // the button's first run is the last of these frames
        audio.clear();
    }
    float tilt() { return menuObject("PlayButton").rect().localEulerAngles().z; }
    long selects() {
        const std::vector<std::string> played = sounds();
        return std::count(played.begin(), played.end(), "select_block");
    }
    // The largest tilt seen over the next `seconds`.
    float maxTiltOver(double seconds) {
        float most = tilt();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            step();
            most = std::max(most, tilt());
        }
        return most;
    }
};

TEST_F(ImageAutoJumpTest, FirstTiltAndSoundComeThreeSecondsAfterTheFirstRun) {
    ASSERT_NE(menuObject("PlayButton").getComponent<ImageAutoJump>(), nullptr);
    stepSeconds(2.9);
    EXPECT_EQ(selects(), 0);
    EXPECT_FLOAT_EQ(tilt(), 0.0f);
    EXPECT_NEAR(maxTiltOver(0.4), 4.0f, 1e-4f);
    EXPECT_EQ(selects(), 1);
    stepSeconds(0.3);
    EXPECT_NEAR(tilt(), 0.0f, 1e-4f);
    stepSeconds(2.5); // 6.1 s
    EXPECT_EQ(selects(), 2);
}

TEST_F(ImageAutoJumpTest, TiltsSilentlyWithEffectsOff) {
    SoundManager::Instance->SetIsEnableSfx(false);
    stepSeconds(2.9);
    EXPECT_NEAR(maxTiltOver(0.4), 4.0f, 1e-4f);
    EXPECT_EQ(selects(), 0);
}

} // namespace
