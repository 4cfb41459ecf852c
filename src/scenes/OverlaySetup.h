#pragma once
// The desktop overlays, each on its own root that survives loads and is drawn above every
// scene: the leaderboard screen (LeaderboardOverlay, plugged into the desktop games
// service) and the toast pill (ToastOverlay, plugged into the desktop toast). Add them to
// the first scene; a copy from a later load of that scene removes itself.
#include "platform/core/Scene.h"

namespace scenes {

void addLeaderboardOverlay(platform::Scene& scene);
void addKeysOverlay(platform::Scene& scene);
void addToastOverlay(platform::Scene& scene);

} // namespace scenes
