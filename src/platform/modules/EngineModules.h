#pragma once
// EngineModules: the set of modules every engine owns and runs by name in its frame: the
// EventSystem (pointer input to UI handlers), the FocusNavigator (keyboard and gamepad
// actions to the focus ring and the board cursor), the Tweens and the UiDrawer, which
// draws once the back-end that owns a renderer hands it over (drawWith). Made by the
// engine's constructor, destroyed with it; main thread only.
#include "platform/anim/Tweens.h"
#include "platform/core/FrameModules.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"

#include <memory>

namespace platform {

namespace drawing {
class Renderer;
} // namespace drawing
class UiDrawer;

class EngineModules final : public FrameModules {
public:
    explicit EngineModules(Engine& engine);
    ~EngineModules() override;

    // The modules of `engine`, which made them.
    static EngineModules& of(Engine& engine);

    void routePointer(std::vector<PointerInput>& inputs) override { _eventSystem.route(inputs); }
    void routeNavigation(std::vector<NavEvent>& events) override { _navigator.route(events); }
    void advanceTweens(float gameDelta, float realDelta) override { _tweens.advance(gameDelta, realDelta); }
    bool draw() override;

    // From now on the frame draws through `renderer`, which must outlive the engine or a
    // later stopDrawing(); replaces an earlier drawer. Texts are measured through it too.
    UiDrawer& drawWith(drawing::Renderer& renderer);
    // The frame draws nothing again and texts are measured by estimate.
    void stopDrawing();
    UiDrawer* drawer() { return _drawer.get(); } // null until drawWith

private:
    Engine& _engine;
    EventSystem _eventSystem;
    FocusNavigator _navigator;
    Tweens _tweens;
    // Shared so that the text measure installed with it can tell when it is gone.
    std::shared_ptr<UiDrawer> _drawer;
};

} // namespace platform
