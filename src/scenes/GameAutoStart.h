#pragma once
// GameAutoStart: sends the player straight on to the game scene when the first scene
// starts, for as long as the first scene has no menu of its own. Lives on its own object
// of the first scene and ends with it. Main thread only.
#include "platform/core/Component.h"

class GameAutoStart : public platform::ComponentOf<GameAutoStart> {
public:
    void start() override;
};
