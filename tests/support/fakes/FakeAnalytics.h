#pragma once
// FakeAnalytics: records every event in order so a test can check what the game logged.
// Owned by Services (testsupport::installFakeServices) or by a test; main thread only.
#include "platform/services/Analytics.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LoggedEvent {
    std::string name;
    std::optional<std::string> paramName; // absent for an event without a parameter
    std::int32_t value = 0;
    friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

class FakeAnalytics : public Analytics {
  public:
    void logEvent(std::string_view name) override;
    void logEvent(std::string_view name, std::string_view paramName, std::int32_t value) override;

    const std::vector<LoggedEvent>& events() const { return _events; }
    std::vector<std::string> names() const;
    void clear() { _events.clear(); }

  private:
    std::vector<LoggedEvent> _events;
};

} // namespace platform
