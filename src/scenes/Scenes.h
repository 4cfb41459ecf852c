#pragma once
// The game's two scenes, registered by name: "MainMenu" (the first scene, which also holds
// the long-lived components) and "MainGame".
#include "platform/core/Scene.h"

namespace scenes {

void registerScenes(platform::SceneManager& scenes);

} // namespace scenes
