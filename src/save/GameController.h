#pragma once
// GameController: holds the score of the game in progress and the best score reached on
// this device for the whole run. At its first run it prepares the animation system, sets
// the frame rate, loads the best score and counts the launch. One live instance made with
// the first scene; it survives loads, and a later copy removes its own object at once.
// Main thread only.
#include "platform/core/Component.h"

class GameController : public platform::ComponentOf<GameController> {
public:
    static inline platform::Ref<GameController> Instance;

    // Plain values: setting them stores nothing.
    int Score() const { return _score; }
    void SetScore(int score) { _score = score; }
    int BestScore() const { return _bestScore; }
    void SetBestScore(int bestScore) { _bestScore = bestScore; }

    // False only when the platform reports no network at all.
    static bool IsInternetAvailable();

    void awake() override;
    void start() override;

private:
    int _score = 0;
    int _bestScore = 0;
};
