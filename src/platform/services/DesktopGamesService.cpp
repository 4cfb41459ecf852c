/*
 * Stores scores in a local file and passes the best of them to a presenter. Showing the board
 * starts a worker, polls it through the main-thread queue and presents the result once it is
 * ready, so the main thread does not block on the read. Storing a score, by contrast, happens
 * inside the call, and only its answer is posted.
 */
#include "platform/services/DesktopGamesService.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/LeaderboardPresenter.h"

#include <chrono>
#include <future>

namespace platform {
namespace {

void answerNextFrame(GamesService::Done done, bool success) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done), success] { done(success); });
}

} // namespace

// A future obtained from std::async blocks in its destructor until the worker ends, so dropping
// the last reference to this waits for the read.
struct DesktopGamesService::Reading {
    std::future<std::vector<ScoreEntry>> best;
};

DesktopGamesService::DesktopGamesService(const std::filesystem::path& dataFolder, std::string leaderboardId)
    : _leaderboard(dataFolder / kFileName), _leaderboardId(std::move(leaderboardId)) {}

// A read still under way is waited for here: its worker must not outlive what it reads for.
DesktopGamesService::~DesktopGamesService() = default;

void DesktopGamesService::signIn(Done done) {
    answerNextFrame(std::move(done),
                    Application::internetReachability() != NetworkReachability::NotReachable);
}

void DesktopGamesService::showLeaderboard() {
    if (!_presenter) {
        logLine("Leaderboard: nothing to show it on");
        return;
    }
    if (_reading) return;
    _reading = std::make_shared<Reading>();
    // The async policy matters: a deferred task would never report ready, and the checks would
    // repeat forever. The worker gets its own copies of the path and id.
    _reading->best = std::async(std::launch::async, &LocalLeaderboard::readBest, _leaderboard.path(),
                                _leaderboardId, kShownScores);
    checkReadingNextFrame();
}

void DesktopGamesService::checkReadingNextFrame() {
    // `this` is used only after the lock succeeds, which shows that the service still holds the
    // reading.
    MainThreadQueue::post([this, weak = std::weak_ptr<Reading>(_reading)] {
        const std::shared_ptr<Reading> reading = weak.lock();
        if (!reading) return;
        if (reading->best.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            checkReadingNextFrame();
            return;
        }
        std::vector<ScoreEntry> best = reading->best.get();
        // Cleared before presenting, so a request made from then on starts a new read.
        _reading.reset();
        present(std::move(best));
    });
}

void DesktopGamesService::present(std::vector<ScoreEntry> best) {
    // The presenter may have been unset while the read was under way.
    if (!_presenter) return;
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
    // Only the first failure is logged, but each caller still learns its own result.
    if (!stored && !_writeFailureLogged) {
        _writeFailureLogged = true;
        logLine("Leaderboard: cannot write " + _leaderboard.path().string());
    }
    answerNextFrame(std::move(done), stored);
}

void DesktopGamesService::reportProgress(const std::string& achievementId, double, Done done) {
    logInfo("Achievements: none on this platform; " + achievementId + " not reported");
    answerNextFrame(std::move(done), false);
}

} // namespace platform
