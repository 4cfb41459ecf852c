#include "save/SavedGameDocument.h"

#include "platform/core/Log.h"
#include "save/SavedValueFormat.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<const char*, 3> kSuggestedObjects = {"suggestedObject1", "suggestedObject2",
                                                          "suggestedObject3"};
constexpr std::array<const char*, 3> kChannels = {"r", "g", "b"};

pugi::xml_attribute attributeOf(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

void appendValue(pugi::xml_node parent, const char* element, const char* attribute, const char* value) {
    parent.append_child(element).append_attribute(attribute).set_value(value);
}

pugi::xml_document makeShape(bool newGame) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-16");
    declaration.append_attribute("standalone").set_value("no");
    pugi::xml_node root = doc.append_child("resources");
    appendValue(root, "totalScore", "score", "");
    appendValue(root, "currentScore", "score", "0");
    if (newGame) {
        appendValue(root, "timerValue", "time", "");
        appendValue(root, "currentMode", "modeId", "");
    }
    for (const char* name : kSuggestedObjects) appendValue(root, name, "objectName", "");
    return doc;
}

std::optional<platform::Color> readColor(const pugi::xml_node& block) {
    const pugi::xml_node color = block.child("color");
    std::array<float, 3> channels{};
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        auto value = SavedValueFormat::parseChannel(color.attribute(kChannels[i]).as_string());
        if (!value) return std::nullopt;
        channels[i] = *value;
    }
    return platform::Color{channels[0], channels[1], channels[2], 1};
}

void writeColor(pugi::xml_node block, platform::Color color) {
    pugi::xml_node node = block.child("color");
    if (!node) node = block.append_child("color");
    const std::array<float, 3> channels = {color.r, color.g, color.b};
    for (std::size_t i = 0; i < kChannels.size(); ++i)
        attributeOf(node, kChannels[i]).set_value(SavedValueFormat::formatChannel(channels[i]).c_str());
}

// Root, block, colour: nothing of ours lies deeper. A text nested far deeper is no saved
// game, and its indented text form would grow with the square of its depth.
constexpr int kDeepestElement = 3;

struct DepthCheck : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node& node) override {
        tooDeep = node.type() == pugi::node_element && depth() >= kDeepestElement;
        return !tooDeep;
    }
};

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

pugi::xml_document SavedGameDocument::startUpShape() { return makeShape(false); }

pugi::xml_document SavedGameDocument::newGameShape() { return makeShape(true); }

pugi::xml_node SavedGameDocument::root(const pugi::xml_node& node) {
    if (node.type() != pugi::node_document) return node;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

std::string SavedGameDocument::textForm(const pugi::xml_document& doc) {
    StringWriter writer;
    for (const pugi::xml_node& node : doc.children()) {
        if (node.type() == pugi::node_declaration) continue;
        node.print(writer, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    return writer.text;
}

std::optional<pugi::xml_document> SavedGameDocument::parse(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result) {
        platform::logLine(std::string("Saved game is not readable XML (") + result.description() + " at offset " +
                          std::to_string(result.offset) + "); it is dropped");
        return std::nullopt;
    }
    DepthCheck depth;
    doc.traverse(depth);
    if (depth.tooDeep) {
        platform::logLine("Saved game is nested deeper than a saved game is; it is dropped");
        return std::nullopt;
    }
    // The game writes one element per cell; with two, the board would show the first while
    // play updated only that one, and the next save would carry the stale one along.
    std::set<std::pair<std::string_view, std::string_view>> cells;
    for (const pugi::xml_node& block : root(doc).children("block")) {
        if (!cells.emplace(block.attribute("row").as_string(), block.attribute("col").as_string()).second) {
            platform::logLine(std::string("Saved game has two elements for one cell (row ") +
                              block.attribute("row").as_string() + ", col " + block.attribute("col").as_string() +
                              "); it is dropped");
            return std::nullopt;
        }
        if (!readColor(block)) {
            platform::logLine(std::string("Saved game has a cell colour that is not a number (row ") +
                              block.attribute("row").as_string() + ", col " + block.attribute("col").as_string() +
                              "); it is dropped");
            return std::nullopt;
        }
    }
    return doc;
}

int SavedGameDocument::currentScore(const pugi::xml_node& doc) {
    return SavedValueFormat::parseInt(root(doc).child("currentScore").attribute("score").as_string());
}

void SavedGameDocument::writeScores(const pugi::xml_node& doc, int bestScore, int score) {
    const pugi::xml_node r = root(doc);
    attributeOf(r.child("totalScore"), "score").set_value(std::to_string(bestScore).c_str());
    attributeOf(r.child("currentScore"), "score").set_value(std::to_string(score).c_str());
}

std::string SavedGameDocument::suggestedObject(const pugi::xml_node& doc, int slot) {
    if (slot < 0 || slot >= static_cast<int>(kSuggestedObjects.size())) return {};
    return root(doc).child(kSuggestedObjects[slot]).attribute("objectName").as_string();
}

void SavedGameDocument::writeSuggestedObject(const pugi::xml_node& doc, int slot, std::string_view name) {
    if (slot < 0 || slot >= static_cast<int>(kSuggestedObjects.size())) return;
    pugi::xml_node element = root(doc).child(kSuggestedObjects[slot]);
    if (element) attributeOf(element, "objectName").set_value(std::string(name).c_str());
}

bool SavedGameDocument::hasBlock(const pugi::xml_node& doc) { return static_cast<bool>(root(doc).child("block")); }

pugi::xml_node SavedGameDocument::findBlock(const pugi::xml_node& doc, int rowId, int columnId) {
    const std::string row = std::to_string(rowId);
    const std::string col = std::to_string(columnId);
    for (const pugi::xml_node& block : root(doc).children("block"))
        if (row == block.attribute("row").as_string() && col == block.attribute("col").as_string()) return block;
    return {};
}

pugi::xml_node SavedGameDocument::writeBlock(const pugi::xml_node& doc, int rowId, int columnId,
                                             platform::Color color, bool isFill) {
    pugi::xml_node block = findBlock(doc, rowId, columnId);
    if (!block) {
        block = root(doc).append_child("block");
        block.append_attribute("row").set_value(std::to_string(rowId).c_str());
        block.append_attribute("col").set_value(std::to_string(columnId).c_str());
        block.append_attribute("isFill");
    }
    writeColor(block, color);
    attributeOf(block, "isFill").set_value(SavedValueFormat::formatBool(isFill));
    return block;
}

std::optional<SavedCell> SavedGameDocument::readBlock(const pugi::xml_node& doc, int rowId, int columnId) {
    const pugi::xml_node block = findBlock(doc, rowId, columnId);
    if (!block) return std::nullopt;
    auto color = readColor(block);
    if (!color) {
        platform::logLine("Saved cell " + std::to_string(rowId) + "_" + std::to_string(columnId) +
                          " has an unreadable colour; it reads as empty");
        return std::nullopt;
    }
    return SavedCell{*color, SavedValueFormat::parseBool(block.attribute("isFill").as_string())};
}
