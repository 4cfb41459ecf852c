#pragma once
// The game scene's panels and the advert front, as far as they are part of this build.
// The play controller links to them through Refs; a panel that is not part of the build
// reads as absent, and the calls that need it are left out. Main thread only.
#if __has_include("screens/GameOver.h")
#include "screens/GameOver.h"
#define VORNEL_PLAY_HAS_GAME_OVER 1
#endif
#if __has_include("screens/GameSetting.h")
#include "screens/GameSetting.h"
#define VORNEL_PLAY_HAS_GAME_SETTING 1
#endif
#if __has_include("screens/GameReviveController.h")
#include "screens/GameReviveController.h"
#define VORNEL_PLAY_HAS_REVIVE 1
#endif
#if __has_include("services/AdController.h")
#include "services/AdController.h"
#define VORNEL_PLAY_HAS_ADS 1
#endif
