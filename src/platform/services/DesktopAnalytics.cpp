/*
 * Builds each event as one line of JSON and appends it to the file; both forms of logEvent meet in
 * write, which adds the time.
 */
#include "platform/services/DesktopAnalytics.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/services/JsonText.h"

namespace platform {

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& dataFolder) : _file(dataFolder / kFileName) {}

void DesktopAnalytics::logEvent(std::string_view name) {
    write(name, "{}");
}

void DesktopAnalytics::logEvent(std::string_view name, std::string_view paramName, std::int32_t value) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + temporary.
    std::string params = "{";
    params += jsonQuoted(paramName);
    params += ':';
    params += std::to_string(value);
    params += '}';
    write(name, params);
}

// `params` must already be valid JSON, as it goes in unquoted; only the name is quoted here.
void DesktopAnalytics::write(std::string_view name, const std::string& params) {
    const std::string line = "{\"time\":" + jsonQuoted(DateTime::now().toIsoText()) +
                             ",\"event\":" + jsonQuoted(name) + ",\"params\":" + params + "}";
    // The append is tried for every event, even after a failure; the flag only silences repeated
    // log lines.
    if (_file.appendLine(line) || _failureLogged) return;
    _failureLogged = true;
    logLine("Analytics: cannot write " + _file.path().string() + "; events are dropped");
}

} // namespace platform
