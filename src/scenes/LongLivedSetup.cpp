/*
 * Fills the first scene with the objects that outlast it: one root after another is created, given
 * its component, and then handed its settings through public fields. The colours and service ids
 * come from tables and constants kept elsewhere, so this code only wires them in.
 */
#include "scenes/LongLivedSetup.h"

#include "board/GameBlockColors.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "scenes/BuildSettings.h"
#include "scenes/GameColors.h"
#include "scenes/OverlaySetup.h"
#include "scenes/StatisticsOverlaySetup.h"
#include "scenes/SoundSetup.h"
#include "scenes/ThemePalette.h"
#include "screens/FocusRingLook.h"
#include "screens/GameLook.h"
#include "screens/MuteKey.h"
#include "gameservices/AdController.h"
#include "gameservices/GooglePlayServiceManager.h"
#include "gameservices/LocalNotification.h"
#include "gameservices/VideoRewardController.h"

namespace scenes {

void addLongLivedComponents(platform::Scene& scene) {
    scene.createRoot("GameController").addComponent<GameController>();
    scene.createRoot("GameDataManager").addComponent<GameDataManager>();
    // Both palettes are handed over, so the component holds the dark and the light colours side by
    // side.
    auto& colors = scene.createRoot("GameBlockColors").addComponent<GameBlockColors>();
    colors._darkColors = darkBlockColors();
    colors._lightColors = lightBlockColors();
    auto& look = scene.createRoot("GameLook");
    look.addComponent<GameLook>();
    // Shares the GameLook root instead of having its own, and gets four colours: dark and light,
    // each with a high-contrast version.
    auto& ring = look.addComponent<FocusRingLook>();
    ring.darkColor = kFocusRing.dark;
    ring.lightColor = kFocusRing.light;
    ring.darkHighContrast = kFocusRing.darkHigh;
    ring.lightHighContrast = kFocusRing.lightHigh;
    scene.createRoot("MuteKey").addComponent<MuteKey>();
    addSoundManager(scene);
    auto& ads = scene.createRoot("AdController");
    auto& front = ads.addComponent<AdController>();
    // The front and the video controller sit on the same object, so they live and go together.
    front.videoRewardController = ads.addComponent<VideoRewardController>();
    auto& games = scene.createRoot("GooglePlayServiceManager").addComponent<GooglePlayServiceManager>();
    games.leaderboardId = build::kLeaderboardId;
    games.storePageUrl = build::kStorePageUrl;
    scene.createRoot("LocalNotification").addComponent<LocalNotification>();
    addLeaderboardOverlay(scene);
    addKeysOverlay(scene);
    addStatisticsOverlay(scene);
    addToastOverlay(scene);
}

} // namespace scenes
