#include "platform/modules/EngineModules.h"

#include "platform/core/Engine.h"

namespace platform {

EngineModules::EngineModules(Engine& engine) : _tweens(engine.time()) {}

std::unique_ptr<FrameModules> makeFrameModules(Engine& engine) { return std::make_unique<EngineModules>(engine); }

} // namespace platform
