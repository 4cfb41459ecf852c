#pragma once
// Sprite: a picture by name: an SVG under assets/ (for example "ui/cell.svg"). The drawing
// back-end rasterizes it at the size it is drawn, so it stays crisp. The UI's Image carries
// one and the drawing device draws it. Plain value.
#include <string>

namespace platform {

struct Sprite {
    std::string path; // relative to the asset folder; empty = a plain white rectangle
    // Fills the whole rect keeping the picture's own aspect, cutting off what overflows
    // (a background in a window of any shape); otherwise stretched over the rect.
    bool cover = false;
    // The share of the picture shown, swept clockwise from the top of its centre, as a
    // countdown ring empties: 1 shows all of it, 0 nothing.
    float radialShare = 1;
    // Gradients and faint shapes only (a backdrop): rasterized at half the size it is drawn
    // and drawn enlarged, in a quarter of the memory, which does not show in such a picture.
    bool soft = false;
    bool operator==(const Sprite&) const = default;
    bool empty() const { return path.empty(); }
};

} // namespace platform
