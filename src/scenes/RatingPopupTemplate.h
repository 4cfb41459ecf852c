#pragma once
// The UI template "RatingPopup": a dimmer over the screen, the rating panel with five stars
// and a close button, and the thanks and store panels, all three panels hidden and waiting
// off to the left. registerRatingPopupTemplate puts it into UiTemplates (again replaces it).
// Main thread only.
#include "platform/core/SceneObject.h"

#include <memory>

namespace scenes {

std::unique_ptr<platform::SceneObject> buildRatingPopup();
void registerRatingPopupTemplate();

} // namespace scenes
