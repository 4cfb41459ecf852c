#pragma once
// The game scene's overlays, composed onto its canvas: the pause panel, the revive dialog
// and the game-over panel (all hidden at first, drawn above the play area in that order,
// so the pause panel covers the revive dialog), the pause button, and the scene fader.
// Called by the "MainGame" scene builder after the play area is built; registers the
// "RatingPopup" template too. Main thread only.
#include "platform/core/SceneObject.h"

class GamePlay;
class GameOver;
class GameReviveController;
class GameSetting;
class MainGameController;

namespace platform {
class Button;
}

namespace scenes {

// What addGamePanels made; owned by the scene like everything else in it.
struct GamePanels {
    MainGameController* fader = nullptr;
    GameSetting* pause = nullptr;
    GameReviveController* revive = nullptr;
    GameOver* gameOver = nullptr;
    platform::Button* pauseButton = nullptr;
};

// Adds the three panels as the last children of `canvasRoot` (the panels' parent, which
// also receives the rating popup), binds their buttons and links them into `play`'s
// _gameSettingController, _gameOverController and _gameReviveController. `fadeRoot` is the
// root of the scene's UI: it gets (or keeps) the CanvasGroup that fades the whole scene and
// the MainGameController that fades it. The pause button goes at the right end of `topBar`,
// or at the top-right corner of `canvasRoot` when there is no top bar; it calls
// GamePlay::OnPauseBtnClick.
GamePanels addGamePanels(platform::SceneObject& canvasRoot, GamePlay& play, platform::SceneObject& fadeRoot,
                         platform::SceneObject* topBar = nullptr);

} // namespace scenes
