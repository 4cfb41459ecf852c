#pragma once
// GamesService: the phone platform's games service as the game sees it: player sign-in,
// the leaderboard and achievements screens, score and achievement reports. Completions run
// once, with true on success; each implementation says on which frame. Owned by Services;
// lives until Services::reset(). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class GamesService {
  public:
    using Done = std::function<void(bool success)>;

    virtual ~GamesService() = default;
    // Makes this service the one the game's social calls go to; safe whatever the network.
    virtual void activate() = 0;
    virtual void signIn(Done done) = 0;
    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
    // 100.0 per cent unlocks the achievement.
    virtual void reportProgress(const std::string& achievementId, double percent, Done done) = 0;
};

} // namespace platform
