/*
 * Colours are found by a linear scan, so a duplicated name yields its earliest entry and a name
 * missing from the table yields an empty optional.
 */
#include "board/GameBlockColors.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"

std::optional<colorData> GameBlockColors::find(const std::vector<colorData>& table, BlockColorName name) {
    for (const colorData& entry : table)
        if (entry.blockColorName == name) return entry;
    return std::nullopt;
}

void GameBlockColors::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}
