// GamePlay: placing a piece, finding and clearing full lines, and counting the score up.
#include "play/GamePlay.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/store/Prefs.h"
#include "play/NewBestSign.h"
#include "play/PlaySounds.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/PlayerKeys.h"

#include <string>

namespace {

constexpr double kBurstInterval = 0.01;
constexpr double kCountUpInterval = 0.01;
constexpr float kSnapshotDelay = 0.5f;

void showNumber(const platform::Ref<platform::Text>& label, int value) {
    if (platform::Text* text = label.get()) text->setText(std::to_string(value));
}

} // namespace

// The test for zero matters: without it the formula would pay 10 points for a move that clears
// nothing. For three lines it gives 10 * (9 - 3) + 10 = 70.
int GamePlay::lineBonus(int lines) { return lines > 0 ? 10 * (lines * lines - lines) + 10 : 0; }

// Reads the piece through the selection, so it has to run before placeObject clears
// SelectedObject. When the board refuses the piece, ScoreToAdd keeps its earlier value.
void GamePlay::coverCells(CellAddress anchor) {
    BlockManager* board = BlockManager::Instance.get();
    const Block* block = selectedBlock();
    if (board && block && board->placePiece(block->ObjectDetails, anchor))
        ScoreToAdd = static_cast<int>(block->ObjectDetails.objectBlocksids.size());
}

platform::Routine GamePlay::placeObject(CellAddress anchor) {
    coverCells(anchor);
    // By the time this runs, the move's full lines are emptied and its score is raised, so the
    // snapshot holds the finished move.
    invoke("SaveBoardData", kSnapshotDelay, [this] { SaveBoardData(); });
    if (platform::SceneObject* piece = SelectedObject.get()) {
        // The tray is told while the piece still exists; destroying it comes after.
        if (BlockTrayManager* tray = BlockTrayManager::Instance.get()) tray->forgetPlacedPiece(*piece);
        platform::destroy(piece);
    }
    // Cleared before the first wait, because onPointerDown refuses a new piece while one is held.
    IsBlockSelected = false;
    SelectedObject = nullptr;
    // Resumes a frame later, not when the bursts or the count-up end. The end-of-game check comes
    // last, so it judges the emptied lines and the tray as OnPlacingBlock leaves it.
    co_await checkBoardVornel();
    if (BlockTrayManager* tray = BlockTrayManager::Instance.get()) tray->OnPlacingBlock();
    checkForRestObjectPlacing();
}

// Three or more lines share the last set. Zero would land there too, so the caller asks only when
// a line is full.
const GamePlay::AudioClips& GamePlay::lineClips(int lines) const {
    if (lines == 1) return SFX_SingleLine;
    if (lines == 2) return SFX_DoubleLine;
    return SFX_MultiLine;
}

platform::Routine GamePlay::checkBoardVornel() {
    const BlockManager* board = BlockManager::Instance.get();
    // Columns before rows: the order in which the lines burst.
    std::vector<Line> lines = board ? board->fullLines() : std::vector<Line>{};
    const int count = static_cast<int>(lines.size());
    // Counted before the score rises: the first move takes the best as it stood before it.
    if (GameDataManager* data = GameDataManager::Instance.get())
        if (const GameController* scores = GameController::Instance.get())
            data->Tally.addMove(count, scores->BestScore());
    if (count > 0) {
        playsounds::loudRandom(lineClips(count));
        for (Line& line : lines) startRoutine(clearListBlock(std::move(line)));
    }
    if (count == 0) playsounds::fitBlock();
    else ScoreToAdd += lineBonus(count);
    // A piece of four cells that fills two lines passes 4 + 30 = 34. The routine holds its own
    // copy, so the reset below does not touch the running count.
    startRoutine(updateScore(ScoreToAdd));
    ScoreToAdd = 0;
    co_await platform::wait::nextFrame();
}

// The list is taken by value because the routine goes on using it across its waits, after the
// caller's lines are gone.
platform::Routine GamePlay::clearListBlock(std::vector<std::shared_ptr<BlockData>> listBlock) {
    // The model and the saved game see the whole line empty at once, so the next piece can
    // use it while the cells still burst one by one; until its burst comes, a cell keeps
    // showing the colour it had.
    BlockManager* board = BlockManager::Instance.get();
    std::vector<platform::Color> clearedColors;
    for (const auto& cell : listBlock) {
        platform::Image* image = cell->block.get();
        // Read before setCell, which is handed the empty colour.
        clearedColors.push_back(image ? image->color() : BlockColor());
        if (board) board->setCell(cell->rowId, cell->columnId, false, BlockColor());
        if (image) image->setColor(clearedColors.back());
    }
    for (std::size_t i = 0; i < listBlock.size(); ++i) {
        const auto& cell = listBlock[i];
        platform::Image* image = cell->block.get();
        platform::SceneObject* sample = sampleBlock.get();
        if (image && sample) {
            platform::SceneObject& burst = platform::instantiate(*sample, sample->parent());
            burst.rect().setLocalScale({1, 1, 1});
            burst.rect().setPosition(image->sceneObject().rect().position());
            if (platform::Image* look = burst.getComponent<platform::Image>()) look->setColor(clearedColors[i]);
            burst.setActive(true);
        }
        // A piece dropped on the freed cell before its burst came owns the cell now.
        if (!cell->isFilled && image) image->setColor(BlockColor());
        co_await platform::wait::seconds(kBurstInterval);
    }
}

platform::Routine GamePlay::updateScore(int scoreToUpdate) {
    GameController* scores = GameController::Instance.get();
    if (!scores) co_return;
    // The stored score rises at once and only the label counts up, so a move made during the count
    // starts from the full score.
    int shown = scores->Score();
    scores->SetScore(platform::addSaturated(shown, scoreToUpdate));
    // About ten steps for larger amounts. For 34 the step is 3 and the loop runs 12 times, showing
    // 36 points more; the label is set to the true score afterwards.
    const int step = scoreToUpdate >= 10 ? scoreToUpdate / 10 : 1;
    for (int i = 0; i < scoreToUpdate; i += step) {
        shown = platform::addSaturated(shown, step);
        showNumber(txtScore, shown);
        co_await platform::wait::seconds(kCountUpInterval);
    }
    const PlayerKeys& keys = PlayerKeys::Instance();
    // Looked up again because the controller may have gone during the waits. The score is read
    // afresh too, as another move may have raised it.
    if ((scores = GameController::Instance.get())) {
        const int score = scores->Score();
        platform::Prefs::setInt(keys.LAST_SCORE, score);
        showNumber(txtScore, score);
        if (score > scores->BestScore()) {
            scores->SetBestScore(score);
            showNumber(txtBestScore, score);
            platform::Prefs::setInt(keys.BEST_SCORE, score);
        }
        // The best score may already equal this score here, so the sign is decided by the tally's
        // own record.
        showNewBestOnce(score);
    }
    co_await platform::wait::nextFrame();
}

// Used by onRevive, whose rows burst without passing through checkBoardVornel and so bring no line
// sound and no points.
platform::Routine GamePlay::playSfx() {
    co_await platform::wait::nextFrame();
    playsounds::loudRandom(SFX_MultiLine);
}

void GamePlay::SaveBoardData() {
    GameDataManager* data = GameDataManager::Instance.get();
    if (!data || data->GameDoc.isEmpty()) return;
    data->writeScores();
    // The old current text moves to last before it is replaced; in the other order both would hold
    // the new move.
    data->LastMoveData = data->CurrentMoveData;
    data->CurrentMoveData = data->GameDoc.textForm();
}

void GamePlay::showNewBestOnce(int score) {
    GameDataManager* data = GameDataManager::Instance.get();
    if (!data || data->Tally.passedBest || !data->Tally.isNewBest(score)) return;
    // Set even when the scene has no sign, so later moves stop at the test above.
    data->Tally.passedBest = true;
    if (NewBestSign* sign = _newBestSign.get()) sign->play();
}

void GamePlay::SetScore() {
    if (const GameController* scores = GameController::Instance.get()) {
        showNumber(txtScore, scores->Score());
        showNumber(txtBestScore, scores->BestScore());
    }
}
