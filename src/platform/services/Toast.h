#pragma once
// Toast: a short message shown over the game for some seconds, without any answer.
// Owned by Services; lives until Services::reset(). Main thread only.
#include <string>

namespace platform {

class Toast {
  public:
    virtual ~Toast() = default;
    virtual void show(std::string text, double seconds) = 0;
};

} // namespace platform
