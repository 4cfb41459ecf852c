/*
 * Applies the outcome of an instance claim to the claimer's scene object, and logs each distinct
 * line once per run.
 */
#include "platform/core/SingleInstance.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <set>
#include <string>

namespace platform {

void detail::settleClaim(Component& self, bool claimed, SecondCopy second, Lifetime lifetime) {
    if (!claimed) {
        if (second == SecondCopy::DestroysItself) destroy(self.sceneObject());
        return;
    }
    if (lifetime == Lifetime::SurvivesLoads) dontDestroyOnLoad(self.sceneObject());
}

void logLineOnce(std::string_view line) {
    // The transparent comparator lets contains() search by string_view without building a string.
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(line)) return;
    logged.emplace(line);
    logLine(line);
}

} // namespace platform
