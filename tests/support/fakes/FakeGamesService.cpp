/*
 * Each request is recorded before its completion goes to hold, which either calls it at once or
 * queues it with others of its kind. The three queues are independent, so a test can answer kinds
 * in any order.
 */
#include "support/fakes/FakeGamesService.h"

namespace platform {

void FakeGamesService::signIn(Done done) {
    ++signInCalls;
    hold(_signIns, std::move(done));
}

void FakeGamesService::reportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
    scores.push_back({score, leaderboardId});
    hold(_scoreAnswers, std::move(done));
}

void FakeGamesService::reportProgress(const std::string& achievementId, double percent, Done done) {
    progress.push_back({achievementId, percent});
    hold(_progressAnswers, std::move(done));
}

void FakeGamesService::hold(std::deque<Done>& waiting, Done done) {
    if (_autoAnswer) {
        // Completions queued before auto answer was set stay queued until answered by hand.
        if (done) done(*_autoAnswer);
        return;
    }
    // Empty completions are queued too, so the waiting counts include them.
    waiting.push_back(std::move(done));
}

bool FakeGamesService::answer(std::deque<Done>& waiting, bool success) {
    if (waiting.empty()) return false;
    // Taken off first: the completion may call the service again.
    Done done = std::move(waiting.front());
    waiting.pop_front();
    if (done) done(success);
    return true;
}

} // namespace platform
