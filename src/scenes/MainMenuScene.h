#pragma once
// The scene "MainMenu", the game's first scene: the long-lived components first, each on
// its own root, then the menu on a 720 x 1280 canvas: backdrop, title, best score, Play,
// the round buttons, the blocker, the settings card, the information panel and, last and
// in front of everything, the cover that fades out to reveal the menu.
#include "platform/core/Scene.h"

namespace scenes {

void buildMainMenu(platform::Scene& scene);

} // namespace scenes
