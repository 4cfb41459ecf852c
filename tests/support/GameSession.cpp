#include "support/GameSession.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "play/GamePlay.h"
#include "scenes/Scenes.h"
#include "screens/MainScreen.h"
#include "screens/ScreenServices.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace testsupport {
namespace {

// Coarse frames keep a run short; every wait counts game time, so the order of events is
// the one at 60 frames a second, and the step stays below the engine's clamp.
constexpr double kFrame = 0.1;
// Long enough for the tray's one-second follow-up, and for a placement's half-second save
// step, its line bursts (one cell a frame) and its score count-up (ten steps at most); a
// run ends sooner once the game has settled, so these only bound a game that never does.
constexpr double kGameEntrySeconds = 1.4;
constexpr double kMoveSeconds = 1.4;
// The retry refills the tray half a second later.
constexpr double kRetrySeconds = 0.8;
// The menu's background load of the game scene takes a frame longer than the start-up's
// frames, so a run that ends with the start-up never builds a game scene it would not show.
constexpr int kBackgroundLoadFrames = 3;

std::optional<CellAddress> anchorFor(const GamePlay& play, const BlockManager& board) {
    for (int row = 0; row < board.TotalRows; ++row)
        for (int column = 0; column < board.TotalColumns; ++column)
            if (play.fitsAt({row, column})) return CellAddress{row, column};
    return std::nullopt;
}

std::unique_ptr<platform::MemoryPreferenceStore> storeHolding(const platform::PreferenceMap& stored) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    for (const auto& [key, value] : stored) {
        if (const int* number = std::get_if<int>(&value))
            store->setInt(key, *number);
        else
            store->setString(key, std::get<std::string>(value));
    }
    store->save();
    return store;
}

} // namespace

SessionEngine::SessionEngine()
    : engine(std::make_unique<platform::Engine>(backend, std::make_unique<platform::MemoryPreferenceStore>())) {}

SessionEngine::~SessionEngine() = default;

GameSession::GameSession(const platform::PreferenceMap& stored, SessionEngine* reused, std::uint32_t seed) {
    auto store = storeHolding(stored);
    _store = store.get();
    _fakes = installFakeServices();
    if (reused) {
        reused->backend.restart();
        reused->engine->reset(std::move(store));
        _backend = &reused->backend;
        _engine = reused->engine.get();
    } else {
        _ownBackend = std::make_unique<platform::HeadlessBackend>();
        _ownEngine = std::make_unique<platform::Engine>(*_ownBackend, std::move(store));
        _backend = _ownBackend.get();
        _engine = _ownEngine.get();
    }
    platform::Random::seed(seed);
    scenes::registerScenes(_engine->scenes());
    _engine->scenes().setBackgroundLoadFrames(kBackgroundLoadFrames);
}

GameSession::~GameSession() {
    // A reused engine is emptied now, so that nothing of this game outlives the session.
    if (_ownEngine)
        _ownEngine.reset();
    else
        _engine->reset(std::make_unique<platform::MemoryPreferenceStore>());
    platform::Services::reset();
}

void GameSession::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _backend->advance(kFrame);
        _engine->tick();
    }
}

void GameSession::runFor(double seconds) {
    const double end = _backend->nowSeconds() + seconds;
    while (_backend->nowSeconds() < end) {
        const double now = _backend->nowSeconds();
        // While nothing moves, the clock goes straight to the next timed wait (as far as
        // the engine's clamp lets one frame go), so a wait costs a frame or two, not ten.
        const double due = _engine->nextDueSeconds();
        // Settled: nothing is due before the end (a game at rest waits for input alone, or
        // only for an idle animation seconds away), so the frames left would run nothing
        // that a resting game runs; like the game's own loop, the session rests instead.
        if (due >= end) return;
        double next = now + kFrame;
        if (due > next) next = std::min(due, now + platform::Time::kMaximumDeltaTime);
        _backend->advance(std::min(next, end) - now);
        _engine->tick();
    }
}

void GameSession::startUp() {
    _engine->scenes().requestLoad("MainMenu");
    // The load, the menu's first frame, and the frame after it, where the start's save lands.
    step(3);
}

void GameSession::enterGame() {
    // As Play does: the menu's held-back load of the game scene is let in, so the scene is
    // built once, in the background, as in the game.
    MainScreen* menu = nullptr;
    for (const auto& root : _engine->scenes().roots())
        if ((menu = root->getComponentInChildren<MainScreen>())) break;
    if (menu && menu->loadMainGameAsync)
        menu->loadMainGameAsync->setAllowSceneActivation(true);
    else
        _engine->scenes().requestLoad("MainGame");
    runFor(kGameEntrySeconds);
}

bool GameSession::playMove() {
    GamePlay* play = GamePlay::Instance.get();
    BlockTrayManager* tray = BlockTrayManager::Instance.get();
    BlockManager* board = BlockManager::Instance.get();
    if (!play || !tray || !board) return false;
    for (int k = 0; k < BlockTrayManager::kSlots; ++k) {
        platform::SceneObject* piece = tray->pieceIn(k);
        if (!piece || !piece->getComponent<Block>()) continue;
        play->SelectedObject = *piece;
        play->IsBlockSelected = true;
        if (const std::optional<CellAddress> anchor = anchorFor(*play, *board)) {
            // Inside a frame, as a drop is: the used piece leaves at the end of that frame,
            // before the placement looks at the tray again on the next one.
            platform::Ref<GamePlay> player(play);
            platform::MainThreadQueue::post([player, target = *anchor] {
                if (GamePlay* live = player.get()) {
                    live->startRoutine(live->placeObject(target));
                    live->SelectedObject = nullptr;
                }
            });
            runFor(kMoveSeconds);
            return true;
        }
    }
    play->SelectedObject = nullptr;
    play->IsBlockSelected = false;
    return false;
}

void GameSession::retry() {
    platform::MainThreadQueue::post([] { screens::startNewGame(); });
    runFor(kRetrySeconds);
}

void GameSession::loseFocus() {
    _backend->focus(false);
    step(1);
    // The player comes back, so that the next loss of focus is one again.
    _backend->focus(true);
    step(1);
}

} // namespace testsupport
