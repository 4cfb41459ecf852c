/*
 * Both overloads append to the same vector, so events with and without a parameter keep their
 * relative order.
 */
#include "support/fakes/FakeAnalytics.h"

namespace platform {

void FakeAnalytics::logEvent(std::string_view name) {
    // With nullopt, this record compares unequal to one logged with an empty parameter name.
    _events.push_back({std::string(name), std::nullopt, 0});
}

void FakeAnalytics::logEvent(std::string_view name, std::string_view paramName, std::int32_t value) {
    _events.push_back({std::string(name), std::string(paramName), value});
}

std::vector<std::string> FakeAnalytics::names() const {
    std::vector<std::string> result;
    for (const auto& e : _events)
        result.push_back(e.name);
    return result;
}

} // namespace platform
