/*
 * Checks the SVG text the writer produces for a few drawing calls. A writer gets a made-up font
 * and a picture size, takes the calls, and hands over the document in finish(), after which it is
 * closed. The expected strings are searched in that document, so attribute order, spaces and line
 * ends count as well.
 */
#include "drawing/svgwriter.h"

#include <gtest/gtest.h>

#include <string>

namespace rgfa {
namespace {

// The front end's font decides the text sizes; the writer takes them as given.
SvgFont fixedFont() {
    // The width is six units a byte and the code page knows one non-ASCII byte, 0xC0, so the
    // expected numbers can be worked out by hand.
    SvgFont font;
    font.family = "Test Sans";
    font.size = "11px";
    font.lineSpacing = 13;
    font.ascent = 10;
    font.textWidth = [](std::string_view bytes) { return static_cast<int>(bytes.size()) * 6; };
    font.decodeByte = [](unsigned char b) { return b == 0xC0 ? U'А' : static_cast<char32_t>(b); };
    return font;
}

TEST(SvgWriter, TextsTakeTheFrontEndsWidthsAndCodePage) {
    SvgWriter writer(fixedFont(), 100, 50, 2);
    writer.textOut(5, 6, "a\xC0<");
    const std::string svg = writer.finish();
    // The last argument, 2, enlarges only the outer size, 100x50 to 200x100; the viewBox and the
    // coordinates inside stay unscaled.
    EXPECT_NE(svg.find("width=\"200\" height=\"100\" viewBox=\"0 0 100 50\""), std::string::npos)
        << svg;
    // Three bytes of six units make 18. The width comes from the raw bytes, not from the longer
    // escaped UTF-8 text that is written.
    EXPECT_NE(svg.find("  <rect x=\"5\" y=\"6\" width=\"18\" height=\"13\" fill=\"#ffffff\" "
                       "stroke=\"none\"/>\n"),
              std::string::npos)
        << svg;
    // SVG places text by its baseline: top 6 plus ascent 10 gives y 16.
    EXPECT_NE(svg.find("<text x=\"5\" y=\"16\" font-family=\"Test Sans, sans-serif\" "
                       "font-size=\"11px\" fill=\"#000000\" textLength=\"18\" "
                       "lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">aА&lt;</text>"),
              std::string::npos)
        << svg;
    EXPECT_EQ(writer.textWidth("abc"), 18);
    EXPECT_EQ(writer.textHeight("abc"), 13);
}

TEST(SvgWriter, AShapeOutsideThePictureAndCallsAfterTheEndWriteNothing) {
    SvgWriter writer(fixedFont(), 100, 50);
    writer.rectangle(200, 200, 210, 210);
    writer.moveTo(0, 0);
    writer.lineTo(10, 10);
    const std::string svg = writer.finish();
    writer.ellipse(0, 0, 10, 10);
    EXPECT_EQ(svg.find("<rect x=\"200\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("  <polyline points=\"0,0 10,10\" fill=\"none\" stroke=\"#000000\"/>"),
              std::string::npos)
        << svg;
    EXPECT_EQ(writer.finish(), svg);
    EXPECT_TRUE(svg.ends_with(" </g>\n</svg>\n"));
}

TEST(SvgWriter, EllipsesHaveTheirHalvesWithADecimalPoint) {
    SvgWriter writer(fixedFont(), 100, 50);
    // The right and bottom edges are exclusive: x runs from -4 to 2, so the centre is -1.0 and the
    // radius 3.0.
    writer.ellipse(-4, 0, 3, 6);
    writer.ellipse(10, 10, 40, 40);
    const std::string svg = writer.finish();
    EXPECT_NE(svg.find("<ellipse cx=\"-1.0\" cy=\"2.5\" rx=\"3.0\" ry=\"2.5\""), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<ellipse cx=\"24.5\" cy=\"24.5\" rx=\"14.5\" ry=\"14.5\""),
              std::string::npos)
        << svg;
}

} // namespace
} // namespace rgfa
