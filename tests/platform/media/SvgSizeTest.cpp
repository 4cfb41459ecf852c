/*
 * Pins the text that the media version of svgWithPixelSize returns: the root tag gets the new
 * size, and a viewBox is kept or made from the old size.
 */
#include "platform/media/SvgSize.h"

#include <gtest/gtest.h>

using platform::media::svgWithPixelSize;

namespace {

TEST(SvgSize, SetsTheRootSizeAndKeepsTheViewBox) {
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                            "height=\"64\" viewBox=\"0 0 64 64\"><rect width=\"64\" height=\"64\"/></svg>";
    const std::string out = svgWithPixelSize(svg, 150, 75);
    // Only the root's old size is removed, and its surrounding blanks stay, so three spaces
    // precede viewBox while the rect is untouched.
    EXPECT_EQ(out, "<?xml version=\"1.0\"?>\n<svg width=\"150\" height=\"75\" "
                   "xmlns=\"http://www.w3.org/2000/svg\"   viewBox=\"0 0 64 64\"><rect width=\"64\" "
                   "height=\"64\"/></svg>");
}

TEST(SvgSize, MakesAViewBoxFromTheOldSizeOrAddsTheSize) {
    // Without a viewBox the old size supplies one, read as plain numbers: 20px by 10 gives 0 0 20
    // 10.
    EXPECT_EQ(svgWithPixelSize("<svg width='20px' height='10'><g/></svg>", 40, 20),
              "<svg width=\"40\" height=\"20\" viewBox=\"0 0 20 10\"  ><g/></svg>");
    EXPECT_EQ(svgWithPixelSize("<svg viewBox=\"0 0 8 8\">", 16, 16),
              "<svg width=\"16\" height=\"16\" viewBox=\"0 0 8 8\">");
    // stroke-width is not the root's width.
    EXPECT_EQ(svgWithPixelSize("<svg stroke-width=\"2\" viewBox=\"0 0 1 1\"/>", 3, 3),
              "<svg width=\"3\" height=\"3\" stroke-width=\"2\" viewBox=\"0 0 1 1\"/>");
}

TEST(SvgSize, TextWithoutARootSvgGivesNothing) {
    EXPECT_EQ(svgWithPixelSize("", 10, 10), "");
    // The name must be exactly svg and the tag must be closed with ">", otherwise the result is
    // empty.
    EXPECT_EQ(svgWithPixelSize("<svgfoo width=\"1\">", 10, 10), "");
    EXPECT_EQ(svgWithPixelSize("<svg width=\"1\"", 10, 10), "");
}

} // namespace
