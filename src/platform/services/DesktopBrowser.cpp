#include "platform/services/DesktopBrowser.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {
namespace {

bool isHttps(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
    // Control characters and spaces have no place in a URL we hand to the system.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

} // namespace

DesktopBrowser::DesktopBrowser(std::vector<std::string> allowedUrls, OpenSystemUrl open, ShowToast showToast)
    : _open(std::move(open)), _showToast(std::move(showToast)) {
    for (auto& url : allowedUrls) {
        if (isHttps(url))
            _allowed.push_back(std::move(url));
        else
            logLine("Browser: ignoring allowed URL that is not https: \"" + url + "\"");
    }
}

bool DesktopBrowser::isAllowed(const std::string& url) const {
    return isHttps(url) && std::find(_allowed.begin(), _allowed.end(), url) != _allowed.end();
}

void DesktopBrowser::openUrl(const std::string& url) {
    if (!isAllowed(url)) {
        logLine("Browser: refused to open \"" + url + "\"");
        return;
    }
    // The answer may come after this browser is gone; it holds only the toast slot.
    UrlOpened answer = [showToast = _showToast, url](bool opened) {
        if (opened) return;
        logLine("Browser: no browser opened " + url);
        if (showToast) showToast(kNotOpenedText, kToastSeconds);
    };
    if (!_open) {
        answer(false);
        return;
    }
    _open(url, std::move(answer));
}

} // namespace platform
