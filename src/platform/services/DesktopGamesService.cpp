#include "platform/services/DesktopGamesService.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/LeaderboardPresenter.h"

#include <atomic>
#include <thread>

namespace platform {
namespace {

void answerNextFrame(GamesService::Done done, bool success) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done), success] { done(success); });
}

// What the worker hands back. The worker holds it too, so it may end after the service.
struct WorkerResult {
    LocalLeaderboard::Reading found; // written by the worker before it sets `done`
    std::atomic<bool> done{false};
};

} // namespace

// Held by the service alone, so a check posted for it knows when the service has gone.
struct DesktopGamesService::Reading {
    std::shared_ptr<WorkerResult> result = std::make_shared<WorkerResult>();
};

DesktopGamesService::DesktopGamesService(const std::filesystem::path& dataFolder, std::string leaderboardId)
    : _leaderboard(dataFolder / kFileName), _leaderboardId(std::move(leaderboardId)) {}

// A read still under way is not waited for: a file on a stalled disk must not keep the
// game from ending. Its worker owns everything it touches.
DesktopGamesService::~DesktopGamesService() = default;

// The player here is whoever uses this computer, and the board is a file on it: there is
// nobody to sign in with, so no network is needed and the answer is always yes.
void DesktopGamesService::signIn(Done done) { answerNextFrame(std::move(done), true); }

void DesktopGamesService::showLeaderboard() {
    if (!_presenter) {
        logLine("Leaderboard: nothing to show it on");
        return;
    }
    if (_reading) return;
    _reading = std::make_shared<Reading>();
    std::thread([result = _reading->result, path = _leaderboard.path(), id = _leaderboardId] {
        result->found = LocalLeaderboard::readBest(path, id, kShownScores);
        result->done.store(true, std::memory_order_release);
    }).detach();
    checkReadingNextFrame();
}

void DesktopGamesService::checkReadingNextFrame() {
    MainThreadQueue::post([this, weak = std::weak_ptr<Reading>(_reading)] {
        const std::shared_ptr<Reading> reading = weak.lock();
        if (!reading) return;
        WorkerResult& result = *reading->result;
        if (!result.done.load(std::memory_order_acquire)) {
            checkReadingNextFrame();
            return;
        }
        LocalLeaderboard::logReading(_leaderboard.path(), result.found);
        std::vector<ScoreEntry> best = std::move(result.found.best);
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
