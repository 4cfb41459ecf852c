/*
 * Answers how large a text is drawn, from the installed measure or, without one, from an estimate
 * by character count. The estimate takes its font size and wrapping from Text, so it also follows
 * the enlargement in small windows. The height is worked out from a line count, which comes from a
 * simulated wrap or from the line breaks alone.
 */
#include "platform/ui/TextMetrics.h"

#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform::textmetrics {
namespace {

constexpr float kEstimatedCharWidthEm = 0.5f;
constexpr float kEstimatedLineHeightEm = 1.2f;

Measure& installed() {
    static Measure measure;
    return measure;
}

// Lines of a greedy wrap at `perLine` characters, a word longer than that on a line of its own.
int estimatedLines(std::string_view text, std::size_t perLine) {
    int lines = 1;
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            ++lines;
            used = 0;
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::size_t word = end - at;
        // At 5 characters a line, "ab cd ef" fills the first with 2 + 1 + 2 = 5, and "ef" starts
        // the second. The used > 0 test keeps an overlong word from leaving an empty line before
        // it.
        if (used > 0 && used + 1 + word > perLine) {
            ++lines;
            used = word;
        } else {
            used += (used > 0 ? 1 : 0) + word;
        }
        // Steps over one space, but leaves a line break for the next turn of the loop to count.
        at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return lines;
}

} // namespace

void install(Measure measure) { installed() = std::move(measure); }

Vec2 drawnSize(const Text& text, float widthUnits) {
    if (const Measure& measure = installed()) return measure(text, widthUnits);
    return estimatedSize(text, widthUnits);
}

float drawnHeight(const Text& text, float widthUnits) { return drawnSize(text, widthUnits).y; }

Vec2 estimatedSize(const Text& text, float widthUnits) {
    std::size_t longest = 0;
    // The <= admits an empty text and an empty last line; at then becomes size + 1 and ends the
    // loop.
    for (std::size_t at = 0; at <= text.text().size();) {
        const std::size_t end = std::min(text.text().find('\n', at), text.text().size());
        longest = std::max(longest, end - at);
        at = end + 1;
    }
    float width = static_cast<float>(longest) * text.drawnFontSize() * kEstimatedCharWidthEm;
    if (text.wrapsInRect()) width = std::min(width, widthUnits);
    return {width, estimatedHeight(text, widthUnits)};
}

float estimatedHeight(const Text& text, float widthUnits) {
    const float em = text.drawnFontSize();
    int lines = 1;
    if (text.wrapsInRect() && em > 0) {
        // A width of 100 at an em of 20 holds 100 / 10 = 10 characters. The floor of 1 below keeps
        // a tiny or negative width from becoming 0 or an invalid conversion.
        const float perLine = std::floor(widthUnits / (em * kEstimatedCharWidthEm));
        lines = estimatedLines(text.text(), static_cast<std::size_t>(std::max(1.0f, perLine)));
    } else {
        lines += static_cast<int>(std::count(text.text().begin(), text.text().end(), '\n'));
    }
    return static_cast<float>(lines - 1) * em * text.lineSpacing() + em * kEstimatedLineHeightEm;
}

} // namespace platform::textmetrics
