#pragma once
// PlayAreaLayout: fits the game scene to the window's shape. In a portrait or square window
// (up to 4:3) the portrait arrangement stands, which the canvas scales to fit and centres.
// In a wider window the landscape arrangement takes over: the play area is scaled so the
// board is as tall as the window allows, the tray becomes a column of three slots beside
// the board, and the scores and the pause button sit in a row above the two. It arranges
// at its first run and again whenever the canvas changes shape. The scene composition
// fills in both arrangements and the links. Lives on the play area (the element it
// scales); main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

class PlayAreaLayout : public platform::ComponentOf<PlayAreaLayout> {
public:
    // Centres in the play area's own units; the extent is the size the arrangement needs.
    struct Arrangement {
        platform::Vec2 extent;
        platform::Vec2 crown, bestScore, score, board, tray;
        bool trayColumn = false;
        float slotPitch = 0;
        // The pause button's centre from the top-right corner of the area arranged.
        platform::Vec2 pauseFromTopRight;
    };
    static constexpr float kLandscapeAspect = 4.0f / 3.0f; // wider than this: landscape
    static constexpr float kLandscapeFill = 0.94f;         // of the window's height or width

    Arrangement portrait, landscape;
    // `bursts` holds the bursts of cleared cells and moves with the board.
    platform::Ref<platform::SceneObject> crown, bestScore, score, boardFrame, board, bursts, tray, pauseButton;

    static bool isLandscape(platform::Vec2 canvasSize) { return canvasSize.x > canvasSize.y * kLandscapeAspect; }
    bool landscapeArranged() const { return _landscape; }

    void start() override;
    void update() override;

private:
    void arrange(platform::Vec2 canvasSize);
    void place(const Arrangement& a);
    void placeTraySlots(const Arrangement& a);
    void placePauseButton(const Arrangement& a, platform::Vec2 area, float scale);

    platform::Vec2 _arrangedFor;
    bool _landscape = false;
};
