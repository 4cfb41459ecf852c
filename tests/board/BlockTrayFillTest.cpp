// Filling the tray: the fresh draw and the restore when the tray first runs, the two
// refill modes after a piece is used, and the slot choice of a resumed run.
#include "board/TrayFixture.h"

namespace {

using Names = std::array<std::string, 3>;

class BlockTrayFill : public testsupport::TrayFixture {
  protected:
    std::string kindIn(int k) { return BlockTrayManager::templateName(trayManager->slotName(k)); }
    platform::Vec3 scaleIn(int k) { return trayManager->pieceIn(k)->rect().localScale(); }
    bool allPiecesAt(platform::Vec3 scale) {
        for (int k = 0; k < 3; ++k)
            if (!trayManager->pieceIn(k) || !(scaleIn(k) == scale)) return false;
        return true;
    }
    // Checks that the tray was drawn afresh with the entry animation and its sound.
    void expectEntryAnimation() {
        EXPECT_TRUE(allPiecesAt({0, 0, 0}));
        step();
        EXPECT_EQ(sounds(), std::vector<std::string>{"newBlocks"});
        stepSeconds(0.2);
        EXPECT_TRUE(allPiecesAt({0.5f, 0.5f, 0.5f}));
    }
};

TEST_F(BlockTrayFill, AFreshTrayIsDrawnWithTheEntryAnimationAndRecorded) {
    startTray();
    for (int k = 0; k < 3; ++k) {
        platform::SceneObject* piece = trayManager->pieceIn(k);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->parent(), &slot(k));
        EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_EQ(piece->rect().anchoredPosition(), (platform::Vec2{0, 0}));
        EXPECT_NE(trayManager->findTemplate(kindIn(k)), nullptr);
        EXPECT_EQ(trayManager->slotName(k), kindIn(k) + "(Clone)");
        // The copy took its colour from the dark table before it was drawn.
        EXPECT_EQ(piece->getComponent<Block>()->ObjectDetails.blockColor, kRed);
    }
    EXPECT_EQ(recorded(), slotNames());
    expectEntryAnimation();
}

TEST_F(BlockTrayFill, AllEmptyModeRefillsOnlyWhenTheThirdPieceIsUsed) {
    startTray();
    stepSeconds(0.3);
    audio.clear();
    const Names first = slotNames();

    usePiece(0);
    EXPECT_EQ(slotNames(), (Names{"", first[1], first[2]}));
    EXPECT_EQ(recorded(), (Names{"", first[1], first[2]}));
    usePiece(1);
    EXPECT_EQ(recorded(), (Names{"", "", first[2]}));
    step();
    EXPECT_TRUE(sounds().empty());

    usePiece(2);
    EXPECT_EQ(recorded(), slotNames());
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(trayManager->pieceIn(k), nullptr);
    expectEntryAnimation();
}

struct AnyUseCase {
    int used;
    Names after; // the kinds left in slots 0 and 1; slot 2 gets a new one
};

void PrintTo(const AnyUseCase& c, std::ostream* os) {
    *os << "used slot " << c.used;
}

class BlockTrayAnyUse : public BlockTrayFill, public ::testing::WithParamInterface<AnyUseCase> {};

TEST_P(BlockTrayAnyUse, TheOthersCloseUpAndANewPieceComesIntoTheLastSlot) {
    fillMode = BlockFillMode::AddNewOnAnyUse;
    setWeights({0, 0, 0, 1}); // new pieces are always T3
    recordNames({"T0(Clone)", "T1(Clone)", "T2(Clone)"});
    startTray();
    // The piece that ends in slot 1: the one from slot 2, unless slot 2 was the one used.
    const int watched = GetParam().used == 2 ? 1 : 2;
    const platform::Vec2 watchedScreen = screenOf(*trayManager->pieceIn(watched));
    audio.clear();

    usePiece(GetParam().used);
    EXPECT_EQ(kindIn(0), GetParam().after[0]);
    EXPECT_EQ(kindIn(1), GetParam().after[1]);
    EXPECT_EQ(kindIn(2), "T3");
    EXPECT_EQ(recorded(), slotNames());
    // A moved piece keeps its place on screen; the new one sits in the middle of its slot.
    const platform::Vec2 nowScreen = screenOf(*trayManager->pieceIn(1));
    EXPECT_NEAR(nowScreen.x, watchedScreen.x, 1e-3);
    EXPECT_NEAR(nowScreen.y, watchedScreen.y, 1e-3);
    EXPECT_EQ(scaleIn(2), (platform::Vec3{0.5f, 0.5f, 1}));
    step();
    EXPECT_TRUE(sounds().empty());
}

INSTANTIATE_TEST_SUITE_P(UsedSlot, BlockTrayAnyUse,
                         ::testing::Values(AnyUseCase{0, {"T1", "T2", ""}}, AnyUseCase{1, {"T0", "T2", ""}},
                                           AnyUseCase{2, {"T0", "T1", ""}}));

TEST_F(BlockTrayFill, AnyUseModeAddsNothingWithOneOrThreePieces) {
    fillMode = BlockFillMode::AddNewOnAnyUse;
    recordNames({"T0(Clone)", "T1(Clone)", "T2(Clone)"});
    startTray();
    trayManager->OnPlacingBlock();
    EXPECT_EQ(slotNames(), (Names{"T0(Clone)", "T1(Clone)", "T2(Clone)"}));
    platform::destroy(trayManager->pieceIn(0));
    usePiece(1);
    EXPECT_EQ(slotNames(), (Names{"", "", "T2(Clone)"}));
    EXPECT_EQ(recorded(), (Names{"", "", "T2(Clone)"}));
}

TEST_F(BlockTrayFill, AnyUseModeFillsAnEmptyTrayWithoutTheEntryAnimation) {
    fillMode = BlockFillMode::AddNewOnAnyUse;
    startTray();
    EXPECT_TRUE(allPiecesAt({0.5f, 0.5f, 1}));
    EXPECT_EQ(recorded(), slotNames());
    step();
    EXPECT_TRUE(sounds().empty());
}

struct RestoreCase {
    const char* what;
    Names stored;
    Names restored;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.what;
}

class BlockTrayRestore : public BlockTrayFill, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(BlockTrayRestore, RecordedPiecesComeBackInTheirSlots) {
    recordNames(GetParam().stored);
    startTray();
    EXPECT_EQ(slotNames(), GetParam().restored);
    for (int k = 0; k < 3; ++k) {
        if (trayManager->pieceIn(k)) {
            EXPECT_EQ(scaleIn(k), (platform::Vec3{0.5f, 0.5f, 1}));
        }
    }
    // A restore neither animates nor records; the document keeps what it held.
    step();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(recorded(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BlockTrayRestore,
    ::testing::Values(
        RestoreCase{
            "clone", {"T4(Clone)", "T5(Clone)", "T6(Clone)"}, {"T4(Clone)", "T5(Clone)", "T6(Clone)"}},
        RestoreCase{"suffixes",
                    {"T7(Clone)(Clone)", "T8", "(Clone)T9(Clone)"},
                    {"T7(Clone)", "T8(Clone)", "T9(Clone)"}},
        RestoreCase{"unknown", {"T1(Clone)", "Nope(Clone)", "t2(Clone)"}, {"T1(Clone)", "", ""}},
        RestoreCase{"someEmpty", {"", "", "T18(Clone)"}, {"", "", "T18(Clone)"}}),
    [](const ::testing::TestParamInfo<RestoreCase>& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(BlockTrayFill, NoKnownRecordedPieceGivesAFreshDraw) {
    setWeights({0, 0, 0, 0, 0, 1}); // fresh pieces are always T5
    recordNames({"Gone(Clone)", "", "T99(Clone)"});
    startTray();
    EXPECT_EQ(slotNames(), (Names{"T5(Clone)", "T5(Clone)", "T5(Clone)"}));
    EXPECT_EQ(recorded(), slotNames());
    expectEntryAnimation();
}

TEST_F(BlockTrayFill, AResumedRunRefillsTheLastUsedSlotWithTheSameKind) {
    // T7 is never drawn at random, so only the recorded name can bring it back.
    setWeights({1, 1, 1, 1, 1, 1, 1, 0});
    data().PlayFromLastStatus = true;
    recordNames({"", "", "T7(Clone)"});
    startTray();
    usePiece(2);
    EXPECT_EQ(kindIn(2), "T7");
    EXPECT_NE(kindIn(0), "T7");
    EXPECT_NE(kindIn(1), "T7");
    EXPECT_EQ(recorded(), slotNames());
}

TEST_F(BlockTrayFill, ANewRunDrawsTheLastUsedSlotAtRandom) {
    setWeights({1, 1, 1, 1, 1, 1, 1, 0});
    recordNames({"", "", "T7(Clone)"});
    startTray();
    usePiece(2);
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(kindIn(k), "T7");
}

TEST_F(BlockTrayFill, AResumedRunDrawsAtRandomWhenTheRecordedNameIsUnknown) {
    setWeights({0, 1});
    data().PlayFromLastStatus = true;
    startTray();
    stepSeconds(0.3);
    usePiece(0);
    usePiece(1);
    data().GameDoc.writeSuggestedObject(2, "Missing(Clone)");
    usePiece(2);
    EXPECT_EQ(slotNames(), (Names{"T1(Clone)", "T1(Clone)", "T1(Clone)"}));
}

} // namespace
