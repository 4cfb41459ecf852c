/*
 * Splits text into paragraphs at newlines, then fills lines greedily with words, asking the
 * caller's measure for the width of each candidate line. The result has at least one line, and
 * blank lines are kept.
 */
#include "platform/drawing/TextLayout.h"

namespace platform::drawing {
namespace {

void wrapParagraph(std::string_view paragraph, float wrapWidth, const MeasureText& measure,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t pos = 0;
    // The test includes the end position so that an empty paragraph still passes once and yields
    // an empty line. With room for five characters, "aa bb cc" becomes "aa bb" and "cc".
    while (pos <= paragraph.size()) {
        const std::size_t space = paragraph.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
        const std::string_view word = paragraph.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is taken unmeasured, so an overlong word cannot push out an
        // empty line before it.
        if (!line.empty() && measure(candidate) > wrapWidth) {
            out.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        pos = end + 1;
    }
    out.push_back(std::move(line));
}

} // namespace

std::vector<std::string> wrapLines(std::string_view text, float wrapWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        const std::size_t newline = text.find('\n', pos);
        const std::string_view paragraph =
            text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        // Calling an empty std::function throws, so without a measure the paragraph goes out
        // unwrapped.
        if (wrapWidth > 0 && measure) wrapParagraph(paragraph, wrapWidth, measure, lines);
        else lines.emplace_back(paragraph);
        if (newline == std::string_view::npos) break;
        pos = newline + 1;
    }
    return lines;
}

} // namespace platform::drawing
