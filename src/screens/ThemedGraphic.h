#pragma once
// ThemedGraphic: gives the graphic on its object (an image or a text) its colour and
// picture in the look shown now (dark or light, high contrast or not), and again whenever
// the look changes. The colour's alpha is left as the graphic has it, so fades and
// dimmers keep their own opacity. A picture left empty is not changed. Lives with its
// object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/drawing/Sprite.h"

#include <cstdint>

namespace platform {
class SceneObject;
}

// One colour in each of the four looks.
struct LookColors {
    platform::Color dark, light, darkHigh, lightHigh;
    static constexpr LookColors inEvery(platform::Color c) { return {c, c, c, c}; }
};

class ThemedGraphic : public platform::ComponentOf<ThemedGraphic> {
  public:
    // Scene settings.
    platform::Color darkColor{1, 1, 1, 1};
    platform::Color lightColor{1, 1, 1, 1};
    platform::Color darkHighContrast{1, 1, 1, 1};
    platform::Color lightHighContrast{1, 1, 1, 1};
    platform::Sprite darkSprite;
    platform::Sprite lightSprite;
    platform::Sprite highContrastSprite; // in either theme; empty: the theme's own

    void onEnable() override { apply(); }
    void update() override;
    // Applies the look shown now, whether or not it changed.
    void apply();

    // Gives the graphic on `object` `colors` in the looks (no pictures) and applies the one
    // shown now: for graphics made while a screen is shown, after the palette's walk.
    static ThemedGraphic& follow(platform::SceneObject& object, const LookColors& colors);

  private:
    std::uint64_t _applied = 0;
};
