#pragma once
// ToastPresenter: the game's overlay that draws toasts on a desktop. A UI component
// implements it and registers with DesktopToast::setPresenter, clearing that before it is
// destroyed. Called on the main thread.
#include <string>

namespace platform {

class ToastPresenter {
  public:
    virtual ~ToastPresenter() = default;
    virtual void showToast(const std::string& text, double seconds) = 0;
};

} // namespace platform
