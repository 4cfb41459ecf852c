/*
 * Static calls that keep no state of their own and go to the current Engine, which must exist
 * first. Platform and reachability prefer an override set on the engine to the back-end's value.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace platform {

RuntimePlatform Application::platform() {
    Engine& engine = Engine::current();
    // value_or's argument is evaluated either way, so the back-end is asked even when an override
    // wins.
    return engine.platformOverride.value_or(engine.backend().platform());
}

bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhone;
}

NetworkReachability Application::internetReachability() {
    Engine& engine = Engine::current();
    return engine.reachabilityOverride.value_or(engine.backend().reachability());
}

int Application::targetFrameRate() { return Engine::current().targetFrameRate(); }
void Application::setTargetFrameRate(int framesPerSecond) { Engine::current().setTargetFrameRate(framesPerSecond); }
void Application::requestFrame() { Engine::current().requestFrame(); }
void Application::quit() { Engine::current().requestQuit(); }

} // namespace platform
