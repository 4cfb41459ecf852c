#include "services/EffectsLoader.h"

#include "platform/core/SceneObject.h"
#include "services/SoundManager.h"

void EffectsLoader::update() {
    SoundManager* manager = sceneObject().getComponent<SoundManager>();
    if (!manager || manager != SoundManager::Instance.get() || sceneObject().isBeingDestroyed()) return;
    if (!isReady || !isReady()) return;
    if (handOver) handOver(*manager);
    setEnabled(false);
}
