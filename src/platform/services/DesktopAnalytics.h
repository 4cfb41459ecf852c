#pragma once
// DesktopAnalytics: the desktop's analytics, one JSON line per event appended to
// analytics.jsonl in the data folder, e.g.
//   {"time":"2026-12-23T10:15:00","event":"rate_game","params":{"level":4}}
// ("params" is {} for an event without one; time is local). Write failures are silent for
// the game and logged once. Owned by Services; main thread only.
#include "platform/services/Analytics.h"
#include "platform/services/AppendFile.h"

#include <filesystem>
#include <string>

namespace platform {

class DesktopAnalytics : public Analytics {
  public:
    explicit DesktopAnalytics(const std::filesystem::path& dataFolder);

    void logEvent(std::string_view name) override;
    void logEvent(std::string_view name, std::string_view paramName, std::int32_t value) override;

    static constexpr const char* kFileName = "analytics.jsonl";

  private:
    void write(std::string_view name, const std::string& params);

    AppendFile _file;
    bool _failureLogged = false;
};

} // namespace platform
