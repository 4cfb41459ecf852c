#pragma once
// PanelParts: the building blocks the game scene's overlays are composed from (dimmers,
// cards, labels, pill and round buttons with white icons), so every panel shares one look.
// Each call adds a child to `parent` and returns it; sizes and positions are canvas units,
// centred on the parent unless said otherwise. Used while a scene or template is built;
// main thread only.
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace scenes::parts {

inline constexpr platform::Color kWhite{1, 1, 1, 1};
inline constexpr platform::Color kSoftWhite{0.84f, 0.87f, 0.97f, 1};
inline constexpr platform::Color kGold{1, 0.83f, 0.32f, 1};

platform::SceneObject& node(platform::SceneObject& parent, std::string name, platform::Vec2 position, platform::Vec2 size);
// A full-screen black overlay at `alpha` that also stops presses reaching what lies below.
platform::Image& dimmer(platform::SceneObject& parent, std::string name, float alpha);
platform::Image& picture(platform::SceneObject& parent, std::string name, std::string sprite, platform::Vec2 position,
                         platform::Vec2 size);
platform::Text& label(platform::SceneObject& parent, std::string name, std::string text, platform::Vec2 position,
                      platform::Vec2 size, float fontSize, bool bold = true, platform::Color color = kWhite);

enum class PillStyle { Primary, Secondary };
// Where a pill's caption sits: centred on the face right of the icon, or starting just after
// the icon, so the icons and the words of pills stacked one above the other line up.
enum class PillCaption { Centred, AfterIcon };
// A pill button (360 x 110 art scaled to `width`) with an icon and a caption on its face.
platform::Button& pillButton(platform::SceneObject& parent, std::string name, PillStyle style, std::string caption,
                             std::string icon, platform::Vec2 position, float width, std::function<void()> onClick,
                             PillCaption place = PillCaption::Centred);
// A round button (120 x 120 art scaled to `diameter`) with a white icon on its face.
platform::Button& roundButton(platform::SceneObject& parent, std::string name, std::string icon, platform::Vec2 position,
                              float diameter, std::function<void()> onClick);

// Which side of its button a name tag shows on: the side where it covers no other button.
enum class TagSide { Above, Below };
// A name for an icon-only button, shown beside it while hovered or focused.
void nameTag(platform::Button& button, std::string name, TagSide side = TagSide::Above);

} // namespace scenes::parts
