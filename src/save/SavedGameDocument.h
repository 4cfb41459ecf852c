#pragma once
// SavedGameDocument: the saved game as a value: the two scores, the three tray names and
// one cell record per board cell written so far, in the order each was first written. Its
// text form is the stored format; parse() reads stored text back with its checks. The XML
// it is kept in stays inside its source file. Copies are deep; main thread only.
#include "platform/core/Math.h"
#include "save/SavedCell.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SavedGameDocument {
public:
    static constexpr int kTraySlots = 3;

    // An empty value: no root, no parts; every read gives its default, writes do nothing.
    SavedGameDocument();
    SavedGameDocument(const SavedGameDocument& other);
    SavedGameDocument& operator=(const SavedGameDocument& other);
    SavedGameDocument(SavedGameDocument&&) noexcept;
    SavedGameDocument& operator=(SavedGameDocument&&) noexcept;
    ~SavedGameDocument();

    // Scores, tray names; what the game writes when it becomes active or discards a game.
    static SavedGameDocument startUpShape();
    // The start-up shape plus the timer and mode elements, for a new game.
    static SavedGameDocument newGameShape();
    // Absent, with a log line, when the text is not well-formed XML, is nested deeper than
    // root, block and colour, a cell's colour channel is not a number or a cell has two
    // elements: such a text can only come from damaged storage. Otherwise the document
    // holds what the game reads of the text and nothing more: the format's elements and
    // attributes, with the values as the game reads and writes them, and the board's cells.
    static std::optional<SavedGameDocument> parse(std::string_view text);

    bool isEmpty() const;
    // Indented with one tab per level, one element per line, without the declaration.
    std::string textForm() const;

    int currentScore() const;
    void writeScores(int bestScore, int score);
    // Tray slots 0 to 2, stored as "suggestedObject1" to "suggestedObject3".
    std::string suggestedObject(int slot) const;
    void writeSuggestedObject(int slot, std::string_view name);

    bool hasBlock() const;
    int blockCount() const;
    // Updates the cell's record in place, or appends one after the last.
    void writeBlock(int rowId, int columnId, platform::Color color, bool isFill);
    // Absent when the cell has no record or its colour cannot be read.
    std::optional<SavedCell> readBlock(int rowId, int columnId) const;

private:
    struct Xml;
    explicit SavedGameDocument(std::unique_ptr<Xml> xml);
    std::unique_ptr<Xml> _xml;
};
