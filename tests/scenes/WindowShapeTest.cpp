// The game scene in windows of every shape, through the real scenes: where the board, the
// tray, the scores and the pause button land on screen, and that a piece dragged after the
// window changed shape lands on the cell under it.
#include "board/BlockManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenarios/GameFixture.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "screens/PlayAreaLayout.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;

namespace {

class WindowShape : public testsupport::GameFixture {
protected:
    // Two frames are run so that the layout has followed the new size before anything is measured.
    void resize(Vec2 pixels) {
        backend.setScreenSize(pixels);
        step(2);
    }
    // The element's rect on screen, in pixels.
    static Rect screenBox(const SceneObject& o) {
        // Two opposite corners go from the element's space to the canvas and then to pixels.
        // Minimum and absolute difference keep the box upright whichever way the corners fall.
        const Rect local = o.rect().rect();
        const platform::Affine2 m = o.rect().canvasMatrix();
        const Vec2 a = platform::Canvas::canvasToScreen(m.apply({local.x, local.y}));
        const Vec2 b = platform::Canvas::canvasToScreen(m.apply({local.x + local.width, local.y + local.height}));
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // Half a pixel of slack on each side absorbs rounding, so an element that exactly fills the
    // window still passes.
    static bool inside(const Rect& r, Vec2 screen) {
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f;
    }
    SceneObject& board() { return BlockManager::Instance->sceneObject(); }
    SceneObject& scoreLabel() { return GamePlay::Instance->txtScore->sceneObject(); }
    SceneObject& pauseButton() { return *findObject("PauseButton"); }
    // The named element of a screen or panel sits wholly on screen, in the window's middle.
    void expectCentred(SceneObject& root, std::string_view name, Vec2 screen) {
        // Searches only below the given root, because names such as RetryButton and HomeButton
        // occur in more than one panel.
        SceneObject* found = findIn(root, name);
        ASSERT_TRUE(found) << name;
        const Rect r = screenBox(*found);
        EXPECT_TRUE(inside(r, screen)) << screen.x << " " << name;
        EXPECT_NEAR(r.center().x, screen.x / 2, 1) << screen.x << " " << name;
    }
};

// The window changes shape while cleared cells burst: the frame after the change already
// shows every burst on its own cell in the new layout, not where the cell was before.
TEST_F(WindowShape, BurstsUnderWayWhenTheWindowChangesShapeStayOnTheirCells) {
    for (const Vec2 to : {Vec2{1200, 800}, Vec2{540, 960}}) {
        SCOPED_TRACE(to.x);
        backend.setScreenSize(to.x > to.y ? Vec2{540, 960} : Vec2{1200, 800});
        if (!inGame()) startGame();
        ASSERT_TRUE(inGame());
        step(2);
        GamePlay::Instance->onRevive(); // rows 0 to 4 burst, cell by cell
        step(4);
        backend.setScreenSize(to);
        step();
        ASSERT_TRUE(GamePlay::Instance->sampleBlock);
        SceneObject& bursts = *GamePlay::Instance->sampleBlock->parent();
        int seen = 0;
        for (std::size_t i = 0; i < bursts.childCount(); ++i) {
            SceneObject& burst = bursts.child(i);
            if (!burst.activeSelf() || &burst == GamePlay::Instance->sampleBlock.get()) continue;
            ++seen;
            const Vec2 at = platform::Canvas::canvasToScreen(burst.rect().canvasPosition());
            float nearest = 1e9f;
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 10; ++column) {
                    const Vec2 c = platform::Canvas::canvasToScreen(cell(row, column).rect().canvasPosition());
                    nearest = std::min(nearest, (c - at).length());
                }
            const float cellPixels = screenBox(cell(0, 0)).width;
            EXPECT_LT(nearest, cellPixels / 4) << "a burst off its cell at " << at.x << ", " << at.y;
        }
        EXPECT_GT(seen, 2) << "bursts were under way";
        stepSeconds(2);
    }
}

TEST_F(WindowShape, ALandscapeWindowPutsTheTrayBesideTheBoardAndTheScoresAndPauseAbove) {
    // All three windows are clearly wide, with ratios of 1.5, about 1.78 and 2.4.
    for (const Vec2 screen : {Vec2{1200, 800}, Vec2{1920, 1080}, Vec2{2400, 1000}}) {
        backend.setScreenSize(screen);
        // The first window is there before the game starts and the later ones reshape a running
        // game, so the arrangement is tested both at start and after a change.
        if (!inGame()) startGame();
        else step(2);
        ASSERT_TRUE(inGame());
        const Rect b = screenBox(board());
        // At 1200 by 800 the board must be more than 560 pixels high.
        EXPECT_GT(b.height, 0.7f * screen.y) << screen.x << ": the board as tall as the window allows";
        EXPECT_TRUE(inside(b, screen)) << screen.x;
        Rect slots[3];
        for (int k = 0; k < 3; ++k) {
            slots[k] = screenBox(slot(k));
            EXPECT_TRUE(inside(slots[k], screen)) << screen.x << " slot " << k;
            EXPECT_GT(slots[k].x, b.x + b.width) << screen.x << ": right of the board";
            EXPECT_NEAR(slots[k].center().x, slots[0].center().x, 0.5f) << screen.x << ": one column";
            if (k > 0) {
                // With y pointing up, each slot's top must lie under the bottom of the slot before
                // it, give or take a pixel, so slot 0 is the highest.
                EXPECT_LT(slots[k].y + slots[k].height, slots[k - 1].y + 1) << screen.x << ": top down";
            }
        }
        const Rect score = screenBox(scoreLabel()), pause = screenBox(pauseButton());
        EXPECT_GT(score.y, b.y + b.height - 1) << screen.x << ": the score above the board";
        EXPECT_GT(pause.y, slots[0].y + slots[0].height - 1) << screen.x << ": the pause button above the tray";
        EXPECT_NEAR(pause.center().x, slots[0].center().x, 1) << screen.x << ": over the tray column";
        // In a window 800 high the button's top must stay below 784, which leaves a margin of 2
        // percent.
        EXPECT_LT(pause.y + pause.height, screen.y - 0.02f * screen.y) << screen.x << ": not pinned to the corner";
        // Board and tray are centred as one block, measured from the board's left edge to the
        // tray's right edge. The middle may be off by 6 percent of the width, which is 72 pixels
        // at 1200.
        const float blockWidth = slots[0].x + slots[0].width - b.x;
        EXPECT_NEAR(b.x + blockWidth / 2, screen.x / 2, screen.x * 0.06f) << screen.x << ": centred";
    }
}

// Only the game scene takes the landscape arrangement: the menu and every panel keep their
// portrait shape in the middle of a wide window, in front of the board and tray.
TEST_F(WindowShape, InALandscapeWindowTheMenuAndThePanelsStayCentred) {
    for (const Vec2 screen : {Vec2{1200, 800}, Vec2{2400, 1000}}) {
        SCOPED_TRACE(screen.x);
        backend.setScreenSize(screen);
        engine->scenes().requestLoad("MainMenu");
        step(30);
        ASSERT_TRUE(findObject("MainMenu"));
        for (const char* element : {"Logo", "Title", "PlayButton"}) expectCentred(*findObject("MainMenu"), element, screen);
        startGame();
        ASSERT_TRUE(inGame());
        SceneObject& pause = GamePlay::Instance->_gameSettingController->sceneObject();
        pressKey(platform::Key::Escape);
        stepSeconds(1);
        ASSERT_TRUE(GamePlay::Instance->_gameSettingController->IsOpen);
        for (const char* button : {"ContinueButton", "RetryButton", "HomeButton"}) expectCentred(pause, button, screen);
        tapIn(pause, "RetryButton");
        stepSeconds(1);

        dragPieceTo(0, 4, 4);
        step(60);
        fillWholeBoard();
        failADrop();
        stepSeconds(1);
        SceneObject& revive = GamePlay::Instance->_gameReviveController->sceneObject();
        ASSERT_TRUE(revive.activeSelf()) << "the revive offer is shown";
        expectCentred(revive, "ReviveButton", screen);
        tapIn(revive, "CloseButton");
        stepSeconds(3);
        GameOver& over = *GamePlay::Instance->_gameOverController;
        ASSERT_TRUE(over.IsOpen);
        for (const char* button : {"RetryButton", "HomeButton"}) expectCentred(over.sceneObject(), button, screen);
        // The row of small buttons, whose middle falls between two of them.
        const Rect first = screenBox(*findIn(over.sceneObject(), "RankingButton"));
        const Rect last = screenBox(*findIn(over.sceneObject(), "WatchButton"));
        EXPECT_TRUE(inside(first, screen) && inside(last, screen)) << screen.x;
        EXPECT_NEAR((first.center().x + last.center().x) / 2, screen.x / 2, 1) << screen.x << " the small buttons";
        tapIn(over.sceneObject(), "HomeButton");
        stepSeconds(1);
    }
}

TEST_F(WindowShape, PortraitAndSquareWindowsShowThePortraitLayoutScaledAndCentred) {
    // The last window is wider than it is high and must still get the portrait layout. Its ratio
    // is about 1.32, while 1200 by 800 at 1.5 counts as landscape, so the switch has to lie
    // between the two.
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{320, 480}, Vec2{800, 800}, Vec2{1000, 760}}) {
        backend.setScreenSize(screen);
        if (!inGame()) startGame();
        else step(2);
        ASSERT_TRUE(inGame());
        EXPECT_FALSE(GamePlay::Instance->sceneObject().getComponent<PlayAreaLayout>()->landscapeArranged());
        const Rect b = screenBox(board());
        EXPECT_NEAR(b.center().x, screen.x / 2, 0.5f) << screen.x;
        EXPECT_TRUE(inside(b, screen)) << screen.x;
        for (int k = 0; k < 3; ++k) {
            const Rect s = screenBox(slot(k));
            // With y pointing up, the slot's top edge must be under the board's lower edge.
            EXPECT_LT(s.y + s.height, b.y) << screen.x << ": the tray below the board";
            EXPECT_NEAR(s.center().y, screenBox(slot(0)).center().y, 0.5f) << screen.x << ": one row";
            EXPECT_TRUE(inside(s, screen)) << screen.x;
        }
        // The pause button keeps to the portrait area, whose width is the board's frame and a bit.
        const Rect pause = screenBox(pauseButton());
        // The portrait area is 720 canvas units wide and centred, so its right edge is half of
        // that, scaled, from the window's middle. With a scale of 0.75 in a window 540 wide that
        // is 270 + 270 = 540.
        const float areaRight = screen.x / 2 + platform::Canvas::scaleFactor() * 360;
        EXPECT_LT(pause.x + pause.width, areaRight + 0.5f) << screen.x;
        // Together with the check before it this holds the button near the area's right edge: for
        // an edge at 540 its right side must lie between 432 and 540.5.
        EXPECT_GT(pause.x + pause.width, areaRight - 0.2f * screen.x) << screen.x;
        EXPECT_TRUE(inside(pause, screen)) << screen.x;
    }
}

TEST_F(WindowShape, TheBackgroundCoversTheWholeWindowWithoutStretching) {
    startGame();
    // One tall, one wide and one square window, so that a picture of fixed shape has to be cut in
    // different directions to fill them.
    for (const Vec2 screen : {Vec2{720, 1280}, Vec2{1600, 900}, Vec2{900, 900}}) {
        resize(screen);
        const SceneObject* background = findObject("Background");
        ASSERT_TRUE(background);
        const auto* image = background->getComponent<platform::Image>();
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->sprite().cover) << "cut to the window's aspect, not stretched";
        const Rect r = screenBox(*background);
        EXPECT_NEAR(r.x, 0, 0.5f);
        EXPECT_NEAR(r.y, 0, 0.5f);
        EXPECT_NEAR(r.width, screen.x, 0.5f);
        EXPECT_NEAR(r.height, screen.y, 0.5f);
    }
}

// Pieces are dragged after the window turned landscape, and after it turned back.
TEST_F(WindowShape, AfterTheWindowChangesShapeADraggedPieceLandsOnThePointedCell) {
    startGame();
    struct Case {
        Vec2 screen;
        int slot, row, column;
    };
    // The three targets lie so that no three pieces can fill a line between them (two long
    // lines at (0, 0) and (5, 0) would clear column 0 and empty the cells looked at below).
    for (const Case c : {Case{{1600, 900}, 0, 4, 4}, Case{{540, 960}, 1, 0, 0}, Case{{1280, 720}, 2, 5, 5}}) {
        resize(c.screen);
        SceneObject* held = piece(c.slot);
        ASSERT_TRUE(held) << c.screen.x;
        const std::vector<BlockShapeDetails> offsets = held->getComponent<Block>()->ObjectDetails.objectBlocksids;
        // The tray draws at random and earlier pieces stay on the board: aim at the first cell
        // from the asked one, in reading order, where all of the piece lies on free cells.
        const auto fitsAt = [&offsets](int row, int column) {
            for (const BlockShapeDetails& o : offsets) {
                auto cell = BlockManager::Instance->findCell(row + o.rowID, column + o.columnId);
                if (!cell || cell->isFilled) return false;
            }
            return true;
        };
        int at = c.row * 10 + c.column;
        while (at < 100 && !fitsAt(at / 10, at % 10))
            ++at;
        ASSERT_LT(at, 100) << c.screen.x << ": the piece fits somewhere";
        const int row = at / 10, column = at % 10;
        dragPieceTo(c.slot, row, column);
        EXPECT_EQ(piece(c.slot), nullptr) << c.screen.x << ": placed";
        for (const BlockShapeDetails& o : offsets) {
            auto cell = BlockManager::Instance->findCell(row + o.rowID, column + o.columnId);
            ASSERT_TRUE(cell) << c.screen.x;
            EXPECT_TRUE(cell->isFilled) << c.screen.x << " at " << row + o.rowID << "," << column + o.columnId;
        }
        step(60);
    }
}

} // namespace
