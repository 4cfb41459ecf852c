/*
 * Describes the saved-game document through its XML text: what it writes, what it accepts back and
 * what it refuses. A document starts from one of two fixed shapes or from parse, which gives an
 * empty optional for damaged text; writes then change it in memory, and textForm gives the text to
 * store. Expected texts are compared character by character, so element order, attribute order,
 * tabs and number spelling all belong to the format. The later tests cover what parsing drops,
 * when two cells clash, and that copies share nothing.
 */
#include "save/SavedGameDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The current score starts as "0" while the total score and the three object names start as empty
// attributes; the elements are written even when they hold nothing.
const std::string kStartUpText = "<resources>\n"
                                 "\t<totalScore score=\"\" />\n"
                                 "\t<currentScore score=\"0\" />\n"
                                 "\t<suggestedObject1 objectName=\"\" />\n"
                                 "\t<suggestedObject2 objectName=\"\" />\n"
                                 "\t<suggestedObject3 objectName=\"\" />\n"
                                 "</resources>\n";

TEST(SavedGameDocument, StartUpShapeTextHasNoDeclarationAndOneTabPerLevel) {
    EXPECT_EQ(SavedGameDocument::startUpShape().textForm(), kStartUpText);
}

TEST(SavedGameDocument, NewGameShapeAddsTimerAndModeAfterTheScores) {
    EXPECT_EQ(SavedGameDocument::newGameShape().textForm(),
              "<resources>\n"
              "\t<totalScore score=\"\" />\n"
              "\t<currentScore score=\"0\" />\n"
              "\t<timerValue time=\"\" />\n"
              "\t<currentMode modeId=\"\" />\n"
              "\t<suggestedObject1 objectName=\"\" />\n"
              "\t<suggestedObject2 objectName=\"\" />\n"
              "\t<suggestedObject3 objectName=\"\" />\n"
              "</resources>\n");
}

TEST(SavedGameDocument, ABlockIsAppendedWithAttributesInOrderAndItsColourChild) {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    // The alpha of 0.25 has no place in the expected text: a colour is stored as r, g and b only.
    // Column 10 is written as given, so the write does not hold cells to the board.
    doc.writeBlock(3, 10, {0.5f, 0.12f, 1.0f, 0.25f}, true);
    doc.writeScores(120, 45);
    // Slots count from zero and element names from one, so slot 1 fills suggestedObject2.
    doc.writeSuggestedObject(1, "Block_L(Clone)");
    EXPECT_EQ(doc.textForm(), "<resources>\n"
                                                "\t<totalScore score=\"120\" />\n"
                                                "\t<currentScore score=\"45\" />\n"
                                                "\t<suggestedObject1 objectName=\"\" />\n"
                                                "\t<suggestedObject2 objectName=\"Block_L(Clone)\" />\n"
                                                "\t<suggestedObject3 objectName=\"\" />\n"
                                                "\t<block row=\"3\" col=\"10\" isFill=\"True\">\n"
                                                "\t\t<color r=\"0.5\" g=\"0.12\" b=\"1\" />\n"
                                                "\t</block>\n"
                                                "</resources>\n");
}

TEST(SavedGameDocument, RewritingACellUpdatesItsElementInPlace) {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    doc.writeBlock(1, 2, {1, 0, 0, 1}, true);
    doc.writeBlock(2, 1, {0, 1, 0, 1}, true);
    // The third write names the first cell again. It must replace both the colour and the flag of
    // that element, which leaves two blocks after three writes.
    doc.writeBlock(1, 2, {0.25f, 0.25f, 0.25f, 1}, false);
    EXPECT_EQ(doc.blockCount(), 2);
    const std::string text = doc.textForm();
    const std::string rewritten = "\t<block row=\"1\" col=\"2\" isFill=\"False\">\n"
                                  "\t\t<color r=\"0.25\" g=\"0.25\" b=\"0.25\" />\n";
    ASSERT_NE(text.find(rewritten), std::string::npos) << text;
    // Order matters here because the stored text is compared whole elsewhere; a rewrite that
    // removed the element and appended a new one would put it after row 2.
    EXPECT_LT(text.find(rewritten), text.find("<block row=\"2\"")) << "the cell keeps its place in the document";
    const auto cell = doc.readBlock(1, 2);
    ASSERT_TRUE(cell.has_value());
    // Quarters are exact in binary, so the colour can be compared with plain equality after its
    // trip through text.
    EXPECT_EQ(cell->color, (platform::Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_FALSE(cell->isFill);
}

TEST(SavedGameDocument, CellsAreMatchedByTheExactDecimalTextOfRowAndColumn) {
    SavedGameDocument doc = SavedGameDocument::startUpShape();
    // Row 1 with column 11 and row 11 with column 1 both run together as "111", so a lookup that
    // joined the two texts without a separator would take them for one cell. The flags differ to
    // show which of them was found.
    doc.writeBlock(1, 11, {1, 1, 1, 1}, true);
    doc.writeBlock(11, 1, {0, 0, 0, 1}, false);
    EXPECT_EQ(doc.blockCount(), 2);
    // Cell (1, 1) was never written; a match on the beginning of "11" would wrongly find one of
    // the others.
    EXPECT_FALSE(doc.readBlock(1, 1).has_value());
    EXPECT_TRUE(doc.readBlock(1, 11)->isFill);
    EXPECT_FALSE(doc.readBlock(11, 1)->isFill);
}

TEST(SavedGameDocument, ReadingACellAcceptsAnyCaseAndACommaAndGivesOpaqueColour) {
    auto doc = SavedGameDocument::parse("<resources><block row=\"0\" col=\"0\" isFill=\"TRUE\">"
                                        "<color r=\"0,5\" g=\"0.25\" b=\"1\" /></block>"
                                        "<block row=\"0\" col=\"1\" isFill=\"yes\">"
                                        "<color r=\"0\" g=\"0\" b=\"0\" /></block></resources>");
    ASSERT_TRUE(doc.has_value());
    const auto filled = doc->readBlock(0, 0);
    ASSERT_TRUE(filled.has_value());
    // The text has no alpha, so the reader supplies 1, and "0,5" is read as 0.5.
    EXPECT_EQ(filled->color, (platform::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(filled->isFill);
    // A word other than "true" is not damage: the cell is still read, as not filled.
    EXPECT_FALSE(doc->readBlock(0, 1)->isFill);
}

TEST(SavedGameDocument, StoredTextReadsBackWithOrWithoutADeclaration) {
    SavedGameDocument original = SavedGameDocument::startUpShape();
    original.writeBlock(4, 5, {0.1f, 0.2f, 0.3f, 1}, true);
    const std::string text = original.textForm();
    // The declaration names UTF-16 although the string holds single bytes; parsing must go by the
    // bytes and not by the declared encoding. The declaration is not written back, so both inputs
    // give the same text.
    for (const std::string& stored :
         {text, "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n" + text}) {
        auto doc = SavedGameDocument::parse(stored);
        ASSERT_TRUE(doc.has_value()) << stored;
        EXPECT_EQ(doc->textForm(), text);
        EXPECT_TRUE(doc->readBlock(4, 5)->isFill);
    }
}

TEST(SavedGameDocument, DamagedTextIsRejected) {
    // One fault per text: a root that is never closed, no markup, blanks only, a channel that is
    // no number, a missing g channel, and a block without its colour child. A single bad cell
    // rejects the whole document instead of being skipped.
    for (const char* damaged : {
             "<resources><currentScore score=\"5\" />",
             "not xml at all",
             "   ",
             "<resources><block row=\"0\" col=\"0\" isFill=\"True\"><color r=\"x\" g=\"0\" b=\"0\" /></block>"
             "</resources>",
             "<resources><block row=\"0\" col=\"0\" isFill=\"True\"><color r=\"0\" b=\"0\" /></block></resources>",
             "<resources><block row=\"0\" col=\"0\" isFill=\"True\" /></resources>",
         })
        EXPECT_FALSE(SavedGameDocument::parse(damaged).has_value()) << damaged;
}

TEST(SavedGameDocument, ScoresReadWithAnIntegerParse) {
    // Unlike a bad colour channel, a bad score does not make the text damaged. A fraction, a
    // missing attribute and a missing element each read as 0, so a caller cannot tell them from a
    // real score of 0.
    const struct {
        const char* text;
        int score;
    } cases[] = {
        {"<resources><currentScore score=\"17\" /></resources>", 17},
        {"<resources><currentScore score=\"-3\" /></resources>", -3},
        {"<resources><currentScore score=\"1.5\" /></resources>", 0},
        {"<resources><currentScore /></resources>", 0},
        {"<resources />", 0},
    };
    for (const auto& c : cases) {
        auto doc = SavedGameDocument::parse(c.text);
        ASSERT_TRUE(doc.has_value()) << c.text;
        EXPECT_EQ(doc->currentScore(), c.score) << c.text;
    }
}

TEST(SavedGameDocument, TraySlotsMapToTheThreeSuggestedObjects) {
    SavedGameDocument doc = SavedGameDocument::newGameShape();
    doc.writeSuggestedObject(0, "A(Clone)");
    doc.writeSuggestedObject(2, "C(Clone)");
    // Slot 3 is one past the last; the write is dropped and the three real slots keep their
    // values.
    doc.writeSuggestedObject(3, "ignored");
    EXPECT_NE(doc.textForm().find("<suggestedObject1 objectName=\"A(Clone)\" />"), std::string::npos);
    EXPECT_EQ(doc.suggestedObject(0), "A(Clone)");
    EXPECT_EQ(doc.suggestedObject(1), "");
    EXPECT_EQ(doc.suggestedObject(2), "C(Clone)");
    // A slot out of range reads as an empty name, the same answer as an empty slot.
    EXPECT_EQ(doc.suggestedObject(-1), "");
}

// What the game reads of a stored text, written back as the game writes it; the rest is
// left out: foreign elements, text and comments, attributes and children of its own
// elements that it does not read, cells off the board and cells whose row or column is not
// the decimal text the board looks for.
TEST(SavedGameDocument, ReadsBackOnlyWhatTheGameReads) {
    auto doc = SavedGameDocument::parse(
        "<game><!-- a note -->tail text<currentScore score=\" 7\" by=\"me\"><extra /></currentScore>"
        "<timerValue time=\"99\" /><theme name=\"dark\" />"
        "<suggestedObject2 objectName=\"Piece_Line4V(Clone)\" />"
        "<block col=\"4\" row=\"2\" isFill=\"true\" note=\"x\"><color b=\"1\" r=\"0,5\" g=\"0.25\" a=\"0\" />"
        "<glow /></block>"
        "<block row=\"10\" col=\"0\" isFill=\"True\"><color r=\"1\" g=\"1\" b=\"1\" /></block>"
        "<block row=\"-1\" col=\"0\" isFill=\"True\"><color r=\"1\" g=\"1\" b=\"1\" /></block>"
        "<block row=\"03\" col=\"0\" isFill=\"True\"><color r=\"1\" g=\"1\" b=\"1\" /></block>"
        "</game>");
    ASSERT_TRUE(doc.has_value());
    // The root comes back as resources although it was read as game, and " 7" loses its blank. The
    // total score and the other two suggested objects are written though the input lacks them. The
    // timer element is kept because the input had one, but without its 99; the mode element was
    // absent and stays absent. The attributes return to the fixed order row, col, isFill and r, g,
    // b.
    EXPECT_EQ(doc->textForm(), "<resources>\n"
                               "\t<totalScore score=\"\" />\n"
                               "\t<currentScore score=\"7\" />\n"
                               "\t<timerValue time=\"\" />\n"
                               "\t<suggestedObject1 objectName=\"\" />\n"
                               "\t<suggestedObject2 objectName=\"Piece_Line4V(Clone)\" />\n"
                               "\t<suggestedObject3 objectName=\"\" />\n"
                               "\t<block row=\"2\" col=\"4\" isFill=\"True\">\n"
                               "\t\t<color r=\"0.5\" g=\"0.25\" b=\"1\" />\n"
                               "\t</block>\n"
                               "</resources>\n");
    // Text the game wrote itself reads back unchanged.
    EXPECT_EQ(SavedGameDocument::parse(doc->textForm())->textForm(), doc->textForm());
}

// Two elements are one cell when their row and column texts are the same, on the board or
// off it; texts that only read as the same number are not, and of those only the board's
// own texts are kept.
TEST(SavedGameDocument, TwoElementsOfOneCellMakeTheTextDamaged) {
    // Row and column are taken as text, not numbers, so that a case can spell the same number in
    // different ways.
    const auto block = [](const char* row, const char* col) {
        return std::string("<block row=\"") + row + "\" col=\"" + col +
               "\" isFill=\"True\"><color r=\"1\" g=\"1\" b=\"1\" /></block>";
    };
    const struct {
        std::string cells;
        bool damaged;
        // Looked at only when the text parses. Five spellings of row 3 leave one cell, the plain
        // "3"; in the last case (1, 4) and (4, 1) stay while row 10 and column 40 are off the
        // board.
        int cellsKept;
    } cases[] = {
        {block("1", "4") + block("1", "4"), true, 0},
        {block("9", "0") + block("0", "9") + block("9", "0"), true, 0},
        {block("03", "0") + block("03", "0"), true, 0},
        {block("", "") + block("", ""), true, 0},
        {block("3", "0") + block("03", "0") + block("+3", "0") + block(" 3", "0") + block("3 ", "0"), false, 1},
        {block("1", "4") + block("4", "1") + block("10", "4") + block("1", "40"), false, 2},
    };
    for (const auto& c : cases) {
        const auto doc = SavedGameDocument::parse("<resources>" + c.cells + "</resources>");
        EXPECT_EQ(!doc.has_value(), c.damaged) << c.cells;
        if (doc) {
            EXPECT_EQ(doc->blockCount(), c.cellsKept) << c.cells;
        }
    }
}

// Each document finds its own cells, whichever way it was made: copied, assigned, moved or
// read back, written to afterwards, and the one it came from stays as it was.
TEST(SavedGameDocument, EveryCopyReadsAndWritesItsOwnCells) {
    SavedGameDocument original = SavedGameDocument::startUpShape();
    original.writeBlock(2, 3, {1, 0, 0, 1}, true);
    const std::string originalText = original.textForm();
    const struct {
        const char* how;
        // The lambdas capture nothing, so they convert to plain function pointers.
        SavedGameDocument (*make)(const SavedGameDocument&);
    } ways[] = {
        {"copied", [](const SavedGameDocument& d) { return SavedGameDocument(d); }},
        {"assigned",
         [](const SavedGameDocument& d) {
             SavedGameDocument copy = SavedGameDocument::newGameShape();
             // The target already holds the same cell with other values. If assignment kept the
             // target's old way of finding cells, the check for a filled cell below would meet
             // this unfilled one.
             copy.writeBlock(2, 3, {0, 0, 1, 1}, false);
             copy = d;
             return copy;
         }},
        {"moved",
         [](const SavedGameDocument& d) {
             SavedGameDocument copy(d);
             // The source of the move is a local that is gone once the function returns, so the
             // result must not lean on anything inside it.
             SavedGameDocument moved(std::move(copy));
             return moved;
         }},
        {"read back", [](const SavedGameDocument& d) { return *SavedGameDocument::parse(d.textForm()); }},
    };
    for (const auto& way : ways) {
        SavedGameDocument copy = way.make(original);
        ASSERT_TRUE(copy.readBlock(2, 3).has_value()) << way.how;
        EXPECT_TRUE(copy.readBlock(2, 3)->isFill) << way.how;
        copy.writeBlock(2, 3, {0, 1, 0, 1}, false);
        copy.writeBlock(7, 7, {0, 0, 1, 1}, true);
        // One cell came from the original and one is new; a count of 3 would mean that the rewrite
        // of (2, 3) had missed its element and appended a second one.
        EXPECT_EQ(copy.blockCount(), 2) << way.how << ": the cell was rewritten in place";
        EXPECT_FALSE(copy.readBlock(2, 3)->isFill) << way.how;
        EXPECT_EQ(copy.readBlock(2, 3)->color, (platform::Color{0, 1, 0, 1})) << way.how;
        EXPECT_TRUE(copy.readBlock(7, 7)->isFill) << way.how;
        // Compared after both writes, so a cell shared between the two documents would show up
        // here.
        EXPECT_EQ(original.textForm(), originalText) << way.how << ": the original changed";
    }
}

} // namespace
