/*
 * Sets up the run in two steps: awake claims the shared instance, then start, only in the
 * component that holds it, loads the best score and counts the launch.
 */
#include "save/GameController.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/store/Prefs.h"
#include "save/PlayerKeys.h"

using platform::Prefs;

void GameController::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads);
}

void GameController::start() {
    // Without this return a second copy would count the same launch again.
    if (!platform::isInstance(Instance, *this)) return; // a copy on its way out
    platform::Application::setTargetFrameRate(60);
    const PlayerKeys& keys = PlayerKeys::Instance();
    _bestScore = keys.BEST_SCORE.readCount();
    // The count stops at the largest int instead of wrapping.
    Prefs::setInt(keys.LAUNCH_COUNT, platform::addSaturated(keys.LAUNCH_COUNT.readInt(), 1));
    Prefs::saveAfterFirstFrame();
}

bool GameController::IsInternetAvailable() {
    return platform::Application::internetReachability() != platform::NetworkReachability::NotReachable;
}
