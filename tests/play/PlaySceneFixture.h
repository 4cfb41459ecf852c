#pragma once
// A small game scene on the headless back-end: the long-lived managers (score holder, saved
// game, colour tables, sound with a recording audio device) and, on a full-screen canvas, a
// "PlayArea" carrying GamePlay with a 10 x 10 board of "Block_r_c" cells, a tray of three
// "objcontainerN" slots below it, the burst template and the two score labels, all where the
// game scene's layout puts them (its cell pitch and size, so a finger can land in the gap
// between two cells; row 0 at the top). Pieces are put straight into the slots, their cells
// on the layout's piece pitch so that a lifted piece lies on the board's. Helpers press,
// drag and release at the screen positions of the real cells and slots.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/GameBlockColors.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Text.h"
#include "play/DestroyBlock.h"
#include "save/GameController.h"
#include "play/GamePlay.h"
#include "scenes/GameLayout.h"
#include "save/GameDataManager.h"
#include "gameservices/SoundManager.h"
#include "platform/ui/UiFixture.h"
#include "support/BoardQueries.h"
#include "support/PieceDrag.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class PlaySceneFixture : public UiFixture {
public:
    static constexpr float kPitch = scenes::layout::kCellPitch;
    static constexpr float kCell = scenes::layout::kCellSize;
    static constexpr float kPiecePitch = scenes::layout::kPiecePitch;
    static constexpr float kPieceCell = scenes::layout::kPieceCellSize;
    static constexpr platform::Color kEmpty{0.1f, 0.1f, 0.2f, 1};
    static constexpr platform::Color kRed{0.9f, 0.2f, 0.2f, 1};

    struct Offset {
        int row;
        int column;
    };

    void SetUp() override {
        backend.setScreenSize(screenPixels);
        backend.setAudio(&audio);
        UiFixture::SetUp();
        buildManagers();
        buildPlayArea();
        step(); // first runs: the board builds its records, GamePlay shows the scores
        audio.clear();
    }
    void TearDown() override {
        UiFixture::TearDown();
        backend.setAudio(nullptr);
    }

    // Scene.
    GamePlay& play() { return *GamePlay::Instance; }
    BlockManager& board() { return *BlockManager::Instance; }
    GameController& scores() { return *GameController::Instance; }
    GameDataManager& data() { return *GameDataManager::Instance; }
    platform::SceneObject& cell(int row, int column) { return *boardObject->findChild(BlockManager::cellName(row, column)); }
    std::shared_ptr<BlockData> record(int row, int column) { return board().findCell(row, column); }
    platform::SceneObject& slot(int k) { return tray->child(static_cast<std::size_t>(k)); }
    platform::Vec2 cellScreen(int row, int column) { return screenOf(cell(row, column)); }

    // Fills cells in red as earlier moves would have: model, picture and saved game.
    void fill(std::initializer_list<Offset> cells) {
        for (const Offset& c : cells) fillCell(c.row, c.column);
    }
    void fillCell(int row, int column, platform::Color color = kRed) { board().setCell(row, column, true, color); }
    void fillRow(int row, int skipColumn = -1) {
        for (int c = 0; c < 10; ++c)
            if (c != skipColumn) fillCell(row, c);
    }
    void fillColumn(int column, int skipRow = -1) {
        for (int r = 0; r < 10; ++r)
            if (r != skipRow) fillCell(r, column);
    }
    int filledCount() { return filledCells(board()); }

    // A piece in slot k: a Block root, a cell container, one image per offset laid out on the
    // board's pitch, the first offset's image being the reference cell.
    platform::SceneObject& addPiece(int k, std::vector<Offset> offsets, std::string name = "Piece(Clone)") {
        auto piece = platform::SceneObject::create(std::move(name));
        piece->rect().setCentered({0, 0}, {kPiecePitch, kPiecePitch});
        piece->rect().setLocalScale({0.5f, 0.5f, 1});
        auto& container = piece->createChild("cells");
        container.rect().setCentered({0, 0}, {kPiecePitch, kPiecePitch});
        auto& block = piece->addComponent<Block>();
        block._container = container;
        block._origionalScale = {1, 1, 1};
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            auto& image = container.createChild("cell" + std::to_string(i));
            const auto at = [](int n) { return static_cast<float>(n) * kPiecePitch; };
            image.rect().setCentered({at(offsets[i].column), -at(offsets[i].row)}, {kPieceCell, kPieceCell});
            image.addComponent<platform::Image>().setRaycastTarget(false);
            block.ObjectDetails.objectBlocksids.push_back({offsets[i].row, offsets[i].column});
        }
        block.ObjectDetails.totalBlocks = static_cast<int>(offsets.size());
        if (!offsets.empty()) block.ObjectDetails.ColliderObject = container.child(0);
        return slot(k).addChild(std::move(piece));
    }
    // A one-cell piece template under `holder`, laid out as addPiece lays out its pieces.
    static platform::SceneObject& addOneCellTemplate(platform::SceneObject& holder, std::string name) {
        auto& piece = holder.createChild(std::move(name));
        piece.rect().setCentered({0, 0}, {kPiecePitch, kPiecePitch});
        auto& cells = piece.createChild("cells");
        cells.rect().setCentered({0, 0}, {kPiecePitch, kPiecePitch});
        auto& image = cells.createChild("cell0");
        image.rect().setCentered({0, 0}, {kPieceCell, kPieceCell});
        image.addComponent<platform::Image>().setRaycastTarget(false);
        auto& block = piece.addComponent<Block>();
        block._container = cells;
        block.ObjectDetails.objectBlocksids = {{0, 0}};
        block.ObjectDetails.totalBlocks = 1;
        block.ObjectDetails.ColliderObject = image;
        return piece;
    }
    platform::SceneObject& referenceCell(platform::SceneObject& piece) {
        return *piece.getComponent<Block>()->ObjectDetails.ColliderObject;
    }

    // Gestures. Each call is one frame.
    void press(int k) { pressAt(screenOf(slot(k))); }
    void pressAt(platform::Vec2 screen) {
        finger = screen;
        down(finger);
    }
    // Turns the press into a drag (the event system starts a drag past 10 pixels); the
    // movement that starts a drag is not applied to the piece.
    void beginDrag() {
        finger = finger + platform::Vec2{0, 20};
        move(finger);
    }
    // Moves the finger so that the held piece's reference cell ends over `target`.
    void dragReferenceTo(platform::SceneObject& piece, platform::Vec2 target) {
        finger = finger + (target - screenOf(referenceCell(piece)));
        move(finger);
    }
    void release() { up(finger); }
    // Picks the piece in slot k up, lets the lift finish, and drops it with its reference
    // cell over the screen point `target`.
    void dropAt(int k, platform::Vec2 target) {
        finger = dragPiece(backend, [this](int frames) { step(frames); }, slot(k).child(0), screenOf(slot(k)), target);
    }
    void dropOn(int k, int row, int column) { dropAt(k, cellScreen(row, column)); }

    // Sounds.
    static platform::audio::AudioClipPtr clip(std::string name) {
        auto c = std::make_shared<platform::audio::AudioClip>();
        c->name = std::move(name);
        return c;
    }
    std::vector<std::string> sounds() const { return audio.oneShotNames(); }

    // The burst copies alive under the burst template's parent.
    std::vector<platform::SceneObject*> bursts() {
        std::vector<platform::SceneObject*> out;
        platform::SceneObject& holder = *sample->parent();
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (&holder.child(i) != sample && !holder.child(i).isDestroyPending()) out.push_back(&holder.child(i));
        return out;
    }

    platform::Vec2 screenPixels{720, 1280};
    platform::audio::RecordingAudioDevice audio;
    platform::SceneObject* playArea = nullptr;
    platform::SceneObject* boardObject = nullptr;
    platform::SceneObject* tray = nullptr;
    platform::SceneObject* sample = nullptr;
    platform::Text* scoreLabel = nullptr;
    platform::Text* bestLabel = nullptr;
    platform::Vec2 finger;

private:
    void buildManagers() {
        auto managers = platform::SceneObject::create("Managers");
        managers->addComponent<GameController>();
        managers->addComponent<GameDataManager>();
        auto& colors = managers->addComponent<GameBlockColors>();
        colors._darkColors = {{BlockColorName::RED, kRed}};
        colors._lightColors = colors._darkColors;
        auto& sound = managers->addComponent<SoundManager>();
        auto source = [&](const char* name) {
            return platform::Ref<platform::audio::AudioSource>(
                managers->createChild(name).addComponent<platform::audio::AudioSource>());
        };
        sound._sfxAudioSource = source("sfx");
        sound._sfxAudioSource1 = source("sfxLoud");
        sound._musicAudioSource = source("music");
        sound._selectBlockSfx = clip("select");
        sound._failBlockSfx = clip("fail");
        sound._fitBlockSfx = clip("fit");
        sound._btnClickSfx = clip("click");
        engine->scenes().addRoot(std::move(managers));
    }

    void buildPlayArea() {
        auto area = platform::SceneObject::create("PlayArea");
        area->rect().setStretched();
        auto& gamePlay = area->addComponent<GamePlay>();
        gamePlay.SFX_SingleLine = {clip("single")};
        gamePlay.SFX_DoubleLine = {clip("double")};
        gamePlay.SFX_MultiLine = {clip("multi")};

        auto& boardNode = area->createChild("Board");
        boardNode.rect().setCentered(scenes::layout::kBoardCentre, {scenes::layout::kBoardSpan, scenes::layout::kBoardSpan});
        boardNode.addComponent<BlockManager>().SetBlockColor(kEmpty);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                auto& cellNode = boardNode.createChild(BlockManager::cellName(r, c));
                cellNode.rect().setCentered({(static_cast<float>(c) - 4.5f) * kPitch, (4.5f - static_cast<float>(r)) * kPitch},
                                            {kCell, kCell});
                cellNode.addComponent<platform::Image>();
                cellNode.addComponent<platform::Collider2D>();
            }
        }
        auto& trayNode = area->createChild("Tray");
        const float spacing = scenes::layout::kSlotSpacing;
        trayNode.rect().setCentered(scenes::layout::kTrayCentre, {3 * spacing, scenes::layout::kSlotSize.y});
        for (int k = 0; k < 3; ++k) {
            auto& slotNode = trayNode.createChild("objcontainer" + std::to_string(k + 1));
            slotNode.rect().setCentered({static_cast<float>(k - 1) * spacing, 0}, scenes::layout::kSlotSize);
            slotNode.addComponent<platform::Image>();
        }
        auto& burstHolder = area->createChild("Bursts");
        burstHolder.rect().setStretched();
        auto& sampleNode = burstHolder.createChild("sampleBlock");
        sampleNode.rect().setCentered({0, 0}, {kCell, kCell});
        sampleNode.addComponent<platform::Image>().setRaycastTarget(false);
        sampleNode.addComponent<DestroyBlock>();
        sampleNode.setActive(false);

        auto& score = area->createChild("txtScore");
        score.rect().setCentered(scenes::layout::kScorePosition, scenes::layout::kScoreSize);
        auto& best = area->createChild("txtBestScore");
        best.rect().setCentered(scenes::layout::kBestScorePosition, scenes::layout::kBestScoreSize);
        gamePlay.txtScore = score.addComponent<platform::Text>();
        gamePlay.txtBestScore = best.addComponent<platform::Text>();
        gamePlay.sampleBlock = sampleNode;
        gamePlay.nextBlocks = trayNode;

        playArea = &canvas->addChild(std::move(area));
        boardObject = playArea->findChild("Board");
        tray = playArea->findChild("Tray");
        sample = playArea->findChild("Bursts")->findChild("sampleBlock");
        scoreLabel = playArea->findChild("txtScore")->getComponent<platform::Text>();
        bestLabel = playArea->findChild("txtBestScore")->getComponent<platform::Text>();
    }
};

} // namespace testsupport
