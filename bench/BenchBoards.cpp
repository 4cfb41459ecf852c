/*
 * Turns a tray and a rule for filled cells into the text of a saved 10 x 10 game, through one
 * shared builder.
 */
#include "BenchBoards.h"

#include "save/SavedGameDocument.h"

namespace bench {
namespace {

constexpr platform::Color kFilled{0.2f, 0.7f, 0.4f, 1};

std::string document(bool (*filled)(int row, int column), const char* const (&tray)[3]) {
    SavedGameDocument doc = SavedGameDocument::newGameShape();
    doc.writeScores(1000, 100);
    for (int slot = 0; slot < 3; ++slot) doc.writeSuggestedObject(slot, tray[slot]);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            if (filled(row, column)) doc.writeBlock(row, column, kFilled, true);
    return doc.textForm();
}

} // namespace

std::string sixLineBoard() {
    static const char* const tray[3] = {"Piece_Square3(Clone)", "Piece_Single(Clone)", "Piece_Single(Clone)"};
    // An exclusive or: (1, 5) and (5, 1) are filled, (1, 1) and (5, 5) are not.
    return document([](int r, int c) { return (r < 3) != (c < 3); }, tray);
}

std::string noFitBoard() {
    static const char* const tray[3] = {"Piece_Square3(Clone)", "Piece_Line5H(Clone)", "Piece_Line5V(Clone)"};
    return document([](int r, int c) { return r % 3 == 2 || c % 3 == 2; }, tray);
}

} // namespace bench
