/*
 * Draws on an SvgCanvas, finishes it and reads the bytes back as XML, so the checks look at
 * elements and attributes instead of raw markup. Each test passes the result of finish through
 * parse, which gives the drawn elements in document order; names reduces them to their kinds where
 * the sequence matters. Numbers are compared as the strings written, so "115.0" and "115" would
 * differ.
 */
#include "svgcanvas.h"
#include "testfont.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace rgfa {
namespace {

// One drawn element with its own copy of what the reader gave, since the reader moves on. Indexing
// by an attribute the element lacks gives an empty string, so a comparison with a real value fails
// without crashing.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    QString operator[](const char *attribute) const {
        return attributes.value(QLatin1String(attribute)).toString();
    }
};

// The drawn elements in document order, below the root <svg> and its group.
std::vector<Element> parse(const QByteArray &svg, QXmlStreamAttributes *root = nullptr) {
    QXmlStreamReader reader(svg);
    std::vector<Element> elements;
    // Counts the open elements: 1 inside the root, 2 inside its group, 3 inside a drawn element.
    // Anything nested deeper is not collected.
    int depth = 0;
    // Malformed XML also ends this loop, because atEnd turns true on an error; the check after the
    // loop tells that from a proper end.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1 && root)
                *root = reader.attributes();
            if (depth == 3)
                elements.push_back({reader.name().toString(), reader.attributes(), {}});
        } else if (reader.isEndElement()) {
            --depth;
        } else if (reader.isCharacters() && depth == 3 && !elements.empty()) {
            // Appended, not assigned, because the reader may hand over one element's text in
            // several pieces.
            elements.back().text += reader.text();
        }
    }
    // EXPECT and not ASSERT: a fatal assertion needs a function returning void.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

std::vector<QString> names(const std::vector<Element> &elements) {
    std::vector<QString> result;
    for (const Element &e : elements)
        result.push_back(e.name);
    return result;
}

TEST(SvgCanvas, CopiesEveryCallInOrderWithItsCoordinates) {
    SvgCanvas canvas(testFont(), 300, 200);
    canvas.rectangle(0, 0, 300, 200);
    canvas.setPenColor(Silver);
    canvas.setBrushColor(Silver);
    // The corners are given in reverse, right before left and bottom before top. The element must
    // still start at 10,20 with width 40 - 10 - 1 = 29 and height 30 - 20 - 1 = 9.
    canvas.roundRect(40, 30, 10, 20);
    canvas.setPenColor(Black);
    canvas.setBrushColor(Black);
    const std::array<Point, 6> arrow{{{35, 35}, {90, 35}, {90, 32}, {100, 35}, {90, 38}, {90, 35}}};
    canvas.polygon(arrow);
    canvas.setBrushColor(White);
    canvas.ellipse(100, 100, 130, 131);
    canvas.moveTo(1, 2);
    canvas.lineTo(5, 6);
    canvas.lineTo(7, 2);
    // Moving the pen ends the first polyline; the second is still open when finish is called and
    // must be written out too.
    canvas.moveTo(50, 50);
    canvas.lineTo(60, 60);

    QXmlStreamAttributes root;
    const std::vector<Element> e = parse(canvas.finish(), &root);
    EXPECT_EQ(root.value(QLatin1String("width")), QLatin1String("300"));
    EXPECT_EQ(root.value(QLatin1String("height")), QLatin1String("200"));
    EXPECT_EQ(root.value(QLatin1String("viewBox")), QLatin1String("0 0 300 200"));
    // Fatal, because the lines below index up to e[5].
    ASSERT_EQ(names(e),
              (std::vector<QString>{"rect", "rect", "polygon", "ellipse", "polyline", "polyline"}));

    EXPECT_EQ(e[0]["width"], "299") << "on the half-pixel grid, through the last pixel";
    EXPECT_EQ(e[0]["height"], "199");
    // No colour was set before this rectangle, so these are the colours a new canvas starts with.
    EXPECT_EQ(e[0]["fill"], "#ffffff");
    EXPECT_EQ(e[0]["stroke"], "#000000");

    EXPECT_EQ(e[1]["x"], "10");
    EXPECT_EQ(e[1]["y"], "20");
    EXPECT_EQ(e[1]["width"], "29");
    EXPECT_EQ(e[1]["height"], "9");
    EXPECT_EQ(e[1]["rx"], "5");
    EXPECT_EQ(e[1]["fill"], "#c0c0c0");
    EXPECT_EQ(e[1]["stroke"], "#c0c0c0");

    EXPECT_EQ(e[2]["points"], "35,35 90,35 90,32 100,35 90,38 90,35");
    EXPECT_EQ(e[2]["fill"], "#000000");

    // The right and bottom bounds are exclusive: x runs from 100 to 129, giving centre 114.5 and
    // radius 14.5, and y from 100 to 130, giving 115.0 and 15.0.
    EXPECT_EQ(e[3]["cx"], "114.5");
    EXPECT_EQ(e[3]["cy"], "115.0");
    EXPECT_EQ(e[3]["rx"], "14.5");
    EXPECT_EQ(e[3]["ry"], "15.0");
    EXPECT_EQ(e[3]["fill"], "#ffffff");

    EXPECT_EQ(e[4]["points"], "1,2 5,6 7,2");
    // A line is not filled, though the brush was white when it was drawn.
    EXPECT_EQ(e[4]["fill"], "none");
    EXPECT_EQ(e[5]["points"], "50,50 60,60");
}

// The bitmap shows nothing of a shape wholly outside the picture, so neither does the SVG;
// one that reaches in, even by its outline alone, is kept whole.
TEST(SvgCanvas, LeavesOutWhatLiesWhollyOutsideThePicture) {
    SvgCanvas canvas(testFont(), 100, 80);
    const std::array<Point, 3> farTriangle{{{300, 300}, {310, 300}, {305, 310}}};
    const std::array<Point, 3> edgeTriangle{{{-20, 40}, {0, 40}, {-10, 50}}};
    canvas.rectangle(-50, -50, -10, -10); // above and left
    canvas.rectangle(-10, -10, 5, 5);     // its corner inside
    canvas.ellipse(200, 10, 230, 40);     // right
    // The rows are 0 to 79, so an ellipse starting at 79 still touches the picture.
    canvas.ellipse(10, 79, 40, 120);      // its top on the last row
    canvas.roundRect(10, 1000, 40, 1020); // far below
    canvas.polygon(farTriangle);          // far away
    canvas.polygon(edgeTriangle);         // touching the left edge
    canvas.moveTo(150, 150);
    canvas.lineTo(300, 300); // a line beside the picture
    // Both ends lie outside, so looking at the end points alone would wrongly drop this line.
    canvas.moveTo(-10, 50);
    canvas.lineTo(200, 50); // a line across it
    canvas.textOut(10, 500, "far below");
    canvas.textOut(-1000, 10, "left");
    canvas.textOut(90, 70, "in");
    const std::vector<Element> e = parse(canvas.finish());
    // The last rect is the background of "in"; the two texts left out must leave no background
    // behind either.
    EXPECT_EQ(names(e),
              (std::vector<QString>{"rect", "ellipse", "polygon", "polyline", "rect", "text"}));
    // Kept shapes are not clipped: the coordinates outside the picture stay as given.
    EXPECT_EQ(e[0]["x"], "-10");
    EXPECT_EQ(e[1]["cy"], "99.0");
    EXPECT_EQ(e[2]["points"], "-20,40 0,40 -10,50");
    EXPECT_EQ(e[3]["points"], "-10,50 200,50");
    EXPECT_EQ(e[5].text, "in");
}

TEST(SvgCanvas, LineToWithoutMoveToStartsAtTheOrigin) {
    SvgCanvas canvas(testFont(), 10, 10);
    canvas.lineTo(3, 4);
    // Changed between two joined lines: the first must keep black, and the second must go on from
    // 3,4 without a moveTo.
    canvas.setPenColor(Silver);
    canvas.lineTo(5, 5);
    const std::vector<Element> e = parse(canvas.finish());
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["points"], "0,0 3,4");
    EXPECT_EQ(e[0]["stroke"], "#000000");
    EXPECT_EQ(e[1]["points"], "3,4 5,5") << "a new colour starts a new line at the pen";
    EXPECT_EQ(e[1]["stroke"], "#c0c0c0");
}

TEST(SvgCanvas, TextSitsOnItsBackgroundWithTheCanvasWidth) {
    SvgCanvas canvas(testFont(), 100, 100);
    canvas.setBrushColor(Silver);
    canvas.textOut(12, 30, "a,b");
    const int width = canvas.textWidth("a,b");
    const std::vector<Element> e = parse(canvas.finish());
    ASSERT_EQ(names(e), (std::vector<QString>{"rect", "text"}));
    EXPECT_EQ(e[0]["x"], "12");
    EXPECT_EQ(e[0]["y"], "30");
    // The background and textLength must both equal what textWidth reports, so the text fills its
    // box whatever font the viewer has.
    EXPECT_EQ(e[0]["width"], QString::number(width));
    EXPECT_EQ(e[0]["height"], "13");
    EXPECT_EQ(e[0]["fill"], "#c0c0c0");
    EXPECT_EQ(e[1].text, "a,b");
    EXPECT_EQ(e[1]["x"], "12");
    EXPECT_EQ(e[1]["textLength"], QString::number(width));
    EXPECT_EQ(e[1]["font-size"], "11px");
    EXPECT_TRUE(e[1]["font-family"].startsWith("DejaVu Sans"));
}

// The last width measured is kept: each text, even one that differs from the last in a byte
// or in its length alone, still has its own width, measured or drawn.
TEST(SvgCanvas, EachTextHasItsOwnWidthWhateverWasMeasuredBefore) {
    SvgCanvas canvas(testFont(), 100, 100);
    const int narrow = canvas.textWidth("iii");
    // Same length as "iii" but another last byte; "ii" below is the opposite case, a mere prefix
    // of the text measured before it.
    EXPECT_GT(canvas.textWidth("iiW"), narrow);
    EXPECT_EQ(canvas.textWidth("iii"), narrow);
    EXPECT_LT(canvas.textWidth("ii"), narrow);
    EXPECT_EQ(canvas.textWidth(""), 0);
    // The empty text was measured last, so a stale width would show here as 0.
    canvas.textOut(0, 0, "iii");
    const std::vector<Element> e = parse(canvas.finish());
    ASSERT_EQ(names(e), (std::vector<QString>{"rect", "text"}));
    EXPECT_EQ(e[0]["width"], QString::number(narrow));
}

TEST(SvgCanvas, AnyBytesInATextStillMakeWellFormedXml) {
    std::string every;
    // Starts at 1 and adds the zero byte last, so the character at index i comes from byte i + 1.
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    every += '\0';
    SvgCanvas canvas(testFont(), 100, 100);
    canvas.textOut(0, 0, every);
    canvas.textOut(0, 20, "<&\"'>");
    canvas.textOut(0, 40, "\xC0\xE1");
    const std::vector<Element> e = parse(canvas.finish());
    // Three texts, each a background and a text element, so the texts stand at the odd indices.
    ASSERT_EQ(e.size(), 6u);
    // One character for each byte: those XML forbids are replaced, not dropped, the zero byte
    // included.
    EXPECT_EQ(e[1].text.size(), 256);
    EXPECT_EQ(e[1].text[0], QChar::ReplacementCharacter) << "byte 1, a control character";
    EXPECT_EQ(e[3].text, "<&\"'>");
    EXPECT_EQ(e[5].text, QString::fromUtf8("Аб")) << "Windows-1251";
}

} // namespace
} // namespace rgfa
