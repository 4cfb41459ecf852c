/*
 * Hands subject and text as one string to the clipboard slot and ignores the title; either failure
 * returns early, so the toast follows only a successful copy.
 */
#include "platform/services/DesktopShareSheet.h"

#include "platform/core/Log.h"

namespace platform {

void DesktopShareSheet::share(const std::string& subject, const std::string& text, const std::string&) {
    if (!_setClipboardText) {
        logLine("Share: no clipboard on this platform; nothing shared");
        return;
    }
    if (!_setClipboardText(subject + "\n" + text)) {
        logLine("Share: the clipboard refused the text");
        return;
    }
    if (_showToast) _showToast(kCopiedText, kToastSeconds);
}

} // namespace platform
