#pragma once
// FixedAppearance: a desktop that says nothing about its look (no session bus, no portal,
// or a harness that wants the defaults). Owned by Services; main thread only.
#include "platform/services/Appearance.h"

namespace platform {

class FixedAppearance : public Appearance {
  public:
    explicit FixedAppearance(AppearancePreference preference = {}) : _preference(preference) {}
    AppearancePreference preference() const override { return _preference; }
    void watch(std::function<void()>) override {}

  private:
    AppearancePreference _preference;
};

} // namespace platform
