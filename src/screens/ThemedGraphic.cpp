/*
 * Compares the look's revision with the one last applied and, when they differ, sets colour and
 * picture again; the setters run only for a value that really changes.
 */
#include "screens/ThemedGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "screens/GameLook.h"

void ThemedGraphic::update() {
    if (_applied != GameLook::shownRevision()) apply();
}

void ThemedGraphic::apply() {
    _applied = GameLook::shownRevision();
    const bool light = GameLook::lightShown();
    const bool high = GameLook::highContrastShown();
    if (auto* graphic = sceneObject().getComponent<platform::Graphic>()) {
        platform::Color c = light ? (high ? lightHighContrast : lightColor) : (high ? darkHighContrast : darkColor);
        c.a = graphic->color().a;
        if (c != graphic->color()) graphic->setColor(c);
    }
    // High contrast without its own picture falls back to the theme's, so a light look then uses
    // lightSprite.
    const platform::Sprite& sprite =
        high && !highContrastSprite.empty() ? highContrastSprite : (light ? lightSprite : darkSprite);
    if (sprite.empty()) return;
    if (auto* image = sceneObject().getComponent<platform::Image>(); image && image->sprite() != sprite)
        image->setSprite(sprite);
}

ThemedGraphic& ThemedGraphic::follow(platform::SceneObject& object, const LookColors& colors) {
    auto& themed = object.addComponent<ThemedGraphic>();
    themed.darkColor = colors.dark;
    themed.lightColor = colors.light;
    themed.darkHighContrast = colors.darkHigh;
    themed.lightHighContrast = colors.lightHigh;
    // The colours are set after the component is added, so an apply during the adding would see
    // only the white defaults.
    themed.apply();
    return themed;
}
