/*
 * Polls on each update until a GamePlay sits beside it and isReady returns true; an unset isReady
 * counts as not ready.
 */
#include "play/LineSoundsLoader.h"

#include "platform/core/Application.h"
#include "play/GamePlay.h"

void LineSoundsLoader::update() {
    GamePlay* play = sceneObject().getComponent<GamePlay>();
    if (!play) return;
    if (!isReady || !isReady()) {
        platform::Application::requestFrame(); // the workers do not wake the loop
        return;
    }
    if (handOver) handOver(*play);
    setEnabled(false);
}
