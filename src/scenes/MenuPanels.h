#pragma once
// The two panels of the main menu, built under its canvas root: the settings card with
// the sound and reminder switches, which starts hidden below the screen, and the
// information panel with its scrolling how-to-play text, hidden until opened.
#include "platform/core/SceneObject.h"

class GameInfoPanel;
class MainScreen;

namespace scenes::menu {

// Binds the card's close button to `screen`; returns the card (MainScreen's settingPanel).
platform::SceneObject& addSettingsPanel(platform::SceneObject& canvas, MainScreen& screen);
GameInfoPanel& addInfoPanel(platform::SceneObject& canvas);

} // namespace scenes::menu
