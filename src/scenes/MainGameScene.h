#pragma once
// The game scene "MainGame": the board, the tray with its piece templates, the two score
// labels and the play controller, laid out from GameLayout.h. It relies on the long-lived
// components of the first scene (score holder, saved game, colour tables, sound).
#include "platform/core/Scene.h"

namespace scenes {

void buildMainGame(platform::Scene& scene);

} // namespace scenes
