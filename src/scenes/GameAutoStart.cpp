/*
 * Requests the game scene as soon as the component starts.
 */
#include "scenes/GameAutoStart.h"

#include "platform/core/Scene.h"

void GameAutoStart::start() { platform::SceneManager::loadScene("MainGame"); }
