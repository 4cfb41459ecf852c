/*
 * Applies the focus ring style, then registers the builder of each scene under its name.
 */
#include "scenes/Scenes.h"

#include "scenes/FocusRingSetup.h"
#include "scenes/MainGameScene.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

void registerScenes(platform::SceneManager& scenes) {
    applyFocusRingStyle();
    scenes.registerScene("MainMenu", buildMainMenu);
    scenes.registerScene("MainGame", buildMainGame);
}

} // namespace scenes
