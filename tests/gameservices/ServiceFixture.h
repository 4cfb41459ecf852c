#pragma once
// A running headless engine with every outside service replaced by its fake, and a helper
// to put a root object with components into the live world.
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "support/EngineFixture.h"
#include "support/fakes/FakeServices.h"

#include <string>

namespace testsupport {

class ServiceFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // Components first: they let go of the services as they are destroyed.
        EngineFixture::TearDown();
        platform::Services::reset();
    }

    template <class... Components> platform::SceneObject& addRoot(std::string name) {
        auto object = platform::SceneObject::create(std::move(name));
        (object->addComponent<Components>(), ...);
        return engine->scenes().addRoot(std::move(object));
    }

};

} // namespace testsupport
