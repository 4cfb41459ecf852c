#include "screens/ScreenServices.h"

#include "board/BlockTrayManager.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "play/GamePlay.h"
#include "screens/GameReviveController.h"
#include "services/AdController.h"
#include "services/GooglePlayServiceManager.h"
#include "services/SoundManager.h"

#include <set>
#include <string>

namespace screens {
namespace {

// An absent manager is a scene fault; one line is enough to find it.
void logMissingOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) platform::logLine("screens: no live " + what);
}

} // namespace

void btnClickSfx() {
    if (SoundManager* s = SoundManager::Instance.get()) s->BtnClickSfx();
}
void btnPlayClickSfx() {
    if (SoundManager* s = SoundManager::Instance.get()) s->BtnPlayClickSfx();
}
void loseGameSfx() {
    if (SoundManager* s = SoundManager::Instance.get()) s->LoseGameSfx();
}

void logEvent(std::string_view name) { platform::Services::analytics().logEvent(name); }
void logEvent(std::string_view name, std::string_view paramName, int value) {
    platform::Services::analytics().logEvent(name, paramName, value);
}

void reportScore(int score) {
    if (GooglePlayServiceManager* games = GooglePlayServiceManager::Instance.get()) {
        games->ReportScore(games->leaderboardId, score, {});
        return;
    }
    logMissingOnce("games service");
}

void showLeaderBoard() {
    if (GooglePlayServiceManager* games = GooglePlayServiceManager::Instance.get()) {
        games->ShowLeaderBoard();
        return;
    }
    logMissingOnce("games service");
}

void rateGame() {
    if (GooglePlayServiceManager* games = GooglePlayServiceManager::Instance.get()) {
        games->RateGame();
        return;
    }
    logMissingOnce("games service");
}

void cancelReviveOffer() {
    if (GamePlay* play = GamePlay::Instance.get())
        if (GameReviveController* revive = play->_gameReviveController.get()) revive->cancelOffer();
}

void startNewGame() {
    cancelReviveOffer();
    if (BlockTrayManager* tray = BlockTrayManager::Instance.get()) tray->ResetGame();
    else logMissingOnce("tray");
    if (GamePlay* play = GamePlay::Instance.get()) play->SetScore();
}

bool rewardedVideoAvailable() {
    if (AdController* ads = AdController::Instance.get()) return ads->RewardedVideoAvaiable();
    logMissingOnce("advert front");
    return false;
}

bool showVideoReward(std::function<void()> success, std::function<void()> fail) {
    if (AdController* ads = AdController::Instance.get()) {
        ads->ShowVideoReward(std::move(success), std::move(fail));
        return true;
    }
    logMissingOnce("advert front");
    return false;
}

} // namespace screens
