#pragma once
// Browser: opens an outside web page in the system's browser (or the app registered for
// it); reports nothing back. Owned by Services; lives until Services::reset(). Main thread.
#include <string>

namespace platform {

class Browser {
  public:
    virtual ~Browser() = default;
    virtual void openUrl(const std::string& url) = 0;
};

} // namespace platform
