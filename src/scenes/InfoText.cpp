/*
 * Supplies the help text as one static table, built on the first call and returned by const
 * reference. A reader walks it from top to bottom, and each line's kind says how to treat it: a
 * row fills both columns, while headings and paragraphs leave the value empty.
 */
#include "scenes/InfoText.h"

namespace scenes {

const std::vector<InfoLine>& infoLines() {
    using K = InfoLine::Kind;
    // The lines hold string views, not strings, which works because every text is a literal that
    // lives as long as the program; a temporary string put here would dangle. The figures are
    // plain text and nothing computes them, so a change to the scoring or the keys has to be
    // repeated here. The line scores rise by 20, 40, 60, 80 and 100, from 10 up to 310.
    static const std::vector<InfoLine> lines{
        {K::Heading, "How to play"},
        {K::Paragraph,
         "Drag a piece from the tray below the board and drop it where all of its cells land on "
         "empty squares."},
        {K::Paragraph,
         "Fill a whole row or column to clear it; the lines one piece completes all clear at "
         "once."},
        {K::Paragraph, "When all three pieces are used, three new ones arrive."},
        {K::Heading, "Keys and gamepad"},
        {K::Row, "Move on the board", "arrows, W A S D"},
        {K::Row, "Pick a piece", "1 2 3, Tab"},
        {K::Row, "Drop it", "Enter, Space"},
        {K::Row, "Back or pause", "Escape"},
        {K::Row, "Sound on or off", "M"},
        {K::Row, "Every key", "F1 or ?"},
        {K::Row, "Scroll this text", "arrows, Page Up/Down"},
        {K::Paragraph,
         "On a gamepad the d-pad or the left stick moves, the shoulder buttons pick a piece, A "
         "drops it or presses, B goes back, Start pauses and Back lists every button. Here its "
         "up and down scroll this text, as the mouse's wheel does."},
        {K::Heading, "Scoring"},
        {K::Row, "Each cell of a piece", "1 point"},
        {K::Row, "1 line cleared", "10"},
        {K::Row, "2 lines together", "30"},
        {K::Row, "3 lines together", "70"},
        {K::Row, "4 lines together", "130"},
        {K::Row, "5 lines together", "210"},
        {K::Row, "6 lines together", "310"},
        {K::Heading, "A second chance"},
        {K::Paragraph,
         "Once in every game, when no piece fits, you can revive: the top five rows are cleared "
         "and you play on."},
        {K::Heading, "Game over"},
        {K::Paragraph,
         "The game ends when none of the pieces in the tray fits anywhere on the board."},
        {K::Paragraph, "Your game is kept when you leave, so you can come back and finish it later."},
    };
    return lines;
}

} // namespace scenes
