#pragma once
// DesktopBrowser: opens only the pages the build knows: an https: URL that is exactly one
// of the allow-list given at start-up (the build's outside URLs). Anything else is refused
// with a log line, so a damaged or foreign setting cannot make the desktop open an
// arbitrary program or file. The opener is a function slot the app fills (the system's
// URL handler); empty, nothing opens. Owned by Services; main thread only.
#include "platform/services/Browser.h"

#include <functional>
#include <vector>

namespace platform {

// Hands a URL to the system; false when that failed.
using OpenSystemUrl = std::function<bool(std::string)>;

class DesktopBrowser : public Browser {
  public:
    // Entries that are not https: URLs are dropped with a log line.
    DesktopBrowser(std::vector<std::string> allowedUrls, OpenSystemUrl open);

    void openUrl(const std::string& url) override;
    void setOpener(OpenSystemUrl open) { _open = std::move(open); }
    bool isAllowed(const std::string& url) const;

  private:
    std::vector<std::string> _allowed;
    OpenSystemUrl _open;
};

} // namespace platform
