#pragma once
// FakeGamesService: records every call, and holds each completion until the test answers
// it (oldest first) or, with setAutoAnswer, answers at once inside the call.
// Owned by Services (testsupport::installFakeServices) or by a test; main thread only.
#include "platform/services/GamesService.h"

#include <deque>
#include <optional>
#include <vector>

namespace platform {

class FakeGamesService : public GamesService {
  public:
    struct ScoreReport {
        std::int64_t score = 0;
        std::string leaderboardId;
        friend bool operator==(const ScoreReport&, const ScoreReport&) = default;
    };
    struct ProgressReport {
        std::string achievementId;
        double percent = 0;
        friend bool operator==(const ProgressReport&, const ProgressReport&) = default;
    };

    void activate() override { ++activateCalls; }
    void signIn(Done done) override;
    void showLeaderboard() override { ++showLeaderboardCalls; }
    void showAchievements() override { ++showAchievementsCalls; }
    void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
    void reportProgress(const std::string& achievementId, double percent, Done done) override;

    // Runs the oldest waiting completion of that kind with `success`; false if none waits.
    bool answerSignIn(bool success) { return answer(_signIns, success); }
    bool answerReportScore(bool success) { return answer(_scoreAnswers, success); }
    bool answerReportProgress(bool success) { return answer(_progressAnswers, success); }
    std::size_t waitingSignIns() const { return _signIns.size(); }
    std::size_t waitingScoreAnswers() const { return _scoreAnswers.size(); }
    std::size_t waitingProgressAnswers() const { return _progressAnswers.size(); }

    // With a value, every later call is answered with it at once; nullopt holds them again.
    void setAutoAnswer(std::optional<bool> success) { _autoAnswer = success; }

    int activateCalls = 0;
    int signInCalls = 0;
    int showLeaderboardCalls = 0;
    int showAchievementsCalls = 0;
    std::vector<ScoreReport> scores;
    std::vector<ProgressReport> progress;

  private:
    void hold(std::deque<Done>& waiting, Done done);
    static bool answer(std::deque<Done>& waiting, bool success);

    std::deque<Done> _signIns, _scoreAnswers, _progressAnswers;
    std::optional<bool> _autoAnswer;
};

} // namespace platform
