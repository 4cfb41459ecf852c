#include "scenes/Scenes.h"

#include "board/GameBlockColors.h"
#include "play/GameController.h"
#include "save/GameDataManager.h"
#include "scenes/GameAutoStart.h"
#include "scenes/GameColors.h"
#include "scenes/MainGameScene.h"
#include "scenes/SoundSetup.h"

namespace scenes {
namespace {

// The long-lived components, each on its own root so that each can survive loads (and a
// later copy remove itself) on its own.
void addLongLivedComponents(platform::Scene& scene) {
    scene.createRoot("GameController").addComponent<GameController>();
    scene.createRoot("GameDataManager").addComponent<GameDataManager>();
    auto& colors = scene.createRoot("GameBlockColors").addComponent<GameBlockColors>();
    colors._darkColors = darkBlockColors();
    colors._lightColors = lightBlockColors();
    addSoundManager(scene);
}

void buildProvisionalMenu(platform::Scene& scene) {
    addLongLivedComponents(scene);
    scene.createRoot("MenuStart").addComponent<GameAutoStart>();
}

} // namespace

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene("MainMenu", buildProvisionalMenu);
    scenes.registerScene("MainGame", buildMainGame);
}

} // namespace scenes
