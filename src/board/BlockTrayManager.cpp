/*
 * Deals pieces into the tray's slots and keeps the saved document in step with them. start()
 * builds the weighted pool, then startGame() puts back the recorded pieces or, when it recognises
 * none, goes on to OnPlacingBlock(). That refill counts the occupied slots, copies templates in
 * through putIntoSlot() and writes the slot names into the document. Between refills,
 * forgetPlacedPiece() blanks a used slot's name there and holds it in _placedSinceRefill, where
 * chooseFor() can still find it. What a slot holds is read from its child objects; the recorded
 * names follow from them.
 */
#include "board/BlockTrayManager.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "gameservices/SoundManager.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SingleInstance.h"
#include "platform/store/Prefs.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/PlayerKeys.h"
#include "save/SavedGameDocument.h"

#include <chrono>
#include <limits>

namespace {

// putIntoSlot() appends this to a copy's name and templateName() strips it again, so both must use
// the same text.
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr float kRefillDelay = 0.5f;
constexpr float kUpdateMoveDelay = 1.0f;

GameDataManager* savedGame() {
    return GameDataManager::Instance.get();
}

} // namespace

void BlockTrayManager::awake() {
    using platform::SecondCopy, platform::Lifetime;
    platform::claimInstance(Instance, *this, SecondCopy::StaysWithout, Lifetime::EndsWithScene);
}

void BlockTrayManager::start() {
    // The pool must exist before startGame(), because a fresh tray draws from it.
    fillProbabilityPool();
    startGame();
}

// Covers the object references held here; the pool needs no remapping because it stores kind
// numbers, not references.
void BlockTrayManager::remapRefs(const platform::RefRemap& remap) {
    remap(blockContainer);
    for (auto& entry : listBlockAdd)
        remap(entry);
    for (auto& entry : blockList)
        remap(entry);
}

std::uint32_t BlockTrayManager::shuffleSeed() {
    if (platform::Engine::currentOrNull())
        return static_cast<std::uint32_t>(platform::Random::range(0, std::numeric_limits<int>::max()));
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Appends to the pool without clearing it, so ResetGame() empties it first. A kind of weight 3 is
// pushed three times, and in a pool of 60 entries it is then drawn 3 times in 60. A weight of 0 or
// less keeps the kind out.
void BlockTrayManager::fillProbabilityPool() {
    for (int kind = 0; kind < kPieceKinds; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        // blockList may be shorter than kPieceKinds or hold empty references; such kinds are
        // logged and skipped, and the others keep their numbers.
        platform::SceneObject* piece = index < blockList.size() ? blockList[index].get() : nullptr;
        Block* block = piece ? piece->getComponent<Block>() : nullptr;
        if (!block) {
            platform::logLine("BlockTrayManager: no piece template of kind " + std::to_string(kind));
            continue;
        }
        for (int i = 0; i < block->blockProbability; ++i)
            ProbabilityPool.push_back(kind);
    }
    ShuffleGenericList(ProbabilityPool);
}

// The test for a negative k comes before the cast, which would otherwise turn -1 into a huge
// index.
platform::SceneObject* BlockTrayManager::slot(int k) const {
    platform::SceneObject* tray = blockContainer.get();
    if (!tray || k < 0 || static_cast<std::size_t>(k) >= tray->childCount()) return nullptr;
    return &tray->child(static_cast<std::size_t>(k));
}

platform::SceneObject* BlockTrayManager::pieceIn(int k) const {
    platform::SceneObject* s = slot(k);
    return s && s->childCount() > 0 ? &s->child(0) : nullptr;
}

std::string BlockTrayManager::slotName(int k) const {
    platform::SceneObject* piece = pieceIn(k);
    return piece ? piece->name() : std::string();
}

std::string BlockTrayManager::templateName(std::string_view storedName) {
    std::string name(storedName);
    // Loops because a name may carry the suffix more than once: "T(Clone)(Clone)" becomes "T".
    for (std::size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix))
        name.erase(at, kCloneSuffix.size());
    return name;
}

platform::SceneObject* BlockTrayManager::findTemplate(std::string_view name) const {
    for (const auto& entry : blockList)
        if (platform::SceneObject* piece = entry.get(); piece && piece->name() == name) return piece;
    return nullptr;
}

platform::SceneObject* BlockTrayManager::randomTemplate() const {
    if (ProbabilityPool.empty()) {
        platform::logLine("BlockTrayManager: the draw pool is empty; the slot stays empty");
        return nullptr;
    }
    // The result indexes the pool directly, so this relies on range() leaving out its upper bound.
    const int index = platform::Random::range(0, static_cast<int>(ProbabilityPool.size()));
    const int kind = ProbabilityPool[static_cast<std::size_t>(index)];
    const auto at = static_cast<std::size_t>(kind);
    return at < blockList.size() ? blockList[at].get() : nullptr;
}

platform::SceneObject* BlockTrayManager::putIntoSlot(const platform::SceneObject& piece, int k,
                                                     platform::Vec3 scale) {
    platform::SceneObject* target = slot(k);
    if (!target) return nullptr;
    platform::SceneObject& copy = platform::instantiate(piece, target);
    // The name starts with the template's own, so a recorded slot name can be traced back to its
    // template by templateName() and findTemplate().
    copy.setName(piece.name() + std::string(kCloneSuffix));
    copy.rect().setAnchoredPosition({0, 0});
    copy.rect().setLocalScale(scale);
    // Makes the copy visible even when the template itself is kept inactive.
    copy.setActive(true);
    return &copy;
}

// One recognised piece is enough to count as a restored tray: with names known for slots 0 and 2,
// slot 1 stays empty and no refill runs. Names without a matching template are passed over.
void BlockTrayManager::startGame() {
    int found = 0;
    if (GameDataManager* data = savedGame()) {
        for (int k = 0; k < kSlots; ++k) {
            const std::string name = templateName(data->GameDoc.suggestedObject(k));
            if (platform::SceneObject* piece = findTemplate(name)) {
                putIntoSlot(*piece, k);
                ++found;
            }
        }
    }
    if (found > 0) return;
    OnPlacingBlock();
    // Started after the refill, so the names it later writes are those of the pieces just dealt.
    startRoutine(UpdateBlocksInCurrentMoveData());
}

int BlockTrayManager::occupiedSlots() const {
    int count = 0;
    for (int k = 0; k < kSlots; ++k)
        count += pieceIn(k) != nullptr;
    return count;
}

std::string BlockTrayManager::recordedName(int k) const {
    GameDataManager* data = savedGame();
    std::string name = data ? data->GameDoc.suggestedObject(k) : std::string();
    // forgetPlacedPiece() has blanked the document's entry by now, so the name held in memory
    // stands in, for that one slot.
    if (name.empty() && _placedSinceRefill.slot == k) name = _placedSinceRefill.name;
    return name;
}

// Falls back to a random draw when the run is not a resumed one or the recorded name matches no
// template.
platform::SceneObject* BlockTrayManager::chooseFor(int k) const {
    // A resumed run gives the slot whose piece was used last the same kind again.
    GameDataManager* data = savedGame();
    if (data && data->PlayFromLastStatus) {
        if (platform::SceneObject* piece = findTemplate(templateName(recordedName(k)))) return piece;
    }
    return randomTemplate();
}

void BlockTrayManager::fillAllSlots() {
    for (int k = 0; k < kSlots; ++k)
        if (platform::SceneObject* piece = chooseFor(k)) putIntoSlot(*piece, k);
}

// Expects exactly two occupied slots. Pieces in slots 1 and 2 move to 0 and 1; a piece in slot 2
// with slot 1 empty moves to 1. The ascending loop sees each move at once, so by k = 2 the gap has
// reached the last slot and the new piece goes there.
void BlockTrayManager::closeUpAndDraw() {
    for (int k = 0; k < kSlots; ++k) {
        if (pieceIn(k)) continue;
        if (k == 0) {
            if (platform::SceneObject* second = pieceIn(1)) {
                // slot(0) can be dereferenced because a piece in slot 1 proves the tray has at
                // least two children.
                swapObject(*slot(0), *second);
                if (platform::SceneObject* third = pieceIn(2)) swapObject(*slot(1), *third);
            }
        } else if (k == 1) {
            if (platform::SceneObject* third = pieceIn(2)) swapObject(*slot(1), *third);
        } else if (platform::SceneObject* piece = randomTemplate()) {
            putIntoSlot(*piece, 2);
        }
    }
}

void BlockTrayManager::OnPlacingBlock() {
    const int occupied = occupiedSlots();
    if (fillMode == BlockFillMode::AddNewOnAllEmpty) {
        if (occupied == 0) {
            fillAllSlots();
            addNextBlockAnim();
        }
    } else if (occupied == 2) {
        closeUpAndDraw();
    } else if (occupied == 0) {
        fillAllSlots();
    }
    if (GameDataManager* data = savedGame()) recordSlotNames(data->GameDoc);
    // Cleared last, because fillAllSlots() may read it through chooseFor().
    _placedSinceRefill = {};
}

// Must be called while the piece is still the first child of its slot, since the slot is found by
// comparing object addresses. A piece that is in no slot changes nothing.
void BlockTrayManager::forgetPlacedPiece(const platform::SceneObject& piece) {
    for (int k = 0; k < kSlots; ++k) {
        if (pieceIn(k) != &piece) continue;
        _placedSinceRefill = {k, piece.name()};
        if (GameDataManager* data = savedGame()) data->GameDoc.writeSuggestedObject(k, "");
    }
}

void BlockTrayManager::recordSlotNames(SavedGameDocument& doc) const {
    for (int k = 0; k < kSlots; ++k)
        doc.writeSuggestedObject(k, slotName(k));
}

// Overrides the scale set by putIntoSlot(): the piece starts at 0 and grows to 0.5 within
// blockTransitionTime. Empty slots are skipped.
void BlockTrayManager::addNextBlockAnim() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->AddNewBlockSfx();
    for (const auto& entry : listBlockAdd) {
        platform::SceneObject* target = entry.get();
        if (!target || target->childCount() == 0) continue;
        platform::SceneObject& piece = target->child(0);
        piece.rect().setLocalScale({0, 0, 0});
        platform::tween::scale(piece, {0.5f, 0.5f, 0.5f}, blockTransitionTime);
    }
}

void BlockTrayManager::destroyPieces() {
    for (int k = 0; k < kSlots; ++k)
        if (platform::SceneObject* piece = pieceIn(k)) platform::destroy(piece);
}

// Pool, document and _placedSinceRefill are all renewed before the delayed refill, which reads
// them; a leftover placed name could otherwise be dealt again in the new game.
void BlockTrayManager::ResetGame() {
    ProbabilityPool.clear();
    fillProbabilityPool();
    if (GameDataManager* data = savedGame()) {
        data->GameDoc = SavedGameDocument::newGameShape();
        data->startNewTally();
    }
    if (BlockManager* board = BlockManager::Instance.get()) board->ReInitializeBlocks();
    destroyPieces();
    _placedSinceRefill = {};
    if (GameController* scores = GameController::Instance.get()) scores->SetScore(0);
    // The copies just destroyed leave their slots at the end of this frame; the refill
    // waits until they are gone.
    invoke("OnPlacingBlock", kRefillDelay, [this] { OnPlacingBlock(); });
    const PlayerKeys& keys = PlayerKeys::Instance();
    platform::Prefs::deleteKey(keys.GAME_DATA);
    platform::Prefs::deleteKey(keys.IS_CAN_REVIVE);
    // Writes the deletions out, so the old game is not left in the stored preferences.
    platform::Prefs::save();
}

platform::Routine BlockTrayManager::UpdateBlocksInCurrentMoveData() {
    co_await platform::wait::seconds(kUpdateMoveDelay);
    // Looked up after the wait, since the manager may have gone or the move text changed during
    // that second.
    GameDataManager* data = savedGame();
    if (!data || data->CurrentMoveData.empty()) co_return;
    std::optional<SavedGameDocument> doc = SavedGameDocument::parse(data->CurrentMoveData);
    if (!doc) {
        platform::logLine(
            "BlockTrayManager: the current move cannot be read; its tray names stay as they are");
        co_return;
    }
    // Changes just the slot names in the parsed copy; the rest of the move goes back as it was
    // read.
    recordSlotNames(*doc);
    data->CurrentMoveData = doc->textForm();
}

void BlockTrayManager::SpawnSuggetedBlocks() {
    GameDataManager* data = savedGame();
    std::optional<SavedGameDocument> last;
    if (data && !data->LastMoveData.empty()) last = SavedGameDocument::parse(data->LastMoveData);
    if (!last) {
        platform::logLine(
            "BlockTrayManager: no previous move to refill the tray from; the tray stays as it is");
        return;
    }
    // Done after the previous move has been parsed, so a missing or unreadable move does not cost
    // the player the present pieces.
    destroyPieces();
    for (int k = 0; k < kSlots; ++k) {
        const std::string name = templateName(last->suggestedObject(k));
        if (platform::SceneObject* piece = findTemplate(name)) putIntoSlot(*piece, k, {0.6f, 0.6f, 1});
    }
}

void BlockTrayManager::swapObject(platform::SceneObject& parentBlock, platform::SceneObject& blockToTansit) {
    // The true argument keeps the place on screen; without it the piece would take its old local
    // offset under the new slot.
    blockToTansit.setParent(&parentBlock, true);
}
