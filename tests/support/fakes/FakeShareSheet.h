#pragma once
// FakeShareSheet: records every share in order. Owned by Services (testsupport::installFakeServices) or by a
// test; main thread only.
#include "platform/services/ShareSheet.h"

#include <vector>

namespace platform {

class FakeShareSheet : public ShareSheet {
  public:
    struct Shared {
        std::string subject, text, title;
        friend bool operator==(const Shared&, const Shared&) = default;
    };

    void share(const std::string& subject, const std::string& text, const std::string& title) override {
        shared.push_back({subject, text, title});
    }

    std::vector<Shared> shared;
};

} // namespace platform
