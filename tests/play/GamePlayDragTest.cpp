/*
 * Plays drags on the game scene through simulated pointer input and checks how a piece is lifted,
 * follows the finger, lands or returns to its slot. A press on a filled slot selects the piece and
 * starts a lift tween, a drag start cuts that tween short, and a release judges the drop by the
 * board cell under the piece's reference cell. Tests step the engine between these calls because
 * the lift and the return take time: 12 steps finish either. Two tests set the selected piece
 * directly and call the fit check without a pointer.
 */
#include "platform/anim/Tweens.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Physics2D.h"
#include "play/PlaySceneFixture.h"

#include <functional>

using namespace platform;

namespace {

class Dragging : public testsupport::PlaySceneFixture {
public:
    Vec3 world(Vec2 screen) { return Camera::screenToWorld(screen); }
    // At rest a piece sits exactly on its slot's origin at half scale. The comparison is exact, so
    // a return that stops just short counts as not at rest.
    bool inSlotAtRest(SceneObject& piece) {
        return piece.rect().anchoredPosition() == Vec2{0, 0} && piece.rect().localScale() == Vec3{0.5f, 0.5f, 1};
    }
};

TEST_F(Dragging, APressOutsideAFilledSlotPicksNothingUp) {
    // Slot 0 is filled so that there is a piece to pick up wrongly; none of the presses below
    // lands on it.
    addPiece(0, {{0, 0}});
    step();
    struct Case {
        const char* name;
        Vec2 at;
    };
    for (const Case c : {Case{"empty slot", screenOf(slot(2))}, Case{"board", cellScreen(4, 4)},
                         Case{"outside", Canvas::canvasToScreen({0, -600})}}) {
        pressAt(c.at);
        // The drag and release follow even though the press took nothing, so a drag start must not
        // select a piece either.
        beginDrag();
        release();
        step(2);
        EXPECT_FALSE(play().IsBlockSelected) << c.name;
        EXPECT_FALSE(play().SelectedObject) << c.name;
        EXPECT_TRUE(sounds().empty()) << c.name;
        EXPECT_EQ(filledCount(), 0) << c.name;
    }
}

TEST_F(Dragging, APressLiftsThePieceOverTheFingerWithItsLowestCellAbove) {
    SceneObject& piece = addPiece(0, {{0, 0}, {1, 0}});
    step();
    press(0);
    EXPECT_TRUE(play().IsBlockSelected);
    EXPECT_EQ(play().SelectedObject.get(), &piece);
    // The selection is immediate but the pose is not: the lift has just begun here, and the scale
    // and position below hold once it has finished.
    EXPECT_TRUE(tween::isTweening(piece));
    step(12);
    EXPECT_FALSE(tween::isTweening(piece)) << "the lift takes ScaleTime";
    const Vec3 w = world(screenOf(slot(0)));
    EXPECT_EQ(piece.rect().localScale(), (Vec3{0.95f, 0.95f, 1}));
    EXPECT_NEAR(piece.rect().position().x, w.x, 1e-4);
    // The second cell, offset {1, 0}, is one row below the first, as rows count downwards. The
    // height is measured from this cell, so a tall piece is not covered by the finger.
    const float lowest = piece.child(0).child(1).rect().position().y;
    EXPECT_NEAR(lowest, w.y + 1.2f, 1e-4) << "the lowest cell floats 1.2 above the finger";
    step(2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select"}));
}

TEST_F(Dragging, AHeldPieceFollowsTheFingerByItsMovements) {
    SceneObject& piece = addPiece(0, {{0, 0}});
    step();
    press(0);
    // Past the end of the lift, so the drag begins from a settled pose and the start position is
    // not a tween's halfway value.
    step(15);
    beginDrag();
    const Vec2 start = piece.rect().anchoredPosition();
    finger = finger + Vec2{-37, 52};
    move(finger);
    EXPECT_EQ(play().Delta, (Vec2{-37, 52}));
    // The piece moves by the finger's movement and not to its position, so it keeps its distance
    // above the finger.
    EXPECT_EQ(piece.rect().anchoredPosition(), (start + Vec2{-37, 52}));
    EXPECT_EQ(play().LastDragPosition, finger);
}

TEST_F(Dragging, DraggingDuringTheLiftJumpsToTheLiftedPoseThenFollows) {
    SceneObject& piece = addPiece(0, {{0, 0}});
    step();
    press(0);
    // Two of the lift's 12 steps, so the drag begins while the tween is still running.
    step(2);
    beginDrag();
    EXPECT_FALSE(tween::isTweening(piece)) << "the lift is cancelled";
    EXPECT_EQ(piece.rect().localScale(), (Vec3{0.95f, 0.95f, 1}));
    const Vec3 w = world(finger);
    EXPECT_NEAR(piece.rect().position().x, w.x, 1e-4);
    EXPECT_NEAR(piece.rect().position().y, w.y + 1.2f, 1e-4) << "its one cell floats 1.2 above the finger";
    const Vec2 held = piece.rect().anchoredPosition();
    // Longer than a whole lift. A tween that was still alive would pull the piece away from the
    // held position within this time.
    step(15);
    EXPECT_EQ(piece.rect().anchoredPosition(), held) << "nothing of the lift is left running";
    finger = finger + Vec2{30, 0};
    move(finger);
    EXPECT_EQ(piece.rect().anchoredPosition(), (held + Vec2{30, 0}));
}

TEST_F(Dragging, ADropThatDoesNotFitSendsThePieceBackAndRunsTheEndCheck) {
    struct Case {
        const char* name;
        std::function<void(Dragging&)> prepare;
        std::vector<Offset> piece;
        std::function<Vec2(Dragging&)> target;
    };
    const std::vector<Case> cases = {
        {"reference cell off the board", [](Dragging&) {}, {{0, 0}},
         [](Dragging& t) { return t.cellScreen(0, 4) + Vec2{0, kPitch * 2}; }},
        {"over a filled cell", [](Dragging& t) { t.fill({{4, 4}}); }, {{0, 0}},
         [](Dragging& t) { return t.cellScreen(4, 4); }},
        {"another cell off the board", [](Dragging&) {}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
         [](Dragging& t) { return t.cellScreen(2, 8); }},
        {"another cell on a filled cell", [](Dragging& t) { t.fill({{2, 5}}); }, {{0, 0}, {0, 1}, {0, 2}},
         [](Dragging& t) { return t.cellScreen(2, 3); }},
        {"in the gap between two cells", [](Dragging&) {}, {{0, 0}},
         [](Dragging& t) { return (t.cellScreen(5, 5) + t.cellScreen(5, 6)) / 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case tears that scene down first and
        // builds a fresh one. The fill and the pieces of one case therefore cannot affect the
        // next.
        TearDown();
        SetUp();
        c.prepare(*this);
        SceneObject& piece = addPiece(0, c.piece);
        // A single cell fits almost anywhere, which keeps the failed drop from ending the game.
        addPiece(1, {{0, 0}});
        step();
        // Counted after prepare, since some cases fill a cell of their own.
        const int filled = filledCount();
        // The cell container away from its resting scale: the return eases it back.
        piece.child(0).rect().setLocalScale({0.6f, 0.6f, 1});
        dropAt(0, c.target(*this));
        EXPECT_EQ(filledCount(), filled);
        EXPECT_EQ(scores().Score(), 0);
        EXPECT_FALSE(play().SelectedObject) << "cleared at every release";
        EXPECT_FALSE(Prefs::hasKey("IS_CAN_REVIVE")) << "the other piece still fits, so the game goes on";
        step(12);
        EXPECT_TRUE(inSlotAtRest(piece));
        EXPECT_EQ(piece.child(0).rect().localScale(), (Vec3{1, 1, 1})) << "the cells are eased back too";
        // One select and one fail: the return to the slot adds no sound.
        EXPECT_EQ(sounds(), (std::vector<std::string>{"select", "fail"}));
    }
}

TEST_F(Dragging, AFailedDropWhenNothingFitsEndsTheGame) {
    // Between the filled columns 2 and 7 there are four free ones, 3 to 6, too few for a piece
    // five cells wide.
    for (int c : {2, 7}) fillColumn(c);
    addPiece(0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    step();
    dropOn(0, 0, 3);
    EXPECT_TRUE(Prefs::hasKey("IS_CAN_REVIVE")) << "the revive offer has been made";
    // The default of 1 differs from the expected 0, so a key that was never stored could not pass
    // as one.
    EXPECT_EQ(Prefs::getInt("IS_CAN_REVIVE", 1), 0);
}

TEST_F(Dragging, ADropIsJudgedWhereTheReferenceCellIsAtReleaseAlsoDuringTheLift) {
    SceneObject& piece = addPiece(0, {{0, 0}});
    step();
    // Pressed high on the slot: the finished lift ends over row 9; half way the reference cell
    // is still below the board.
    const Vec2 highOnTheSlot = screenOf(slot(0)) + Vec2{0, 100};
    pressAt(highOnTheSlot);
    // Half of the 12-step lift, so the reference cell is still on its way up.
    step(6);
    ASSERT_TRUE(tween::isTweening(piece));
    // A precondition and not the behaviour under test: if the layout changes, the test stops here
    // instead of passing for the wrong reason.
    ASSERT_EQ(Physics2D::overlapPoint(referenceCell(piece).rect().position()), nullptr) << "layout precondition";
    release();
    EXPECT_EQ(filledCount(), 0) << "judged below the board, where it is, not over row 9 where the lift ends";
    EXPECT_EQ(scores().Score(), 0);

    step(15); // back in its slot
    pressAt(highOnTheSlot);
    step(15);
    ASSERT_FALSE(tween::isTweening(piece));
    Collider2D* under = Physics2D::overlapPoint(referenceCell(piece).rect().position());
    ASSERT_TRUE(under);
    ASSERT_EQ(&under->sceneObject(), &cell(9, 1)) << "layout precondition";
    // Same press as before, but the lift has finished, so the reference cell is over (9, 1) and
    // the drop succeeds, scoring 1 for its one cell.
    release();
    EXPECT_TRUE(record(9, 1)->isFilled);
    EXPECT_EQ(scores().Score(), 1);
}

TEST_F(Dragging, TheFitTestTakesTheAnchorFromTheCellsAddressNotFromANameAlone) {
    SceneObject& piece = addPiece(0, {{0, 0}});
    step();
    // Set by hand, so the fit check can be asked about one object at a time without a press or a
    // drag.
    play().SelectedObject = piece;
    fill({{3, 4}});
    // Named as a board cell, but no cell of the board: a drop on it is a miss.
    auto lookalike = SceneObject::create(BlockManager::cellName(3, 5));
    struct Case {
        const char* what;
        SceneObject* object;
        bool fits;
    };
    for (const Case c : {Case{"an empty cell", &cell(3, 5), true}, Case{"a filled cell", &cell(3, 4), false},
                         Case{"an object with a cell's name", lookalike.get(), false},
                         Case{"the board itself", boardObject, false}, Case{"nothing", nullptr, false}}) {
        EXPECT_EQ(play().checkEmptyBlocks(c.object), c.fits) << c.what;
    }
}

TEST_F(Dragging, AnAnchorMustBeEmptyEvenWhenThePieceDoesNotCoverIt) {
    // An L whose reference cell is not one of its cells.
    SceneObject& piece = addPiece(0, {{0, 1}, {1, 1}});
    step();
    play().SelectedObject = piece;
    fill({{4, 4}});
    // From (4, 4) the piece would cover (4, 5) and (5, 5), both empty; it is refused only because
    // the anchor is filled.
    EXPECT_FALSE(play().checkEmptyBlocks(&cell(4, 4)));
    // From (4, 2) it covers (4, 3) and (5, 3), and the anchor is empty too, so the filled
    // neighbour at (4, 4) does not matter.
    EXPECT_TRUE(play().checkEmptyBlocks(&cell(4, 2)));
}

// The window is resized after the play screen's first run, while no piece is held and
// while one is: the piece must still follow the pointer one to one and land on the cell
// under its reference cell.
TEST_F(Dragging, AfterAResizeTheHeldPieceFollowsThePointerAndLandsOnThePointedCell) {
    struct Case {
        const char* name;
        Vec2 screen;
        bool whileHeld;
    };
    for (const Case c : {Case{"twice as large", {1440, 2560}, false}, Case{"half as large", {360, 640}, false},
                         Case{"landscape", {1920, 1080}, false}, Case{"grown while held", {1080, 1920}, true}}) {
        // All cases share one scene, so each goes back to this size before its own resize.
        backend.setScreenSize({720, 1280});
        SceneObject& piece = addPiece(0, {{0, 0}});
        step();
        if (!c.whileHeld) backend.setScreenSize(c.screen);
        press(0);
        step(15);
        if (c.whileHeld) backend.setScreenSize(c.screen);
        beginDrag();
        // Read after the resize in both orders, as it turns canvas units into pixels of the
        // current screen.
        const float scale = Canvas::scaleFactor();
        const Vec2 start = referenceCell(piece).rect().canvasPosition();
        finger = finger + Vec2{30, -12};
        move(finger);
        const Vec2 moved = referenceCell(piece).rect().canvasPosition() - start;
        // At 1440 by 2560 the factor is 2, so 30 pixels of pointer must move the piece 15 units. A
        // factor kept from before the resize would move it 30 units, or 60 pixels.
        EXPECT_NEAR(moved.x * scale, 30, 1e-3) << c.name << ": one pixel of pointer, one pixel of piece";
        EXPECT_NEAR(moved.y * scale, -12, 1e-3) << c.name;
        dragReferenceTo(piece, cellScreen(6, 3));
        EXPECT_LT((screenOf(referenceCell(piece)) - cellScreen(6, 3)).length(), 0.01f) << c.name;
        release();
        EXPECT_TRUE(record(6, 3)->isFilled) << c.name;
        EXPECT_EQ(filledCount(), 1) << c.name;
        // The cell is emptied by hand because the next case drops on it again and expects a filled
        // count of 1.
        record(6, 3)->isFilled = false;
        step(30);
    }
}

class DraggingOnALargeScreen : public Dragging {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the play screen takes its scale factor at its first
        // run.
        screenPixels = {1440, 2560};
        Dragging::SetUp();
    }
};

TEST_F(DraggingOnALargeScreen, MovementIsCountedInCanvasUnits) {
    EXPECT_FLOAT_EQ(play().ScaleFactor, 2) << "taken from the score label's canvas at the first run";
    SceneObject& piece = addPiece(0, {{0, 0}});
    step();
    press(0);
    step(15);
    beginDrag();
    const Vec2 start = piece.rect().anchoredPosition();
    finger = finger + Vec2{10, 0};
    move(finger);
    // 10 pixels / 2 = 5 canvas units. With a factor of 1 pixels and units would be equal, and a
    // skipped division would go unnoticed.
    EXPECT_EQ(piece.rect().anchoredPosition(), (start + Vec2{5, 0}));
    dragReferenceTo(piece, cellScreen(7, 7));
    release();
    EXPECT_TRUE(record(7, 7)->isFilled);
}

} // namespace
