#include "save/SavedGameDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kStartUpText = "<resources>\n"
                                 "\t<totalScore score=\"\" />\n"
                                 "\t<currentScore score=\"0\" />\n"
                                 "\t<suggestedObject1 objectName=\"\" />\n"
                                 "\t<suggestedObject2 objectName=\"\" />\n"
                                 "\t<suggestedObject3 objectName=\"\" />\n"
                                 "</resources>\n";

int countBlocks(const pugi::xml_document& doc) {
    int n = 0;
    for ([[maybe_unused]] const pugi::xml_node& b : doc.document_element().children("block")) ++n;
    return n;
}

TEST(SavedGameDocument, StartUpShapeTextHasNoDeclarationAndOneTabPerLevel) {
    EXPECT_EQ(SavedGameDocument::textForm(SavedGameDocument::startUpShape()), kStartUpText);
}

TEST(SavedGameDocument, NewGameShapeAddsTimerAndModeAfterTheScores) {
    EXPECT_EQ(SavedGameDocument::textForm(SavedGameDocument::newGameShape()),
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

TEST(SavedGameDocument, BothShapesCarryTheDeclaration) {
    const pugi::xml_document shapes[] = {SavedGameDocument::startUpShape(), SavedGameDocument::newGameShape()};
    for (const pugi::xml_document& doc : shapes) {
        const pugi::xml_node declaration = doc.first_child();
        ASSERT_EQ(declaration.type(), pugi::node_declaration);
        EXPECT_STREQ(declaration.attribute("version").as_string(), "1.0");
        EXPECT_STREQ(declaration.attribute("encoding").as_string(), "UTF-16");
        EXPECT_STREQ(declaration.attribute("standalone").as_string(), "no");
        EXPECT_STREQ(doc.document_element().name(), "resources");
    }
}

TEST(SavedGameDocument, ABlockIsAppendedWithAttributesInOrderAndItsColourChild) {
    pugi::xml_document doc = SavedGameDocument::startUpShape();
    SavedGameDocument::writeBlock(doc, 3, 10, {0.5f, 0.12f, 1.0f, 0.25f}, true);
    SavedGameDocument::writeScores(doc, 120, 45);
    SavedGameDocument::writeSuggestedObject(doc, 1, "Block_L(Clone)");
    EXPECT_EQ(SavedGameDocument::textForm(doc), "<resources>\n"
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
    pugi::xml_document doc = SavedGameDocument::startUpShape();
    const pugi::xml_node first = SavedGameDocument::writeBlock(doc, 1, 2, {1, 0, 0, 1}, true);
    SavedGameDocument::writeBlock(doc, 2, 1, {0, 1, 0, 1}, true);
    const pugi::xml_node again = SavedGameDocument::writeBlock(doc, 1, 2, {0.25f, 0.25f, 0.25f, 1}, false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(countBlocks(doc), 2);
    EXPECT_EQ(doc.document_element().find_child_by_attribute("block", "row", "1"), first)
        << "the cell keeps its place in the document";
    const auto cell = SavedGameDocument::readBlock(doc, 1, 2);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->color, (platform::Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_FALSE(cell->isFill);
    EXPECT_EQ(std::string(first.first_attribute().name()) + first.first_attribute().next_attribute().name() +
                  first.last_attribute().name(),
              "rowcolisFill");
}

TEST(SavedGameDocument, CellsAreMatchedByTheExactDecimalTextOfRowAndColumn) {
    pugi::xml_document doc = SavedGameDocument::startUpShape();
    SavedGameDocument::writeBlock(doc, 1, 11, {1, 1, 1, 1}, true);
    SavedGameDocument::writeBlock(doc, 11, 1, {0, 0, 0, 1}, false);
    EXPECT_EQ(countBlocks(doc), 2);
    EXPECT_FALSE(SavedGameDocument::readBlock(doc, 1, 1).has_value());
    EXPECT_TRUE(SavedGameDocument::readBlock(doc, 1, 11)->isFill);
    EXPECT_FALSE(SavedGameDocument::readBlock(doc.document_element(), 11, 1)->isFill) << "the root works too";
}

TEST(SavedGameDocument, ReadingACellAcceptsAnyCaseAndACommaAndGivesOpaqueColour) {
    auto doc = SavedGameDocument::parse("<resources><block row=\"0\" col=\"0\" isFill=\"TRUE\">"
                                        "<color r=\"0,5\" g=\"0.25\" b=\"1\" /></block>"
                                        "<block row=\"0\" col=\"1\" isFill=\"yes\">"
                                        "<color r=\"0\" g=\"0\" b=\"0\" /></block></resources>");
    ASSERT_TRUE(doc.has_value());
    const auto filled = SavedGameDocument::readBlock(*doc, 0, 0);
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->color, (platform::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(filled->isFill);
    EXPECT_FALSE(SavedGameDocument::readBlock(*doc, 0, 1)->isFill);
}

TEST(SavedGameDocument, StoredTextReadsBackWithOrWithoutADeclaration) {
    pugi::xml_document original = SavedGameDocument::startUpShape();
    SavedGameDocument::writeBlock(original, 4, 5, {0.1f, 0.2f, 0.3f, 1}, true);
    const std::string text = SavedGameDocument::textForm(original);
    for (const std::string& stored :
         {text, "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n" + text}) {
        auto doc = SavedGameDocument::parse(stored);
        ASSERT_TRUE(doc.has_value()) << stored;
        EXPECT_EQ(SavedGameDocument::textForm(*doc), text);
        EXPECT_TRUE(SavedGameDocument::readBlock(*doc, 4, 5)->isFill);
    }
}

TEST(SavedGameDocument, DamagedTextIsRejected) {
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
        EXPECT_EQ(SavedGameDocument::currentScore(*doc), c.score) << c.text;
    }
}

TEST(SavedGameDocument, TraySlotsMapToTheThreeSuggestedObjects) {
    pugi::xml_document doc = SavedGameDocument::newGameShape();
    SavedGameDocument::writeSuggestedObject(doc, 0, "A(Clone)");
    SavedGameDocument::writeSuggestedObject(doc, 2, "C(Clone)");
    SavedGameDocument::writeSuggestedObject(doc, 3, "ignored");
    EXPECT_STREQ(doc.document_element().child("suggestedObject1").attribute("objectName").as_string(), "A(Clone)");
    EXPECT_EQ(SavedGameDocument::suggestedObject(doc, 1), "");
    EXPECT_EQ(SavedGameDocument::suggestedObject(doc, 2), "C(Clone)");
    EXPECT_EQ(SavedGameDocument::suggestedObject(doc, -1), "");
}

} // namespace
