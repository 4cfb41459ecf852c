#pragma once
// ScreenServices: the calls the game scene's panels make on the live services and managers
// (sound, analytics, leaderboard and review, rewarded video, the tray's new game). Each call
// asks the class's Instance at the moment of the call and does nothing (beyond a log line)
// when none is live, so a panel runs the same in a scene that lacks one of them.
// Main thread only.
#include <functional>
#include <string_view>

namespace screens {

void btnClickSfx();
void btnPlayClickSfx();
void loseGameSfx();

void logEvent(std::string_view name);
void logEvent(std::string_view name, std::string_view paramName, int value);

// Reports the score to the game's leaderboard; returns at once, the outcome is not used.
void reportScore(int score);
void showLeaderBoard();
void rateGame();

// The tray's new-game operation followed by the score labels of the play controller; a
// revive offer of the game left behind is withdrawn first.
void startNewGame();
// Withdraws the play controller's live revive offer, if any, without running its outcomes.
void cancelReviveOffer();

bool rewardedVideoAvailable();
// Exactly one of the two actions runs later, on the main thread. Returns false when there
// is no advert front, in which case neither will.
bool showVideoReward(std::function<void()> success, std::function<void()> fail);

} // namespace screens
