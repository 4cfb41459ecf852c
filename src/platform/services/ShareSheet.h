#pragma once
// ShareSheet: hands a subject, a text and a sheet title to the platform's sharing; reports
// nothing back. Owned by Services; lives until Services::reset(). Main thread only.
#include <string>

namespace platform {

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void share(const std::string& subject, const std::string& text, const std::string& title) = 0;
};

} // namespace platform
