#pragma once
// The looks' colours and pictures: the light theme's counterparts of the dark theme's, the
// high-contrast inks of both, the cells' pictures (plain, with each colour's pattern,
// outlined), and the walk that makes a built scene follow the look: every text in one of
// the palette's colours, every image tinted in one, and every picture that has a light
// version gets a ThemedGraphic. Text on a button's face keeps its colour: the button's
// art is the same in both themes. A screen built from the palette's colours and the panel
// parts follows the look with no more work. Main thread only, while a scene or template is
// built.
#include "board/BlockColorName.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/drawing/Sprite.h"
#include "platform/ui/Image.h"
#include "screens/ThemedGraphic.h"

#include <optional>
#include <string>

namespace scenes {

// Ink and tints of the light theme.
inline constexpr platform::Color kLightInk{0.09f, 0.11f, 0.20f, 1};     // for white text
inline constexpr platform::Color kLightSoftInk{0.22f, 0.26f, 0.40f, 1}; // for the soft whites
inline constexpr platform::Color kLightAmber{0.50f, 0.32f, 0.0f, 1};    // for the golds
inline constexpr platform::Color kLightEmptyCell{0.80f, 0.84f, 0.92f, 1};
// High contrast: every text in full ink, golds deeper or brighter.
inline constexpr platform::Color kDarkHighInk{1, 1, 1, 1};
inline constexpr platform::Color kDarkHighGold{1.0f, 0.88f, 0.45f, 1};
inline constexpr platform::Color kLightHighInk{0, 0, 0.04f, 1};
inline constexpr platform::Color kLightHighAmber{0.40f, 0.24f, 0.0f, 1};

using ::LookColors;

// The edge every control has (the ring round the buttons and the sliders' tracks, the stars'
// outline), drawn over its face at kControlEdgeAlpha: a lighter rim of the face's own colour
// on the dark grounds, a deeper one on the light, each 3 : 1 against the ground it meets.
inline constexpr LookColors kControlEdge{
    {0.88f, 0.91f, 1, 1}, {0.04f, 0.05f, 0.16f, 1}, {1, 1, 1, 1}, {0, 0, 0.04f, 1}};
inline constexpr float kControlEdgeAlpha = 0.76f;
// What shows how far a slider is filled, and the empty rest of its track.
inline constexpr LookColors kSliderFill{{1, 0.83f, 0.32f, 1}, {0.50f, 0.32f, 0.0f, 1}, {1.0f, 0.88f, 0.45f, 1},
                                        {0.40f, 0.24f, 0.0f, 1}};
inline constexpr LookColors kSliderEmpty{
    {0.11f, 0.14f, 0.27f, 1}, {0.87f, 0.89f, 0.94f, 1}, {0.06f, 0.08f, 0.17f, 1}, {0.94f, 0.95f, 0.98f, 1}};
// The focus ring round the button the keys are on.
inline constexpr LookColors kFocusRing{{1, 0.83f, 0.32f, 1}, {0.50f, 0.32f, 0.0f, 1}, {1.0f, 0.88f, 0.45f, 1},
                                       {0.40f, 0.24f, 0.0f, 1}};

// Gives the graphic on `object` its colour in each look (its alpha stays its own).
void followLook(platform::SceneObject& object, const LookColors& colors);
// The control edge over `control`'s art: `picture` (white, as large as the art) tinted by the look.
platform::Image& addControlEdge(platform::SceneObject& control, std::string picture);

// The light counterpart of a dark theme text colour of the palette (alpha ignored).
std::optional<platform::Color> lightCounterpart(platform::Color dark);
// The light version of a picture, or an empty path when it is the same in both themes.
std::string lightPicture(const std::string& path);
// A board or piece cell's picture; an empty cell has no colour name.
platform::Sprite cellPicture(std::optional<BlockColorName> name, bool patterns, bool outlined);

// Adds the look's followers below `root` (itself included).
void followTheme(platform::SceneObject& root);

} // namespace scenes
