#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "scenes/InfoText.h"
#include "scenes/MenuLayout.h"
#include "platform/ui/FocusScope.h"
#include "scenes/MenuPanels.h"
#include "scenes/PanelParts.h"
#include "screens/GameInfoPanel.h"

#include <string>

namespace scenes::menu {
namespace {

using platform::SceneObject;

constexpr float kHeadingFont = 40;
constexpr float kBodyFont = 30;
constexpr float kHeadingHeight = 76;
constexpr float kLineHeight = 40;
constexpr float kParagraphGap = 14;
constexpr float kRowHeight = 48;
constexpr float kBottomMargin = 24;

float heightOf(const InfoLine& line) {
    switch (line.kind) {
    case InfoLine::Kind::Heading:
        return kHeadingHeight;
    case InfoLine::Kind::Row:
        return kRowHeight;
    case InfoLine::Kind::Paragraph:
        break;
    }
    return static_cast<float>(line.lines) * kLineHeight + kParagraphGap;
}

// A label spanning the content's width, its top `top` units below the content's top.
platform::Text& textAt(SceneObject& content, const std::string& name, std::string_view text, float top,
                       float height, float fontSize) {
    const float width = kInfoViewSize.x;
    auto& label =
        parts::label(content, name, std::string(text), {0, 0}, {width, height}, fontSize, false, kSoftText);
    auto& rect = label.sceneObject().rect();
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({0, -top});
    label.setAlign(platform::TextAlign::Left);
    return label;
}

void addLine(SceneObject& content, const InfoLine& line, std::size_t index, float top) {
    const std::string name = "Line" + std::to_string(index);
    switch (line.kind) {
    case InfoLine::Kind::Heading: {
        auto& heading = textAt(content, name, line.text, top + 18, kHeadingHeight - 18, kHeadingFont);
        heading.setBold(true);
        heading.setColor(kAccentText);
        break;
    }
    case InfoLine::Kind::Paragraph:
        textAt(content, name, line.text, top, static_cast<float>(line.lines) * kLineHeight, kBodyFont)
            .setWrap(true);
        break;
    case InfoLine::Kind::Row: {
        textAt(content, name, line.text, top, kRowHeight, kBodyFont);
        auto& value = textAt(content, name + "Value", line.value, top, kRowHeight, kBodyFont);
        value.setAlign(platform::TextAlign::Right);
        value.setBold(true);
        value.setColor(kText);
        break;
    }
    }
}

platform::ScrollView& addScrollingText(SceneObject& card) {
    SceneObject& view = parts::node(card, "Scroll", kInfoViewPosition, kInfoViewSize);
    view.addComponent<platform::RectMask>();
    // An invisible face, so a drag anywhere in the text moves it.
    view.addComponent<platform::Image>().setColor({1, 1, 1, 0});
    auto& scroll = view.addComponent<platform::ScrollView>();

    SceneObject& content = view.createChild("Content");
    float top = 0;
    const auto& lines = infoLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        addLine(content, lines[i], i, top);
        top += heightOf(lines[i]);
    }
    content.rect().setAnchors({0, 1}, {1, 1});
    content.rect().setPivot({0.5f, 1});
    content.rect().setAnchoredPosition({0, 0});
    content.rect().setSizeDelta({0, top + kBottomMargin});
    scroll.content = content;
    return scroll;
}

} // namespace

GameInfoPanel& addInfoPanel(SceneObject& canvas) {
    SceneObject& root = canvas.createChild("InfoPanel");
    root.rect().setStretched();
    auto& group = root.addComponent<platform::CanvasGroup>();
    group.setAlpha(0);
    auto& panel = root.addComponent<GameInfoPanel>();
    panel._rootCanvasGroup = group;
    root.addComponent<platform::FocusScope>();

    parts::dimmer(root, "Dim", 0.62f);
    SceneObject& card = parts::picture(root, "Card", "ui/card_tall.svg", {0, 0}, kInfoCardSize).sceneObject();
    parts::label(card, "Title", "INFORMATION", kInfoTitlePosition, {460, 70}, kInfoTitleFontSize);
    panel._scrollRect = addScrollingText(card);
    parts::roundButton(card, "CloseButton", "icon_close", kInfoClosePosition, kInfoCloseSize,
                       [ref = platform::Ref<GameInfoPanel>(panel)] {
                           if (GameInfoPanel* p = ref.get()) p->Hide();
                       });
    root.setActive(false);
    return panel;
}

} // namespace scenes::menu
