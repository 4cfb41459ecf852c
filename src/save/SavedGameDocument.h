#pragma once
// SavedGameDocument: the format of the saved game document (root "resources" with the two
// scores, the three tray names and one "block" per board cell written so far): making its
// two shapes, its text form, reading stored text back, and reading and writing its parts.
// Functions taking a node accept the document itself or its root element. Stateless; main
// thread, like the documents it works on.
#include "save/SavedCell.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

class SavedGameDocument {
public:
    // Scores, tray names; what the game writes when it becomes active or discards a game.
    static pugi::xml_document startUpShape();
    // The start-up shape plus the timer and mode elements, for a new game.
    static pugi::xml_document newGameShape();

    // Indented with one tab per level, one element per line, without the declaration.
    static std::string textForm(const pugi::xml_document& doc);
    // Absent, with a log line, when the text is not well-formed XML, is nested deeper than
    // root, block and colour, a cell's colour channel is not a number or a cell has two
    // elements: such a text can only come from damaged storage.
    static std::optional<pugi::xml_document> parse(std::string_view text);

    static int currentScore(const pugi::xml_node& doc);
    static void writeScores(const pugi::xml_node& doc, int bestScore, int score);
    // Tray slots 0 to 2, stored as "suggestedObject1" to "suggestedObject3".
    static std::string suggestedObject(const pugi::xml_node& doc, int slot);
    static void writeSuggestedObject(const pugi::xml_node& doc, int slot, std::string_view name);

    static bool hasBlock(const pugi::xml_node& doc);
    // The first "block" of that cell, or an empty node.
    static pugi::xml_node findBlock(const pugi::xml_node& doc, int rowId, int columnId);
    // Updates the cell's element in place, or appends one as the root's last child.
    static pugi::xml_node writeBlock(const pugi::xml_node& doc, int rowId, int columnId, platform::Color color,
                                     bool isFill);
    // Absent when the cell has no element or its colour cannot be read.
    static std::optional<SavedCell> readBlock(const pugi::xml_node& doc, int rowId, int columnId);

    static pugi::xml_node root(const pugi::xml_node& node);
};
