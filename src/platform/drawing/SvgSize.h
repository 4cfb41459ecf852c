#pragma once
// Makes an SVG document draw at a given pixel size: the root element's width and height
// attributes are set to the size while its viewBox is kept (or made from the old width and
// height), so a rasterizer that honours them draws the whole picture at exactly that size.
// With `cover`, the viewBox is first cropped about its centre to the aspect of the size,
// so the picture fills the whole size without being stretched (what does not fit is cut
// off). Returns an empty string when the text has no root <svg> element. Pure; any thread.
#include <string>
#include <string_view>

namespace platform::drawing {

std::string svgWithPixelSize(std::string_view svg, int width, int height, bool cover = false);

// Whether the text is a whole SVG document: text (no NUL byte) whose root <svg> element is
// closed at its end. A file cut short still rasterizes, as a part of the picture or none.
bool isWholeSvg(std::string_view svg);

} // namespace platform::drawing
