/*
 * Polls isReady each frame, passes the manager to handOver at the first yes, then disables itself.
 * An unset isReady counts as not ready.
 */
#include "services/EffectsLoader.h"

#include "platform/core/Application.h"
#include "services/SoundManager.h"

void EffectsLoader::update() {
    SoundManager* manager = SoundManager::liveOn(sceneObject());
    if (!manager) return;
    if (!isReady || !isReady()) {
        platform::Application::requestFrame(); // the workers do not wake the loop
        return;
    }
    if (handOver) handOver(*manager);
    setEnabled(false);
}
