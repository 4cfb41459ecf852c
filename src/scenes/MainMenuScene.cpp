#include "scenes/MainMenuScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "scenes/Backdrop.h"
#include "scenes/BuildSettings.h"
#include "scenes/LongLivedSetup.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuPanels.h"
#include "scenes/PanelParts.h"
#include "scenes/ThemePalette.h"
#include "screens/ImageAutoJump.h"
#include "screens/MainScreen.h"

#include <functional>

namespace scenes {
namespace {

using platform::SceneObject;
using namespace scenes::menu;

// A button handler that asks the screen at click time: the screen dies with the scene.
std::function<void()> bind(MainScreen& screen, void (MainScreen::*handler)()) {
    // The captured Ref yields null once the screen is gone, so a late click does nothing.
    return [ref = platform::Ref<MainScreen>(screen), handler] {
        if (MainScreen* s = ref.get()) (s->*handler)();
    };
}

// An empty sprite gives a plain face in the tint, as the blocker and the cover use it. Hits stay
// at the image's default, so callers that must let presses through turn them off themselves.
platform::Image& fullScreen(SceneObject& parent, std::string name, platform::Sprite sprite, platform::Color tint) {
    auto& object = parent.createChild(std::move(name));
    object.rect().setStretched();
    auto& image = object.addComponent<platform::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(tint);
    return image;
}

void addTitle(SceneObject& canvas) {
    parts::picture(canvas, "Logo", "ui/logo_blocks.svg", kLogoPosition, kLogoSize).setRaycastTarget(false);
    parts::label(canvas, "Title", "VORNEL", kTitlePosition, {680, 140}, kTitleFontSize);
}

platform::Text& addBestScore(SceneObject& canvas) {
    auto& crown = parts::picture(canvas, "Crown", "icons/icon_crown.svg", kCrownPosition, {kCrownSize, kCrownSize});
    crown.setRaycastTarget(false);
    crown.setColor(kAccentText);
    auto& best =
        parts::label(canvas, "BestScore", "0", kBestPosition, kBestSize, kBestFontSize, true, kAccentText);
    best.setAlign(platform::TextAlign::Left);
    return best;
}

platform::Button& addPlayButton(SceneObject& canvas, MainScreen& screen) {
    auto& play = parts::pillButton(canvas, "PlayButton", parts::PillStyle::Primary, "PLAY", "icon_play",
                                   kPlayPosition, kPlayWidth, bind(screen, &MainScreen::OnPlayBtnClick));
    // Relies on pillButton making a child named Caption with a Text on it, so that name and
    // component must stay.
    play.sceneObject().findChild("Caption")->getComponent<platform::Text>()->setFontSize(kPlayFontSize);
    // The Play button tilts now and then, to draw the eye to it.
    play.sceneObject().addComponent<ImageAutoJump>();
    return play;
}

void addRoundButtons(SceneObject& canvas, MainScreen& screen) {
    struct Entry {
        const char* name;
        const char* icon;
        void (MainScreen::*handler)();
        const char* shownName;
    };
    const Entry rowOne[] = {{"RateButton", "icon_rate", &MainScreen::OnRateBtnClick, "Rate the game"},
                            {"RankButton", "icon_rank", &MainScreen::OnRankBtnClick, "Ranking"},
                            {"SettingButton", "icon_settings", &MainScreen::OnSettingBtnClick, "Settings"},
                            {"InfoButton", "icon_info", &MainScreen::OnInfoBtnClick, "How to play"}};
    const Entry rowTwo[] = {{"ShareButton", "icon_share", &MainScreen::OnShareButtonClick, "Share"},
                            {"FbButton", "icon_social", &MainScreen::OnFbBtnClick, "Our page"},
                            {"MoreGameButton", "icon_more_games", &MainScreen::OnMoreGameBtnClick, "More games"},
                            {"StatsButton", "icon_stats", &MainScreen::OnStatsBtnClick, "Statistics"}};
    auto row = [&](const auto& entries, float y, parts::TagSide side) {
        const float count = static_cast<float>(std::size(entries));
        float x = -(count - 1) * kRoundPitch / 2;
        for (const Entry& e : entries) {
            auto& button = parts::roundButton(canvas, e.name, e.icon, {x, y}, kRoundSize, bind(screen, e.handler));
            parts::nameTag(button, e.shownName, side);
            x += kRoundPitch;
        }
    };
    // The rows stand closer than a name is tall: the first row's names go above it, towards
    // Play's lower edge, the second row's below it, where nothing else is.
    row(rowOne, kRowOneY, parts::TagSide::Above);
    row(rowTwo, kRowTwoY, parts::TagSide::Below);
}

void addMenu(platform::Scene& scene) {
    SceneObject& canvas = scene.createRoot("MainMenu");
    canvas.rect().setStretched();
    canvas.addComponent<platform::Canvas>();
    auto& screen = canvas.addComponent<MainScreen>();
    screen.socialPageUrl = build::kSocialPageUrl;
    screen.developerPageUrl = build::kDeveloperPageUrl;

    fullScreen(canvas, "Background", backgroundPicture(), {1, 1, 1, 1}).setRaycastTarget(false);
    addTitle(canvas);
    screen.bestScoreText = addBestScore(canvas);
    canvas.addComponent<platform::FocusScope>().firstFocus = addPlayButton(canvas, screen);
    addRoundButtons(canvas, screen);

    // The blocker takes every press that misses the settings card while it is open.
    auto& blocker = fullScreen(canvas, "Blocker", {}, kBlocker);
    blocker.sceneObject().setActive(false);
    screen.imgBlocker = blocker;
    screen.settingPanel = addSettingsPanel(canvas, screen);
    screen.gameInfoPanel = addInfoPanel(canvas);

    // Part-covering when the scene loads; it lets presses through while it reveals the menu and takes
    // them once Play has it cover the menu again (MainScreen). Keys and pads too: as the
    // topmost scope, with no button of its own, it takes every move, press and back.
    auto& cover = fullScreen(canvas, "Cover", {}, kCover);
    cover.setRaycastTarget(false);
    screen.rootCanvasGroup = cover;
    auto& coverScope = cover.sceneObject().addComponent<platform::FocusScope>();
    coverScope.isOpen = [ref = platform::Ref<MainScreen>(screen)] { return ref && ref->IsLeaving(); };
    coverScope.onBack = [] {};
    followTheme(canvas);
}

} // namespace

void buildMainMenu(platform::Scene& scene) {
    addLongLivedComponents(scene);
    addMenu(scene);
}

} // namespace scenes
