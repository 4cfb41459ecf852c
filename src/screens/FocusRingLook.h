#pragma once
// FocusRingLook: gives the keyboard's focus ring its colour in the look shown now, and again
// whenever the look changes, so the ring stands out from the ground of every look. On the
// long-lived look's object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

class FocusRingLook : public platform::ComponentOf<FocusRingLook> {
  public:
    // Scene settings.
    platform::Color darkColor{1, 1, 1, 1};
    platform::Color lightColor{1, 1, 1, 1};
    platform::Color darkHighContrast{1, 1, 1, 1};
    platform::Color lightHighContrast{1, 1, 1, 1};

    void update() override;

  private:
    std::uint64_t _applied = 0;
};
