#pragma once
// DesktopGamesService: the games service on a desktop. Scores are kept on this computer
// (LocalLeaderboard, leaderboard.tsv in the data folder) and "showing the leaderboard"
// asks the game's overlay (LeaderboardPresenter) for the ten best of the game's own
// leaderboard with their dates. The file is read on a worker, however large it has grown,
// and the board is shown in the first frame after the read; a request made while one is
// under way is answered by that one.
// Sign-in always succeeds, network or none: the scores are this computer's own. There are
// no achievements here: reports answer false and the screen says so.
// Every completion runs on the main thread at the start of the next frame (posted through
// MainThreadQueue), never inside the call, as the phone's service answers later too.
// Owned by Services; main thread only; needs a running engine.
#include "platform/services/GamesService.h"
#include "platform/services/LocalLeaderboard.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class LeaderboardPresenter;

class DesktopGamesService : public GamesService {
  public:
    static constexpr const char* kFileName = "leaderboard.tsv";
    static constexpr std::size_t kShownScores = 10;

    // `leaderboardId`: the leaderboard whose scores are shown.
    DesktopGamesService(const std::filesystem::path& dataFolder, std::string leaderboardId);
    ~DesktopGamesService() override;
    DesktopGamesService(const DesktopGamesService&) = delete;
    DesktopGamesService& operator=(const DesktopGamesService&) = delete;

    void activate() override {}
    void signIn(Done done) override;
    void showLeaderboard() override;
    void showAchievements() override;
    void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
    void reportProgress(const std::string& achievementId, double percent, Done done) override;

    // Not owned; nullptr (the default) leaves the screens unshown with a log line.
    void setPresenter(LeaderboardPresenter* presenter) { _presenter = presenter; }
    const LocalLeaderboard& leaderboard() const { return _leaderboard; }

  private:
    struct Reading;
    void checkReadingNextFrame();
    void present(std::vector<ScoreEntry> best);

    LocalLeaderboard _leaderboard;
    std::string _leaderboardId;
    // The read under way, if any. Its checks hold it weakly: once this dies they do nothing.
    std::shared_ptr<Reading> _reading;
    LeaderboardPresenter* _presenter = nullptr;
    bool _writeFailureLogged = false;
};

} // namespace platform
