#include "board/GameBlockColors.h"

#include "platform/core/SceneObject.h"

std::optional<colorData> GameBlockColors::find(const std::vector<colorData>& table, BlockColorName name) {
    for (const colorData& entry : table)
        if (entry.blockColorName == name) return entry;
    return std::nullopt;
}

void GameBlockColors::awake() {
    if (Instance && Instance.get() != this) {
        platform::destroy(sceneObject());
        return;
    }
    Instance = this;
    platform::dontDestroyOnLoad(sceneObject());
}
