/*
 * Feeds small SVG strings to svgWithPixelSize and pins the text that comes back. The new size is
 * written into the root tag, while the viewBox is kept, or made from the old size when there is
 * none, so the drawing scales instead of being cut. With the cover flag the viewBox is also
 * cropped to the aspect of the new size.
 */
#include "platform/drawing/SvgSize.h"

#include <gtest/gtest.h>

using platform::drawing::svgWithPixelSize;

namespace {

TEST(SvgSize, SetsTheRootSizeAndKeepsTheViewBox) {
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                            "height=\"64\" viewBox=\"0 0 64 64\"><rect width=\"64\" height=\"64\"/></svg>";
    const std::string out = svgWithPixelSize(svg, 150, 75);
    // The new size goes right after "<svg" and the old attributes are cut out without the blanks
    // around them, which is why three spaces stand before viewBox. The rect's own width and height
    // must survive.
    EXPECT_EQ(out, "<?xml version=\"1.0\"?>\n<svg width=\"150\" height=\"75\" "
                   "xmlns=\"http://www.w3.org/2000/svg\"   viewBox=\"0 0 64 64\"><rect width=\"64\" "
                   "height=\"64\"/></svg>");
}

TEST(SvgSize, MakesAViewBoxFromTheOldSizeOrAddsTheSize) {
    // The old size loses its px and becomes the viewBox 0 0 20 10; the two blanks before ">" are
    // what the removed attributes leave.
    EXPECT_EQ(svgWithPixelSize("<svg width='20px' height='10'><g/></svg>", 40, 20),
              "<svg width=\"40\" height=\"20\" viewBox=\"0 0 20 10\"  ><g/></svg>");
    EXPECT_EQ(svgWithPixelSize("<svg viewBox=\"0 0 8 8\">", 16, 16),
              "<svg width=\"16\" height=\"16\" viewBox=\"0 0 8 8\">");
    // stroke-width is not the root's width.
    EXPECT_EQ(svgWithPixelSize("<svg stroke-width=\"2\" viewBox=\"0 0 1 1\"/>", 3, 3),
              "<svg width=\"3\" height=\"3\" stroke-width=\"2\" viewBox=\"0 0 1 1\"/>");
}

// A picture that covers a size of another aspect shows the middle of its viewBox, cut to
// that aspect, so nothing is stretched.
TEST(SvgSize, CoverCropsTheViewBoxAboutItsCentreToTheAspectOfTheSize) {
    const char* portrait = "<svg width=\"720\" height=\"1280\" viewBox=\"0 0 720 1280\"><g/></svg>";
    struct Case {
        const char* name;
        const char* svg;
        int width, height;
        const char* viewBox;
    };
    // The crop keeps one side of the viewBox and centres the other: 1600 by 900 over 720 by 1280
    // keeps the width, the height becomes 720 * 900 / 1600 = 405, and y is (1280 - 405) / 2 =
    // 437.5. An offset is added in: for 10,20,100,50 and a square, x is 10 + (100 - 50) / 2 = 35.
    const Case cases[] = {
        {"a landscape window over a portrait picture", portrait, 1600, 900, "viewBox=\"0 437.5 720 405\""},
        {"a taller window than the picture", portrait, 300, 1000, "viewBox=\"168 0 384 1280\""},
        {"the picture's own aspect", portrait, 360, 640, "viewBox=\"0 0 720 1280\""},
        {"a viewBox made from the old size", "<svg width='40' height='20'><g/></svg>", 20, 20,
         "viewBox=\"10 0 20 20\""},
        {"an offset viewBox with commas", "<svg viewBox='10,20,100,50'/>", 50, 50, "viewBox=\"35 20 50 50\""},
    };
    for (const Case& c : cases) {
        const std::string out = svgWithPixelSize(c.svg, c.width, c.height, true);
        EXPECT_NE(out.find(c.viewBox), std::string::npos) << c.name << ": " << out;
        // The first and last match coincide only if the old viewBox was replaced; a repeated
        // attribute would make the XML malformed.
        EXPECT_EQ(out.find("viewBox"), out.rfind("viewBox")) << c.name << ": one viewBox";
    }
    EXPECT_NE(svgWithPixelSize(portrait, 1600, 900).find("viewBox=\"0 0 720 1280\""), std::string::npos)
        << "without cover the picture is stretched over the size";
}

TEST(SvgSize, TextWithoutARootSvgGivesNothing) {
    EXPECT_EQ(svgWithPixelSize("", 10, 10), "");
    // A tag name that merely begins with svg is no root, and neither is a tag that is never
    // closed.
    EXPECT_EQ(svgWithPixelSize("<svgfoo width=\"1\">", 10, 10), "");
    EXPECT_EQ(svgWithPixelSize("<svg width=\"1\"", 10, 10), "");
}

} // namespace
