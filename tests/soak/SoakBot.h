#pragma once
// SoakBot: a player that plays whole games through the real pointer handlers and keeps
// its own model of each game to check the game against after every move. Besides moves
// (mostly where the piece fits, sometimes where it does not) it loses focus, restarts the
// whole app from what the store last saved, takes or declines revives (the desktop path
// and the fake advert SDK, whose answers may come from another thread), pauses, retries
// and goes home. Owned by the soak run; main thread.
#include "soak/BoardModel.h"
#include "soak/GameProbe.h"
#include "soak/Invariants.h"
#include "soak/SoakApp.h"
#include "soak/SoakReport.h"

#include <cstdint>
#include <random>
#include <string>

namespace soak {

class SoakBot {
public:
    SoakBot(SoakApp& app, SoakReport& report, std::uint32_t seed);

    void run(int games);

private:
    struct Move {
        int slot = 0;
        std::string name;
        BoardModel::Shape shape;
        platform::Color color;
        int row = -1; // -1: dropped off the board
        int column = -1;
        bool fits = false;
    };

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    platform::RuntimePlatform anyRuntime();

    void launch(const platform::PreferenceMap& stored);
    void enterGame();
    void newGame();
    void turn();
    bool settled() const;

    Move chooseMove(const std::vector<TrayPiece>& pieces);
    void makeMove();
    bool drag(const Move& move);
    void checkMove(const Move& move, const platform::Ref<platform::SceneObject>& piece);
    void checkEnding();
    void resync();

    void noticeOffer();
    void answerRevive();
    void watchVideo();
    void finishGame();
    void closeRatingPopup();
    void pauseAction();

    void focusBlip();
    void checkStoredAtFocusLoss();
    void restart();
    void restartFrom(platform::PreferenceMap stored);

    SoakApp& _app;
    SoakReport& _report;
    Invariants _check;
    std::mt19937 _random;
    BoardModel _model;
    std::uint64_t _lastClearFrame = 0;
    bool _offerSeen = false;
    int _idleFrames = 0;
    int _turnsThisGame = 0;
};

} // namespace soak
