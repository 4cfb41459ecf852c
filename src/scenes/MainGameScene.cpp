/*
 * Builds the game scene as a tree under one canvas: background, play area, inactive piece
 * templates, then the panels. The play area's root carries GamePlay, BlockTrayManager and the
 * layout component, and the helpers below each add one part and store references to it in those
 * components. Order matters, because later steps use what earlier ones made: the cursor needs the
 * board, and the layout needs the scores, the tray and the pause button.
 */
#include "scenes/MainGameScene.h"

#include "scenes/GamePanels.h"

#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/BoardCursor.h"
#include "play/BoardLook.h"
#include "play/DestroyBlock.h"
#include "play/GamePlay.h"
#include "play/LineSoundsLoader.h"
#include "play/NewBestSign.h"
#include "scenes/Backdrop.h"
#include "scenes/BoardCursorSetup.h"
#include "scenes/GameLayout.h"
#include "scenes/PieceSet.h"
#include "scenes/ThemePalette.h"
#include "screens/PlayAreaLayout.h"
#include "sounds/GameSounds.h"

#include <string>

namespace scenes {
namespace {

using platform::SceneObject;
using platform::Vec2;

// A null sprite leaves the image without a picture, for a plain colour or a sprite set later by
// the caller. Hits are off unless asked for, so decoration does not take presses meant for the
// slots or the play area.
platform::Image& addImage(SceneObject& object, const char* sprite, bool raycastTarget = false) {
    auto& image = object.addComponent<platform::Image>();
    if (sprite) image.setSprite({sprite});
    image.setRaycastTarget(raycastTarget);
    return image;
}

platform::Text& addLabel(SceneObject& parent, const char* name, Vec2 position, Vec2 size, float font,
                         platform::Color color, platform::TextAlign align) {
    auto& object = parent.createChild(name);
    object.rect().setCentered(position, size);
    auto& text = object.addComponent<platform::Text>();
    // Stands in until a real score is written.
    text.setText("0");
    text.setFontSize(font);
    text.setBold(true);
    text.setColor(color);
    text.setAlign(align);
    text.setRaycastTarget(false);
    return text;
}

void addScores(SceneObject& area, GamePlay& play) {
    auto& crown = area.createChild("Crown");
    crown.rect().setCentered(layout::kCrownPosition, layout::kCrownSize);
    addImage(crown, "icons/icon_crown.svg").setColor(layout::kBestScoreColor);
    play.txtBestScore = addLabel(area, "txtBestScore", layout::kBestScorePosition, layout::kBestScoreSize,
                                 layout::kBestScoreFont, layout::kBestScoreColor, platform::TextAlign::Left);
    // Over the number, in its colour: the sign of a new best.
    auto& glow = play.txtBestScore->sceneObject().createChild("NewBestGlow");
    // A child of the label, so {0, 0} is the label's centre and the glow moves along when the
    // layout moves the score.
    glow.rect().setCentered({0, 0}, layout::kNewBestGlowSize);
    addImage(glow, "ui/glow.svg").setColor(layout::kBestScoreColor);
    glow.setActive(false);
    auto& sign = play.txtBestScore->sceneObject().addComponent<NewBestSign>();
    sign._glow = glow.getComponent<platform::Image>();
    play._newBestSign = sign;
    play.txtScore = addLabel(area, "txtScore", layout::kScorePosition, layout::kScoreSize, layout::kScoreFont,
                             layout::kScoreColor, platform::TextAlign::Center);
}

// Centre of a cell relative to the board's centre. With ten cells, half is 4.5, so row 0, column 0
// lies at (-297, 297) and row 9, column 9 at (297, -297); y falls as the row grows because y
// points up.
Vec2 cellPosition(int row, int column) {
    const float half = static_cast<float>(layout::kBoardCells - 1) / 2;
    return {(static_cast<float>(column) - half) * layout::kCellPitch,
            (half - static_cast<float>(row)) * layout::kCellPitch};
}

void addBoard(SceneObject& area) {
    // 10 x 66 for the cells plus 16 on both sides gives a plate of 692 units.
    const float plate = layout::kBoardSpan + 2 * layout::kBoardFrameMargin;
    auto& frame = area.createChild("BoardFrame");
    frame.rect().setCentered(layout::kBoardCentre, {plate, plate});
    addImage(frame, "ui/board_frame.svg");
    auto& board = area.createChild("Board");
    board.rect().setCentered(layout::kBoardCentre, {layout::kBoardSpan, layout::kBoardSpan});
    board.addComponent<BlockManager>().SetBlockColor(layout::kEmptyCellColor);
    for (int row = 0; row < layout::kBoardCells; ++row) {
        for (int column = 0; column < layout::kBoardCells; ++column) {
            // The name comes from BlockManager itself, so the builder and the manager cannot
            // disagree on how cells are named.
            auto& cell = board.createChild(BlockManager::cellName(row, column));
            cell.rect().setCentered(cellPosition(row, column), {layout::kCellSize, layout::kCellSize});
            addImage(cell, "ui/cell.svg").setColor(layout::kEmptyCellColor);
            cell.addComponent<platform::Collider2D>();
        }
    }
}

SceneObject& addBurstTemplate(SceneObject& area) {
    // On the board, and moved with it when the window changes shape, so bursts still under
    // way stay on their cells.
    auto& bursts = area.createChild("Bursts");
    // The same centre and size as the Board object, so a position local to one is the same
    // position in the other.
    bursts.rect().setCentered(layout::kBoardCentre, {layout::kBoardSpan, layout::kBoardSpan});
    auto& sample = bursts.createChild("sampleBlock");
    sample.rect().setCentered({0, 0}, layout::kBurstSize);
    // Its copies burst at any moment of a game: the picture is kept ready for the first.
    addImage(sample, "ui/burst.svg").setKeptReady(true);
    sample.addComponent<DestroyBlock>();
    // Only a pattern for copies, so it stays hidden itself.
    sample.setActive(false);
    return sample;
}

SceneObject& addTray(SceneObject& area, BlockTrayManager& manager) {
    auto& tray = area.createChild("blockContainer");
    // Three pitches of 230 make the tray 690 wide, and the slots' centres fall at -230, 0 and 230.
    tray.rect().setCentered(layout::kTrayCentre, {3 * layout::kSlotSpacing, layout::kSlotSize.y});
    for (int k = 0; k < BlockTrayManager::kSlots; ++k) {
        auto& slot = tray.createChild("objcontainer" + std::to_string(k + 1));
        slot.rect().setCentered({static_cast<float>(k - 1) * layout::kSlotSpacing, 0}, layout::kSlotSize);
        // The slot, not the piece, takes the press: the piece's cells take no hits.
        addImage(slot, "ui/slot.svg", true).setColor(layout::kSlotTint);
        // Added from left to right, so the index in this list is the slot's place in the tray.
        manager.listBlockAdd.emplace_back(slot);
    }
    manager.blockContainer = tray;
    return tray;
}

PlayAreaLayout::Arrangement portraitArrangement() {
    PlayAreaLayout::Arrangement a;
    // The portrait positions are given in the canvas's reference units, so its reference
    // resolution is the extent they have to fit in.
    a.extent = platform::Canvas::referenceResolution();
    a.crown = layout::kCrownPosition;
    a.bestScore = layout::kBestScorePosition;
    a.score = layout::kScorePosition;
    a.board = layout::kBoardCentre;
    a.tray = layout::kTrayCentre;
    a.slotPitch = layout::kSlotSpacing;
    a.pauseFromTopRight = layout::kPauseFromTopRight;
    return a;
}

// The extent works out at 970 x 818: a 692 plate, a 48 gap and a 230 column across, and 110 + 16 +
// 692 down. The board's centre is then (-139, -63) and the tray's (370, -63).
PlayAreaLayout::Arrangement landscapeArrangement() {
    namespace l = layout::landscape;
    PlayAreaLayout::Arrangement a;
    a.extent = l::kExtent;
    a.crown = l::kCrownPosition;
    a.bestScore = l::kBestScorePosition;
    a.score = l::kScorePosition;
    a.board = l::kBoardCentre;
    a.tray = l::kTrayCentre;
    a.trayColumn = true;
    a.slotPitch = layout::kSlotSpacing;
    a.pauseFromTopRight = l::kPauseFromTopRight;
    return a;
}

// Runs after the play area is complete, since it looks up the crown, the frame, the board and the
// bursts by the names given above; renaming one of those children means changing it here too.
void addLayout(SceneObject& area, const GamePlay& play, SceneObject* pauseButton) {
    auto& arranger = area.addComponent<PlayAreaLayout>();
    arranger.portrait = portraitArrangement();
    arranger.landscape = landscapeArrangement();
    arranger.crown = platform::Ref<SceneObject>(area.findChild("Crown"));
    if (const platform::Text* best = play.txtBestScore.get()) arranger.bestScore = best->sceneObject();
    if (const platform::Text* score = play.txtScore.get()) arranger.score = score->sceneObject();
    arranger.boardFrame = platform::Ref<SceneObject>(area.findChild("BoardFrame"));
    arranger.board = platform::Ref<SceneObject>(area.findChild("Board"));
    arranger.bursts = platform::Ref<SceneObject>(area.findChild("Bursts"));
    arranger.tray = play.nextBlocks;
    arranger.pauseButton = platform::Ref<SceneObject>(pauseButton);
}

void giveLineSounds(GamePlay& play, const sounds::GameSoundSet& clips) {
    play.SFX_SingleLine = clips.singleLine;
    play.SFX_DoubleLine = clips.doubleLine;
    play.SFX_MultiLine = clips.multiLine;
}

// At once when the effects are there; else a frame after they are, for the game scene is
// built in the background while the menu shows, before the worker may be done.
void giveLineSounds(SceneObject& area) {
    // Dereferenced without a check, so GamePlay must already be on the area when this is called.
    GamePlay& play = *area.getComponent<GamePlay>();
    if (!sounds::gameSoundsPending()) {
        giveLineSounds(play, sounds::gameSounds());
        return;
    }
    auto& loader = area.addComponent<LineSoundsLoader>();
    // Asked until the worker has finished; only then does handOver fetch the clips, so the set is
    // not read while it is still pending.
    loader.isReady = [] { return !sounds::gameSoundsPending(); };
    loader.handOver = [](GamePlay& live) { giveLineSounds(live, sounds::gameSounds()); };
}

GamePlay& addPlayArea(SceneObject& canvas, SceneObject& templates) {
    auto& area = canvas.createChild("PlayArea");
    area.rect().setStretched();
    // Invisible, but it takes every press the slots do not, so they all reach the controller.
    addImage(area, nullptr, true).setColor({0, 0, 0, 0});
    // Added before the parts, because the scores, the cursor, the burst and the tray are all
    // stored in its fields, and the line sounds look it up on the area.
    auto& play = area.addComponent<GamePlay>();
    auto& manager = area.addComponent<BlockTrayManager>();
    addScores(area, play);
    addBoard(area);
    if (SceneObject* board = area.findChild("Board"))
        play._boardCursor = addBoardCursor(area, *board->getComponent<BlockManager>());
    play.sampleBlock = addBurstTemplate(area);
    play.nextBlocks = addTray(area, manager);
    giveLineSounds(area);
    manager.fillMode = BlockFillMode::AddNewOnAllEmpty;
    auto& look = area.addComponent<BoardLook>();
    look.emptyDark = layout::kEmptyCellColor;
    look.emptyLight = kLightEmptyCell;
    look.cellPicture = cellPicture;
    // The pieces are built under the separate templates root, not in the play area, and the
    // manager keeps the list of them.
    manager.blockList = addPieceTemplates(templates);
    return play;
}

} // namespace

void buildMainGame(platform::Scene& scene) {
    auto& canvas = scene.createRoot("Canvas");
    canvas.rect().setStretched();
    canvas.addComponent<platform::Canvas>();
    auto& background = canvas.createChild("Background");
    background.rect().setStretched();
    addImage(background, nullptr).setSprite(backgroundPicture());
    auto templates = platform::SceneObject::create("Templates");
    // Kept inactive so that the templates are neither drawn nor woken; their copies are.
    templates->setActive(false);
    // The templates are filled while this function still owns them; the next line moves them to
    // the canvas, after which the local pointer must not be used.
    GamePlay& play = addPlayArea(canvas, *templates);
    canvas.addChild(std::move(templates));
    // The canvas serves both as the panels' parent and as the root that fades, so a fade takes the
    // whole scene with it. No top bar is passed, so the pause button starts at the canvas's
    // top-right corner.
    const GamePanels panels = addGamePanels(canvas, play, canvas);
    // Has to follow the panels, which create the pause button that the layout places.
    addLayout(play.sceneObject(), play, panels.pauseButton ? &panels.pauseButton->sceneObject() : nullptr);
    followTheme(canvas);
}

} // namespace scenes
