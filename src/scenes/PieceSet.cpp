/*
 * Holds the table of piece kinds and turns it into scene objects. makeKinds runs once, behind
 * pieceKinds, and addPieceTemplates walks the result, passing the index on as the kind number.
 * addTemplate builds a piece object with a "Cells" container and a tinted image per cell, then
 * fills in a Block whose shape carries the offsets from pieceOffsets. The first entry of a kind's
 * cell list is the reference for both the offsets and the cell object handed to the shape, so the
 * order of that list matters.
 */
#include "scenes/PieceSet.h"

#include "board/Block.h"
#include "platform/ui/Image.h"
#include "scenes/GameColors.h"
#include "scenes/GameLayout.h"

namespace scenes {
namespace {

using C = BlockColorName;

std::vector<BlockShapeDetails> line(int length, bool horizontal) {
    std::vector<BlockShapeDetails> cells;
    for (int i = 0; i < length; ++i)
        cells.push_back(horizontal ? BlockShapeDetails{0, i} : BlockShapeDetails{i, 0});
    return cells;
}

std::vector<BlockShapeDetails> square(int side) {
    std::vector<BlockShapeDetails> cells;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            cells.push_back({r, c});
    return cells;
}

// Length 3 gives a box of 1 row by 3 columns when horizontal, 3 rows by 1 column otherwise. The
// box must agree with the cells from line, since cellPosition centres by it.
PieceKind lineKind(const char* name, int length, bool horizontal, C color, int weight) {
    return {name, horizontal ? 1 : length, horizontal ? length : 1, line(length, horizontal), color, weight};
}

// The position in this list becomes the kind number, so inserting an entry renumbers the kinds
// after it. Rows and columns must match the box the cells span.
std::vector<PieceKind> makeKinds() {
    return {
        {"Piece_Single", 1, 1, {{0, 0}}, C::VIOLET, 2},
        lineKind("Piece_Line2H", 2, true, C::GREEN_WHITE, 3),
        lineKind("Piece_Line2V", 2, false, C::GREEN_WHITE, 3),
        lineKind("Piece_Line3H", 3, true, C::ORANGE, 3),
        lineKind("Piece_Line3V", 3, false, C::ORANGE, 3),
        lineKind("Piece_Line4H", 4, true, C::BLUE, 3),
        lineKind("Piece_Line4V", 4, false, C::BLUE, 3),
        lineKind("Piece_Line5H", 5, true, C::RED, 2),
        lineKind("Piece_Line5V", 5, false, C::RED, 2),
        {"Piece_Square2", 2, 2, square(2), C::YELLOW, 3},
        {"Piece_Square3", 3, 3, square(3), C::GREEN_DARK, 2},
        // Small corners: three cells of a 2 x 2 box, named after the corner the bend is in.
        {"Piece_Corner2TL", 2, 2, {{0, 0}, {0, 1}, {1, 0}}, C::PINK, 3},
        {"Piece_Corner2TR", 2, 2, {{0, 0}, {0, 1}, {1, 1}}, C::PINK, 3},
        {"Piece_Corner2BL", 2, 2, {{0, 0}, {1, 0}, {1, 1}}, C::PINK, 3},
        {"Piece_Corner2BR", 2, 2, {{0, 1}, {1, 0}, {1, 1}}, C::PINK, 3},
        // Large corners: two arms of three cells along the sides of a 3 x 3 box.
        {"Piece_Corner3TL", 3, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}, C::GREEN, 2},
        {"Piece_Corner3TR", 3, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, C::GREEN, 2},
        {"Piece_Corner3BL", 3, 3, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, C::GREEN, 2},
        {"Piece_Corner3BR", 3, 3, {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}, C::GREEN, 2},
    };
}

// A colour absent from the dark table yields a default-constructed Color instead of an error.
platform::Color darkColor(BlockColorName name) {
    for (const colorData& entry : darkBlockColors())
        if (entry.blockColorName == name) return entry.color;
    return {};
}

// Centre of a box cell relative to the centre of the box, on the piece's own pitch.
platform::Vec2 cellPosition(const PieceKind& kind, BlockShapeDetails cell) {
    // Subtracting half of (columns - 1) centres the box on 0: with 3 columns the factors are -1, 0
    // and 1, with 2 they are -0.5 and 0.5.
    const float x =
        (static_cast<float>(cell.columnId) - static_cast<float>(kind.columns - 1) / 2) * layout::kPiecePitch;
    // Row ids grow downwards while y grows upwards, so the row is subtracted: in a box of 2 rows,
    // row 0 lies half a pitch above the centre.
    const float y =
        (static_cast<float>(kind.rows - 1) / 2 - static_cast<float>(cell.rowID)) * layout::kPiecePitch;
    return {x, y};
}

platform::SceneObject& addTemplate(platform::SceneObject& parent, int kindNumber, const PieceKind& kind) {
    const platform::Vec2 box{static_cast<float>(kind.columns) * layout::kPiecePitch,
                             static_cast<float>(kind.rows) * layout::kPiecePitch};
    auto& piece = parent.createChild(kind.name);
    piece.rect().setCentered({0, 0}, box);
    auto& container = piece.createChild("Cells");
    container.rect().setCentered({0, 0}, box);
    const platform::Color color = darkColor(kind.color);
    // Filled in the order of kind.cells, so cells.front() below is the object of the same cell
    // that pieceOffsets counts from.
    std::vector<platform::Ref<platform::SceneObject>> cells;
    for (const BlockShapeDetails& cell : kind.cells) {
        auto& image =
            container.createChild("Cell_" + std::to_string(cell.rowID) + "x" + std::to_string(cell.columnId));
        image.rect().setCentered(cellPosition(kind, cell), {layout::kPieceCellSize, layout::kPieceCellSize});
        auto& picture = image.addComponent<platform::Image>();
        picture.setSprite({"ui/cell.svg"});
        picture.setColor(color);
        picture.setRaycastTarget(false);
        cells.emplace_back(image);
    }
    auto& block = piece.addComponent<Block>();
    block.blockProbability = kind.weight;
    block._blockColorName = kind.color;
    block._container = container;
    block._origionalScale = {1, 1, 1};
    block.ObjectDetails = BlockShape(kindNumber, static_cast<int>(kind.cells.size()), kind.rows, kind.columns,
                                     pieceOffsets(kind), cells.front(), color);
    return piece;
}

} // namespace

const std::vector<PieceKind>& pieceKinds() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<PieceKind> kinds = makeKinds();
    return kinds;
}

// Column offsets can be negative: Piece_Corner2BR starts at {0, 1}, so its cells {0, 1}, {1, 0},
// {1, 1} become {0, 0}, {1, -1}, {1, 0}. The kind must have at least one cell, because front() on
// an empty vector is undefined.
std::vector<BlockShapeDetails> pieceOffsets(const PieceKind& kind) {
    // The cells are row-major, so the top-left cell, when it is one, comes first.
    const BlockShapeDetails reference = kind.cells.front();
    std::vector<BlockShapeDetails> offsets;
    for (const BlockShapeDetails& cell : kind.cells)
        offsets.push_back({cell.rowID - reference.rowID, cell.columnId - reference.columnId});
    return offsets;
}

std::vector<platform::Ref<platform::SceneObject>> addPieceTemplates(platform::SceneObject& parent) {
    std::vector<platform::Ref<platform::SceneObject>> templates;
    const auto& kinds = pieceKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        templates.emplace_back(addTemplate(parent, static_cast<int>(i), kinds[i]));
    return templates;
}

} // namespace scenes
