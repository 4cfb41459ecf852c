/*
 * Keeps one table from name to factory and builds a fresh object from it on request, handing
 * ownership to the parent.
 */
#include "screens/UiTemplates.h"

#include "platform/core/Log.h"

#include <map>

namespace {

// A local static is built on first use, so registering works however early it happens. std::less<>
// lets a string_view be looked up without making a string.
std::map<std::string, UiTemplates::Factory, std::less<>>& factories() {
    static std::map<std::string, UiTemplates::Factory, std::less<>> table;
    return table;
}

} // namespace

void UiTemplates::registerTemplate(std::string name, Factory factory) { factories()[std::move(name)] = std::move(factory); }

bool UiTemplates::hasTemplate(std::string_view name) { return factories().find(name) != factories().end(); }

void UiTemplates::unregisterTemplate(std::string_view name) {
    if (auto it = factories().find(name); it != factories().end()) factories().erase(it);
}

platform::SceneObject* UiTemplates::instantiateTemplate(std::string_view name, platform::SceneObject& parent) {
    auto it = factories().find(name);
    // An unknown name, an empty factory and a factory that returns null all end in the same log
    // line and null result.
    std::unique_ptr<platform::SceneObject> object = it != factories().end() && it->second ? it->second() : nullptr;
    if (!object) {
        platform::logLine("UiTemplates: no template named " + std::string(name));
        return nullptr;
    }
    // The parent owns the object from here; the returned pointer is only a borrowed view.
    return &parent.addChild(std::move(object));
}
