/*
 * Makes a built scene tree follow the look by matching what is already there. The walk reads the
 * colour of a text, or the tint and picture path of an image, finds them in the tables below and
 * attaches a ThemedGraphic holding the variants; a graphic that matches nothing gets none. It sees
 * colours and pictures as they are at that moment, so it has to run after they are set. An object
 * coloured through followLook beforehand already has its ThemedGraphic and is passed over. The
 * cells' pictures are chosen apart from this, from the arguments alone.
 */
#include "scenes/ThemePalette.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameLayout.h"
#include "scenes/MenuLayout.h"
#include "scenes/PanelParts.h"
#include "screens/ThemedGraphic.h"

#include <utility>

namespace scenes {
namespace {

using platform::Color;

// The floats are compared exactly, so a colour has to come from the same constant or literal as
// its row; one that is a rounding error off finds nothing. Alpha is left out, so a
// half-transparent gold still counts as gold.
bool sameInk(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A dark theme colour and its light, dark high-contrast and light high-contrast inks.
struct Inks {
    Color dark, light, darkHigh, lightHigh;
};

// The walk gives no follower to a text whose colour has no row here, so a new text colour needs
// its own row to change with the look.
const Inks kTextInks[] = {
    {parts::kWhite, kLightInk, kDarkHighInk, kLightHighInk},
    {parts::kSoftWhite, kLightSoftInk, kDarkHighInk, kLightHighInk},
    {menu::kSoftText, kLightSoftInk, kDarkHighInk, kLightHighInk},
    {parts::kGold, kLightAmber, kDarkHighGold, kLightHighAmber},
    {menu::kAccentText, kLightAmber, kDarkHighGold, kLightHighAmber},
    {layout::kBestScoreColor, kLightAmber, kDarkHighGold, kLightHighAmber},
    {{0.9f, 0.92f, 1, 1}, {0.15f, 0.18f, 0.30f, 1}, kDarkHighInk, kLightHighInk},   // the leaderboard's rows
    {{0.65f, 0.7f, 0.85f, 1}, {0.27f, 0.31f, 0.45f, 1}, kDarkHighInk, kLightHighInk}, // its dates
};

// Tints of images: only what is not white, since white pictures carry their own colours.
const Inks kImageTints[] = {
    {parts::kGold, kLightAmber, kDarkHighGold, kLightHighAmber},
    {menu::kAccentText, kLightAmber, kDarkHighGold, kLightHighAmber},
    {layout::kBestScoreColor, kLightAmber, kDarkHighGold, kLightHighAmber},
    {menu::kCover, {0.93f, 0.95f, 0.98f, 1}, menu::kCover, {0.93f, 0.95f, 0.98f, 1}},
    {menu::kBlocker, {0.55f, 0.60f, 0.72f, 1}, menu::kBlocker, {0.55f, 0.60f, 0.72f, 1}},
    // The dimmers under the panels: a pale veil in the light theme, so the panels' texts
    // that stand on it read in the theme's dark ink.
    {{0, 0, 0, 1}, {0.86f, 0.89f, 0.95f, 1}, {0, 0, 0, 1}, {0.86f, 0.89f, 0.95f, 1}},
    // The how-to-play text's edge fades, in the tall card's colour by the view's top and
    // bottom (the light card_tall.svg there: #fdfdfe and #f1f4f9).
    {menu::kInfoCardTopColor, {0.992f, 0.992f, 0.996f, 1}, menu::kInfoCardTopColor, {0.992f, 0.992f, 0.996f, 1}},
    {menu::kInfoCardBottomColor, {0.945f, 0.957f, 0.976f, 1}, menu::kInfoCardBottomColor,
     {0.945f, 0.957f, 0.976f, 1}},
};

// Paths are matched whole, and each one listed needs a file of the same name under ui/light/.
const char* const kLightPictures[] = {
    "ui/background.svg", "ui/card.svg", "ui/card_tall.svg", "ui/card_wide.svg",
    "ui/board_frame.svg", "ui/slot.svg", "ui/star_empty.svg", "ui/countdown_track.svg",
};

// Buttons whose white captions need a deeper face to reach the high-contrast ratio.
const char* const kHighContrastPictures[] = {"ui/button_primary.svg", "ui/button_secondary.svg",
                                             "ui/button_round.svg"};

// Indexed by the numeric value of BlockColorName, so the order here has to stay that of the enum.
const char* const kPatternNames[] = {"red",         "green",  "blue", "yellow",    "violet",
                                     "green_white", "orange", "pink", "green_dark"};

// The first matching row wins. The result points into the table itself, which lives for the whole
// run, and is null when the colour has no row.
template <std::size_t N> const Inks* lookUp(const Inks (&table)[N], Color dark) {
    for (const Inks& inks : table)
        if (sameInk(inks.dark, dark)) return &inks;
    return nullptr;
}

// Dropping the first three characters removes "ui/": "ui/button_round.svg" becomes
// "ui/high/button_round.svg". An empty result means the picture has no high-contrast version.
std::string highContrastPicture(const std::string& path) {
    for (const char* picture : kHighContrastPictures)
        if (path == picture) return "ui/high/" + path.substr(3);
    return {};
}

// Without inks the graphic keeps its own colour in all four looks and only its picture changes.
// Does not look for an existing follower; the caller has to.
void addFollower(platform::SceneObject& object, Color dark, const Inks* inks, platform::Sprite darkSprite,
                 platform::Sprite lightSprite) {
    auto& themed = object.addComponent<ThemedGraphic>();
    themed.darkColor = dark;
    themed.lightColor = inks ? inks->light : dark;
    themed.darkHighContrast = inks ? inks->darkHigh : dark;
    themed.lightHighContrast = inks ? inks->lightHigh : dark;
    themed.darkSprite = std::move(darkSprite);
    themed.lightSprite = std::move(lightSprite);
}

// Depth first. The flag is handed down, so everything below a button counts as its face, however
// deep, while the button's own image is still looked up by its tint.
void follow(platform::SceneObject& object, bool onButtonFace) {
    const bool isButton = object.getComponent<platform::Button>() != nullptr;
    // An object that already has a follower keeps it, which also makes a second walk over the same
    // tree harmless; its children are visited all the same.
    if (!object.getComponent<ThemedGraphic>()) {
        if (auto* text = object.getComponent<platform::Text>()) {
            if (const Inks* inks = onButtonFace ? nullptr : lookUp(kTextInks, text->color()))
                addFollower(object, text->color(), inks, {}, {});
        } else if (auto* image = object.getComponent<platform::Image>()) {
            const Inks* inks = onButtonFace ? nullptr : lookUp(kImageTints, image->color());
            platform::Sprite darkSprite, lightSprite;
            // The light sprite is a copy with only the path replaced, so its other settings match
            // the dark one. Both stay empty when the picture has no light version. Pictures are
            // swapped on a button's face too; only the tints are held back there.
            if (std::string path = lightPicture(image->sprite().path); !path.empty()) {
                darkSprite = image->sprite();
                lightSprite = darkSprite;
                lightSprite.path = std::move(path);
            }
            const std::string high = highContrastPicture(image->sprite().path);
            if (inks || !lightSprite.empty() || !high.empty()) {
                addFollower(object, image->color(), inks, darkSprite, lightSprite);
                if (!high.empty()) {
                    platform::Sprite& highSprite = object.getComponent<ThemedGraphic>()->highContrastSprite;
                    highSprite = image->sprite();
                    highSprite.path = high;
                }
            }
        }
    }
    // A button inside a button stays on a face, since the flag is never cleared on the way down.
    for (std::size_t i = 0; i < object.childCount(); ++i) follow(object.child(i), onButtonFace || isButton);
}

} // namespace

// Looks in the text table only; a colour known just as an image tint gives nullopt.
std::optional<Color> lightCounterpart(Color dark) {
    const Inks* inks = lookUp(kTextInks, dark);
    return inks ? std::optional<Color>(inks->light) : std::nullopt;
}

std::string lightPicture(const std::string& path) {
    for (const char* picture : kLightPictures)
        if (path == picture) return "ui/light/" + path.substr(3);
    return {};
}

platform::Sprite cellPicture(std::optional<BlockColorName> name, bool patterns, bool outlined) {
    const std::string folder = outlined ? "ui/outlined/" : "ui/";
    // No name becomes the index one past the last pattern, so the check below sends an empty cell
    // to the plain picture, as it does a value outside the table.
    const auto index = name ? static_cast<std::size_t>(*name) : std::size(kPatternNames);
    if (!patterns || index >= std::size(kPatternNames)) return {folder + "cell.svg"};
    // For index 3 this gives "ui/patterns/yellow.svg", or "ui/outlined/yellow.svg" when outlined:
    // the outlined folder has no patterns subfolder.
    return {(outlined ? folder : folder + "patterns/") + kPatternNames[index] + ".svg"};
}

void followTheme(platform::SceneObject& root) { follow(root, false); }

// Call it once for an object, and before followTheme, which then leaves these colours in place.
void followLook(platform::SceneObject& object, const LookColors& colors) {
    const Inks inks{colors.dark, colors.light, colors.darkHigh, colors.lightHigh};
    addFollower(object, colors.dark, &inks, {}, {});
}

platform::Image& addControlEdge(platform::SceneObject& control, std::string picture) {
    // The edge takes the control's size as it is now, so the control has to be sized first.
    platform::Image& edge = parts::picture(control, "Edge", std::move(picture), {0, 0}, control.rect().sizeDelta());
    // The edge lies over the control and must not catch the pointer in its place.
    edge.setRaycastTarget(false);
    // The alpha is set here because the look's colours replace only the red, green and blue.
    edge.setColor(kControlEdge.dark.withAlpha(kControlEdgeAlpha));
    followLook(edge.sceneObject(), kControlEdge);
    return edge;
}

} // namespace scenes
