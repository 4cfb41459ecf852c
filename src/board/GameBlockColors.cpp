/*
 * Translates piece colours between the two themes by way of their names: nameOf() finds the name
 * of a colour, and find() looks that name up in the shown table.
 */
#include "board/GameBlockColors.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"

std::optional<colorData> GameBlockColors::find(const std::vector<colorData>& table, BlockColorName name) {
    for (const colorData& entry : table)
        if (entry.blockColorName == name) return entry;
    return std::nullopt;
}

namespace {

// Stored colours come back through text: near enough is the same colour.
bool sameColor(platform::Color a, platform::Color b) {
    // A channel may differ by just under 0.004: one step of 1/255, about 0.0039, still matches,
    // two steps do not. Alpha is not compared.
    constexpr float kNear = 0.004f;
    auto near = [](float x, float y) { return x - y < kNear && y - x < kNear; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

} // namespace

// The dark table is searched first, so its name wins for a colour that both tables hold.
std::optional<BlockColorName> GameBlockColors::nameOf(platform::Color color) const {
    for (const auto* table : {&_darkColors, &_lightColors})
        for (const colorData& entry : *table)
            if (sameColor(entry.color, color)) return entry.blockColorName;
    return std::nullopt;
}

platform::Color GameBlockColors::inShownTheme(platform::Color color) const {
    // The caller's alpha is kept, so a faded piece stays faded after the change of theme.
    if (auto name = nameOf(color))
        if (auto shown = find(ShownBlockColorData(), *name)) return shown->color.withAlpha(color.a);
    return color;
}

void GameBlockColors::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}
