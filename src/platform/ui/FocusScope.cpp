/*
 * Tests the object's own state first, so isOpen runs only for a live scope.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/SceneObject.h"

namespace platform {

bool FocusScope::open() const {
    if (!isActiveAndEnabled() || sceneObject().isBeingDestroyed()) return false;
    return !isOpen || isOpen();
}

} // namespace platform
