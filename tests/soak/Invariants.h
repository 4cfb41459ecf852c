#pragma once
// Invariants: the checks the soak bot runs against the live game. Each check reports what
// it finds to the SoakReport, naming both sides of a difference. Cell colours of empty
// cells are compared only once the bursts have run their course (`settled`), because a
// cleared cell keeps showing its colour until its burst reaches it. Main thread.
#include "soak/GameProbe.h"
#include "soak/SoakReport.h"

#include <string>

namespace soak {

class Invariants {
public:
    explicit Invariants(SoakReport& report) : _report(report) {}

    // The live document is well formed with one "block" per cell, equals the board, the
    // board equals the model, the score equals the model's, the document's tray is the tray.
    // False when anything differed.
    // The game-over panel discards the document, so then only the board and score count.
    bool afterMove(const BoardModel& model, bool settled);
    // A restarted game against the document the last save wrote and against the state it
    // had before the restart.
    bool afterRestart(const BoardModel& before, const TrayNames& trayBefore, const std::string& storedText);

    bool compareCells(const Cells& actual, const char* actualName, const Cells& expected, const char* expectedName,
                      bool settled);
    bool expect(bool condition, const std::string& what);

private:
    SoakReport& _report;
};

Cells cellsOf(const BoardModel& model);

} // namespace soak
