/*
 * Plays whole moves on the headless scene and checks what each one leaves in the board model, the
 * saved document, the score, the labels and the recorded sounds. A move test puts pieces in the
 * tray, steps once, drops a piece and reads the effects due in the release frame. Counted steps
 * then bring on the delayed ones: sounds, later bursts, the label's count-up and the snapshot.
 * Frame counts are therefore part of what is tested, and an extra step() can hide an early or late
 * effect.
 */
#include "platform/store/Prefs.h"
#include "play/PlaySceneFixture.h"

#include <cmath>

using namespace platform;

namespace {

class Placement : public testsupport::PlaySceneFixture {
public:
    int score() { return scores().Score(); }
    bool sameSpot(const SceneObject& a, const SceneObject& b) {
        // Depth is left out of the comparison, and the tolerance absorbs float rounding between a
        // copy and its cell.
        const Vec3 p = a.rect().position(), q = b.rect().position();
        return std::abs(p.x - q.x) < 1e-4f && std::abs(p.y - q.y) < 1e-4f;
    }
    // Tells three states apart, so a block missing from the document cannot pass for an empty one.
    std::string savedFill(int row, int column) {
        auto saved = data().GameDoc.readBlock(row, column);
        return saved ? (saved->isFill ? "True" : "False") : "none";
    }
};

TEST(LineBonus, GrowsWithTheSquareOfTheLinesClearedTogether) {
    // From one line on the values follow 10 * (n * n - n + 1): three lines give 10 * 7 = 70. The
    // formula would give 10 for no lines, so zero is a case of its own.
    const int expected[] = {0, 10, 30, 70, 130, 210, 310};
    for (int lines = 0; lines <= 6; ++lines) EXPECT_EQ(GamePlay::lineBonus(lines), expected[lines]) << lines;
}

TEST_F(Placement, AOneCellPieceWithoutALineScoresOneAndPlaysTheFitSound) {
    SceneObject& piece = addPiece(0, {{0, 0}});
    step();
    // Taken before the drop because the plain reference dangles once the piece is destroyed, while
    // a Ref can still be tested.
    Ref<SceneObject> pieceRef(piece);
    dropOn(0, 4, 4);
    EXPECT_TRUE(record(4, 4)->isFilled);
    EXPECT_EQ(record(4, 4)->block->color(), kRed);
    EXPECT_EQ(savedFill(4, 4), "True");
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(filledCount(), 1);
    EXPECT_FALSE(play().IsBlockSelected);
    EXPECT_FALSE(play().SelectedObject);
    EXPECT_EQ(play().ScoreToAdd, 0);
    step();
    EXPECT_FALSE(pieceRef) << "the placed piece is removed at the end of the release frame";
    step(2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select", "fit"}));
}

TEST_F(Placement, PointsOfAMoveAreItsCellsPlusTheLineBonus) {
    struct Case {
        const char* name;
        std::function<void(Placement&)> prepare;
        std::vector<Offset> piece;
        Offset at;
        // Cells plus bonus: 4 + 10 = 14, 1 + 30 = 31 and 3 + 70 = 73.
        int points;
        std::vector<std::string> lineSound;
        // Counts distinct cells, so a row and a column empty 10 + 10 - 1 = 19.
        int emptied;
    };
    const std::vector<Case> cases = {
        {"a row with a four-cell piece", [](Placement& t) { t.fill({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}); },
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {0, 6}, 14, {"single"}, 10},
        {"a row and a column", [](Placement& t) { t.fillRow(9, 9), t.fillColumn(9, 9); }, {{0, 0}}, {9, 9}, 31,
         {"double"}, 19},
        {"three rows with a bar", [](Placement& t) { t.fillRow(0, 0), t.fillRow(1, 0), t.fillRow(2, 0); },
         {{0, 0}, {1, 0}, {2, 0}}, {0, 0}, 73, {"multi"}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp, so tearing down first keeps the calls paired. A
        // fresh scene resets score, board and recorded sounds, which would otherwise add up over
        // the cases.
        TearDown();
        SetUp();
        c.prepare(*this);
        addPiece(0, c.piece);
        step();
        const int before = filledCount();
        dropOn(0, c.at.row, c.at.column);
        EXPECT_EQ(score(), c.points) << "raised in the frame of the release";
        // For the first case this is 6 + 4 - 10 = 0.
        EXPECT_EQ(filledCount(), before + static_cast<int>(c.piece.size()) - c.emptied)
            << "every cleared line is empty in the model at once";
        step(3);
        std::vector<std::string> expected = {"select"};
        expected.insert(expected.end(), c.lineSound.begin(), c.lineSound.end());
        EXPECT_EQ(sounds(), expected) << "a line sound and no fit sound";
    }
}

TEST_F(Placement, TheCrossingOfTwoClearedLinesBurstsTwice) {
    fillRow(9, 9);
    fillColumn(9, 9);
    addPiece(0, {{0, 0}});
    step();
    dropOn(0, 9, 9);
    // Late enough for the tenth cell of both lines to have burst, early enough for the first
    // copies to be still alive.
    step(10);
    const auto copies = bursts();
    EXPECT_EQ(copies.size(), 20u) << "one copy per cell of each line, the crossing twice";
    int atCrossing = 0;
    for (SceneObject* copy : copies) atCrossing += sameSpot(*copy, cell(9, 9));
    EXPECT_EQ(atCrossing, 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(record(9, i)->block->color(), kEmpty);
        EXPECT_EQ(record(i, 9)->block->color(), kEmpty);
    }
    step(40);
    EXPECT_TRUE(bursts().empty()) << "every copy removes itself after its half second";
}

TEST_F(Placement, ALineEmptiesInTheModelAtOnceAndBurstsCellByCell) {
    fillRow(3, 0);
    addPiece(0, {{0, 0}});
    step();
    dropOn(0, 3, 0);
    for (int c = 0; c < 10; ++c) {
        EXPECT_FALSE(record(3, c)->isFilled);
        EXPECT_EQ(savedFill(3, c), "False") << c;
    }
    EXPECT_EQ(record(3, 0)->block->color(), kEmpty) << "the first cell bursts in the release frame";
    // Model and picture disagree here on purpose: the cell is already free but keeps its colour
    // until its own burst.
    EXPECT_EQ(record(3, 1)->block->color(), kRed);
    // Fatal on failure, because the next lines index the first copy.
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getComponent<Image>()->color(), kRed) << "a copy keeps the cell's colour";
    EXPECT_EQ(bursts()[0]->rect().localScale().x, 1.0f);
    // Cell c bursts c frames after the release, so eight steps reach column 8 and leave column 9.
    step(8);
    EXPECT_EQ(record(3, 8)->block->color(), kEmpty);
    EXPECT_EQ(record(3, 9)->block->color(), kRed);
    step();
    EXPECT_EQ(record(3, 9)->block->color(), kEmpty) << "the last of ten cells after nine waits";
    EXPECT_EQ(bursts().size(), 10u);
}

TEST_F(Placement, AnEmptyLineClipListIsSilentButStillScores) {
    // With no clip to choose, neither the fit sound nor another line's clip takes its place.
    play().SFX_MultiLine.clear();
    fillRow(0, 0), fillRow(1, 0), fillRow(2, 0);
    addPiece(0, {{0, 0}, {1, 0}, {2, 0}});
    step();
    dropOn(0, 0, 0);
    step(3);
    EXPECT_EQ(score(), 73);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select"}));
}

TEST_F(Placement, FreedCellsTakeTheNextPieceWhileTheBurstsRun) {
    fillRow(5, 0);
    addPiece(0, {{0, 0}});
    SceneObject& second = addPiece(1, {{0, 0}});
    step();
    dropOn(0, 5, 0);
    // The next piece, dragged at once: the lift is cut short by the drag.
    press(1);
    // Press, drag start and drag take one frame each, so the burst is only about three cells
    // further when the piece hangs over column 9.
    beginDrag();
    dragReferenceTo(second, cellScreen(5, 9));
    ASSERT_EQ(record(5, 9)->block->color(), kRed) << "its burst has not reached the last cell yet";
    release();
    EXPECT_TRUE(record(5, 9)->isFilled);
    EXPECT_EQ(score(), 11 + 1) << "eleven for the first move, one for the second";
}

TEST_F(Placement, CountUpRunsTheLabelInStepsAndSettlesOnTheScore) {
    // Below 10 points the label counts in ones; from 10 on in steps of a tenth (integer
    // division), so a move worth exactly 10 still counts in ones.
    struct Case {
        int points;
        std::vector<std::string> shown; // the label after each wait, from the first frame
    };
    const Case cases[] = {
        {9, {"101", "102", "103", "104", "105", "106", "107", "108", "109", "109"}},
        {10, {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "110"}},
        {20, {"102", "104", "106", "108", "110", "112", "114", "116", "118", "120", "120"}},
        {25, {"102", "104", "106", "108", "110", "112", "114", "116", "118", "120", "122", "124", "126", "125", "125"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        TearDown();
        SetUp();
        scores().SetScore(100);
        scores().SetBestScore(500);
        // Runs the count-up alone, without a move. The routine goes up to its first wait inside
        // this call, which is why the label is read before any step.
        play().startRoutine(play().updateScore(c.points));
        EXPECT_EQ(score(), 100 + c.points) << "the score is final from the first frame";
        std::vector<std::string> shown = {scoreLabel->text()};
        while (shown.size() < c.shown.size()) {
            EXPECT_EQ(score(), 100 + c.points);
            step();
            shown.push_back(scoreLabel->text());
        }
        // With 25 points the step is 25 / 10 = 2. Thirteen steps reach 126, one too far, and the
        // next frame corrects the label to 125.
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Prefs::getInt("LAST_SCORE"), 100 + c.points);
        EXPECT_EQ(scores().BestScore(), 500);
    }
}

TEST_F(Placement, BestScoreRisesOnlyWhenStrictlyBeatenAtTheEndOfTheCountUp) {
    struct Case {
        int best;
        int expectedBest;
        bool stored;
    };
    // The score ends at 100 + 25 = 125, so the first case only equals the best and the second
    // beats it by one.
    for (const Case c : {Case{125, 125, false}, Case{124, 125, true}}) {
        SCOPED_TRACE(c.best);
        TearDown();
        SetUp();
        scores().SetScore(100);
        scores().SetBestScore(c.best);
        // When the best is not beaten the count-up leaves this label alone, so it has to show the
        // value beforehand.
        bestLabel->setText(std::to_string(c.best));
        play().startRoutine(play().updateScore(25));
        // After twelve steps the label stands at its thirteenth value, 126, and has yet to settle.
        step(12);
        EXPECT_EQ(scores().BestScore(), c.best) << "not before the count-up ends";
        step(3);
        EXPECT_EQ(scores().BestScore(), c.expectedBest);
        EXPECT_EQ(bestLabel->text(), std::to_string(c.expectedBest));
        EXPECT_EQ(Prefs::hasKey("BEST_SCORE"), c.stored);
        // The default of -1 shows that the key is absent rather than stored as some score.
        EXPECT_EQ(Prefs::getInt("BEST_SCORE", -1), c.stored ? 125 : -1);
    }
}

TEST_F(Placement, SnapshotIsTakenHalfASecondAfterEachMoveAndRollsTheMoves) {
    scores().SetBestScore(40);
    data().CurrentMoveData = "before any move";
    addPiece(0, {{0, 0}});
    addPiece(1, {{0, 0}, {0, 1}});
    step();
    dropOn(0, 2, 2);
    EXPECT_TRUE(play().isInvoking("SaveBoardData"));
    stepSeconds(0.4);
    EXPECT_EQ(data().CurrentMoveData, "before any move");
    // Together 0.6 seconds, just past the half second, after 0.4 had been too early.
    stepSeconds(0.2);
    EXPECT_FALSE(play().isInvoking("SaveBoardData"));
    EXPECT_EQ(data().LastMoveData, "before any move");
    const std::string firstMove = data().CurrentMoveData;
    EXPECT_EQ(firstMove, data().GameDoc.textForm());
    // The element named totalScore carries the best score, 40; the running score is read
    // separately below.
    EXPECT_NE(data().GameDoc.textForm().find("<totalScore score=\"40\" />"), std::string::npos);
    EXPECT_EQ(data().GameDoc.currentScore(), 1);

    dropOn(1, 6, 6);
    stepSeconds(0.6);
    EXPECT_EQ(data().LastMoveData, firstMove);
    EXPECT_NE(data().CurrentMoveData, firstMove);
    // One cell and then two, with no line cleared: 1 + 2 = 3.
    EXPECT_EQ(data().GameDoc.currentScore(), 3);
    EXPECT_TRUE(Prefs::getString("GAME_DATA").empty()) << "the snapshot stays in memory";
}

TEST_F(Placement, SnapshotWithoutADocumentDoesNothing) {
    // A default-constructed document stands for no game loaded. The call must return before it
    // rolls the two move texts, or the kept one would be overwritten.
    data().GameDoc = SavedGameDocument();
    data().CurrentMoveData = "kept";
    play().SaveBoardData();
    EXPECT_EQ(data().CurrentMoveData, "kept");
    EXPECT_EQ(data().LastMoveData, "");
}

} // namespace
