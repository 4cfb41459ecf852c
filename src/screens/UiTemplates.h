#pragma once
// UiTemplates: the UI pieces the game makes on demand by name (the rating popup), each
// built fresh by a factory function that the scenes register at composition time. The
// registry lives for the whole program; registering a name again replaces its factory.
// Main thread only.
#include "platform/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class UiTemplates {
public:
    using Factory = std::function<std::unique_ptr<platform::SceneObject>()>;

    static void registerTemplate(std::string name, Factory factory);
    static bool hasTemplate(std::string_view name);
    // Builds the named template as the last child of `parent` (woken when the parent is
    // live). Null, with a log line, when no such template is registered.
    static platform::SceneObject* instantiateTemplate(std::string_view name, platform::SceneObject& parent);
    static void unregisterTemplate(std::string_view name);
};
