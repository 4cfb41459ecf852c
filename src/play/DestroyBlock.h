#pragma once
// DestroyBlock: the burst left behind by a cleared board cell. When its object becomes
// active it spins a further half turn and shrinks to nothing over half a second, then
// removes its own object; where the player asks for less motion it only fades out where it
// stands, in a quarter of a second. Lives on the inactive burst template and on every copy of it;
// each copy owns itself. Main thread only.
#include "platform/core/Component.h"

class DestroyBlock : public platform::ComponentOf<DestroyBlock> {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kFadeSeconds = 0.25f;

    void onEnable() override;
    void destroyObject();
};
