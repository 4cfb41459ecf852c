#pragma once
// DesktopShareSheet: a desktop has no share sheet, so sharing copies "subject\ntext" to the
// clipboard and says so in a toast ("Copied to clipboard"). The clipboard is a function
// slot that the back-end fills; when it is empty or refuses, nothing is shown and the
// failure is logged. The toast is a slot too, so the share sheet never outlives a toast
// service it points at. Owned by Services; main thread only.
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"

#include <functional>
#include <string>

namespace platform {

// Puts text on the system clipboard; false when that failed.
using SetClipboardText = std::function<bool(std::string)>;

class DesktopShareSheet : public ShareSheet {
  public:
    static constexpr const char* kCopiedText = "Copied to clipboard";
    static constexpr double kToastSeconds = 2.0;

    DesktopShareSheet(SetClipboardText setClipboardText, ShowToast showToast)
        : _setClipboardText(std::move(setClipboardText)), _showToast(std::move(showToast)) {}

    void share(const std::string& subject, const std::string& text, const std::string& title) override;
    void setClipboard(SetClipboardText setClipboardText) { _setClipboardText = std::move(setClipboardText); }

  private:
    SetClipboardText _setClipboardText;
    ShowToast _showToast;
};

} // namespace platform
