/*
 * Reads the state of a running game, and of its saved XML document, into plain values that can be
 * compared with the soak bot's BoardModel. Live state comes from the game's singletons, each
 * checked for null first, so a probe can be made in any scene. Saved text goes through
 * storedDocument, which parses it and hands the tree to the helpers for the score, the tray names
 * and the cells. Board and document readers append what they find wrong to the caller's Problems
 * list and return an empty optional when the result cannot be used. Nothing here changes the game.
 */
#include "soak/GameProbe.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/core/Scene.h"
#include "save/GameController.h"
#include "play/GamePlay.h"
#include "save/GameDataManager.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace soak {
namespace {

// Cells are numbered row by row, as in BoardModel: cell (4,7) is entry 4 * 10 + 7 = 47.
constexpr int kCells = BoardModel::kSize * BoardModel::kSize;

// Accepts exactly the texts "0" to "9". A missing attribute arrives as an empty string and is
// refused, as is trailing text such as "3x".
std::optional<int> readIndex(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value >= BoardModel::kSize) return std::nullopt;
    // strtol would read "07", "+7" or " 7" as 7; writing the number out again and comparing
    // refuses all three.
    if (std::to_string(value) != text) return std::nullopt; // no leading zeros or signs
    return static_cast<int>(value);
}

// A missing color element needs no check of its own, because pugixml gives an empty attribute for
// an empty node. strtof also accepts "nan" and "inf", and turns an overflow into infinity, hence
// the test for a finite value. The range is not checked.
std::optional<float> readChannel(const pugi::xml_node& color, const char* name) {
    const pugi::xml_attribute attribute = color.attribute(name);
    if (!attribute) return std::nullopt;
    const char* text = attribute.value();
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (!*text || *end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// One "block" element into its cell; false with a problem when it is malformed.
bool readBlock(const pugi::xml_node& block, DocumentView& view, std::array<int, kCells>& seen, Problems& problems) {
    const auto row = readIndex(block.attribute("row").value());
    const auto column = readIndex(block.attribute("col").value());
    // Must come before the index is worked out, since a bad row or column would point outside the
    // arrays. The raw texts are reported because there is no cell to name.
    if (!row || !column) {
        problems.push_back("a block with row '" + std::string(block.attribute("row").value()) + "' col '" +
                           block.attribute("col").value() + "'");
        return false;
    }
    const std::string fill = block.attribute("isFill").value();
    const pugi::xml_node color = block.child("color");
    const auto r = readChannel(color, "r"), g = readChannel(color, "g"), b = readChannel(color, "b");
    const std::string where = GameProbe::cellText(*row, *column);
    if ((fill != "True" && fill != "False") || !r || !g || !b) {
        problems.push_back("block " + where + " is malformed");
        return false;
    }
    const std::size_t at = static_cast<std::size_t>(*row * BoardModel::kSize + *column);
    // Only well-formed blocks are counted, so a malformed one is reported twice: here by its fault
    // and later as a cell without a block. For a repeated cell the later block overwrites the
    // earlier, but the added problem makes document() refuse the whole.
    if (++seen[at] > 1) problems.push_back("block " + where + " appears more than once");
    view.cells[at] = ModelCell{fill == "True", platform::Color{*r, *g, *b, 1}};
    return true;
}

// The total only has to be present; the value returned is currentScore. If that is missing, its
// text is empty, which adds a second problem and gives 0.
int readScore(const pugi::xml_node& root, Problems& problems) {
    const pugi::xml_attribute total = root.child("totalScore").attribute("score");
    const pugi::xml_attribute current = root.child("currentScore").attribute("score");
    if (!total || !current) problems.push_back("the document lacks a score element");
    char* end = nullptr;
    const long value = std::strtol(current.value(), &end, 10);
    if (!*current.value() || *end) problems.push_back("currentScore is not a number: '" + std::string(current.value()) + "'");
    return static_cast<int>(value);
}

// The document must have the root, both scores and exactly one well-formed "block" per
// cell of the board.
std::optional<DocumentView> document(const pugi::xml_node& doc, Problems& problems) {
    const pugi::xml_node root = doc.child("resources");
    if (!root) {
        problems.push_back("the document has no root \"resources\"");
        return std::nullopt;
    }
    DocumentView view;
    view.score = readScore(root, problems);
    // The elements are numbered from 1 and the slots from 0, so suggestedObject1 fills slot 0. A
    // missing element leaves an empty name and is not a problem.
    for (int k = 0; k < 3; ++k)
        view.tray[static_cast<std::size_t>(k)] =
            root.child(("suggestedObject" + std::to_string(k + 1)).c_str()).attribute("objectName").value();
    std::array<int, kCells> seen{};
    // Counted after the score has been read, so a score problem is reported but does not by itself
    // discard the view. Any problem with the blocks does.
    const std::size_t before = problems.size();
    for (const pugi::xml_node& block : root.children("block")) readBlock(block, view, seen, problems);
    for (int i = 0; i < kCells; ++i)
        if (seen[static_cast<std::size_t>(i)] == 0)
            problems.push_back("no block for cell " + GameProbe::cellText(i / BoardModel::kSize, i % BoardModel::kSize));
    if (problems.size() != before) return std::nullopt;
    return view;
}

} // namespace

// The scene's name alone is not enough: callers go on to use the board and the play object, so
// both must exist too.
bool GameProbe::inGame() {
    return platform::SceneManager::activeSceneName() == "MainGame" && GamePlay::Instance && BlockManager::Instance;
}

bool GameProbe::inMenu() { return platform::SceneManager::activeSceneName() == "MainMenu"; }

bool GameProbe::gameOverOpen() {
    const GamePlay* play = GamePlay::Instance.get();
    const GameOver* over = play ? play->_gameOverController.get() : nullptr;
    return over && over->IsOpen;
}

// Judged by whether a revive callback is set, unlike the other two dialogs, which are asked for
// IsOpen.
bool GameProbe::reviveOffered() {
    const GamePlay* play = GamePlay::Instance.get();
    const GameReviveController* dialog = play ? play->_gameReviveController.get() : nullptr;
    return dialog && static_cast<bool>(dialog->callBackRevive);
}

bool GameProbe::pauseOpen() {
    const GamePlay* play = GamePlay::Instance.get();
    const GameSetting* pause = play ? play->_gameSettingController.get() : nullptr;
    return pause && pause->IsOpen;
}

std::optional<Cells> GameProbe::board(Problems& problems) {
    const BlockManager* manager = BlockManager::Instance.get();
    if (!manager) {
        problems.push_back("there is no board");
        return std::nullopt;
    }
    // The result has a fixed 100 entries, so a longer list would be written past its end and a
    // shorter one would leave cells that look empty.
    if (manager->BlockList.size() != static_cast<std::size_t>(kCells)) {
        problems.push_back("the board lists " + std::to_string(manager->BlockList.size()) + " cells");
        return std::nullopt;
    }
    Cells cells{};
    for (std::size_t i = 0; i < manager->BlockList.size(); ++i) {
        const BlockData& cell = *manager->BlockList[i];
        // The list's order is what gives a cell its place in the result: entry 23 must be cell
        // (2,3). One entry out of place makes the rest unreliable, so reading stops.
        if (cell.rowId * BoardModel::kSize + cell.columnId != static_cast<int>(i)) {
            problems.push_back("board list entry " + std::to_string(i) + " is cell " + cellText(cell.rowId, cell.columnId));
            return std::nullopt;
        }
        const platform::Image* image = cell.block.get();
        // A missing image is reported but does not stop the reading; the cell keeps its filled
        // state and gets a default colour.
        if (!image) problems.push_back("cell " + cellText(cell.rowId, cell.columnId) + " has no image");
        cells[i] = ModelCell{cell.isFilled, image ? image->color() : platform::Color{}};
    }
    return cells;
}


std::optional<DocumentView> GameProbe::storedDocument(const std::string& text, Problems& problems) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) {
        problems.push_back("the stored document is not well-formed");
        return std::nullopt;
    }
    // pugixml nodes are handles into doc, so it must stay alive until the view has been built.
    return document(doc, problems);
}

std::optional<std::string> GameProbe::liveDocumentText() {
    const GameDataManager* data = GameDataManager::Instance.get();
    if (!data) return std::nullopt;
    return data->GameDoc.textForm();
}

// Empty slots are left out, so each piece carries its slot number: with slot 1 empty, the piece in
// slot 2 is the second entry. Without a tray the list is empty.
std::vector<TrayPiece> GameProbe::tray() {
    std::vector<TrayPiece> pieces;
    const BlockTrayManager* manager = BlockTrayManager::Instance.get();
    for (int k = 0; manager && k < BlockTrayManager::kSlots; ++k) {
        const platform::SceneObject* piece = manager->pieceIn(k);
        const Block* block = piece ? piece->getComponent<Block>() : nullptr;
        if (block) pieces.push_back({k, piece->name(), block->ObjectDetails.objectBlocksids, block->ObjectDetails.blockColor});
    }
    return pieces;
}

// Here the position is the slot, empty or not, unlike in tray().
TrayNames GameProbe::trayNames() {
    TrayNames names;
    if (const BlockTrayManager* manager = BlockTrayManager::Instance.get())
        for (int k = 0; k < BlockTrayManager::kSlots; ++k) names[static_cast<std::size_t>(k)] = manager->slotName(k);
    return names;
}

// Returns -1 when there is no controller, which keeps that case apart from a real score of 0.
int GameProbe::score() {
    const GameController* scores = GameController::Instance.get();
    return scores ? scores->Score() : -1;
}

platform::Color GameProbe::emptyColor() {
    const GamePlay* play = GamePlay::Instance.get();
    return play ? play->BlockColor() : platform::Color{};
}

// A channel that has been through the document's text may come back slightly rounded, so 0.5 and
// 0.500004 count as equal while 0.50002 does not. Alpha is left out, as readBlock always sets it
// to 1.
bool GameProbe::sameColor(platform::Color a, platform::Color b) {
    constexpr float kTolerance = 1e-5f;
    return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
           std::fabs(a.b - b.b) <= kTolerance;
}

std::string GameProbe::cellText(int row, int column) {
    return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

} // namespace soak
