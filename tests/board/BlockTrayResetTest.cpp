// A new game from the tray, the tray names in the current-move text, the refill from the
// previous move, and moving a piece between slots.
#include "board/TrayFixture.h"

#include "platform/core/Log.h"

#include "platform/store/Prefs.h"
#include "save/PlayerKeys.h"

#include <algorithm>

namespace {

using Names = std::array<std::string, 3>;
using BlockTrayReset = testsupport::TrayFixture;

// Puts the three names into an otherwise fresh document and returns its text, the form in which
// the current and previous moves are held. namesIn reads it back.
std::string movesText(const Names& names) {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    for (int k = 0; k < 3; ++k)
        doc.writeSuggestedObject(k, names[static_cast<std::size_t>(k)]);
    return doc.textForm();
}

// Text that does not parse gives three empty names, because the loop tests doc before each use.
Names namesIn(const std::string& text) {
    auto doc = SavedGameDocument::parse(text);
    Names names;
    for (int k = 0; doc && k < 3; ++k)
        names[static_cast<std::size_t>(k)] = doc->suggestedObject(k);
    return names;
}

TEST_F(BlockTrayReset, ResetGameStartsANewGameAndRefillsHalfASecondLater) {
    const PlayerKeys& keys = PlayerKeys::Instance();
    // The weights add up to 6 pool entries; a reset that filled the pool without emptying it would
    // leave 12.
    setWeights({1, 2, 3});
    startTray();
    fillRow(4);
    scores().SetScore(120);
    platform::Prefs::setString(keys.GAME_DATA, "<resources/>");
    platform::Prefs::setInt(keys.IS_CAN_REVIVE, 0);
    // This key and the two move texts below are set to show what a reset must not touch, while the
    // saved game and the revive flag are removed.
    platform::Prefs::setString(keys.LAST_MOVE_DATA, "kept");
    data().LastMoveData = "last";
    data().CurrentMoveData = "current";
    const int saves = memoryStore->saveCount();
    // The pieces are remembered before the reset so that they can be checked afterwards without
    // going through the slots.
    std::vector<platform::SceneObject*> old;
    for (int k = 0; k < 3; ++k)
        old.push_back(trayManager->pieceIn(k));

    trayManager->ResetGame();
    EXPECT_EQ(trayManager->ProbabilityPool.size(), 6u); // rebuilt, not appended
    const std::string text = data().GameDoc.textForm();
    EXPECT_NE(text.find("<timerValue "), std::string::npos);
    EXPECT_NE(text.find("<currentMode "), std::string::npos);
    EXPECT_EQ(data().GameDoc.blockCount(), 100);
    EXPECT_EQ(board().BlockList.size(), 100u);
    EXPECT_EQ(filledCount(), 0);
    EXPECT_EQ(record(4, 4)->block->color(), kEmpty);
    EXPECT_EQ(scores().Score(), 0);
    EXPECT_GT(memoryStore->saveCount(), saves);
    EXPECT_FALSE(memoryStore->savedValues().contains(std::string(keys.GAME_DATA.key)));
    EXPECT_FALSE(memoryStore->savedValues().contains(std::string(keys.IS_CAN_REVIVE.key)));
    EXPECT_TRUE(memoryStore->savedValues().contains(std::string(keys.LAST_MOVE_DATA.key)));
    EXPECT_EQ(data().LastMoveData, "last");
    EXPECT_EQ(data().CurrentMoveData, "current");
    // Destruction is only pending here, so the old pointers can still be read; this has to come
    // before the next step.
    for (platform::SceneObject* piece : old)
        EXPECT_TRUE(piece->isDestroyPending());

    step();
    EXPECT_EQ(slotNames(), (Names{"", "", ""}));
    // Cleared so that the sound checked at the end can only come from the refill.
    audio.clear();
    // The two waits close in on the delay: after 0.45 s the slots are still empty, and 0.05 s more
    // brings the pieces.
    stepSeconds(0.45);
    EXPECT_EQ(slotNames(), (Names{"", "", ""}));
    stepSeconds(0.05);
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(trayManager->pieceIn(k), nullptr);
    EXPECT_EQ(recorded(), slotNames());
    step();
    EXPECT_EQ(sounds(), std::vector<std::string>{"newBlocks"});
}

TEST_F(BlockTrayReset, AFreshTrayWritesItsNamesIntoTheCurrentMoveOneSecondLater) {
    // The two empty names make this text differ from any full tray, whatever the random draw
    // gives.
    data().CurrentMoveData = movesText({"T1(Clone)", "", ""});
    startTray(); // T1 is known but not recorded in the live document: a fresh draw
    stepSeconds(0.95);
    EXPECT_EQ(namesIn(data().CurrentMoveData), (Names{"T1(Clone)", "", ""}));
    stepSeconds(0.05);
    EXPECT_EQ(namesIn(data().CurrentMoveData), slotNames());
}

// With no current move there is no document to write the names into, and the delayed write must
// not make one.
TEST_F(BlockTrayReset, AnEmptyCurrentMoveStaysEmpty) {
    startTray();
    stepSeconds(1.1);
    EXPECT_EQ(data().CurrentMoveData, "");
}

TEST_F(BlockTrayReset, ARestoredTrayLeavesTheCurrentMoveAlone) {
    recordNames({"T2(Clone)", "", ""});
    // The names are left empty so that writing the restored T2 into the text would show.
    const std::string text = movesText({"", "", ""});
    data().CurrentMoveData = text;
    startTray();
    stepSeconds(1.1);
    EXPECT_EQ(data().CurrentMoveData, text);
}

TEST_F(BlockTrayReset, SpawnSuggetedBlocksRefillsFromThePreviousMove) {
    recordNames({"T0(Clone)", "T1(Clone)", "T2(Clone)"});
    startTray();
    // One name of each sort: a known kind, an unknown one that leaves its slot empty, and a
    // doubled suffix that comes back as a single one.
    data().LastMoveData = movesText({"T5(Clone)", "Unknown(Clone)", "T6(Clone)(Clone)"});
    // The live document must keep these names, as this refill changes the slots without recording
    // them.
    const Names before = recorded();
    trayManager->SpawnSuggetedBlocks();
    step();
    EXPECT_EQ(slotNames(), (Names{"T5(Clone)", "", "T6(Clone)"}));
    // Pieces from the previous move come in at 0.6, not at the 0.5 of a tray restored from the
    // live document.
    EXPECT_EQ(trayManager->pieceIn(0)->rect().localScale(), (platform::Vec3{0.6f, 0.6f, 1}));
    EXPECT_EQ(recorded(), before);
    step();
    EXPECT_TRUE(sounds().empty());
}

TEST_F(BlockTrayReset, SpawnSuggetedBlocksWithoutAPreviousMoveLeavesTheTray) {
    recordNames({"T0(Clone)", "T1(Clone)", "T2(Clone)"});
    startTray();
    // An empty text and one that does not parse must end the same way: a log line and an untouched
    // tray.
    for (const char* last : {"", "<resources><broken"}) {
        data().LastMoveData = last;
        std::vector<std::string> lines;
        auto previous = platform::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
        trayManager->SpawnSuggetedBlocks();
        step();
        // Put back in each pass, since the sink refers to the lines of that pass alone.
        platform::setLogSink(previous);
        EXPECT_EQ(slotNames(), (Names{"T0(Clone)", "T1(Clone)", "T2(Clone)"})) << last;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("no previous move") != std::string::npos;
        })) << last;
    }
}

TEST_F(BlockTrayReset, SwapObjectMovesAPieceKeepingItsPlaceOnScreen) {
    recordNames({"T0(Clone)", "", ""});
    startTray();
    platform::SceneObject& piece = *trayManager->pieceIn(0);
    const platform::Vec2 before = screenOf(piece);
    BlockTrayManager::swapObject(slot(2), piece);
    EXPECT_EQ(trayManager->pieceIn(2), &piece);
    EXPECT_EQ(trayManager->pieceIn(0), nullptr);
    // The piece has a new parent, so its place is compared in screen coordinates, with a little
    // room for rounding.
    EXPECT_NEAR(screenOf(piece).x, before.x, 1e-3);
    EXPECT_NEAR(screenOf(piece).y, before.y, 1e-3);
}

} // namespace
