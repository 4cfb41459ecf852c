#pragma once
// GooglePlayServiceManager: the game's link to the games service (sign-in, leaderboard,
// achievements, score reports) and to the store's in-app review card. Every copy made
// survives loads and becomes Instance (the most recently created); earlier copies stay
// alive. Completions from the services arrive later on the main thread and are dropped
// once this component has been destroyed. Main thread only.
#include "platform/core/Component.h"

#include <functional>
#include <string>

class GooglePlayServiceManager : public platform::ComponentOf<GooglePlayServiceManager> {
  public:
    using Action = std::function<void()>;
    static inline platform::Ref<GooglePlayServiceManager> Instance;

    // Scene setting: sign in at the first run when the device is online.
    bool authOnStart = true;
    // Settings of the build, passed in by the scene that makes the manager.
    std::string leaderboardId;
    std::string storePageUrl;

    bool IsAuth() const { return _isAuth; }
    void SetIsAuth(bool isAuth) { _isAuth = isAuth; }

    // Opens the screen, signing in first while the first-run sign-in has not succeeded.
    void ShowLeaderBoard();
    void ShowAchievement();
    // `callback` runs only on a successful answer.
    void UnlockAchievement(const std::string& id, Action callback);
    // Logs "game_over" with the score, then submits it whether or not the player is signed in.
    void ReportScore(const std::string& id, int score, Action callback);
    // Logs "rate_game" and starts one review sequence per call.
    void RateGame();
    // The app's store page, as shared by the main menu: the live manager's setting, or
    // nothing when none is live.
    static std::string downloadUrl();
    platform::Routine doReviewApp();

    void awake() override;
    void start() override;

  private:
    // Opens a screen now when signed in, else after a successful sign-in that leaves IsAuth.
    void showAfterSignIn(std::function<void()> openScreen);

    bool _isAuth = false;
};
