/*
 * Gives a piece its colours and keeps its cells painted alike. Waking looks up the piece's colour
 * name in the dark and light tables, and starting paints the cells from one of those results, so
 * the lookup has to come first.
 */
#include "board/Block.h"

#include "board/GameBlockColors.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void Block::awake() {
    GameBlockColors* colors = GameBlockColors::Instance.get();
    if (!colors) {
        platform::logLine("Block: no colour tables for '" + sceneObject().name() + "'");
        return;
    }
    if (auto dark = GameBlockColors::find(colors->DarkThemeBlockColorData(), _blockColorName)) DarkColorData = *dark;
    else platform::logLine("Block: no dark colour for '" + sceneObject().name() + "'");
    // A name missing from the light table falls back to the dark colour, so the piece looks the
    // same in both themes.
    if (auto light = GameBlockColors::find(colors->LightThemeBlockColorData(), _blockColorName)) LightColorData = *light;
    else LightColorData = DarkColorData;
}

void Block::start() {
    const GameBlockColors* colors = GameBlockColors::Instance.get();
    paint(colors && colors->ShowLightTheme ? LightColorData.color : DarkColorData.color);
}

// The stored colour matters beyond the piece: BlockManager::placePiece covers board cells with it.
void Block::paint(platform::Color color) {
    for (platform::Image* image : cellImages()) image->setColor(color);
    ObjectDetails.blockColor = color;
}

// Looks at direct children only, skipping those without an Image; with no container the list is
// empty.
std::vector<platform::Image*> Block::cellImages() const {
    std::vector<platform::Image*> images;
    if (platform::SceneObject* container = _container.get())
        for (std::size_t i = 0; i < container->childCount(); ++i)
            if (auto* image = container->child(i).getComponent<platform::Image>()) images.push_back(image);
    return images;
}

void Block::remapRefs(const platform::RefRemap& remap) {
    remap(_container);
    remap(ObjectDetails.ColliderObject);
}

void Block::ResetScaling() {
    if (platform::SceneObject* container = _container.get()) platform::tween::scale(*container, _origionalScale, 0.2f);
}
