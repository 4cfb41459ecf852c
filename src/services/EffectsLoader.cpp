#include "services/EffectsLoader.h"

#include "services/SoundManager.h"

void EffectsLoader::update() {
    SoundManager* manager = SoundManager::liveOn(sceneObject());
    if (!manager) return;
    if (!isReady || !isReady()) return;
    if (handOver) handOver(*manager);
    setEnabled(false);
}
