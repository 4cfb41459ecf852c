#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextRow.h"
#include "scenes/InfoText.h"
#include "scenes/MenuLayout.h"
#include "platform/ui/FocusScope.h"
#include "scenes/MenuPanels.h"
#include "scenes/PanelParts.h"
#include "screens/GameInfoPanel.h"
#include "screens/ScrollIndicator.h"

#include <string>

namespace scenes::menu {
namespace {

using platform::SceneObject;

constexpr float kHeadingFont = 40;
constexpr float kBodyFont = 30;
// The column puts kLineGap between lines; a heading's box leaves a little more above it.
constexpr float kLineGap = 14;
// The 62 - 58 = 4 units left over sit above the heading's text, so with the column's gap of 14 it
// stands 18 units below the line before it.
constexpr float kHeadingHeight = 62;
constexpr float kHeadingTextHeight = 58;
constexpr float kRowHeight = 34;
constexpr float kParagraphStartHeight = 40; // replaced by the column with the drawn height
constexpr float kBottomMargin = 24;

// A box spanning the content's width, hanging from its top; the column places it.
void hangFromTop(platform::RectTransform& rect, float height) {
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, a later change of height moves only the bottom.
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({0, 0});
    rect.setSizeDelta({kInfoViewSize.x, height});
}

// The size given here is only a start: callers stretch the label over its box or pass it to
// hangFromTop afterwards.
platform::Text& leftText(SceneObject& parent, const std::string& name, std::string_view text, float fontSize) {
    auto& label = parts::label(parent, name, std::string(text), {0, 0}, {kInfoViewSize.x, fontSize}, fontSize,
                               false, kSoftText);
    label.setAlign(platform::TextAlign::Left);
    return label;
}

void addLine(SceneObject& content, const InfoLine& line, std::size_t index) {
    const std::string name = "Line" + std::to_string(index);
    switch (line.kind) {
    case InfoLine::Kind::Heading: {
        SceneObject& box = content.createChild(name);
        hangFromTop(box.rect(), kHeadingHeight);
        auto& heading = leftText(box, "Text", line.text, kHeadingFont);
        heading.sceneObject().rect().setStretched(0, 0, 0, kHeadingHeight - kHeadingTextHeight);
        heading.setBold(true);
        heading.setColor(kAccentText);
        break;
    }
    case InfoLine::Kind::Paragraph: {
        auto& paragraph = leftText(content, name, line.text, kBodyFont);
        hangFromTop(paragraph.sceneObject().rect(), kParagraphStartHeight);
        paragraph.setWrap(true);
        break;
    }
    case InfoLine::Kind::Row: {
        SceneObject& box = content.createChild(name);
        hangFromTop(box.rect(), kRowHeight);
        auto& label = leftText(box, "Text", line.text, kBodyFont);
        label.sceneObject().rect().setStretched();
        auto& value = leftText(box, "Value", line.value, kBodyFont);
        value.sceneObject().rect().setStretched();
        value.setAlign(platform::TextAlign::Right);
        value.setBold(true);
        value.setColor(kText);
        // In the smallest windows the value goes under its name.
        auto& row = box.addComponent<platform::TextRow>();
        row.label = label;
        row.value = value;
        row.lineHeight = kRowHeight;
        break;
    }
    }
}

// Over the view's top and bottom edges, drawn after the text; they take no press, so a drag
// there still scrolls.
void addEdgeFades(SceneObject& card) {
    const float top = kInfoViewPosition.y + kInfoViewSize.y / 2;
    const float bottom = kInfoViewPosition.y - kInfoViewSize.y / 2;
    const platform::Vec2 size{kInfoViewSize.x, kInfoFadeHeight};
    auto& topFade =
        parts::picture(card, "TopFade", "ui/fade_down.svg", {kInfoViewPosition.x, top - kInfoFadeHeight / 2}, size);
    topFade.setColor(kInfoCardTopColor);
    topFade.setRaycastTarget(false);
    auto& bottomFade = parts::picture(card, "BottomFade", "ui/fade_up.svg",
                                      {kInfoViewPosition.x, bottom + kInfoFadeHeight / 2}, size);
    bottomFade.setColor(kInfoCardBottomColor);
    bottomFade.setRaycastTarget(false);
}

platform::ScrollView& addScrollingText(SceneObject& card) {
    SceneObject& view = parts::node(card, "Scroll", kInfoViewPosition, kInfoViewSize);
    view.addComponent<platform::RectMask>();
    // An invisible face, so a drag anywhere in the text moves it.
    view.addComponent<platform::Image>().setColor({1, 1, 1, 0});
    auto& scroll = view.addComponent<platform::ScrollView>();

    SceneObject& content = view.createChild("Content");
    content.rect().setAnchors({0, 1}, {1, 1});
    content.rect().setPivot({0.5f, 1});
    content.rect().setAnchoredPosition({0, 0});
    const auto& lines = infoLines();
    for (std::size_t i = 0; i < lines.size(); ++i) addLine(content, lines[i], i);
    // The paragraphs take as many lines as the font needs at the size they are drawn.
    auto& column = content.addComponent<platform::ColumnLayout>();
    column.spacing = kLineGap;
    column.paddingTop = kInfoTextTopPadding;
    column.paddingBottom = kBottomMargin;
    column.arrange();
    scroll.content = content;
    addEdgeFades(card);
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
    const platform::Ref<GameInfoPanel> self(panel);
    const auto hide = [self] {
        if (GameInfoPanel* p = self.get()) p->Hide();
    };
    // On its way out it hands the focus and back to the menu at once.
    auto& scope = root.addComponent<platform::FocusScope>();
    scope.isOpen = [self] { return self && self->IsOpen(); };
    scope.onBack = hide;

    parts::dimmer(root, "Dim", 0.62f);
    SceneObject& card = parts::picture(root, "Card", "ui/card_tall.svg", {0, 0}, kInfoCardSize).sceneObject();
    parts::label(card, "Title", "INFORMATION", kInfoTitlePosition, {460, 70}, kInfoTitleFontSize);
    panel._scrollRect = addScrollingText(card);
    // How much is left below: a thumb on a thin track beside the text.
    auto& track = parts::picture(card, "ScrollTrack", "ui/round_rect.svg",
                                 {kInfoViewPosition.x + kInfoViewSize.x / 2 + 22, kInfoViewPosition.y},
                                 {10, kInfoViewSize.y});
    track.setColor({0.05f, 0.07f, 0.15f, 0.45f});
    track.setRaycastTarget(false);
    auto& thumb = parts::picture(track.sceneObject(), "ScrollThumb", "ui/round_rect.svg", {0, 0}, {10, 140});
    thumb.setColor(parts::kGold);
    thumb.setRaycastTarget(false);
    auto& indicator = track.sceneObject().addComponent<ScrollIndicator>();
    indicator._scroll = panel._scrollRect;
    indicator._thumb = thumb.sceneObject();
    parts::roundButton(card, "CloseButton", "icon_close", kInfoClosePosition, kInfoCloseSize, hide);
    root.setActive(false);
    return panel;
}

} // namespace scenes::menu
