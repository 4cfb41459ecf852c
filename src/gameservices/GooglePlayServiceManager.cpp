/*
 * Forwards sign-in, scores, achievements and reviews to the platform services and deals with their
 * later answers. start() activates the games service and may sign in; the result is kept in
 * _isAuth, which decides whether showAfterSignIn() opens a screen directly. Reviews run as a
 * routine of two requests, the second needing the answer to the first.
 */
#include "gameservices/GooglePlayServiceManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/Analytics.h"
#include "platform/services/GamesService.h"
#include "platform/services/Services.h"
#include "platform/services/StoreReview.h"
#include "save/GameController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

using platform::Services;

void GooglePlayServiceManager::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::TakesOver, Lifetime::SurvivesLoads);
}

void GooglePlayServiceManager::start() {
    Services::gamesService().activate();
    if (!authOnStart || !GameController::IsInternetAvailable()) return;
    // The answer may come after this component is destroyed, so the callback holds a Ref and
    // checks it instead of capturing this.
    Services::gamesService().signIn([self = platform::Ref<GooglePlayServiceManager>(this)](bool success) {
        if (GooglePlayServiceManager* manager = self.get()) manager->SetIsAuth(success);
    });
}

// A sign-in made here does not set _isAuth, so the next call asks the service again. When sign-in
// fails, no screen opens and nothing is reported.
void GooglePlayServiceManager::showAfterSignIn(std::function<void()> openScreen) {
    if (_isAuth) {
        openScreen();
        return;
    }
    Services::gamesService().signIn([openScreen = std::move(openScreen)](bool success) {
        if (success) openScreen();
    });
}

void GooglePlayServiceManager::ShowLeaderBoard() {
    showAfterSignIn([] { Services::gamesService().showLeaderboard(); });
}

void GooglePlayServiceManager::ShowAchievement() {
    showAfterSignIn([] { Services::gamesService().showAchievements(); });
}

void GooglePlayServiceManager::UnlockAchievement(const std::string& id, Action callback) {
    // Progress is a percentage, so 100.0 unlocks the achievement in full.
    Services::gamesService().reportProgress(id, 100.0, [callback = std::move(callback)](bool success) {
        if (success && callback) callback();
    });
}

void GooglePlayServiceManager::ReportScore(const std::string& id, int score, Action callback) {
    // Logged before the submission and apart from its result, so a score the service refuses still
    // counts in the analytics.
    Services::analytics().logEvent("game_over", "score", score);
    Services::gamesService().reportScore(static_cast<std::int64_t>(score), id,
                                         [callback = std::move(callback)](bool success) {
                                             if (success && callback) callback();
                                         });
}

void GooglePlayServiceManager::RateGame() {
    Services::analytics().logEvent("rate_game");
    startRoutine(doReviewApp());
}

// Static, so callers need no manager of their own; the text is a copy and stays valid after the
// manager is gone.
std::string GooglePlayServiceManager::downloadUrl() {
    const GooglePlayServiceManager* live = Instance.get();
    return live ? live->storePageUrl : std::string();
}

// Asks for a review flow, waits, then launches it with the info received and waits again. A
// failure at either step is logged and ends the sequence: "Error 1" means the request failed,
// "Error 2" the launch.
platform::Routine GooglePlayServiceManager::doReviewApp() {
    using platform::ReviewErrorCode;
    // Answers land in shared slots: a killed sequence must not leave the service writing
    // into a dead frame. The predicates are named locals because a closure made inside the
    // co_await expression is destroyed twice by our compiler (GCC 12).
    auto request = std::make_shared<std::optional<platform::ReviewResult>>();
    Services::storeReview().requestReviewFlow(
        [request](platform::ReviewResult result) { *request = result; });
    // The callback and this predicate share one slot through their copies of the pointer, so the
    // slot lives as long as either of them needs it.
    std::function<bool()> requested = [request] { return request->has_value(); };
    co_await platform::wait::until(requested);
    // Checked before info is used, because the launch below depends on a successful request.
    if ((*request)->error != ReviewErrorCode::NoError) {
        platform::logLine("ReviewApp Error 1 " + platform::errorName((*request)->error));
        co_return;
    }
    auto launch = std::make_shared<std::optional<ReviewErrorCode>>();
    Services::storeReview().launchReviewFlow((*request)->info,
                                             [launch](ReviewErrorCode code) { *launch = code; });
    std::function<bool()> launched = [launch] { return launch->has_value(); };
    co_await platform::wait::until(launched);
    if (**launch != ReviewErrorCode::NoError) {
        platform::logLine("ReviewApp Error 2 " + platform::errorName(**launch));
        co_return;
    }
    // Reached when both steps answered NoError; code 0 in the text marks success, hence the info
    // log.
    platform::logInfo("ReviewApp Error 0 " + platform::errorName(ReviewErrorCode::NoError));
}
