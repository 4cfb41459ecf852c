#include "save/SavedGameDocument.h"

#include "platform/core/Log.h"
#include "save/SavedValueFormat.h"

#include <pugixml.hpp>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The board the game reads cells of; a "block" of any other row or column is never read.
constexpr int kBoardRows = 10;
constexpr int kBoardColumns = 10;

// The index below `count` that `text` is the game's decimal text of (no sign, no leading
// zero, nothing around it), or -1.
int boardIndexOf(const char* text, int count) {
    if (text[0] == '0') return text[1] == '\0' && count > 0 ? 0 : -1;
    int value = 0;
    const char* digit = text;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        value = value * 10 + (*digit - '0');
        if (value >= count) return -1;
    }
    return digit != text && *digit == '\0' ? value : -1;
}

} // namespace

// The XML, and the first "block" of each board cell: the board reads and writes its cells a
// hundred at a time, and a search of the elements by their row and column texts for each one
// costs the square of the cells. Cells off the board, which only a caller that writes them
// has, are searched for.
struct SavedGameDocument::Xml {
    pugi::xml_document doc;
    std::array<pugi::xml_node, kBoardRows * kBoardColumns> cells{};

    // The root element, or an empty node when there is none.
    pugi::xml_node root() const { return doc.document_element(); }

    static bool onBoard(int rowId, int columnId) {
        return rowId >= 0 && rowId < kBoardRows && columnId >= 0 && columnId < kBoardColumns;
    }
    pugi::xml_node& cell(int rowId, int columnId) {
        return cells[static_cast<std::size_t>(rowId * kBoardColumns + columnId)];
    }
    // The first "block" of the cell, or an empty node.
    pugi::xml_node findBlock(int rowId, int columnId);
    // Taken again after the document was replaced as a whole.
    void indexCells() {
        cells.fill({});
        for (const pugi::xml_node& block : root().children("block")) {
            const int row = boardIndexOf(block.attribute("row").as_string(), kBoardRows);
            const int column = boardIndexOf(block.attribute("col").as_string(), kBoardColumns);
            if (row >= 0 && column >= 0 && !cell(row, column)) cell(row, column) = block;
        }
    }
};

namespace {

constexpr std::array<const char*, SavedGameDocument::kTraySlots> kSuggestedObjects = {
    "suggestedObject1", "suggestedObject2", "suggestedObject3"};
constexpr std::array<const char*, 3> kChannels = {"r", "g", "b"};

// Finds or adds, so writing a value again replaces it instead of leaving two attributes of one
// name. On an empty node the added attribute is empty too, and setting it does nothing.
pugi::xml_attribute attributeOf(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

void appendValue(pugi::xml_node parent, const char* element, const char* attribute, const char* value) {
    parent.append_child(element).append_attribute(attribute).set_value(value);
}

void appendDeclaration(pugi::xml_document& doc) {
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-16");
    declaration.append_attribute("standalone").set_value("no");
}

void makeShape(pugi::xml_document& doc, bool newGame) {
    appendDeclaration(doc);
    pugi::xml_node root = doc.append_child("resources");
    appendValue(root, "totalScore", "score", "");
    appendValue(root, "currentScore", "score", "0");
    if (newGame) {
        appendValue(root, "timerValue", "time", "");
        appendValue(root, "currentMode", "modeId", "");
    }
    for (const char* name : kSuggestedObjects) appendValue(root, name, "objectName", "");
}

std::optional<platform::Color> readColor(const pugi::xml_node& block) {
    const pugi::xml_node color = block.child("color");
    std::array<float, 3> channels{};
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        // A missing colour element or channel arrives here as empty text, which parseChannel()
        // refuses, so one bad channel makes the whole colour absent.
        auto value = SavedValueFormat::parseChannel(color.attribute(kChannels[i]).as_string());
        if (!value) return std::nullopt;
        channels[i] = *value;
    }
    return platform::Color{channels[0], channels[1], channels[2], 1};
}

// Reuses the cell's colour element, because readColor() looks only at the first one and would
// never see a second.
void writeColor(pugi::xml_node block, platform::Color color) {
    pugi::xml_node node = block.child("color");
    if (!node) node = block.append_child("color");
    const std::array<float, 3> channels = {color.r, color.g, color.b};
    for (std::size_t i = 0; i < kChannels.size(); ++i)
        attributeOf(node, kChannels[i]).set_value(SavedValueFormat::formatChannel(channels[i]).c_str());
}

// The first "block" of a cell off the board, or an empty node.
pugi::xml_node searchBlock(const pugi::xml_node& root, int rowId, int columnId) {
    const std::string row = std::to_string(rowId);
    const std::string col = std::to_string(columnId);
    for (const pugi::xml_node& block : root.children("block"))
        if (row == block.attribute("row").as_string() && col == block.attribute("col").as_string()) return block;
    return {};
}

// Root, block, colour: nothing of ours lies deeper. A text nested far deeper is no saved
// game, and its indented text form would grow with the square of its depth.
constexpr int kDeepestElement = 3;

// With the walk started at the document, depth() is 0 for the root element, 1 for a block and 2
// for its colour, so an element at 3 is the first refused. Text nodes are not counted. Each node
// overwrites tooDeep, so the walk must stop at the first hit to keep it true.
struct DepthCheck : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node& node) override {
        tooDeep = node.type() == pugi::node_element && depth() >= kDeepestElement;
        return !tooDeep;
    }
};

// Appends rather than assigns, since pugixml may hand over its output in several pieces.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::string cellText(const pugi::xml_node& block) {
    return std::string("(row ") + block.attribute("row").as_string() + ", col " + block.attribute("col").as_string() +
           ")";
}

// The game writes one element per cell; with two, the board would show the first while
// play updated only that one, and the next save would carry the stale one along.
// Cells of the board are told apart by their index, any other row and column texts by the
// texts themselves, which can never be those of a board cell.
class CellsSeen {
public:
    // False when the cell was seen before.
    bool add(const char* row, const char* col) {
        const int r = boardIndexOf(row, kBoardRows);
        const int c = boardIndexOf(col, kBoardColumns);
        if (r < 0 || c < 0) return _others.emplace(row, col).second;
        const bool first = !_board[static_cast<std::size_t>(r * kBoardColumns + c)];
        _board[static_cast<std::size_t>(r * kBoardColumns + c)] = true;
        return first;
    }

private:
    std::array<bool, kBoardRows * kBoardColumns> _board{};
    std::set<std::pair<std::string_view, std::string_view>> _others;
};

bool cellsAreSound(const pugi::xml_node& root) {
    CellsSeen cells;
    for (const pugi::xml_node& block : root.children("block")) {
        if (!cells.add(block.attribute("row").as_string(), block.attribute("col").as_string())) {
            platform::logLine("Saved game has two elements for one cell " + cellText(block) + "; it is dropped");
            return false;
        }
        if (!readColor(block)) {
            platform::logLine("Saved game has a cell colour that is not a number " + cellText(block) +
                              "; it is dropped");
            return false;
        }
    }
    return true;
}

bool isBoardIndex(const char* text, int count) { return boardIndexOf(text, count) >= 0; }

// A score as the game reads it, in the game's own decimal text; the empty score of a new
// document stays empty.
std::string scoreText(const pugi::xml_node& root, const char* element) {
    const std::string_view text = root.child(element).attribute("score").as_string();
    return text.empty() ? std::string() : std::to_string(SavedValueFormat::parseInt(text));
}

void appendCell(pugi::xml_node root, const pugi::xml_node& read, platform::Color color) {
    pugi::xml_node block = root.append_child("block");
    block.append_attribute("row").set_value(read.attribute("row").as_string());
    block.append_attribute("col").set_value(read.attribute("col").as_string());
    block.append_attribute("isFill").set_value(
        SavedValueFormat::formatBool(SavedValueFormat::parseBool(read.attribute("isFill").as_string())));
    writeColor(block, color);
}

// What the game reads of a stored document, written as the game writes it: the format's
// elements in their order with their attributes, and the cells of the board. Whatever else
// a stored text carries (foreign elements, text, comments, cells off the board, extra
// attributes) is left behind, so the next save does not carry it on for ever. The cells'
// colours are known to be readable (cellsAreSound).
void rebuildFrom(const pugi::xml_node& read, pugi::xml_document& doc) {
    appendDeclaration(doc);
    pugi::xml_node root = doc.append_child("resources");
    appendValue(root, "totalScore", "score", scoreText(read, "totalScore").c_str());
    appendValue(root, "currentScore", "score", scoreText(read, "currentScore").c_str());
    // Nothing reads these two; a new game's document has them, empty.
    if (read.child("timerValue")) appendValue(root, "timerValue", "time", "");
    if (read.child("currentMode")) appendValue(root, "currentMode", "modeId", "");
    for (const char* name : kSuggestedObjects)
        appendValue(root, name, "objectName", read.child(name).attribute("objectName").as_string());
    for (const pugi::xml_node& block : read.children("block"))
        if (isBoardIndex(block.attribute("row").as_string(), kBoardRows) &&
            isBoardIndex(block.attribute("col").as_string(), kBoardColumns))
            appendCell(root, block, *readColor(block));
}

} // namespace

pugi::xml_node SavedGameDocument::Xml::findBlock(int rowId, int columnId) {
    return onBoard(rowId, columnId) ? cell(rowId, columnId) : searchBlock(root(), rowId, columnId);
}

// From here on _xml is never null: the constructors make or receive a tree and both moves leave
// one on each side. The other methods rely on this and use it unchecked.
SavedGameDocument::SavedGameDocument() : _xml(std::make_unique<Xml>()) {}

SavedGameDocument::SavedGameDocument(std::unique_ptr<Xml> xml) : _xml(std::move(xml)) {}

SavedGameDocument::SavedGameDocument(const SavedGameDocument& other) : SavedGameDocument() {
    _xml->doc.reset(other._xml->doc);
    _xml->indexCells();
}

SavedGameDocument& SavedGameDocument::operator=(const SavedGameDocument& other) {
    if (this != &other) {
        _xml->doc.reset(other._xml->doc);
        _xml->indexCells();
    }
    return *this;
}

SavedGameDocument::SavedGameDocument(SavedGameDocument&& other) noexcept : _xml(std::move(other._xml)) {
    // The source gets a fresh empty tree, so it can still be read, written or assigned to after
    // the move.
    other._xml = std::make_unique<Xml>();
}

SavedGameDocument& SavedGameDocument::operator=(SavedGameDocument&& other) noexcept {
    // After the swap the source holds this document's former game, not an empty one; it is freed
    // when the source goes.
    std::swap(_xml, other._xml);
    return *this;
}

SavedGameDocument::~SavedGameDocument() = default;

SavedGameDocument SavedGameDocument::startUpShape() {
    auto xml = std::make_unique<Xml>();
    makeShape(xml->doc, false);
    return SavedGameDocument(std::move(xml));
}

SavedGameDocument SavedGameDocument::newGameShape() {
    auto xml = std::make_unique<Xml>();
    makeShape(xml->doc, true);
    return SavedGameDocument(std::move(xml));
}

std::optional<SavedGameDocument> SavedGameDocument::parse(std::string_view text) {
    auto xml = std::make_unique<Xml>();
    const pugi::xml_parse_result result = xml->doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result) {
        platform::logLine(std::string("Saved game is not readable XML (") + result.description() + " at offset " +
                          std::to_string(result.offset) + "); it is dropped");
        return std::nullopt;
    }
    DepthCheck depth;
    xml->doc.traverse(depth);
    if (depth.tooDeep) {
        platform::logLine("Saved game is nested deeper than a saved game is; it is dropped");
        return std::nullopt;
    }
    if (!cellsAreSound(xml->root())) return std::nullopt;
    auto kept = std::make_unique<Xml>();
    rebuildFrom(xml->root(), kept->doc);
    kept->indexCells();
    return SavedGameDocument(std::move(kept));
}

bool SavedGameDocument::isEmpty() const { return !_xml->root(); }

std::string SavedGameDocument::textForm() const {
    StringWriter writer;
    // Nodes are printed one by one so that the declaration can be skipped. The output is UTF-8,
    // the encoding parse() expects.
    for (const pugi::xml_node& node : _xml->doc.children()) {
        if (node.type() == pugi::node_declaration) continue;
        node.print(writer, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    return writer.text;
}

int SavedGameDocument::currentScore() const {
    // An absent root, element or attribute gives empty text, which parseInt() turns into 0.
    return SavedValueFormat::parseInt(_xml->root().child("currentScore").attribute("score").as_string());
}

void SavedGameDocument::writeScores(int bestScore, int score) {
    const pugi::xml_node root = _xml->root();
    if (!root) return;
    attributeOf(root.child("totalScore"), "score").set_value(std::to_string(bestScore).c_str());
    attributeOf(root.child("currentScore"), "score").set_value(std::to_string(score).c_str());
}

std::string SavedGameDocument::suggestedObject(int slot) const {
    // The slot indexes the name table directly, so it must be checked before the lookup.
    if (slot < 0 || slot >= kTraySlots) return {};
    return _xml->root().child(kSuggestedObjects[static_cast<std::size_t>(slot)]).attribute("objectName").as_string();
}

void SavedGameDocument::writeSuggestedObject(int slot, std::string_view name) {
    if (slot < 0 || slot >= kTraySlots) return;
    pugi::xml_node element = _xml->root().child(kSuggestedObjects[static_cast<std::size_t>(slot)]);
    if (element) attributeOf(element, "objectName").set_value(std::string(name).c_str());
}

bool SavedGameDocument::hasBlock() const { return static_cast<bool>(_xml->root().child("block")); }

int SavedGameDocument::blockCount() const {
    int count = 0;
    for ([[maybe_unused]] const pugi::xml_node& block : _xml->root().children("block")) ++count;
    return count;
}

void SavedGameDocument::writeBlock(int rowId, int columnId, platform::Color color, bool isFill) {
    pugi::xml_node root = _xml->root();
    if (!root) return;
    pugi::xml_node block = _xml->findBlock(rowId, columnId);
    if (!block) {
        block = root.append_child("block");
        block.append_attribute("row").set_value(std::to_string(rowId).c_str());
        block.append_attribute("col").set_value(std::to_string(columnId).c_str());
        block.append_attribute("isFill");
        if (Xml::onBoard(rowId, columnId)) _xml->cell(rowId, columnId) = block;
    }
    writeColor(block, color);
    attributeOf(block, "isFill").set_value(SavedValueFormat::formatBool(isFill));
}

std::optional<SavedCell> SavedGameDocument::readBlock(int rowId, int columnId) const {
    const pugi::xml_node block = _xml->findBlock(rowId, columnId);
    if (!block) return std::nullopt;
    auto color = readColor(block);
    if (!color) {
        platform::logLine("Saved cell " + std::to_string(rowId) + "_" + std::to_string(columnId) +
                          " has an unreadable colour; it reads as empty");
        return std::nullopt;
    }
    return SavedCell{*color, SavedValueFormat::parseBool(block.attribute("isFill").as_string())};
}
