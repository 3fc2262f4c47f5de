/*
 * Pins down, pixel by pixel, what the raster canvas paints. The tests draw a shape at known
 * coordinates, then compare single pixels, or the number of pixels of one colour, with values
 * worked out by hand. They go from ordinary shapes, whose right and bottom edges are exclusive, to
 * coordinates near the limits of int, where the visible part must stay exact, then to text widths
 * kept between calls and finally to canvases with a scale. The scaled tests draw the same thing on
 * a canvas at scale 1 and use that as the reference.
 */
#include "rastercanvas.h"
#include "testfont.h"

#include <QRgb>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>

namespace rgfa {
namespace {

// QImage::pixel returns the alpha byte as well, so each constant carries ff on top to match an
// opaque pixel. Ink is what the default pen leaves, Paper the untouched background, and Grey is
// Silver, 192 in each channel.
constexpr QRgb Ink = 0xff000000;
constexpr QRgb Paper = 0xffffffff;
constexpr QRgb Grey = 0xffc0c0c0;

QRgb at(const RasterCanvas &c, int x, int y) {
    return c.image().pixel(x, y);
}

// The loop runs over width() and height(), which are picture units. They equal the bitmap's size
// only at scale 1, so on a scaled canvas this would count just the top left part.
int countOf(const RasterCanvas &c, QRgb colour) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            n += at(c, x, y) == colour;
    return n;
}

class RasterCanvasTest : public ::testing::Test {
protected:
    // Each test gets its own white canvas, so ink counts start from zero.
    RasterCanvas canvas{testFont(), 100, 100};
};

TEST(PictureFont, ReadsAsAnEightPointDialogFont) {
    RasterCanvas canvas(testFont());
    // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(testFont().pixelSize(), 11);
    EXPECT_EQ(canvas.textHeight("A"), 13);
    EXPECT_EQ(canvas.textHeight(""), 13) << "the line height, whatever the text";
    EXPECT_GT(canvas.textWidth("a,b"), canvas.textWidth("a"));
    EXPECT_EQ(canvas.textWidth(""), 0);
}

TEST(PictureFont, MissingFileIsOneSentenceNamingIt) {
    QString error;
    EXPECT_FALSE(loadPictureFont(error, QStringLiteral("/nonexistent/NoSuchFont.ttf")));
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot load the picture font \"/nonexistent/NoSuchFont.ttf\". ")))
        << error.toStdString();
    // Beside the path, the message must name the package that provides the font.
    EXPECT_TRUE(error.contains(QStringLiteral("fonts-dejavu-core"))) << error.toStdString();
}

// The same box is given from different corners, and one set of expectations serves them all: the
// order of the corners must not matter.
struct FrameCase {
    const char *name;
    int x1, y1, x2, y2;
};

void PrintTo(const FrameCase &c, std::ostream *os) {
    *os << c.name;
}

class RectangleFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RectangleFrame, OutlinesThePixelsBeforeTheRightAndBottomEdges) {
    const FrameCase &c = GetParam();
    RasterCanvas canvas(testFont(), 20, 10);
    canvas.setBrushColor(Silver);
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    // The four corners, then a point inside the top edge and one inside the right edge. The box
    // ends at 20 and 10, so its last column is 19 and its last row 9.
    for (const auto &[x, y] :
         std::array<std::pair<int, int>, 6>{{{0, 0}, {19, 0}, {0, 9}, {19, 9}, {10, 0}, {19, 5}}})
        EXPECT_EQ(at(canvas, x, y), Ink) << x << "," << y;
    EXPECT_EQ(at(canvas, 1, 1), Grey);
    EXPECT_EQ(at(canvas, 18, 8), Grey);
    // Two full rows of 20 and two columns of the 8 rows between them make 56. A doubled or spilt
    // frame line would change the count even where no single pixel is probed.
    EXPECT_EQ(countOf(canvas, Ink), 2 * 20 + 2 * 8);
}

INSTANTIATE_TEST_SUITE_P(Corners, RectangleFrame,
                         ::testing::Values(FrameCase{"TopLeftThenBottomRight", 0, 0, 20, 10},
                                           FrameCase{"BottomRightThenTopLeft", 20, 10, 0, 0},
                                           FrameCase{"TopRightThenBottomLeft", 20, 0, 0, 10}),
                         [](const auto &info) { return info.param.name; });

TEST_F(RasterCanvasTest, ArrowPolygonFillsItsHeadUpToTheTip) {
    canvas.setBrushColor(Black);
    // The outline runs along the shaft to (70, 35), round the head through the tip, and back to
    // (70, 35), so the closing edge retraces the shaft. The shaft encloses no area and stays one
    // pixel thick.
    const std::array<Point, 6> arrow{{{15, 35}, {70, 35}, {70, 32}, {80, 35}, {70, 38}, {70, 35}}};
    canvas.polygon(arrow);
    EXPECT_EQ(at(canvas, 80, 35), Ink) << "the tip";
    EXPECT_EQ(at(canvas, 15, 35), Ink) << "the source";
    EXPECT_EQ(at(canvas, 40, 35), Ink) << "the shaft";
    EXPECT_EQ(at(canvas, 40, 34), Paper);
    // The upper side of the head falls from (70, 32) to (80, 35), so at x = 74 it is at 33.2, and
    // row 34 lies inside.
    EXPECT_EQ(at(canvas, 74, 34), Ink) << "inside the head";
    EXPECT_EQ(at(canvas, 81, 35), Paper);
    EXPECT_EQ(at(canvas, 14, 35), Paper);
}

TEST_F(RasterCanvasTest, LineToLeavesItsEndPixelUnpainted) {
    canvas.moveTo(2, 2);
    canvas.lineTo(10, 2);
    canvas.lineTo(10, 9);
    // A line of no length paints nothing, so (10, 9) stays white although it is both start and end
    // here.
    canvas.lineTo(10, 9);
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(at(canvas, x, 2), Ink) << x;
    EXPECT_EQ(at(canvas, 10, 2), Ink) << "start of the second line";
    EXPECT_EQ(at(canvas, 10, 8), Ink);
    EXPECT_EQ(at(canvas, 10, 9), Paper) << "end of the last line";
    // The first line covers x from 2 to 9, which is 8 pixels, and the second y from 2 to 8, which
    // is 7. The corner (10, 2) belongs to the second line only, so nothing is counted twice.
    EXPECT_EQ(countOf(canvas, Ink), 8 + 7);
}

TEST_F(RasterCanvasTest, EllipseFitsInsideItsBox) {
    canvas.setBrushColor(Silver);
    // The corners come bottom right first. The box still covers 20 to 49 each way, so the outline
    // touches its sides at 20 and 49 and the middle is at 35.
    canvas.ellipse(50, 50, 20, 20);
    EXPECT_EQ(at(canvas, 20, 35), Ink);
    EXPECT_EQ(at(canvas, 49, 35), Ink);
    EXPECT_EQ(at(canvas, 35, 20), Ink);
    EXPECT_EQ(at(canvas, 35, 49), Ink);
    EXPECT_EQ(at(canvas, 35, 35), Grey);
    EXPECT_EQ(at(canvas, 50, 35), Paper);
    EXPECT_EQ(at(canvas, 35, 50), Paper);
    EXPECT_EQ(at(canvas, 20, 20), Paper);
}

TEST_F(RasterCanvasTest, RoundRectLeavesItsCornersOut) {
    canvas.setBrushColor(Silver);
    // The box covers columns 10 to 39 and rows 10 to 29. Its corner pixels stay white, while the
    // probes halfway along the top and near the middle of the right side meet the straight parts
    // of the outline.
    canvas.roundRect(10, 10, 40, 30);
    EXPECT_EQ(at(canvas, 10, 10), Paper);
    EXPECT_EQ(at(canvas, 39, 29), Paper);
    EXPECT_EQ(at(canvas, 25, 10), Ink);
    EXPECT_EQ(at(canvas, 39, 20), Ink);
    EXPECT_EQ(at(canvas, 25, 20), Grey);
    EXPECT_EQ(at(canvas, 40, 20), Paper);
}

TEST_F(RasterCanvasTest, TextOutPaintsItsBoxInTheBrushColour) {
    canvas.setBrushColor(Silver);
    canvas.setFontColor({255, 0, 0});
    const int w = canvas.textWidth("ab");
    const int h = canvas.textHeight("ab");
    canvas.textOut(10, 20, "ab");
    EXPECT_EQ(at(canvas, 10, 20), Grey);
    // The background is exactly as wide and high as the measured text: the last column is 10 + w -
    // 1, and the pixel after it is untouched.
    EXPECT_EQ(at(canvas, 10 + w - 1, 20), Grey);
    EXPECT_EQ(at(canvas, 10, 20 + h - 1), Grey);
    EXPECT_EQ(at(canvas, 10 + w, 20), Paper);
    EXPECT_EQ(at(canvas, 10, 20 + h), Paper);
    EXPECT_EQ(at(canvas, 9, 20), Paper);
    // countOf matches exactly, so blended pixels at the edges of letters do not count, only those
    // in pure red.
    EXPECT_GT(countOf(canvas, qRgb(255, 0, 0)), 10) << "the letters, in the font colour";
    canvas.moveTo(0, 90);
    canvas.lineTo(50, 90);
    EXPECT_EQ(at(canvas, 0, 90), Ink) << "the pen is black again after the text";
}

TEST_F(RasterCanvasTest, ResizeGivesAWhitePictureOfTheNewSize) {
    // The old frame is drawn first, so that any ink carried over by the resize would spoil the
    // count of white pixels.
    canvas.rectangle(0, 0, 100, 100);
    canvas.resize(30, 7);
    EXPECT_EQ(canvas.image().size(), QSize(30, 7));
    EXPECT_EQ(countOf(canvas, Paper), 30 * 7);
    canvas.rectangle(0, 0, 30, 7);
    EXPECT_EQ(at(canvas, 29, 6), Ink) << "the painter draws on the new bitmap";
}

// Far-away coordinates must neither hang QPainter nor bend what shows of the shape.
TEST_F(RasterCanvasTest, HorizontalLineFromFarOutsideCrossesThePicture) {
    // The two ends are 2^32 - 1 apart, which does not fit an int, so the length cannot be worked
    // out in int arithmetic.
    canvas.moveTo(INT_MIN, 50);
    canvas.lineTo(INT_MAX, 50);
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(at(canvas, x, 50), Ink) << x;
    EXPECT_EQ(countOf(canvas, Ink), 100);
}

TEST_F(RasterCanvasTest, SlantedLineFromFarOutsideKeepsItsCourse) {
    // Both ends satisfy y = x + 50, so the line enters at (0, 50) and leaves at (49, 99): 50
    // pixels. Clipping that moved an end without keeping the slope would shift it off this
    // diagonal.
    canvas.moveTo(-1'000'000'000, -999'999'950);
    canvas.lineTo(1'000'000'000, 1'000'000'050);
    for (int x = 0; x < 50; ++x) {
        ASSERT_EQ(at(canvas, x, x + 50), Ink) << x;
        ASSERT_EQ(at(canvas, x, x + 48), Paper) << x;
    }
    EXPECT_EQ(countOf(canvas, Ink), 50);
}

TEST_F(RasterCanvasTest, LineWhollyOutsideDrawsNothing) {
    canvas.moveTo(INT_MIN, INT_MIN);
    canvas.lineTo(INT_MIN, INT_MAX);
    // This line comes from far below on the left and stops one pixel diagonally outside (0, 0), so
    // rounding towards the picture would leave a mark.
    canvas.lineTo(-1, -1);
    EXPECT_EQ(countOf(canvas, Paper), 100 * 100);
}

TEST_F(RasterCanvasTest, HugeShapesShowOnlyTheirVisiblePart) {
    canvas.setBrushColor(Silver);
    canvas.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(countOf(canvas, Grey), 100 * 100) << "the frame lies far outside";

    // Only the left side is far away. The right edge must still fall on column 49 and the bottom
    // edge on row 29, with the grey of the previous box left from row 30 on.
    canvas.rectangle(-1'000'000'000, 10, 50, 30);
    EXPECT_EQ(at(canvas, 0, 10), Ink);
    EXPECT_EQ(at(canvas, 49, 20), Ink);
    EXPECT_EQ(at(canvas, 0, 29), Ink);
    EXPECT_EQ(at(canvas, 0, 30), Grey);

    canvas.setBrushColor(White);
    // A circle with its top at y = 60: over a hundred pixels it is flat.
    canvas.ellipse(-1'000'000'000, 60, 1'000'000'000, INT_MAX);
    // The half axes are about a thousand million pixels, so at x = 99 the curve has sunk by only
    // some five millionths of a pixel. Row 60 must therefore be ink all the way across, and the
    // white in row 61 shows that the inside was filled over the grey.
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(at(canvas, x, 59), Grey) << x;
        ASSERT_EQ(at(canvas, x, 60), Ink) << x;
        ASSERT_EQ(at(canvas, x, 61), Paper) << x;
    }

    // Both rounded ends lie far outside, so within the picture only two straight lines show, in
    // rows 70 and 89.
    canvas.roundRect(-1'000'000'000, 70, INT_MAX, 90);
    EXPECT_EQ(at(canvas, 0, 70), Ink);
    EXPECT_EQ(at(canvas, 99, 89), Ink);
    EXPECT_EQ(at(canvas, 50, 80), Paper);
}

TEST_F(RasterCanvasTest, ArrowFromFarOutsideShowsItsShaftAndHead) {
    canvas.setBrushColor(Black);
    // Only the source is moved far away; the head has the same points as in
    // ArrowPolygonFillsItsHeadUpToTheTip and must look the same.
    const std::array<Point, 6> arrow{
        {{INT_MIN, 35}, {70, 35}, {70, 32}, {80, 35}, {70, 38}, {70, 35}}};
    canvas.polygon(arrow);
    for (int x = 0; x <= 80; ++x)
        ASSERT_EQ(at(canvas, x, 35), Ink) << x;
    EXPECT_EQ(at(canvas, 81, 35), Paper);
    EXPECT_EQ(at(canvas, 74, 34), Ink);
    // Row 34 beside the shaft must stay white: a shifted source would tilt or thicken the shaft.
    EXPECT_EQ(at(canvas, 50, 34), Paper);
}

TEST_F(RasterCanvasTest, LongTextFromFarLeftShowsItsTail) {
    const std::string text(100'000, 'W');
    const int w = canvas.textWidth(text);
    canvas.setBrushColor(Silver);
    // Starting at 50 - w makes the box end just before column 50, so its last grey column is 49
    // however wide the text measures.
    canvas.textOut(50 - w, 10, text);
    EXPECT_EQ(at(canvas, 49, 10), Grey);
    EXPECT_EQ(at(canvas, 50, 10), Paper);
    int ink = 0;
    // Rows 10 to 22 are the 13 pixels of the line height at this font size.
    for (int y = 10; y < 23; ++y)
        for (int x = 0; x < 50; ++x)
            ink += at(canvas, x, y) == Ink;
    EXPECT_GT(ink, 50) << "the last letters are drawn";
    // These two calls have only to return. At INT_MAX the right end, x plus the width, no longer
    // fits an int.
    canvas.textOut(INT_MIN, INT_MIN, text);
    canvas.textOut(INT_MAX, INT_MAX, text);
}

// QFontMetrics wrapped past about 33 million pixels: a long enough label measured negative and
// was not drawn at all. A large font gets there with a shorter text.
TEST(RasterCanvasText, LongTextKeepsAPositiveWidthAndIsDrawn_fixedPointOverflow) {
    QFont big = testFont();
    big.setPixelSize(400);
    RasterCanvas canvas(big, 100, 100);
    const std::string text(200'000, 'W');
    // Kept as long long because the products below are formed from it, and one * 200'000 need not
    // fit an int.
    const long long one = canvas.textWidth("W");
    const long long all = canvas.textWidth(text);
    // This limit is 2^25, which is 2^31 / 64: the point where a 32-bit number with six fraction
    // bits wraps. With 200,000 letters, each must be wider than about 168 pixels to pass it.
    EXPECT_GT(one * 200'000, 33'554'432) << "the text must be long enough to overflow";
    // The width of one letter is rounded to whole pixels, so the sum may be off by up to one pixel
    // for each letter.
    EXPECT_NEAR(static_cast<double>(all), static_cast<double>(one) * 200'000, 200'000.0);
    canvas.setBrushColor(Silver);
    canvas.textOut(0, 0, text);
    EXPECT_NE(countOf(canvas, Paper), 100 * 100) << "the text is drawn";
}

// A text's width is kept from one measure to the next (every long text, the last short one);
// a new font must measure it anew, and a text that differs only in its last byte is another
// text.
TEST(RasterCanvasText, KeptWidthOfATextFollowsTheFontAndTheBytes) {
    for (const std::size_t length : {1000, 10}) {
        SCOPED_TRACE(length);
        RasterCanvas canvas(testFont(), 100, 100);
        std::string text(length, 'i');
        const int narrow = canvas.textWidth(text);
        // The length stays the same and only the last byte changes, so a kept width looked up by
        // length or by the start of the text would be wrong here.
        text.back() = 'W';
        EXPECT_GT(canvas.textWidth(text), narrow);
        QFont big = testFont();
        big.setPixelSize(22);
        canvas.setFont(big);
        // Going from 11 to 22 pixels about doubles the width. Asking for more than one and a half
        // times leaves room for rounding, yet a width kept from the old font would fall short.
        EXPECT_GT(canvas.textWidth(text), 3 * narrow / 2);
    }
}

// Straight lines, boxes and text backgrounds cover, at a larger scale, exactly the squares of
// the pixels they cover at 1: the same geometry, each pixel scale by scale, without blur.
struct ScaledCase {
    const char *name;
    // Takes the Canvas interface, so the very same calls go to the plain and to the scaled canvas.
    std::function<void(Canvas &)> draw;
};

void PrintTo(const ScaledCase &c, std::ostream *os) {
    *os << c.name;
}

class ScaledRasterCanvas : public testing::TestWithParam<std::tuple<ScaledCase, int>> {};

TEST_P(ScaledRasterCanvas, CoversTheSquaresOfThePixelsAtOne) {
    const auto &[shape, scale] = GetParam();
    RasterCanvas one(testFont(), 40, 30);
    RasterCanvas scaled(testFont(), 40, 30, scale);
    shape.draw(one);
    shape.draw(scaled);
    // The scaled canvas still reports its size in picture units; only the bitmap behind it grows,
    // for instance to 120 by 90 at scale 3.
    ASSERT_EQ(scaled.width(), 40);
    ASSERT_EQ(scaled.height(), 30);
    ASSERT_EQ(scaled.scale(), scale);
    ASSERT_EQ(scaled.image().size(), QSize(40 * scale, 30 * scale));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Each picture pixel owns a block of scale by scale bitmap pixels. At scale 3, picture
            // pixel (4, 6) is the block from (12, 18) to (14, 20), and all nine must have the
            // colour found at scale 1. The assertion stops at the first mismatch, which keeps a
            // failure readable.
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    ASSERT_EQ(scaled.image().pixel(x * scale + dx, y * scale + dy),
                              one.image().pixel(x, y))
                        << "picture pixel " << x << ',' << y << " part " << dx << ',' << dy;
                }
            }
        }
    }
}

// Six shapes at three scales give 18 tests.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledRasterCanvas,
    testing::Combine(testing::Values(ScaledCase{"HorizontalLine",
                                                [](Canvas &c) {
                                                    c.moveTo(3, 5);
                                                    c.lineTo(30, 5);
                                                }},
                                     ScaledCase{"VerticalLineInSilver",
                                                [](Canvas &c) {
                                                    c.setPenColor(Silver);
                                                    c.moveTo(7, 2);
                                                    c.lineTo(7, 25);
                                                }},
                                     ScaledCase{"FilledBox",
                                                [](Canvas &c) {
                                                    c.setBrushColor(Silver);
                                                    c.rectangle(4, 6, 33, 21);
                                                }},
                                     ScaledCase{"FrameOfThePicture",
                                                [](Canvas &c) { c.rectangle(0, 0, 40, 30); }},
                                     ScaledCase{"BoxPartlyOutside",
                                                [](Canvas &c) { c.rectangle(-10, 20, 10, 50); }},
                                     ScaledCase{"TextBackgroundWithoutText",
                                                [](Canvas &c) {
                                                    c.setBrushColor(Silver);
                                                    // A space has a background but no ink. Real letters
                                                    // are drawn finer at a larger scale and would not
                                                    // match block by block.
                                                    c.textOut(5, 5, " ");
                                                }}),
                     testing::Values(2, 3, 4)),
    [](const testing::TestParamInfo<std::tuple<ScaledCase, int>> &info) {
        // Gives names such as FilledBoxAt3, which stay unique because each pair of shape and scale
        // occurs once.
        return std::string(std::get<0>(info.param).name) + "At" +
               std::to_string(std::get<1>(info.param));
    });

// Texts are measured as at 1, so label boxes keep their size; the letters are drawn larger.
TEST(ScaledRasterCanvasText, MeasuresAsAtOneAndDrawsLarger) {
    RasterCanvas one(testFont(), 60, 20);
    RasterCanvas scaled(testFont(), 60, 20, 3);
    EXPECT_EQ(scaled.textWidth("abc"), one.textWidth("abc"));
    EXPECT_EQ(scaled.textHeight("abc"), one.textHeight("abc"));
    one.textOut(2, 2, "W");
    scaled.textOut(2, 2, "W");
    // The ink of the letter covers about nine times as many pixels, within the box of its
    // pixels at 1 drawn three times as large.
    const auto inked = [](const QImage &image) {
        int n = 0;
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++n;
                    // The box starts out empty, and uniting an empty QRect with another yields the
                    // other, so the first inked pixel needs no special case.
                    box |= QRect(x, y, 1, 1);
                }
        return std::pair{n, box};
    };
    const auto [oneInk, oneBox] = inked(one.image());
    const auto [scaledInk, scaledBox] = inked(scaled.image());
    ASSERT_GT(oneInk, 0);
    // Three times the width and height means nine times the ink; the bounds of 5 and 13 allow for
    // the finer shape of the larger letter.
    EXPECT_GT(scaledInk, 5 * oneInk);
    EXPECT_LT(scaledInk, 13 * oneInk);
    // Leaves a margin of one picture pixel, three bitmap pixels, on each side. Ink in columns 4 to
    // 8 at scale 1 would allow columns 9 to 29 here.
    const QRect grown(oneBox.x() * 3 - 3, oneBox.y() * 3 - 3, oneBox.width() * 3 + 6,
                      oneBox.height() * 3 + 6);
    EXPECT_TRUE(grown.contains(scaledBox)) << scaledBox.x() << ',' << scaledBox.y() << ' '
                                           << scaledBox.width() << 'x' << scaledBox.height();
}

} // namespace
} // namespace rgfa
