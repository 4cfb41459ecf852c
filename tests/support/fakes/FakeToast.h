#pragma once
// FakeToast: records every toast in order. Owned by Services (testsupport::installFakeServices) or by a test;
// main thread only.
#include "platform/services/Toast.h"

#include <vector>

namespace platform {

class FakeToast : public Toast {
  public:
    struct Shown {
        std::string text;
        double seconds = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void show(std::string text, double seconds) override { shown.push_back({std::move(text), seconds}); }

    std::vector<Shown> shown;
};

} // namespace platform
