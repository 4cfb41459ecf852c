#pragma once
// The information panel's text: how to play, the scoring table, the revive and the end of
// a game, in the order shown. Headings, wrapped paragraphs and two-column table rows.
// Plain data; any thread.
#include <string_view>
#include <vector>

namespace scenes {

struct InfoLine {
    enum class Kind { Heading, Paragraph, Row };
    Kind kind = Kind::Paragraph;
    std::string_view text;
    std::string_view value = {}; // the right column of a row
};

const std::vector<InfoLine>& infoLines();

} // namespace scenes
