#pragma once
// FakeAppearance: a desktop whose look the test sets; each change calls the watcher at
// once, as the portal reader does on the main thread. Owned by Services
// (testsupport::installFakeServices) or by a test; main thread only.
#include "platform/services/Appearance.h"

#include <utility>

namespace platform {

class FakeAppearance : public Appearance {
  public:
    AppearancePreference preference() const override { return _preference; }
    void watch(std::function<void()> onChange) override { _onChange = std::move(onChange); }

    void set(AppearancePreference preference) {
        _preference = preference;
        if (_onChange) _onChange();
    }
    bool watched() const { return static_cast<bool>(_onChange); }

  private:
    AppearancePreference _preference;
    std::function<void()> _onChange;
};

} // namespace platform
