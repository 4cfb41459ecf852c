#pragma once
// How large a Text is drawn when it wraps in a given width: the width of its widest line and
// the height of all its lines, in canvas units at the canvas scale in force. Whatever draws the world installs the answer of its renderer (the
// engine's drawing module does, from the font its UI drawer draws with); without one, an estimate of half an em per
// character stands in, so a headless layout still grows with its text. Main thread only.
#include "platform/core/Math.h"

#include <functional>

namespace platform {

class Text;

namespace textmetrics {

using Measure = std::function<Vec2(const Text& text, float widthUnits)>;

// Replaces the answer; an empty one brings the estimate back.
void install(Measure measure);
Vec2 drawnSize(const Text& text, float widthUnits);
float drawnHeight(const Text& text, float widthUnits);
Vec2 estimatedSize(const Text& text, float widthUnits);
float estimatedHeight(const Text& text, float widthUnits);

} // namespace textmetrics
} // namespace platform
