/*
 * Checks where wrapLines breaks a text, with a measure of ten pixels per byte so that each width
 * can be worked out by hand.
 */
#include "platform/drawing/TextLayout.h"

#include <gtest/gtest.h>

using platform::drawing::wrapLines;

namespace {

// Every character is 10 pixels wide.
float measure(std::string_view s) { return static_cast<float>(s.size()) * 10; }

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksAtNewlinesAndAtSpacesWithinTheWidth) {
    // A width of 0 turns wrapping off. A line may fill the width exactly (13 characters in 130), a
    // word wider than the limit stays whole on its own line, and empty text still gives one empty
    // line.
    const WrapCase cases[] = {
        {"Game Over", 0, {"Game Over"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"Watch a video to continue", 100, {"Watch a", "video to", "continue"}},
        {"Watch a video", 130, {"Watch a video"}},
        {"unbreakableword ok", 50, {"unbreakableword", "ok"}},
        {"ab cd\nef gh", 30, {"ab", "cd", "ef", "gh"}},
        {"", 100, {""}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrapLines(c.text, c.width, measure), c.lines) << c.text;
}

} // namespace
