#pragma once
// Toast: a short message shown over the game for some seconds, without any answer.
// Owned by Services; lives until Services::reset(). Main thread only.
#include <functional>
#include <string>

namespace platform {

class Toast {
  public:
    virtual ~Toast() = default;
    virtual void show(std::string text, double seconds) = 0;
};

// Shows a toast, as Toast::show. Stand-ins hold one as a slot that goes through the
// registry, so they never outlive a toast service they point at.
using ShowToast = std::function<void(std::string text, double seconds)>;

} // namespace platform
