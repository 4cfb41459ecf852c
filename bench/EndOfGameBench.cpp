// The end-of-game check's search on the real game scene (headless back-end, in-memory
// store) in its worst case: a board with many empty cells on which no tray piece fits, so
// every piece is tried at every empty cell.
#include "BenchBoards.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "play/GamePlay.h"
#include "scenes/Scenes.h"
#include "support/fakes/FakeServices.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>

namespace {

class GameOnBoard {
public:
    explicit GameOnBoard(const std::string& savedGame) {
        testsupport::installFakeServices();
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        store->setString("GAME_DATA", savedGame);
        _backend.setScreenSize({540, 960});
        _engine = std::make_unique<platform::Engine>(_backend, std::move(store));
        scenes::registerScenes(_engine->scenes());
        _engine->scenes().requestLoad("MainMenu");
        step(2);
        _engine->scenes().requestLoad("MainGame");
        step(120);
    }
    ~GameOnBoard() {
        _engine.reset();
        platform::Services::reset();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            _backend.advance(1.0 / 60.0);
            _engine->tick();
        }
    }

private:
    platform::HeadlessBackend _backend;
    std::unique_ptr<platform::Engine> _engine;
};

void BM_EndOfGameCheckNoPieceFits(benchmark::State& state) {
    GameOnBoard game(bench::noFitBoard());
    GamePlay* play = GamePlay::Instance.get();
    if (!play || !play->isTrayStuck()) {
        state.SkipWithError("the board was not set up as a stuck tray");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(play->isTrayStuck());
}
BENCHMARK(BM_EndOfGameCheckNoPieceFits)->Unit(benchmark::kMicrosecond);

} // namespace

// "--callgrind-checks N" runs N checks with callgrind collecting only them (start valgrind
// with --collect-atstart=no), for an instruction count per check; otherwise the benchmark.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--callgrind-checks") {
        const int checks = std::atoi(argv[2]);
        GameOnBoard game(bench::noFitBoard());
        GamePlay* play = GamePlay::Instance.get();
        if (!play || !play->isTrayStuck()) return 1;
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < checks; ++i) benchmark::DoNotOptimize(play->isTrayStuck());
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("checks %d\n", checks);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
