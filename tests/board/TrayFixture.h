#pragma once
// The small game scene of the play tests plus a tray: 19 one-cell piece templates "T0".."T18"
// (weight 1 each unless a test says otherwise) under an inactive "Templates" object, and a
// BlockTrayManager over the scene's three slots, added only when the test calls startTray()
// so that a test can first set up the saved game document, the weights and the fill mode.
#include "board/BlockTrayManager.h"
#include "play/PlaySceneFixture.h"
#include "save/SavedGameDocument.h"

#include <array>
#include <string>
#include <vector>

namespace testsupport {

class TrayFixture : public PlaySceneFixture {
  public:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        SoundManager::Instance->_newBlockStx = clip("newBlocks");
        auto holder = platform::SceneObject::create("Templates");
        holder->setActive(false);
        for (int kind = 0; kind < BlockTrayManager::kPieceKinds; ++kind)
            addOneCellTemplate(*holder, "T" + std::to_string(kind));
        templates = &playArea->addChild(std::move(holder));
    }

    platform::SceneObject& templateOf(int kind) { return templates->child(static_cast<std::size_t>(kind)); }
    void setWeights(const std::vector<int>& weights) {
        for (int kind = 0; kind < BlockTrayManager::kPieceKinds; ++kind) {
            const auto at = static_cast<std::size_t>(kind);
            templateOf(kind).getComponent<Block>()->blockProbability = at < weights.size() ? weights[at] : 0;
        }
    }
    // What the live document records for the three slots.
    void recordNames(const std::array<std::string, 3>& names) {
        for (int k = 0; k < 3; ++k)
            data().GameDoc.writeSuggestedObject(k, names[static_cast<std::size_t>(k)]);
    }
    std::array<std::string, 3> recorded() {
        std::array<std::string, 3> names;
        for (int k = 0; k < 3; ++k)
            names[static_cast<std::size_t>(k)] = data().GameDoc.suggestedObject(k);
        return names;
    }
    std::array<std::string, 3> slotNames() {
        std::array<std::string, 3> names;
        for (int k = 0; k < 3; ++k)
            names[static_cast<std::size_t>(k)] = trayManager->slotName(k);
        return names;
    }

    // Adds the tray; its first run (pool, then restore or fresh draw) comes with the next step.
    void startTray() {
        auto holder = platform::SceneObject::create("TrayManager");
        auto& manager = holder->addComponent<BlockTrayManager>();
        manager.blockContainer = tray;
        manager.fillMode = fillMode;
        for (int k = 0; k < 3; ++k)
            manager.listBlockAdd.push_back(slot(k));
        for (int kind = 0; kind < BlockTrayManager::kPieceKinds; ++kind)
            manager.blockList.push_back(templateOf(kind));
        trayManager = &manager;
        playArea->addChild(std::move(holder));
        step();
    }

    // The player drops the piece of slot k on the board, as any placement goes: the piece
    // is removed and, a frame later, the tray refills. The cells lie on the diagonal, so no
    // line fills; the drag's own sounds (pick-up, fit) are left out of sounds().
    void usePiece(int k) {
        dropOn(k, _used, _used);
        ++_used;
        step();
        audio.clear();
    }

    platform::SceneObject* templates = nullptr;
    BlockTrayManager* trayManager = nullptr;
    // The tray's fill mode, given to it by startTray().
    BlockFillMode fillMode = BlockFillMode::AddNewOnAllEmpty;

  private:
    int _used = 0;
};

} // namespace testsupport
