#pragma once
// FrameModules: the engine's own modules that a frame runs at fixed steps of Engine::tick:
// pointer routing and then navigation routing (step 4), tweens (step 7), drawing (step 9,
// through the renderer the back-end hands the module layer, when it has one). Every engine makes
// its set in its constructor through makeFrameModules, which the module layer defines, so
// nothing installs them and no harness can forget one, while the core names them without
// including the modules. Owned by the engine, dies with it; main thread only.
#include "platform/core/Input.h"

#include <memory>
#include <vector>

namespace platform {

class Engine;

class FrameModules {
public:
    virtual ~FrameModules() = default;

    virtual void routePointer(std::vector<PointerInput>& inputs) = 0;
    virtual void routeNavigation(std::vector<NavEvent>& events) = 0;
    virtual void advanceTweens(float gameDelta, float realDelta) = 0;
    // Draws and presents the frame when something changed since the last one; says whether
    // it did. An engine with no renderer draws nothing.
    virtual bool draw() = 0;
};

// The engine's modules, defined by the module layer (platform/modules/EngineModules.cpp).
std::unique_ptr<FrameModules> makeFrameModules(Engine& engine);

} // namespace platform
