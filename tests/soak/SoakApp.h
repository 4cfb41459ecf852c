#pragma once
// SoakApp: the whole game on the headless back-end, as a process would run it: an engine
// over an in-memory preference store, the service fakes, both scenes, started in the first
// scene. It can be torn down and started again over a store holding exactly what the last
// save wrote, as a real restart finds it. Also the player's hands: frames, taps, keys.
// Owned by the soak run; one at a time; main thread only.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/fakes/FakeServices.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace soak {

class SoakApp {
public:
    static constexpr double kFrame = 1.0 / 30.0;

    SoakApp() = default;
    ~SoakApp();
    SoakApp(const SoakApp&) = delete;
    SoakApp& operator=(const SoakApp&) = delete;

    // A new engine over a store holding `stored` (as saved), in the first scene.
    void start(const platform::PreferenceMap& stored, platform::RuntimePlatform runtime);
    // Tears the engine down as a killed process would: nothing more is saved.
    void stop();
    bool running() const { return _engine != nullptr; }

    void step(int frames = 1, double dt = kFrame);
    void stepSeconds(double seconds, double dt = kFrame);

    platform::HeadlessBackend& backend() { return _backend; }
    platform::MemoryPreferenceStore& store() { return *_store; }
    platform::FakeServices& fakes() { return _fakes; }
    platform::RuntimePlatform runtime() const { return _backend.platform(); }

    platform::SceneObject* find(std::string_view name) const;
    static platform::SceneObject* findIn(platform::SceneObject& root, std::string_view name);
    static platform::Vec2 screenOf(const platform::SceneObject& object);
    // Press and release over the object, one frame each.
    void tap(const platform::SceneObject& object);
    void backKey();
    std::uint64_t frames() const { return _frames; }

private:
    platform::HeadlessBackend _backend;
    std::unique_ptr<platform::Engine> _engine;
    platform::MemoryPreferenceStore* _store = nullptr;
    platform::FakeServices _fakes;
    std::uint64_t _frames = 0;
};

} // namespace soak
