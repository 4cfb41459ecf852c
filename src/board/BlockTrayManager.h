#pragma once
// BlockTrayManager: the tray of three slots below the board. Draws new pieces from a
// weighted pool of the 19 piece kinds, fills the slots when a game starts and after pieces
// are used (as its fill mode, a scene setting, says), restores a resumed game's slots from
// the piece names in the saved game document, records the slots' piece names back into it
// after every change, and starts a new game on retry. One per game scene; it ends with its
// scene and owns the piece copies in its slots. Main thread only.
#include "board/BlockFillMode.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SavedGameDocument;

class BlockTrayManager : public platform::ComponentOf<BlockTrayManager> {
  public:
    static inline platform::Ref<BlockTrayManager> Instance;
    // The draw pool is made of the first this many templates.
    static constexpr int kPieceKinds = 19;
    static constexpr int kSlots = 3;

    // Scene settings.
    platform::Ref<platform::SceneObject> blockContainer;            // its children are the slots
    std::vector<platform::Ref<platform::SceneObject>> listBlockAdd; // slots with the entry animation
    std::vector<platform::Ref<platform::SceneObject>> blockList;    // templates; index = piece kind
    float blockTransitionTime = 0.2f;
    BlockFillMode fillMode = BlockFillMode::AddNewOnAllEmpty;

    BlockFillMode FillMode() const { return fillMode; }

    // Piece kind numbers, each repeated by its weight.
    std::vector<int> ProbabilityPool;

    void awake() override;
    void start() override;
    void remapRefs(const platform::RefRemap& remap) override;

    void fillProbabilityPool();
    // Shuffles in place with its own generator, seeded from the running engine's random
    // source (so a seeded game deals the same pool), or from the system clock without one.
    template <class T> static void ShuffleGenericList(std::vector<T>& list);
    static std::uint32_t shuffleSeed();

    // Restores the recorded pieces, or draws a fresh tray when none of them is known.
    void startGame();
    // Refills the slots as the fill mode says, then records the slots' piece names.
    void OnPlacingBlock();
    // The slot holding `piece` reads empty in the saved game from now on. The refill that
    // records the whole tray comes a frame after a placement, and a save in between must
    // not hand the placed piece back at the next start. The piece's name is kept in memory
    // until that refill, which a resumed run reads as the name recorded for the slot.
    void forgetPlacedPiece(const platform::SceneObject& piece);
    // The new-pieces sound, and every listed slot's piece growing from nothing.
    void addNextBlockAnim();
    // A new game: fresh pool, document and board, no pieces, score 0; the tray refills later.
    void ResetGame();
    // One second later, writes the slots' piece names into the current-move text.
    platform::Routine UpdateBlocksInCurrentMoveData();
    // Refills the slots from the previous move's document (no control calls it yet).
    void SpawnSuggetedBlocks();
    // Makes blockToTansit a child of parentBlock, keeping its position on screen.
    static void swapObject(platform::SceneObject& parentBlock, platform::SceneObject& blockToTansit);

    // Slot k (0..2) and the piece it holds (its first child); null when there is none.
    platform::SceneObject* slot(int k) const;
    platform::SceneObject* pieceIn(int k) const;
    // The name recorded for slot k: its piece's name, or "" for an empty slot.
    std::string slotName(int k) const;
    // A stored piece name with every "(Clone)" removed.
    static std::string templateName(std::string_view storedName);
    // The first template of exactly that name.
    platform::SceneObject* findTemplate(std::string_view name) const;
    // A template drawn from the pool with the shared random source; null on an empty pool.
    platform::SceneObject* randomTemplate() const;
    // Copies the template into slot k, centred, at the given scale; null without slot k.
    platform::SceneObject* putIntoSlot(const platform::SceneObject& piece, int k,
                                       platform::Vec3 scale = {0.5f, 0.5f, 1});

  private:
    // The piece placed since the last refill: its slot and name (slot -1 when none).
    struct PlacedPiece {
        int slot = -1;
        std::string name;
    };
    PlacedPiece _placedSinceRefill;

    int occupiedSlots() const;
    // The piece name recorded for slot k, or the name of the piece just placed from it.
    std::string recordedName(int k) const;
    // The template for slot k when the whole tray is filled.
    platform::SceneObject* chooseFor(int k) const;
    void fillAllSlots();
    // Closes the two remaining pieces up towards slot 0 and draws a new one into slot 2.
    void closeUpAndDraw();
    void recordSlotNames(SavedGameDocument& doc) const;
    void destroyPieces();
};

template <class T> void BlockTrayManager::ShuffleGenericList(std::vector<T>& list) {
    std::mt19937 generator(shuffleSeed());
    std::size_t n = list.size();
    while (n > 1) {
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
        --n;
        std::swap(list[k], list[n]);
    }
}
