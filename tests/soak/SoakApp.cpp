/*
 * Runs one instance of the game at a time on a headless back-end whose clock moves only through
 * step. A start tears down whatever ran before, sets the runtime and installs the fakes ahead of
 * the engine, then runs one frame on the requested first scene. Taps and keys go to the back-end
 * and are followed by a frame so the engine can act on them. The back-end and frame count outlive
 * each engine.
 */
#include "soak/SoakApp.h"

#include "platform/ui/Canvas.h"
#include "scenes/Scenes.h"
#include "support/fakes/FakeServices.h"
#include "support/SceneQueries.h"
#include "support/StoredValues.h"

#include <cmath>

namespace soak {

SoakApp::~SoakApp() { stop(); }

void SoakApp::start(const platform::PreferenceMap& stored, platform::RuntimePlatform runtime) {
    stop();
    auto store = testsupport::memoryStoreHolding(stored);
    // The engine takes ownership of the store, so this pointer is good only until stop destroys
    // the engine.
    _store = store.get();
    _backend.setPlatform(runtime);
    _fakes = testsupport::installFakeServices();
    _engine = std::make_unique<platform::Engine>(_backend, std::move(store));
    scenes::registerScenes(_engine->scenes());
    _engine->scenes().requestLoad("MainMenu");
    step();
}

void SoakApp::stop() {
    if (!_engine) return;
    // Components leaving may still reach the services, so those go after the engine.
    _engine.reset();
    _store = nullptr;
    platform::Services::reset();
    _fakes = {};
    // Whatever was queued for the old process dies with it.
    std::vector<platform::PlatformEvent> pending;
    _backend.pollEvents(pending);
}

void SoakApp::step(int frames, double dt) {
    for (int i = 0; i < frames && _engine; ++i) {
        _backend.advance(dt);
        _engine->tick();
        ++_frames;
    }
}

// Rounds up to whole frames: 0.35 s at 0.1 gives 4. The small subtraction keeps floating-point
// noise just above a whole number from adding a frame.
void SoakApp::stepSeconds(double seconds, double dt) { step(static_cast<int>(std::ceil(seconds / dt - 1e-9)), dt); }

platform::SceneObject* SoakApp::findIn(platform::SceneObject& root, std::string_view name) {
    return testsupport::findIn(root, name);
}

platform::SceneObject* SoakApp::find(std::string_view name) const {
    return _engine ? testsupport::findObject(*_engine, name) : nullptr;
}

platform::Vec2 SoakApp::screenOf(const platform::SceneObject& object) { return testsupport::screenOf(object); }

void SoakApp::tap(const platform::SceneObject& object) {
    const platform::Vec2 at = screenOf(object);
    _backend.pointer(platform::PointerPhase::Down, at);
    step();
    _backend.pointer(platform::PointerPhase::Up, at);
    step();
}

void SoakApp::backKey() {
    _backend.key(platform::Key::Escape);
    step();
}

} // namespace soak
