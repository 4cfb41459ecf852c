/*
 * Polls isReady once a frame until the effects can be handed over; an unset isReady counts as not
 * ready, while an unset handOver still ends the polling.
 */
#include "gameservices/EffectsLoader.h"

#include "gameservices/SoundManager.h"
#include "platform/core/Application.h"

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
