// The sound effects reach the sound manager when their worker has rendered them: an effect
// asked for before then is not heard, every one after it is; a copy on its way out hands
// nothing over.
#include "gameservices/EffectsLoader.h"
#include "gameservices/SoundManager.h"
#include "gameservices/SoundSceneFixture.h"

#include <memory>
#include <string>

using namespace platform;

namespace {

using testsupport::clipNamed;

class EffectsLoaderTest : public testsupport::SoundSceneFixture {
protected:
    void build(SceneObject& root, SoundManager& manager) override {
        manager._sfxAudioSource = root.createChild("Sfx").addComponent<audio::AudioSource>();
        auto& loader = root.addComponent<EffectsLoader>();
        loader.isReady = [this] { return ready; };
        loader.handOver = [this](SoundManager& live) {
            ++handOvers;
            live._btnClickSfx = click;
        };
    }
    std::vector<std::string> heard() const { return audio.oneShotNames(); }

    bool ready = false;
    int handOvers = 0;
    audio::AudioClipPtr click = clipNamed("btn_click");
};

TEST_F(EffectsLoaderTest, AnEffectAskedForBeforeTheClipsAreReadyIsNotHeardOnesAfterAre) {
    SoundManager::Instance->BtnClickSfx();
    step(3);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(handOvers, 0);

    ready = true;
    step();
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(SoundManager::Instance->_btnClickSfx, click);
    SoundManager::Instance->BtnClickSfx();
    step(2);
    EXPECT_EQ(heard(), std::vector<std::string>{"btn_click"});
    step(3);
    EXPECT_EQ(handOvers, 1) << "handed over once";
}

TEST_F(EffectsLoaderTest, ASecondSoundManagerOnItsWayOutHandsNothingOver) {
    engine->scenes().requestLoad("Sound"); // its copy destroys itself at creation
    ready = true;
    step(2);
    int managers = 0;
    for (auto& r : engine->scenes().roots()) managers += r->name() == "SoundManager";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(handOvers, 1) << "only the live manager takes the clips";
}

} // namespace
