// The music's and the effects' volumes: set by the settings' sliders (a press on the track,
// a drag of the knob, left and right by key or pad on the focused slider, the minus and plus
// buttons), kept in the store and restored, and scaling what the mixer
// writes; the Sound switch stays the master over both. M mutes and unmutes from anywhere
// with a short notice.
#include "gameservices/SoundManager.h"
#include "platform/audio/Mixer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "scenarios/GameFixture.h"
#include "support/fakes/FakeToast.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class VolumesTest : public testsupport::GameFixture {
  protected:
    std::string caption(std::string_view slider) {
        return findObject(std::string(slider) + "Caption")->getComponent<platform::Text>()->text();
    }
    // A press on the track at `share` of its width from its left end.
    void pressTrack(std::string_view slider, float share) {
        const platform::SceneObject& track = *findObject(slider);
        const float width = track.rect().sizeDelta().x * track.rect().canvasMatrix().axisScales().x;
        const platform::Vec2 centre = track.rect().canvasPosition();
        const platform::Vec2 at = platform::Canvas::canvasToScreen({centre.x - width / 2 + width * share, centre.y});
        backend.pointer(platform::PointerPhase::Down, at);
        step();
        backend.pointer(platform::PointerPhase::Up, at);
        step();
    }
    platform::Vec2 trackPoint(std::string_view slider, float share) {
        const platform::SceneObject& track = *findObject(slider);
        const float width = track.rect().sizeDelta().x * track.rect().canvasMatrix().axisScales().x;
        const platform::Vec2 centre = track.rect().canvasPosition();
        return platform::Canvas::canvasToScreen({centre.x - width / 2 + width * share, centre.y});
    }
    // Where the knob's centre stands along its track, as a share of the track from its left end.
    float knobShare(std::string_view slider) {
        const platform::SceneObject& track = *findObject(slider);
        const platform::Vec2 knob = platform::Canvas::screenToCanvas(screenOf(*track.findChild("Knob")));
        const float width = track.rect().sizeDelta().x * track.rect().canvasMatrix().axisScales().x;
        return (knob.x - (track.rect().canvasPosition().x - width / 2)) / width;
    }
    std::string focused() {
        const platform::Button* button = platform::FocusNavigator::current()->focused();
        return button ? button->sceneObject().name() : "";
    }
    void tabTo(std::string_view name) {
        for (int i = 0; i < 20 && focused() != name; ++i) pressKey(platform::Key::Tab);
        ASSERT_EQ(focused(), name);
    }
    void padButton(platform::GamepadButton button) {
        backend.gamepad(button);
        step();
    }
    // What the music source plays at, and hands the mixer whenever its track plays.
    float musicLoopVolume() { return SoundManager::Instance->_musicAudioSource->volume(); }
    float lastOneShotVolume() {
        for (auto it = audio.plays().rbegin(); it != audio.plays().rend(); ++it)
            if (!it->loop) return it->volume;
        return -1;
    }
};

TEST_F(VolumesTest, TheSlidersSetStoreAndRestoreEachVolume) {
    openSettings();
    EXPECT_EQ(caption("MusicSlider"), "Music 100 %");
    EXPECT_EQ(caption("EffectsSlider"), "Effects 100 %");
    for (int i = 0; i < 3; ++i) tap(findObject("MusicSliderLess"));
    EXPECT_EQ(caption("MusicSlider"), "Music 70 %");
    EXPECT_EQ(platform::Prefs::getInt("MUSIC_VOLUME", -1), 70);
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.5f * 0.7f);
    pressTrack("EffectsSlider", 0.3f);
    EXPECT_EQ(caption("EffectsSlider"), "Effects 30 %");
    EXPECT_EQ(platform::Prefs::getInt("EFFECTS_VOLUME", -1), 30);
    tap(findObject("EffectsSliderMore"));
    EXPECT_EQ(caption("EffectsSlider"), "Effects 40 %");
    for (int i = 0; i < 12; ++i) tap(findObject("EffectsSliderMore"));
    EXPECT_EQ(caption("EffectsSlider"), "Effects 100 %") << "it stops at the top";

    // The next start, on the same store.
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setInt("MUSIC_VOLUME", 40);
    store->setInt("EFFECTS_VOLUME", 0);
    fakes = testsupport::installFakeServices();
    startEngine(std::move(store));
    scenes::registerScenes(engine->scenes());
    openSettings();
    EXPECT_EQ(caption("MusicSlider"), "Music 40 %");
    EXPECT_EQ(caption("EffectsSlider"), "Effects 0 %");
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.5f * 0.4f);
}

TEST_F(VolumesTest, TheKnobIsDraggedAndTheFocusedSliderTakesLeftAndRightFromKeysAndPad) {
    openSettings();
    // The knob stands at the end of the fill; dragging it takes the volume along.
    EXPECT_NEAR(knobShare("MusicSlider"), 1.0f, 0.01f);
    platform::Vec2 at = screenOf(*findObject("MusicSlider")->findChild("Knob"));
    backend.pointer(platform::PointerPhase::Down, at);
    step();
    for (float share : {0.8f, 0.5f, 0.2f}) {
        backend.pointer(platform::PointerPhase::Move, trackPoint("MusicSlider", share));
        step();
    }
    EXPECT_EQ(caption("MusicSlider"), "Music 20 %") << "while the knob is held";
    backend.pointer(platform::PointerPhase::Move, trackPoint("MusicSlider", -0.5f));
    step();
    backend.pointer(platform::PointerPhase::Up, trackPoint("MusicSlider", -0.5f));
    step();
    EXPECT_EQ(caption("MusicSlider"), "Music 0 %") << "past the left end";
    EXPECT_NEAR(knobShare("MusicSlider"), 0.0f, 0.01f);
    EXPECT_EQ(platform::Prefs::getInt("MUSIC_VOLUME", -1), 0);

    // Keys: the slider takes the focus; left and right change it and leave the focus on it.
    pressKey(platform::Key::Tab);
    tabTo("MusicSlider");
    for (int i = 0; i < 3; ++i) pressKey(platform::Key::Right);
    EXPECT_EQ(caption("MusicSlider"), "Music 30 %");
    pressKey(platform::Key::Left);
    EXPECT_EQ(caption("MusicSlider"), "Music 20 %");
    EXPECT_EQ(focused(), "MusicSlider");
    EXPECT_NEAR(knobShare("MusicSlider"), 0.2f, 0.01f);
    pressKey(platform::Key::Enter); // a confirm is no press at a place
    EXPECT_EQ(caption("MusicSlider"), "Music 20 %");
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.5f * 0.2f);

    // The pad: the d-pad's left and right on the focused effects slider.
    tabTo("EffectsSlider");
    padButton(platform::GamepadButton::DpadLeft);
    padButton(platform::GamepadButton::DpadLeft);
    EXPECT_EQ(caption("EffectsSlider"), "Effects 80 %");
    padButton(platform::GamepadButton::DpadRight);
    EXPECT_EQ(caption("EffectsSlider"), "Effects 90 %");
    EXPECT_EQ(platform::Prefs::getInt("EFFECTS_VOLUME", -1), 90);
    EXPECT_EQ(focused(), "EffectsSlider");
    // Up and down still move the focus on.
    pressKey(platform::Key::Down);
    EXPECT_NE(focused(), "EffectsSlider");
}

// What the device is asked for, played through the mixer as the device plays it: the
// loudest sample of an effect at 50 % is half the one at 100 %.
TEST_F(VolumesTest, TheVolumesScaleWhatTheMixerWrites) {
    openSettings();
    SoundManager& sound = *SoundManager::Instance;
    float asked = 0; // the volume the device was asked for, the source's own times the effects'
    auto peakOf = [&](float volume) {
        audio.clear();
        sound.SetEffectsVolume(volume);
        sound.BtnClickSfx();
        step(2);
        const auto& play = audio.plays().back();
        EXPECT_FALSE(play.loop);
        asked = play.volume;
        platform::audio::Mixer mixer(play.sound->sampleRate);
        mixer.playOneShot(play.sound.get(), play.volume);
        std::vector<std::int16_t> out(static_cast<std::size_t>(play.sound->sampleRate) * 2);
        mixer.mix(out.data(), out.size() / 2);
        int peak = 0;
        for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    };
    const int full = peakOf(1.0f);
    const float askedAtFull = asked;
    const int half = peakOf(0.5f);
    EXPECT_FLOAT_EQ(asked, askedAtFull * 0.5f);
    ASSERT_GT(full, 1000);
    EXPECT_NEAR(static_cast<double>(half) / full, 0.5, 0.02);
    EXPECT_EQ(peakOf(0.0f), 0);

    // The Sound switch stays the master: off silences the music whatever its volume.
    sound.SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.3f);
    tap(findObject("SoundButton"));
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.0f);
    tap(findObject("SoundButton"));
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.3f);
}

TEST_F(VolumesTest, MMutesAndUnmutesFromEveryScreenWithANotice) {
    startGame();
    ASSERT_TRUE(inGame());
    pressKey(platform::Key::M);
    EXPECT_FALSE(SoundManager::Instance->IsEnableSfx());
    EXPECT_FALSE(SoundManager::Instance->IsEnableMusic());
    EXPECT_EQ(platform::Prefs::getInt("IsEnableSfx", -1), 0);
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.0f);
    ASSERT_FALSE(fakes.toast->shown.empty());
    EXPECT_EQ(fakes.toast->shown.back().text.rfind("Sound off", 0), 0u);

    engine->scenes().requestLoad("MainMenu");
    step(30);
    pressKey(platform::Key::M);
    EXPECT_TRUE(SoundManager::Instance->IsEnableSfx());
    EXPECT_FLOAT_EQ(musicLoopVolume(), 0.5f);
    EXPECT_EQ(fakes.toast->shown.back().text, "Sound on");
}

} // namespace
