#pragma once
// GamePlay: the play controller of the game scene, between the player's input and the
// board. It receives the pointer events of the play area (pick a piece up from the tray,
// drag it, drop it) and the board's keys and gamepad buttons (the same moves by a cursor),
// and turns both into one drop at a board address; the board's rules decide the fit, the
// covered cells and the full lines, and GamePlay clears those lines, counts the score,
// decides the end of a game and owns the links to the game scene's panels. One live
// instance per game scene; it ends with its scene. Main thread only.
//
// Its operations live in four source files by concern: GamePlayDrag.cpp (pointer
// handling and the one drop by address), GamePlayKeys.cpp (the board cursor's picks and drops),
// GamePlayPlacement.cpp (placement, line clearing, scoring), GamePlayRound.cpp (first run,
// end of game, revive, rating rule, pause and back key).
#include "board/CellAddress.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BlockData;
class Block;
class BoardCursor;
class GameSetting;
class GameOver;
class GameReviveController;
class NewBestSign;

class GamePlay : public platform::ComponentOf<GamePlay>,
                 public platform::IPointerDownHandler,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerCancelHandler {
public:
    using AudioClips = std::vector<platform::audio::AudioClipPtr>;
    static inline platform::Ref<GamePlay> Instance;

    // Scene settings.
    platform::Ref<platform::SceneObject> sampleBlock;
    platform::Ref<platform::Text> txtScore;
    platform::Ref<platform::Text> txtBestScore;
    AudioClips SFX_SingleLine;
    AudioClips SFX_DoubleLine;
    AudioClips SFX_MultiLine;
    platform::Ref<platform::SceneObject> nextBlocks;
    platform::Ref<GameSetting> _gameSettingController;
    platform::Ref<GameOver> _gameOverController;
    platform::Ref<GameReviveController> _gameReviveController;
    platform::Ref<BoardCursor> _boardCursor;
    // Plays once in a game, when the score passes the best of the earlier games.
    platform::Ref<NewBestSign> _newBestSign;

    // Properties.
    // The colour of an empty cell, a setting of the live board (the tray's fill mode is the
    // tray's own).
    platform::Color BlockColor() const;
    platform::Ref<platform::SceneObject> SelectedObject;
    platform::Vec2 LastDragPosition;
    platform::Vec2 CurrentDragPosition;
    platform::Vec2 Delta;
    bool IsBlockSelected = false;
    int ScoreToAdd = 0;
    float ScaleTime = 0.2f;
    float ScaleFactor = 1;
    float minY = 0; // lowest world height of the held piece's cells, at the held scale

    void remapRefs(const platform::RefRemap& remap) override;

    // Lifecycle.
    void awake() override;
    void start() override;
    void update() override;
    // The window closes: a revive offer it cuts short is given back, so that the resumed
    // game makes it again with its full countdown (one that ran out or was answered stays
    // spent).
    void onApplicationQuit() override;

    // Pointer handling and the fit test.
    void onPointerDown(platform::PointerEventData& event) override;
    void onBeginDrag(platform::PointerEventData& event) override;
    void onDrag(platform::PointerEventData& event) override;
    void onPointerUp(platform::PointerEventData& event) override;
    // The window lost the pointer during a drag (focus lost, minimised): the piece goes back
    // to its slot as it was, without the fail sound or the end-of-game check, since nothing
    // was dropped; the keys and the next drag find no piece held.
    void onPointerCancel(platform::PointerEventData& event) override;
    // The fit test of the selected piece at the cell object `blockToCheck`, by the address
    // the cell carries; false for an object that is no board cell.
    bool checkEmptyBlocks(platform::SceneObject* blockToCheck);
    // The selected piece fits on the live board with its reference cell at `anchor`.
    bool fitsAt(CellAddress anchor) const;
    void resetBlockTransform(platform::SceneObject& blockRect);
    // The drop of the held piece, whichever input aimed it: the mouse gives the address of
    // the cell under the piece's reference cell (none off the board), the keys the cursor's.
    // Where the piece fits, the placement starts (its first step at once) and the answer is
    // true; otherwise nothing happens and the caller decides what becomes of the piece.
    bool dropHeldPieceAt(std::optional<CellAddress> anchor);

    // Keyboard and gamepad play on the board (GamePlayKeys.cpp): the cursor moves, 1 2 3
    // and Next/Previous pick a tray piece, which is lifted in its slot; Confirm drops it at
    // the cursor through dropHeldPieceAt, as a mouse drop on the same cells; back puts it
    // down again. The tray slot of the piece picked by keys, or -1.
    int keyPickedSlot() const;

    // Placement, line clearing and scoring.
    // Started only for an anchor where the selected piece has just been found to fit.
    platform::Routine placeObject(CellAddress anchor);
    platform::Routine checkBoardVornel();
    platform::Routine clearListBlock(std::vector<std::shared_ptr<BlockData>> listBlock);
    platform::Routine updateScore(int scoreToUpdate);
    platform::Routine playSfx();
    void SaveBoardData();
    void SetScore();
    // The sign of a new best, the first time in this game that `score` passes the best
    // score of the earlier games (never in a player's first game).
    void showNewBestOnce(int score);
    // Points for the lines one move clears together: 0, 10, 30, 70, 130, ...
    static int lineBonus(int lines);

    // End of game, revive, rating, pause and back key.
    void checkForRestObjectPlacing();
    // The search of the end-of-game check: true when the tray holds pieces and none of them
    // fits anywhere on the board. Selects each piece in turn and leaves the one that fits
    // (or the last one tried) selected, as the fit test reads the selected piece; a piece
    // the player holds stays selected.
    bool isTrayStuck();
    void loadGameOver();
    bool isCanRevive();
    void showReviveDialog();
    void onRevive();
    bool isShowRating();
    void OnPauseBtnClick();
    void OnKeyBack();
    // The pause key (a gamepad's Start): opens the pause panel, or continues when it is open.
    void OnKeyPause();

private:
    using Line = std::vector<std::shared_ptr<BlockData>>;

    // The piece component of the selected object, if any.
    const Block* selectedBlock() const;
    // Covers the cells the held piece takes from the anchor and sets ScoreToAdd to its cell
    // count; does nothing when the anchor is unusable.
    void coverCells(CellAddress anchor);
    const AudioClips& lineClips(int lines) const;
    bool noTrayPieceFits();
    void showGameOver();
    platform::Routine firstRun();
    // The end-of-game check on the board the scene opens on, once the tray is in place.
    platform::Routine checkTheBoardItOpensOn();
    void liftPiece(platform::SceneObject& piece, platform::Vec2 screenPosition, bool animate);
    // Back to the middle of its slot at the tray's scale, without a sound or a check.
    void returnToSlot(platform::SceneObject& piece);

    void onBoardKeys();
    // Whether the action was the board's; `live`: the cursor was on screen before it.
    bool onBoardAction(const platform::NavEvent& event, bool live);
    void pickByKey(int slot);
    void stepPickByKey(int by);
    void dropByKey();
    void putDownKeyPiece();
    void showBoardCursor(bool pointerHolds);
    platform::SceneObject* keyPickedPiece() const;

    // Adds the game time since the last frame to the tally while the game is played.
    void countPlayTime();

    double _playClock = 0;      // game time at the last count
    bool _keyPicked = false;    // the held piece was picked by keys, not by the pointer
    bool _cursorLive = false;   // the cursor was on screen at the end of the last frame
    float lowestCellHeight(platform::SceneObject& piece) const;
};
