#pragma once
// The components that live for the whole run, each on its own root object, in the order
// the first scene makes them: the score holder, the saved game, the colour tables, sound,
// the advert front, the games service, the reminders, then the desktop overlays. Each marks
// itself to survive loads; a copy from a later load of the first scene removes itself
// where its class says so.
#include "platform/core/Scene.h"

namespace scenes {

void addLongLivedComponents(platform::Scene& scene);

} // namespace scenes
