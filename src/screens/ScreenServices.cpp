/*
 * Each call hands a panel's request to the manager live at that moment. Sounds, the revive offer
 * and the score labels test the Instance and skip silently, while leaderboard, rating, tray and
 * advert calls go through platform::callLive with a text saying what was missing. Analytics needs
 * no such test, as its service is reached directly. Nothing is remembered between calls.
 */
#include "screens/ScreenServices.h"

#include "board/BlockTrayManager.h"
#include "gameservices/AdController.h"
#include "gameservices/GooglePlayServiceManager.h"
#include "gameservices/SoundManager.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "play/GamePlay.h"
#include "screens/GameReviveController.h"

namespace screens {
namespace {

constexpr std::string_view kNoGamesService = "screens: no live games service";
constexpr std::string_view kNoAdvertFront = "screens: no live advert front";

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

// Needs a lambda because the leaderboard's id is read from the live manager itself.
void reportScore(int score) {
    platform::callLive(GooglePlayServiceManager::Instance, kNoGamesService, [&](GooglePlayServiceManager& games) {
        games.ReportScore(games.leaderboardId, score, {});
    });
}

void showLeaderBoard() {
    platform::callLive(GooglePlayServiceManager::Instance, kNoGamesService,
                           &GooglePlayServiceManager::ShowLeaderBoard);
}

void rateGame() {
    platform::callLive(GooglePlayServiceManager::Instance, kNoGamesService, &GooglePlayServiceManager::RateGame);
}

void cancelReviveOffer() {
    if (GamePlay* play = GamePlay::Instance.get())
        if (GameReviveController* revive = play->_gameReviveController.get()) revive->cancelOffer();
}

// The steps are independent: without a tray the offer is still withdrawn and the labels still set.
// SetScore comes last so that it follows the reset.
void startNewGame() {
    cancelReviveOffer();
    platform::callLive(BlockTrayManager::Instance, "screens: no live tray", &BlockTrayManager::ResetGame);
    if (GamePlay* play = GamePlay::Instance.get()) play->SetScore();
}

// The answer stays false when the lambda never runs, so no advert front reads the same as no
// video.
bool rewardedVideoAvailable() {
    bool available = false;
    platform::callLive(AdController::Instance, kNoAdvertFront,
                           [&](AdController& ads) { available = ads.RewardedVideoAvaiable(); });
    return available;
}

// The actions are moved out only inside the lambda; with no front both are dropped unrun.
bool showVideoReward(std::function<void()> success, std::function<void()> fail) {
    return platform::callLive(AdController::Instance, kNoAdvertFront, [&](AdController& ads) {
        ads.ShowVideoReward(std::move(success), std::move(fail));
    });
}

} // namespace screens
