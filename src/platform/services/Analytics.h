#pragma once
// Analytics: named events the game reports about what the player does, with no parameter
// or one 32-bit integer parameter. Fire and forget: the game never learns whether an event
// arrived. Owned by Services; lives until Services::reset(). Main thread only.
#include <cstdint>
#include <string_view>

namespace platform {

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void logEvent(std::string_view name) = 0;
    virtual void logEvent(std::string_view name, std::string_view paramName, std::int32_t value) = 0;
};

} // namespace platform
