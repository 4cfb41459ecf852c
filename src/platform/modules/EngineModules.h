#pragma once
// EngineModules: the set of modules every engine owns and runs by name in its frame: the
// EventSystem (pointer input to UI handlers), the FocusNavigator (keyboard and gamepad
// actions to the focus ring and the board cursor) and the Tweens. Made by the engine's
// constructor, destroyed with it; main thread only.
#include "platform/anim/Tweens.h"
#include "platform/core/FrameModules.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"

namespace platform {

class EngineModules final : public FrameModules {
public:
    explicit EngineModules(Engine& engine);

    void routePointer(std::vector<PointerInput>& inputs) override { _eventSystem.route(inputs); }
    void routeNavigation(std::vector<NavEvent>& events) override { _navigator.route(events); }
    void advanceTweens(float gameDelta, float realDelta) override { _tweens.advance(gameDelta, realDelta); }

private:
    EventSystem _eventSystem;
    FocusNavigator _navigator;
    Tweens _tweens;
};

} // namespace platform
