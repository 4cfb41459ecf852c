// The 19 piece templates of the game scene: each one's cells, as the player sees them in the
// tray and as the placement covers them, must be the shape its name says.
#include "board/Block.h"
#include "platform/core/SceneObject.h"
#include "scenes/GameLayout.h"
#include "scenes/PieceSet.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using Cells = std::set<std::pair<int, int>>; // (row, column), row 0 at the top

// A shape drawn row by row, '#' for a cell.
Cells drawn(const std::vector<std::string>& rows) {
    Cells cells;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') cells.insert({static_cast<int>(r), static_cast<int>(c)});
    return cells;
}

// What each name means: a line of N across (H) or down (V); a square of N; a corner of two
// arms N long meeting at the named corner of its box (T top, B bottom, L left, R right).
const std::map<std::string, std::vector<std::string>>& shapesByName() {
    static const std::map<std::string, std::vector<std::string>> shapes = {
        {"Piece_Single", {"#"}},
        {"Piece_Line2H", {"##"}},
        {"Piece_Line2V", {"#", "#"}},
        {"Piece_Line3H", {"###"}},
        {"Piece_Line3V", {"#", "#", "#"}},
        {"Piece_Line4H", {"####"}},
        {"Piece_Line4V", {"#", "#", "#", "#"}},
        {"Piece_Line5H", {"#####"}},
        {"Piece_Line5V", {"#", "#", "#", "#", "#"}},
        {"Piece_Square2", {"##", "##"}},
        {"Piece_Square3", {"###", "###", "###"}},
        {"Piece_Corner2TL", {"##", "#."}},
        {"Piece_Corner2TR", {"##", ".#"}},
        {"Piece_Corner2BL", {"#.", "##"}},
        {"Piece_Corner2BR", {".#", "##"}},
        {"Piece_Corner3TL", {"###", "#..", "#.."}},
        {"Piece_Corner3TR", {"###", "..#", "..#"}},
        {"Piece_Corner3BL", {"#..", "#..", "###"}},
        {"Piece_Corner3BR", {"..#", "..#", "###"}},
    };
    return shapes;
}

// Where a cell image lies in its piece's box, on the piece's own pitch.
std::pair<int, int> gridCell(const SceneObject& image, Vec2 topLeft) {
    const Vec2 at = image.rect().anchoredPosition();
    const float pitch = scenes::layout::kPiecePitch;
    return {static_cast<int>(std::lround((topLeft.y - at.y) / pitch)),
            static_cast<int>(std::lround((at.x - topLeft.x) / pitch))};
}

class PieceShapes : public testsupport::EngineFixture {};

TEST_F(PieceShapes, EveryTemplateHasTheShapeItsNameSaysOnScreenAndOnTheBoard) {
    auto holder = SceneObject::create("Templates");
    const auto templates = scenes::addPieceTemplates(*holder);
    ASSERT_EQ(templates.size(), shapesByName().size());
    std::set<std::string> seen;
    for (const Ref<SceneObject>& ref : templates) {
        const SceneObject& piece = *ref;
        SCOPED_TRACE(piece.name());
        const auto expected = shapesByName().find(piece.name());
        ASSERT_NE(expected, shapesByName().end()) << "a name that says no shape";
        seen.insert(piece.name());
        const Cells shape = drawn(expected->second);

        // On screen: the cell images, read back onto a grid from the top and the left of them
        // all, as the shape is drawn in its box.
        const Block& block = *piece.getComponent<Block>();
        const SceneObject& cells = *block._container;
        Vec2 topLeft{1e9f, -1e9f};
        for (std::size_t i = 0; i < cells.childCount(); ++i) {
            const Vec2 at = cells.child(i).rect().anchoredPosition();
            topLeft = {std::min(topLeft.x, at.x), std::max(topLeft.y, at.y)};
        }
        Cells shown;
        for (std::size_t i = 0; i < cells.childCount(); ++i) shown.insert(gridCell(cells.child(i), topLeft));
        EXPECT_EQ(shown, shape) << "the picture in the tray";
        EXPECT_EQ(cells.childCount(), shape.size());

        // On the board: the offsets from the reference cell cover the same shape.
        ASSERT_TRUE(block.ObjectDetails.ColliderObject);
        const auto [refRow, refColumn] = gridCell(*block.ObjectDetails.ColliderObject, topLeft);
        Cells covered;
        for (const BlockShapeDetails& offset : block.ObjectDetails.objectBlocksids)
            covered.insert({refRow + offset.rowID, refColumn + offset.columnId});
        EXPECT_EQ(covered, shape) << "the cells a drop covers";
        EXPECT_EQ(block.ObjectDetails.objectBlocksids.size(), shape.size()) << "each cell once";
    }
    EXPECT_EQ(seen.size(), shapesByName().size()) << "every shape, each once";
}

} // namespace
