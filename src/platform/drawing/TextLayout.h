#pragma once
// Breaks a text into the lines it is drawn in: at every '\n', and, with a wrap width, at
// spaces so that no line is wider than the width; a word wider than the width stays whole
// on its own line. Width is whatever `measure` returns (pixels for the renderer). Pure
// function; any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::drawing {

using MeasureText = std::function<float(std::string_view)>;

std::vector<std::string> wrapLines(std::string_view text, float wrapWidth, const MeasureText& measure);

} // namespace platform::drawing
