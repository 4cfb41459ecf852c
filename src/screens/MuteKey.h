#pragma once
// MuteKey: M turns all sound off and on from every screen, as the settings' Sound switch
// does (effects and music together, stored), and says which with a short notice. On a
// long-lived object; one live instance, a later copy removes its own. Main thread only.
#include "platform/core/Component.h"

class MuteKey : public platform::ComponentOf<MuteKey> {
  public:
    static inline platform::Ref<MuteKey> Instance;
    static constexpr double kNoticeSeconds = 1.5;

    void awake() override;
    void update() override;
};
