#pragma once
// The statistics screen (StatisticsOverlay) on its own root that survives loads and is drawn
// above every scene, built from the table in StatisticsLayout.h. Add it to the first scene;
// a copy from a later load of that scene removes itself.
#include "platform/core/Scene.h"

namespace scenes {

void addStatisticsOverlay(platform::Scene& scene);

} // namespace scenes
