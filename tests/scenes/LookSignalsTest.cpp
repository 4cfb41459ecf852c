// Signals that need no colour, read from the drawn pixels of the real game scene: the ghost
// of a piece that does not fit differs from one that fits by shape, for normal vision and
// in the three colour-blind views, for every piece colour in both themes; the board cursor
// stands out (3 : 1) from every cell and piece colour it can lie on.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/GameBlockColors.h"
#include "play/BoardCursor.h"
#include "play/GamePlay.h"
#include "scenes/RenderedLookFixture.h"
#include "screens/MainScreen.h"
#include "support/PixelContrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::Pixels;
using testsupport::Vision;

struct Theme {
    const char* name;
    platform::ColorScheme scheme;
};

class LookSignals : public ::testing::TestWithParam<Theme>, public testsupport::RenderedLook {
  protected:
    void SetUp() override {
        openApp({GetParam().scheme, false, false});
        app->engine().scenes().requestLoad("MainMenu");
        frames(40);
        find<MainScreen>()->OnPlayBtnClick();
        for (int i = 0; i < 300 && !GamePlay::Instance; ++i) frames(1);
        frames(30);
        ASSERT_TRUE(GamePlay::Instance);
        cursor = find<BoardCursor>();
        piece = GamePlay::Instance->nextBlocks->child(0).getComponentInChildren<Block>();
        ASSERT_TRUE(cursor && piece);
    }
    void TearDown() override { closeApp(); }

    const std::vector<colorData>& shownTable() { return GameBlockColors::Instance->ShownBlockColorData(); }
    platform::SceneObject& cellObject(int row, int column) {
        return *BlockManager::Instance->sceneObject().findChild(BlockManager::cellName(row, column));
    }
    std::vector<testsupport::Box> ghostBoxes(const Pixels& p) {
        std::vector<testsupport::Box> boxes;
        for (const BoardCursor::Cell& c : cursor->ghostCells()) boxes.push_back(boxOf(cellObject(c.row, c.column), p));
        return boxes;
    }

    BoardCursor* cursor = nullptr;
    Block* piece = nullptr;
};

// The share of the ghost's pixels whose lightness differs by 15 L* or more between the
// two drawings, as seen with `vision`.
double shareApart(const Pixels& a, const Pixels& b, const std::vector<testsupport::Box>& boxes, Vision vision) {
    int apart = 0, all = 0;
    for (const testsupport::Box& box : boxes)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                using testsupport::lightness, testsupport::luminance, testsupport::linearOf, testsupport::seenWith;
                const double la = lightness(luminance(seenWith(vision, linearOf(a.at(x, y)))));
                const double lb = lightness(luminance(seenWith(vision, linearOf(b.at(x, y)))));
                apart += std::abs(la - lb) >= 15;
                ++all;
            }
    return all ? static_cast<double>(apart) / all : 0;
}

TEST_P(LookSignals, AGhostThatDoesNotFitDiffersByShapeInEveryView) {
    for (const colorData& entry : shownTable()) {
        SCOPED_TRACE("colour " + std::to_string(static_cast<int>(entry.blockColorName)));
        piece->paint(entry.color);
        cursor->show(piece, true);
        const Pixels fits = draw();
        const auto boxes = ghostBoxes(fits);
        ASSERT_FALSE(boxes.empty());
        cursor->show(piece, false);
        const Pixels blocked = draw();
        for (Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia})
            EXPECT_GE(shareApart(fits, blocked, boxes, vision), 0.2)
                << "vision " << static_cast<int>(vision) << " in the " << GetParam().name << " theme";
    }
}

// Where the cursor lies on its cell, at least a third of its pixels reach 3 : 1 against the
// cell's own: a ring that reads all the way round on every colour.
TEST_P(LookSignals, TheCursorStandsOutFromEveryCellAndPieceColour) {
    std::vector<platform::Color> colors{GamePlay::Instance->BlockColor()};
    for (const colorData& entry : shownTable()) colors.push_back(entry.color);
    cursor->move(4, 4);
    for (platform::Color color : colors) {
        SCOPED_TRACE(std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b));
        // The cursor's cell and its neighbours in the colour, as a run of placed cells.
        for (int row = 3; row <= 5; ++row)
            for (int column = 3; column <= 5; ++column) BlockManager::Instance->setCell(row, column, true, color);
        cursor->hide();
        const Pixels bare = draw();
        cursor->show(nullptr, true);
        const Pixels shown = draw();
        const testsupport::Box box = boxOf(cellObject(4, 4), shown);
        int changed = 0, standing = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                if (shown.at(x, y) == bare.at(x, y)) continue;
                ++changed;
                standing += testsupport::contrastRatio(testsupport::luminance(shown.at(x, y)),
                                                       testsupport::luminance(bare.at(x, y))) >= 3.0;
            }
        ASSERT_GT(changed, 100) << "the cursor hardly touches its cell in the " << GetParam().name << " theme";
        EXPECT_GE(static_cast<double>(standing) / changed, 0.35) << "in the " << GetParam().name << " theme";
    }
}

INSTANTIATE_TEST_SUITE_P(BothThemes, LookSignals,
                         ::testing::Values(Theme{"dark", platform::ColorScheme::Dark},
                                           Theme{"light", platform::ColorScheme::Light}),
                         [](const auto& theme) { return std::string(theme.param.name); });

} // namespace
