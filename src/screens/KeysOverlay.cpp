/*
 * Opens and closes the key list on the Help action, with the panel's own active flag as the only
 * record of whether it is open. A missing panel counts as closed.
 */
#include "screens/KeysOverlay.h"

#include "platform/core/Input.h"
#include "platform/core/SingleInstance.h"

void KeysOverlay::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}

bool KeysOverlay::IsOpen() const {
    const platform::SceneObject* panel = _panel.get();
    return panel && panel->activeSelf();
}

void KeysOverlay::Open() {
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(true);
}

void KeysOverlay::Close() {
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(false);
}

// Polled on this object and not on the panel, so the key is still heard while the panel is hidden.
void KeysOverlay::update() {
    if (!platform::Input::getActionDown(platform::NavAction::Help)) return;
    if (IsOpen()) Close();
    else Open();
}
