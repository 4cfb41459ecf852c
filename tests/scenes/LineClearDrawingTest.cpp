// A line clear as SDL's software renderer draws it on the window's surface: the bursts spin
// and shrink without a texture made for them, in the first window and in a full-screen
// landscape one, whose board is drawn at the size its pictures were rasterized at.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "play/GamePlay.h"
#include "scenes/RenderedLookFixture.h"
#include "screens/MainScreen.h"
#include "support/SceneQueries.h"
#include "support/SdlMouseEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using platform::SceneObject;
using platform::Vec2;

struct Window {
    const char* name;
    int width, height;
};

class LineClearDrawing : public ::testing::TestWithParam<Window>, public testsupport::RenderedLook {
  protected:
    void SetUp() override {
        platform::sdl::SdlWindowOptions window;
        window.width = GetParam().width;
        window.height = GetParam().height;
        openApp({}, window);
        app->engine().scenes().requestLoad("MainMenu");
        frames(40);
        find<MainScreen>()->OnPlayBtnClick();
        for (int i = 0; i < 300 && !(BlockTrayManager::Instance && BlockTrayManager::Instance->pieceIn(0)); ++i)
            frames(1);
        frames(40); // the scene's fade-in and the tray's entrance
    }
    void TearDown() override { closeApp(); }

    platform::sdl::SdlRenderer& renderer() { return *app->backend().sdlRenderer(); }

    // SDL's window points have y down; the window is drawn 1:1.
    void mouse(Uint32 type, Vec2 screen) {
        const float height = renderer().outputSizePixels().y;
        testsupport::pushSdlMouse(type, static_cast<int>(screen.x + 0.5f), static_cast<int>(height - screen.y + 0.5f));
        frames(1);
    }

    // Fills the rows and columns the first tray piece covers when its reference cell lies on
    // (3, 3), but for the piece's own cells, and holds the piece over there: the release
    // then clears all of them at once.
    Vec2 holdPieceOverLinesItCompletes() {
        BlockTrayManager& tray = *BlockTrayManager::Instance;
        BlockManager& board = *BlockManager::Instance;
        SceneObject& piece = *tray.pieceIn(0);
        const BlockShape& shape = piece.getComponent<Block>()->ObjectDetails;
        std::set<std::pair<int, int>> own;
        std::set<int> rows, columns;
        for (const BlockShapeDetails& d : shape.objectBlocksids) {
            own.insert({3 + d.rowID, 3 + d.columnId});
            rows.insert(3 + d.rowID);
            columns.insert(3 + d.columnId);
        }
        const platform::Color colours[] = {shape.blockColor, {0.95f, 0.55f, 0.2f, 1}, {0.55f, 0.35f, 0.9f, 1}};
        int next = 0;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if ((rows.count(r) || columns.count(c)) && !own.count({r, c}))
                    board.setCell(r, c, true, colours[next++ % 3]);
        lines = static_cast<int>(rows.size() + columns.size());
        frames(3);
        Vec2 finger = testsupport::screenOf(tray.blockContainer->child(0));
        mouse(SDL_MOUSEBUTTONDOWN, finger);
        frames(15); // the lift
        finger = finger + Vec2{0, 20};
        mouse(SDL_MOUSEMOTION, finger);
        SceneObject& target = *board.sceneObject().findChild(BlockManager::cellName(3, 3));
        finger = finger + (testsupport::screenOf(target) - testsupport::screenOf(*shape.ColliderObject));
        mouse(SDL_MOUSEMOTION, finger);
        frames(2);
        return finger;
    }

    int burstsShown() {
        SceneObject* bursts = testsupport::findObject(app->engine(), "Bursts");
        int shown = 0;
        for (std::size_t i = 0; bursts && i < bursts->childCount(); ++i) shown += bursts->child(i).activeSelf();
        return shown;
    }

    int lines = 0;
};

TEST_P(LineClearDrawing, NoTextureIsMadeWhileTheBurstsSpinAndShrink) {
    const Vec2 finger = holdPieceOverLinesItCompletes();
    ASSERT_GE(lines, 2);
    const std::uint64_t before = renderer().texturesMade();
    mouse(SDL_MOUSEBUTTONUP, finger);
    frames(6);
    EXPECT_GE(burstsShown(), 6) << "the lines are clearing";
    frames(45);
    EXPECT_EQ(burstsShown(), 0) << "the bursts are over";
    EXPECT_EQ(renderer().texturesMade(), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, LineClearDrawing,
                         ::testing::Values(Window{"first", 540, 960}, Window{"fullScreenLandscape", 1920, 1080}),
                         [](const auto& shown) { return std::string(shown.param.name); });

} // namespace
