/*
 * Builds the shared panel pieces from small steps: a helper makes a child, sizes its rect, adds
 * what draws it and returns a reference to the result. A button is one object carrying the
 * picture, the edge and the Button, with its icon and caption as children. Those children take no
 * raycasts, so a press on the icon or the words lands on the object that holds the Button. A name
 * tag is added afterwards to a finished button, because it is placed from the button's height.
 */
#include "scenes/PanelParts.h"

#include "scenes/ThemePalette.h"
#include "screens/ButtonName.h"

namespace scenes::parts {
namespace {

// The button pictures have a lip below the face: the face's centre sits above the middle.
constexpr float kPillFaceLift = 7.0f / 110.0f;
constexpr float kRoundFaceLift = 7.0f / 120.0f;
// Height over width of the pill art: a pill 360 wide is 110 high, one 180 wide is 55.
constexpr float kPillAspect = 110.0f / 360.0f;
constexpr float kFullEdgeDiameter = 110;

platform::Image& iconOn(platform::SceneObject& parent, const std::string& icon, platform::Vec2 position, float size) {
    platform::Image& image = picture(parent, "Icon", "icons/" + icon + ".svg", position, {size, size});
    image.setRaycastTarget(false);
    return image;
}

} // namespace

platform::SceneObject& node(platform::SceneObject& parent, std::string name, platform::Vec2 position, platform::Vec2 size) {
    platform::SceneObject& o = parent.createChild(std::move(name));
    o.rect().setCentered(position, size);
    return o;
}

// The image keeps its default raycast target, which the icons and labels here switch off: that is
// what holds presses back.
platform::Image& dimmer(platform::SceneObject& parent, std::string name, float alpha) {
    platform::SceneObject& o = parent.createChild(std::move(name));
    o.rect().setStretched();
    auto& image = o.addComponent<platform::Image>();
    image.setColor({0, 0, 0, alpha});
    return image;
}

platform::Image& picture(platform::SceneObject& parent, std::string name, std::string sprite, platform::Vec2 position,
                         platform::Vec2 size) {
    auto& image = node(parent, std::move(name), position, size).addComponent<platform::Image>();
    image.setSprite({std::move(sprite)});
    return image;
}

platform::Text& label(platform::SceneObject& parent, std::string name, std::string text, platform::Vec2 position,
                      platform::Vec2 size, float fontSize, bool bold, platform::Color color) {
    auto& t = node(parent, std::move(name), position, size).addComponent<platform::Text>();
    t.setText(std::move(text));
    t.setFontSize(fontSize);
    t.setBold(bold);
    t.setColor(color);
    t.setRaycastTarget(false);
    return t;
}

platform::Button& pillButton(platform::SceneObject& parent, std::string name, PillStyle style, std::string caption,
                             std::string icon, platform::Vec2 position, float width, std::function<void()> onClick,
                             PillCaption place) {
    const float height = width * kPillAspect;
    const char* art = style == PillStyle::Primary ? "ui/button_primary.svg" : "ui/button_secondary.svg";
    platform::Image& base = picture(parent, std::move(name), art, position, {width, height});
    platform::SceneObject& o = base.sceneObject();
    addControlEdge(o, "ui/edge_pill.svg");
    const float faceY = height * kPillFaceLift;
    const float iconSize = height * 0.46f;
    // At width 360 the height is 110: the icon is 50.6 wide and centred at -180 + 60.5 = -119.5.
    const float iconX = -width / 2 + height * 0.55f;
    if (!icon.empty()) iconOn(o, icon, {iconX, faceY}, iconSize);
    // The caption is centred on the face right of the icon, or starts just after it.
    const bool afterIcon = place == PillCaption::AfterIcon && !icon.empty();
    // At width 360 the icon ends at -94.2, so the text's box starts at -86.2 when centred and at
    // -80.2 after the icon. Without an icon it starts at -160, and AfterIcon has no effect.
    const float textLeft = icon.empty() ? -width / 2 + 20 : iconX + iconSize / 2 + (afterIcon ? 14 : 8);
    const float textRight = width / 2 - 24;
    // The child's name matters: the statistics screen finds it by "Caption" to change the font
    // size.
    platform::Text& text = label(o, "Caption", std::move(caption), {(textLeft + textRight) / 2, faceY},
                                 {textRight - textLeft, height * 0.8f}, height * 0.36f);
    if (afterIcon) text.setAlign(platform::TextAlign::Left);
    auto& button = o.addComponent<platform::Button>();
    button.onClick = std::move(onClick);
    return button;
}

platform::Button& roundButton(platform::SceneObject& parent, std::string name, std::string icon, platform::Vec2 position,
                              float diameter, std::function<void()> onClick) {
    platform::Image& base = picture(parent, std::move(name), "ui/button_round.svg", position, {diameter, diameter});
    platform::SceneObject& o = base.sceneObject();
    // The edge keeps about the same width in canvas units on the small buttons.
    addControlEdge(o, diameter >= kFullEdgeDiameter ? "ui/edge_round.svg" : "ui/edge_round_small.svg");
    iconOn(o, icon, {0, diameter * kRoundFaceLift}, diameter * 0.5f);
    auto& button = o.addComponent<platform::Button>();
    button.onClick = std::move(onClick);
    return button;
}

void nameTag(platform::Button& button, std::string name, TagSide side) {
    platform::SceneObject& o = button.sceneObject();
    // size() counts bytes, so a name with letters outside ASCII gets a wider tag than its
    // characters need. The 30 is the label's font size below and must change with it; the width is
    // taken before the name is moved away.
    const float width = ButtonName::kTagPadding + ButtonName::kCharWidthEm * 30 * static_cast<float>(name.size());
    // Its near edge 8 units off the button's.
    const float offset = o.rect().sizeDelta().y / 2 + 36;
    platform::Image& tag = picture(o, "NameTag", "ui/round_rect.svg", {0, side == TagSide::Above ? offset : -offset},
                                   {width, 56});
    tag.setColor({0.04f, 0.05f, 0.12f, 0.92f});
    tag.setRaycastTarget(false);
    label(tag.sceneObject(), "Name", std::move(name), {0, 0}, {width - 16, 50}, 30);
    tag.sceneObject().setActive(false);
    auto& shown = o.addComponent<ButtonName>();
    shown._tag = tag.sceneObject();
}

} // namespace scenes::parts
