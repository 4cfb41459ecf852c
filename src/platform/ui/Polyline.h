#pragma once
// Polyline: a line through points of its element's rect, drawn in its colour: a chart's
// line. Points are fractions of the rect (0, 0 the bottom-left corner, 1, 1 the top-right),
// so the line stretches with the rect at every window size and stays sharp (the renderer
// draws it as shapes, not as a picture). The width is in canvas units. It takes no presses.
// Main thread only.
#include "platform/ui/Graphic.h"

#include <vector>

namespace platform {

class Polyline : public ComponentOf<Polyline, Graphic> {
public:
    Polyline() { setRaycastTarget(false); }

    const std::vector<Vec2>& points() const { return _points; }
    void setPoints(std::vector<Vec2> points);
    float width() const { return _width; }
    void setWidth(float units);

private:
    std::vector<Vec2> _points;
    float _width = 4;
};

} // namespace platform
