#pragma once
// KeysOverlay: the list of every key and gamepad button, over whatever screen is shown.
// F1 or ? (the gamepad's Back or View button) opens it and the same key closes it, as do
// Escape, B and its close button. It leaves the time scale alone. On a long-lived
// object whose panel starts hidden; one live instance, a later copy removes its own.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class KeysOverlay : public platform::ComponentOf<KeysOverlay> {
  public:
    static inline platform::Ref<KeysOverlay> Instance;

    // Scene settings.
    platform::Ref<platform::SceneObject> _panel; // shown while open

    bool IsOpen() const;
    void Open();
    void Close();

    void awake() override;
    void update() override;
    void remapRefs(const platform::RefRemap& remap) override { remap(_panel); }
};
