#pragma once
// A running engine on the headless back-end with an in-memory preference store, the
// service fakes, and helpers to step its clock frame by frame.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Every outside service is a fake, reachable through `fakes`; a test replaces one with
    // Services::set...().
    void SetUp() override {
        fakes = testsupport::installFakeServices();
        startEngine();
    }
    void TearDown() override {
        engine.reset();
        platform::Services::reset();
    }

    void startEngine(std::unique_ptr<platform::PreferenceStore> store = nullptr) {
        engine.reset();
        if (!store) {
            auto memory = std::make_unique<platform::MemoryPreferenceStore>();
            memoryStore = memory.get();
            store = std::move(memory);
        }
        engine = std::make_unique<platform::Engine>(backend, std::move(store));
    }

    void step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            backend.advance(dt);
            engine->tick();
        }
    }
    void stepSeconds(double seconds, double dt = kFrame) {
        step(static_cast<int>(std::ceil(seconds / dt - 1e-9)), dt);
    }

    platform::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::MemoryPreferenceStore* memoryStore = nullptr;
    std::unique_ptr<platform::Engine> engine;
};

} // namespace testsupport
