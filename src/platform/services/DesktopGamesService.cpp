#include "platform/services/DesktopGamesService.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/LeaderboardPresenter.h"

namespace platform {
namespace {

void answerNextFrame(GamesService::Done done, bool success) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done), success] { done(success); });
}

} // namespace

DesktopGamesService::DesktopGamesService(const std::filesystem::path& dataFolder)
    : _leaderboard(dataFolder / kFileName) {}

void DesktopGamesService::signIn(Done done) {
    answerNextFrame(std::move(done),
                    Application::internetReachability() != NetworkReachability::NotReachable);
}

void DesktopGamesService::showLeaderboard() {
    if (!_presenter) {
        logLine("Leaderboard: nothing to show it on");
        return;
    }
    auto best = _leaderboard.best(kShownScores);
    if (best.empty())
        _presenter->showMessage("No scores yet.");
    else
        _presenter->showScores(std::move(best));
}

void DesktopGamesService::showAchievements() {
    if (!_presenter) {
        logLine("Achievements: nothing to show them on");
        return;
    }
    _presenter->showMessage("No achievements yet.");
}

void DesktopGamesService::reportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
    const bool stored = _leaderboard.add(leaderboardId, score, DateTime::now());
    if (!stored && !_writeFailureLogged) {
        _writeFailureLogged = true;
        logLine("Leaderboard: cannot write " + _leaderboard.path().string());
    }
    answerNextFrame(std::move(done), stored);
}

void DesktopGamesService::reportProgress(const std::string& achievementId, double, Done done) {
    logLine("Achievements: none on this platform; " + achievementId + " not reported");
    answerNextFrame(std::move(done), false);
}

} // namespace platform
