#include "scenes/Scenes.h"

#include "scenes/MainGameScene.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene("MainMenu", buildMainMenu);
    scenes.registerScene("MainGame", buildMainGame);
}

} // namespace scenes
