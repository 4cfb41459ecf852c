#pragma once
// LeaderboardPresenter: what the desktop games service asks the game's overlay to show in
// place of the phone's leaderboard and achievements screens. Implemented by a UI
// component, which registers itself with DesktopGamesService::setPresenter and must clear
// that registration before it is destroyed. Called on the main thread.
#include "platform/services/ScoreEntry.h"

#include <string>
#include <vector>

namespace platform {

class LeaderboardPresenter {
  public:
    virtual ~LeaderboardPresenter() = default;
    // At most ten entries, best first.
    virtual void showScores(std::vector<ScoreEntry> topTen) = 0;
    virtual void showMessage(std::string message) = 0;
};

} // namespace platform
