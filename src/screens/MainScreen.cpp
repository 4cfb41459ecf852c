#include "screens/MainScreen.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/services/Browser.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "save/PlayerKeys.h"
#include "screens/LeaderboardOverlay.h"
#include "platform/core/Log.h"
#include "screens/ScreenServices.h"
#include "screens/StatisticsOverlay.h"
#include "gameservices/GooglePlayServiceManager.h"

#include <string>

using platform::Ease;
namespace tween = platform::tween;

void MainScreen::start() {
    if (platform::SceneObject* panel = settingPanel.get())
        settingCanvasGroup = panel->getComponent<platform::CanvasGroup>();
    if (platform::Image* cover = rootCanvasGroup.get()) tween::fade(*cover, 0, kRevealSeconds);
    if (platform::Text* best = bestScoreText.get())
        best->setText(std::to_string(PlayerKeys::Instance().BEST_SCORE.readCount()));
    startRoutine(loadMainGame());
}

void MainScreen::update() {
    // The phone's back key arrives as Escape; a gamepad's B is the same action.
    if (platform::Input::getActionDown(platform::NavAction::Back) && !LeaderboardOverlay::closeOnBackKey())
        OnKeyBack();
}

platform::Routine MainScreen::loadMainGame() {
    loadMainGameAsync = platform::SceneManager::loadSceneAsync(kGameScene);
    loadMainGameAsync->setAllowSceneActivation(false);
    // Held back, the load cannot finish: this waits until Play has let the game in.
    co_await loadMainGameAsync;
}

void MainScreen::OnPlayBtnClick() {
    screens::btnPlayClickSfx();
    startRoutine(coverThenPlay());
}

platform::Routine MainScreen::coverThenPlay() {
    _leaving = true;
    if (platform::Image* cover = rootCanvasGroup.get()) {
        // Play during the opening reveal: the reveal must not outlast this fade and uncover the menu again.
        tween::kill(*cover);
        // From here on the menu is on its way out: its buttons must not open anything over the game.
        cover->setRaycastTarget(true);
        co_await tween::fade(*cover, 1, kCoverSeconds);
    }
    if (loadMainGameAsync) loadMainGameAsync->setAllowSceneActivation(true);
}

void MainScreen::OnRateBtnClick() {
    screens::logEvent("rate_btn_menu_scene");
    screens::btnClickSfx();
    screens::rateGame();
}

void MainScreen::OnRankBtnClick() {
    screens::logEvent("rank_btn_menu_scene");
    screens::btnClickSfx();
    screens::showLeaderBoard();
}

void MainScreen::OnSettingBtnClick() {
    screens::logEvent("setting_btn_menu_scene");
    screens::btnClickSfx();
    showSetting();
}

void MainScreen::OnCloseSettingBtnClick() {
    screens::logEvent("close_setting_btn_menu_scene");
    screens::btnClickSfx();
    hideSetting();
}

void MainScreen::OnInfoBtnClick() {
    screens::logEvent("info_btn_menu_scene");
    screens::btnClickSfx();
    if (GameInfoPanel* info = gameInfoPanel.get()) info->Show();
}

void MainScreen::OnFbBtnClick() {
    screens::logEvent("fb_btn_menu_scene");
    screens::btnClickSfx();
    platform::Services::browser().openUrl(socialPageUrl);
}

void MainScreen::OnMoreGameBtnClick() {
    screens::logEvent("more_game_btn_menu_scene");
    screens::btnClickSfx();
    platform::Services::browser().openUrl(downloadMoreUrl());
}

void MainScreen::OnStatsBtnClick() {
    screens::btnClickSfx();
    if (!StatisticsOverlay::openLive()) platform::logLine("MainScreen: no statistics screen to open");
}

void MainScreen::OnShareButtonClick() {
    platform::Services::shareSheet().share("Download Vornel now!", GooglePlayServiceManager::downloadUrl(),
                                           "Vornel Puzzle!");
}

void MainScreen::showSetting() {
    platform::SceneObject* panel = settingPanel.get();
    if (!panel) return;
    if (platform::CanvasGroup* group = settingCanvasGroup.get()) {
        tween::fade(*group, 1, kSettingSeconds);
        group->setBlocksRaycasts(true);
    }
    panel->setActive(true);
    // A close still under way must not hide the panel that is coming back in.
    tween::kill(*panel);
    tween::anchorPos(*panel, kSettingShown, kSettingSeconds).ease(Ease::OutBack);
    if (platform::Image* blocker = imgBlocker.get()) blocker->sceneObject().setActive(true);
}

void MainScreen::hideSetting() {
    platform::SceneObject* panel = settingPanel.get();
    if (!panel) return;
    if (platform::CanvasGroup* group = settingCanvasGroup.get()) {
        tween::fade(*group, 0, kSettingSeconds);
        // The card fades as it slides away over the menu: presses reach the menu's buttons.
        group->setBlocksRaycasts(false);
    }
    tween::kill(*panel);
    startRoutine(slideSettingAway(*panel));
    if (platform::Image* blocker = imgBlocker.get()) blocker->sceneObject().setActive(false);
}

platform::Routine MainScreen::slideSettingAway(platform::SceneObject& panel) {
    const platform::Ref<platform::SceneObject> leaving(panel);
    co_await tween::anchorPos(panel, kSettingHidden, kSettingSeconds).ease(Ease::InBack);
    if (platform::SceneObject* hidden = leaving.get()) hidden->setActive(false);
}

void MainScreen::OnKeyBack() {
    if (!_isNeedShowToastExit) {
        platform::Application::quit();
        return;
    }
    _isNeedShowToastExit = false;
    showToastOnUiThread(kExitToast);
    startRoutine(WaitForExitGame(kExitWindowSeconds));
}

platform::Routine MainScreen::WaitForExitGame(float time) {
    co_await platform::wait::seconds(time);
    _isNeedShowToastExit = true;
}

void MainScreen::showToastOnUiThread(std::string str) {
    toastString = std::move(str);
    // On the phone this fetches the running activity and hands showToast to its UI thread;
    // here the main thread is the UI thread, so the toast is shown straight away.
    currentActivity = ActivityHandle{};
    showToast();
}

void MainScreen::showToast() {
    platform::Services::toast().show(toastString, kToastSeconds);
}

void MainScreen::remapRefs(const platform::RefRemap& remap) {
    remap(settingPanel);
    remap(imgBlocker);
    remap(bestScoreText);
    remap(rootCanvasGroup);
    remap(gameInfoPanel);
    remap(settingCanvasGroup);
}
