#pragma once
// FakeBrowser: records every URL asked for, in order. Owned by Services (testsupport::installFakeServices) or
// by a test; main thread only.
#include "platform/services/Browser.h"

#include <vector>

namespace platform {

class FakeBrowser : public Browser {
  public:
    void openUrl(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};

} // namespace platform
