#include "scenes/OverlaySetup.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/FocusScope.h"
#include "scenes/PanelParts.h"
#include "scenes/ThemePalette.h"
#include "screens/KeysOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LeaderboardOverlay.h"
#include "screens/ToastOverlay.h"

#include <string>

namespace scenes {
namespace {

// As dark as the game's own overlays, so the menu below does not read as part of the card.
constexpr platform::Color kDim{0, 0, 0, 0.75f};
constexpr platform::Color kTitleColor{1, 1, 1, 1};
constexpr platform::Color kRowColor{0.9f, 0.92f, 1, 1};
constexpr platform::Color kDateColor{0.65f, 0.7f, 0.85f, 1};
constexpr platform::Vec2 kCardSize{600, 800};
constexpr float kFirstRowY = 230;
constexpr float kRowStep = 54;
constexpr float kRowWidth = 270;
constexpr float kKeysCardWidth = 660;
constexpr float kKeysRowWidth = 580;

platform::SceneObject& overlayRoot(platform::Scene& scene, const char* name) {
    auto& root = scene.createRoot(name);
    root.rect().setStretched();
    root.setDrawOnTop(true);
    return root;
}

platform::Text& addText(platform::SceneObject& parent, const std::string& name, platform::Vec2 position,
                        platform::Vec2 size, float fontSize, platform::Color color,
                        platform::TextAlign align) {
    auto& object = parent.createChild(name);
    object.rect().setCentered(position, size);
    auto& text = object.addComponent<platform::Text>();
    text.setFontSize(fontSize);
    text.setColor(color);
    text.setAlign(align);
    text.setRaycastTarget(false);
    return text;
}

void addScoreRows(platform::SceneObject& card, LeaderboardOverlay& overlay) {
    for (std::size_t i = 0; i < LeaderboardOverlay::kRows; ++i) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        const std::string n = std::to_string(i);
        overlay._scoreRows[i] =
            addText(card, "Score_" + n, {-125, y}, {kRowWidth, 48}, 32, kRowColor, platform::TextAlign::Left);
        overlay._dateRows[i] =
            addText(card, "Date_" + n, {125, y}, {kRowWidth, 48}, 24, kDateColor, platform::TextAlign::Right);
    }
}

} // namespace

void addLeaderboardOverlay(platform::Scene& scene) {
    auto& root = overlayRoot(scene, "LeaderboardOverlay");
    auto& overlay = root.addComponent<LeaderboardOverlay>();
    auto& panel = root.createChild("Panel");
    panel.rect().setStretched();
    // The dim layer takes every tap while open, so nothing below is pressed through it.
    auto& dim = panel.addComponent<platform::Image>();
    dim.setColor(kDim);
    auto& card = panel.createChild("Card");
    card.rect().setCentered({0, 0}, kCardSize);
    card.addComponent<platform::Image>().setSprite({"ui/card_tall.svg"});
    overlay._panel = panel;
    overlay._title =
        addText(card, "Title", {0, 330}, {520, 70}, 48, kTitleColor, platform::TextAlign::Center);
    overlay._title->setBold(true);
    overlay._message =
        addText(card, "Message", {0, 0}, {520, 200}, 34, kRowColor, platform::TextAlign::Center);
    overlay._message->setWrap(true);
    addScoreRows(card, overlay);
    // Any tap closes it, and this says so; the button is there for the keyboard and gamepad.
    addText(card, "CloseHint", {0, -345}, {520, 44}, 26, kDateColor, platform::TextAlign::Center)
        .setText("Tap anywhere to close");
    const platform::Ref<LeaderboardOverlay> self(overlay);
    auto close = [self] {
        if (LeaderboardOverlay* o = self.get()) o->Close();
    };
    auto& scope = root.addComponent<platform::FocusScope>();
    scope.isOpen = [self] { return self && self->IsOpen(); };
    scope.onBack = close;
    scope.firstFocus = parts::roundButton(card, "CloseButton", "icon_close", {250, 350}, 84, close);
    followTheme(root);
}

// A text hanging from the top of its column, which stacks it and makes it as tall as it is drawn.
platform::Text& addColumnText(platform::SceneObject& column, const std::string& name, float width, float fontSize,
                              platform::Color color, std::string text) {
    auto& object = column.createChild(name);
    object.rect().setAnchors({0.5f, 1}, {0.5f, 1});
    object.rect().setPivot({0.5f, 1});
    object.rect().setSizeDelta({width, fontSize});
    auto& t = object.addComponent<platform::Text>();
    t.setFontSize(fontSize);
    t.setColor(color);
    t.setWrap(true);
    t.setRaycastTarget(false);
    t.setText(std::move(text));
    return t;
}

void addKeysOverlay(platform::Scene& scene) {
    auto& root = overlayRoot(scene, "KeysOverlay");
    auto& overlay = root.addComponent<KeysOverlay>();
    auto& panel = root.createChild("KeysPanel");
    panel.rect().setStretched();
    panel.addComponent<platform::Image>().setColor(kDim);
    // The card is the column of its rows, as tall as they are drawn: in the smallest window
    // the texts are larger than laid out and some keys take two lines.
    auto& card = panel.createChild("Card");
    card.rect().setCentered({0, 0}, {kKeysCardWidth, 1000});
    card.addComponent<platform::Image>().setSprite({"ui/card_tall.svg"});
    auto& column = card.addComponent<platform::ColumnLayout>();
    column.spacing = 8;
    column.paddingTop = 26;
    column.paddingBottom = 30;
    overlay._panel = panel;
    // Drawn 10.8 ems wide, it needs some room over that in its width: a size rounded up to
    // the next pixel, as the smallest window's is, widens it by up to 3%.
    auto& title = addColumnText(card, "Title", kKeysCardWidth - 180, 40, kTitleColor, "Keys and gamepad");
    title.setBold(true);
    struct Row {
        const char* what;
        const char* keys;
    };
    const Row rows[] = {
        {"Move on the board", "Arrows, W A S D / d-pad"},
        {"Pick a piece", "1 2 3, Tab / shoulders"},
        {"Drop it, press", "Enter, Space / A"},
        {"Back, put back", "Escape / B"},
        {"Pause", "Escape / Start"},
        {"Sound on or off", "M"},
        {"This list", "F1 or ? / Back"},
        {"Full screen", "F11, Alt+Enter"},
        {"Scroll how to play", "Arrows, Page Up/Down / d-pad"},
    };
    for (const Row& row : rows) {
        auto& pair = card.createChild(std::string("KeyRow_") + row.keys);
        pair.rect().setAnchors({0.5f, 1}, {0.5f, 1});
        pair.rect().setPivot({0.5f, 1});
        pair.rect().setSizeDelta({kKeysRowWidth, 80});
        pair.addComponent<platform::ColumnLayout>().spacing = 2;
        addColumnText(pair, std::string("KeyWhat_") + row.keys, kKeysRowWidth, 28, kDateColor, row.what);
        addColumnText(pair, std::string("KeyName_") + row.keys, kKeysRowWidth, 32, kTitleColor, row.keys);
    }
    const platform::Ref<KeysOverlay> self(overlay);
    auto close = [self] {
        if (KeysOverlay* o = self.get()) o->Close();
    };
    auto& scope = root.addComponent<platform::FocusScope>();
    scope.isOpen = [self] { return self && self->IsOpen(); };
    scope.onBack = close;
    // Beside the title, which the column places.
    scope.firstFocus =
        parts::roundButton(title.sceneObject(), "CloseButton", "icon_close", {kKeysCardWidth / 2 - 54, 0}, 84, close);
    panel.setActive(false);
    followTheme(root);
}

void addToastOverlay(platform::Scene& scene) {
    auto& root = overlayRoot(scene, "ToastOverlay");
    auto& overlay = root.addComponent<ToastOverlay>();
    auto& pill = root.createChild("Toast");
    // Anchored to the middle of the bottom edge, so the pill keeps its distance from the bottom on
    // a canvas of any height.
    pill.rect().setAnchors({0.5f, 0}, {0.5f, 0});
    pill.rect().setAnchoredPosition({0, 170});
    pill.rect().setSizeDelta({600, 120});
    auto& image = pill.addComponent<platform::Image>();
    image.setSprite({"ui/toast.svg"});
    image.setRaycastTarget(false);
    overlay._pill = pill.addComponent<platform::CanvasGroup>();
    // The pill only informs, so its group blocks nothing and presses go through to the scene
    // below.
    overlay._pill->setBlocksRaycasts(false);
    // Raised by 4, the 100-high text leaves 6 units above and 14 below in the 120-high pill, with
    // 30 at each side.
    auto& text = addText(pill, "Text", {0, 4}, {540, 100}, 28, kTitleColor, platform::TextAlign::Center);
    text.setWrap(true);
    overlay._text = text;
}

} // namespace scenes
