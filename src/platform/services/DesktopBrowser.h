#pragma once
// DesktopBrowser: opens only the pages the build knows: an https: URL that is exactly one
// of the allow-list given at start-up (the build's outside URLs). Anything else is refused
// with a log line, so a damaged or foreign setting cannot make the desktop open an
// arbitrary program or file. The opener is a function slot the app fills (the system's
// URL handler). When no page opens (no opener, or the system has no browser) the player
// is told in a toast ("Could not open a browser") and the terminal gets one line. Owned by
// Services; main thread only.
#include "platform/services/Browser.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/Toast.h"

#include <functional>
#include <vector>

namespace platform {

// Hands a URL to the system; `done` answers later, on the main thread, whether it opened.
using OpenSystemUrl = std::function<void(std::string url, UrlOpened done)>;

class DesktopBrowser : public Browser {
  public:
    static constexpr const char* kNotOpenedText = "Could not open a browser";
    static constexpr double kToastSeconds = 3.0;

    // Entries that are not https: URLs are dropped with a log line.
    DesktopBrowser(std::vector<std::string> allowedUrls, OpenSystemUrl open, ShowToast showToast = nullptr);

    void openUrl(const std::string& url) override;
    void setOpener(OpenSystemUrl open) { _open = std::move(open); }
    bool isAllowed(const std::string& url) const;

  private:
    std::vector<std::string> _allowed;
    OpenSystemUrl _open;
    ShowToast _showToast;
};

} // namespace platform
