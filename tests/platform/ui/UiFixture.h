#pragma once
// A running engine (its event system is its own) with a full-screen canvas root, plus
// helpers to lay out elements and to press, move and release at their screen positions.
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

#include <string>

namespace testsupport {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto root = platform::SceneObject::create("Canvas");
        root->addComponent<platform::Canvas>();
        root->rect().setStretched();
        canvas = &engine->scenes().addRoot(std::move(root));
    }

    // A centred element of `size` canvas units at `position`, with an Image unless told not.
    static platform::SceneObject& element(platform::SceneObject& parent, std::string name,
                                          platform::Vec2 position, platform::Vec2 size, bool image = true) {
        auto& o = parent.createChild(std::move(name));
        o.rect().setCentered(position, size);
        if (image) o.addComponent<platform::Image>();
        return o;
    }

    static platform::Vec2 screenOf(const platform::SceneObject& o) { return testsupport::screenOf(o); }

    void down(platform::Vec2 screen, int id = 0) { send(platform::PointerPhase::Down, screen, id); }
    void move(platform::Vec2 screen, int id = 0) { send(platform::PointerPhase::Move, screen, id); }
    void up(platform::Vec2 screen, int id = 0) { send(platform::PointerPhase::Up, screen, id); }
    void send(platform::PointerPhase phase, platform::Vec2 screen, int id) {
        backend.pointer(phase, screen, id);
        step();
    }

    platform::SceneObject* canvas = nullptr;
};

} // namespace testsupport
