// The XML of JFLAP files read without Qt: what XML allows (references, CDATA, comments, other
// encodings) and what it does not, each fault with its line.

#include "jflap/jflapxml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rgfa {
namespace {

using Kind = JflapProblem::Kind;
using namespace std::string_literals;

// One row of the table below: a whole file's text and what must come out of it. gtest builds the
// test's name from `name`, so it holds letters and digits alone and differs from row to row.
struct ReadCase {
    const char *name;
    std::string text;
    std::string stateName; //!< the first state's name
    std::string read;      //!< the first transition's letters
    int stateLine;         //!< the first state's line
};

class JflapXmlReads : public ::testing::TestWithParam<ReadCase> {};

// The assertions stop the test before `document` is dereferenced or `front()` is called on an
// empty list, which would be undefined. The problem goes into the message, so a refused text shows
// what was refused and where.
TEST_P(JflapXmlReads, TheFirstStateAndMove) {
    const JflapReading reading = readJflapText(GetParam().text);
    ASSERT_FALSE(reading.problem) << reading.problem.subject << " at " << reading.problem.line;
    ASSERT_TRUE(reading.document);
    ASSERT_FALSE(reading.document->states.empty());
    ASSERT_FALSE(reading.document->transitions.empty());
    EXPECT_EQ(reading.document->type, JflapDocument::Type::Automaton);
    EXPECT_EQ(reading.document->states.front().name, GetParam().stateName);
    EXPECT_EQ(reading.document->transitions.front().read, GetParam().read);
    EXPECT_EQ(reading.document->states.front().line, GetParam().stateLine);
}

// A small automaton around the first state's start tag `state` and the letters `read`.
std::string automaton(const std::string &state, const std::string &read,
                      const std::string &head = "<?xml version=\"1.0\"?>\n") {
    return head + "<structure>\n<type>fa</type>\n" + state +
           "<x>1</x><y>2</y><initial/><final/></state>\n"
           "<transition><from>0</from><to>0</to><read>" +
           read + "</read></transition>\n</structure>\n";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JflapXmlReads,
    ::testing::Values(
        ReadCase{"Plain", automaton("<state id=\"0\" name=\"q0\">", "a"), "q0", "a", 4},
        ReadCase{"References", automaton("<state id=\"0\" name=\"q&amp;&#48;&#x31;\">", "&#x61;b"),
                 "q&01", "ab", 4},
        ReadCase{"Cdata", automaton("<state id='0' name='q0'>", "<![CDATA[ab]]>"), "q0", "ab", 4},
        ReadCase{"CommentsAndInstructions",
                 "<!-- made by hand -->\n<?page no?>\n" +
                     automaton("<state id=\"0\" name=\"q0\">", "a<!-- b -->", ""),
                 "q0", "a", 5},
        ReadCase{"TagOverTwoLines", automaton("<state id=\"0\"\n name=\"q0\">", "a"), "q0", "a", 5},
        ReadCase{"AttributeLineEndsAsSpaces", automaton("<state id=\"0\" name=\"q\n0\">", "a"),
                 "q 0", "a", 5},
        ReadCase{"WindowsLineEnds",
                 "<?xml version=\"1.0\"?>\r\n<structure>\r\n<type>fa</type>\r\n<state id=\"0\" "
                 "name=\"q0\"><initial/></state>\r\n<transition><from>0</from><to>0</to>"
                 "<read>a</read></transition>\r\n</structure>\r\n",
                 "q0", "a", 4},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF" + automaton("<state id=\"0\" name=\"q0\">", "a"),
                 "q0", "a", 4},
        ReadCase{"Latin1Declared",
                 automaton("<state id=\"0\" name=\"q\xE9\">", "a",
                           "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"),
                 "q\xC3\xA9", "a", 4}),
    [](const auto &info) { return std::string(info.param.name); });

// Builds the UTF-16 text by hand from a UTF-8 one and expects the name back in UTF-8, so both the
// mark and the change of encoding are tested.
TEST(JflapXml, ReadsUtf16WithItsMark) {
    const std::string utf8 = automaton("<state id=\"0\" name=\"q\xD0\x96\">", "a",
                                       "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
    // FF FE is the little-endian mark, so every unit after it is written low byte first.
    std::string utf16 = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The text is ASCII but for one Cyrillic letter, U+0416.
        if (utf8.compare(i, 2, "\xD0\x96") == 0) {
            // U+0416 as a unit is 16 04, low byte first. It takes two bytes in UTF-8, so `i` moves
            // on once more to pass over the second.
            utf16 += "\x16\x04"s;
            ++i;
        } else {
            // An ASCII character is its own byte and then a zero high byte: "<" becomes 3C 00.
            utf16 += utf8[i];
            utf16 += '\0';
        }
    }
    const JflapReading reading = readJflapText(utf16);
    ASSERT_TRUE(reading.document) << reading.problem.subject;
    EXPECT_EQ(reading.document->states.front().name, "q\xD0\x96");
}

// One text that must be refused, with the kind of problem and the line it is reported on.
struct FaultCase {
    const char *name;
    std::string text;
    Kind kind;
    int line;
};

class JflapXmlFaults : public ::testing::TestWithParam<FaultCase> {};

// A refused text gives no document at all, not even the part read before the fault. The subject is
// printed with each mismatch to tell which fault was found instead.
TEST_P(JflapXmlFaults, GiveTheirProblemAndLine) {
    const JflapReading reading = readJflapText(GetParam().text);
    EXPECT_FALSE(reading.document);
    EXPECT_EQ(reading.problem.kind, GetParam().kind) << reading.problem.subject;
    EXPECT_EQ(reading.problem.line, GetParam().line) << reading.problem.subject;
    // Text that is not XML must also say what is wrong with it; for the other kinds the subject is
    // left unchecked.
    if (GetParam().kind == Kind::NotXml) {
        EXPECT_FALSE(reading.problem.subject.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JflapXmlFaults,
    ::testing::Values(
        FaultCase{"RepeatedAttribute", "<structure>\n<state id=\"0\" id=\"1\"/>\n</structure>",
                  Kind::NotXml, 2},
        FaultCase{"UnquotedAttribute", "<structure>\n\n<state id=0/>\n</structure>", Kind::NotXml,
                  3},
        FaultCase{"LessThanInAttribute", "<structure>\n<state id=\"<\"/></structure>", Kind::NotXml,
                  2},
        FaultCase{"NotUtf8", "<structure>\n<type>f\xFF</type>\n</structure>", Kind::NotXml, 2},
        FaultCase{"ControlCharacter", "<structure>\n\n<type>f\x01</type>\n</structure>",
                  Kind::NotXml, 3},
        FaultCase{"Surrogate", "<structure>\n<type>\xED\xA0\x80</type>\n</structure>", Kind::NotXml,
                  2},
        FaultCase{"UnclosedComment", "<structure>\n<!-- no end\n\n", Kind::NotXml, 4},
        FaultCase{"TextBeforeTheRoot", "\nfa<structure/>", Kind::NotXml, 2},
        FaultCase{"CdataEndInText", "<structure>\n<type>a]]>b</type></structure>", Kind::NotXml, 2},
        FaultCase{"ReferenceWithoutEnd", "<structure>\n<type>&amp fa</type></structure>",
                  Kind::NotXml, 2},
        FaultCase{"NoCharacterReference", "<structure>\n<type>&#0;</type></structure>",
                  Kind::NotXml, 2},
        FaultCase{"SecondDeclaration", "<?xml version=\"1.0\"?>\n<?xml version=\"1.0\"?><a/>",
                  Kind::NotXml, 2},
        FaultCase{"OtherEncoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<structure/>",
                  Kind::NotXml, 1},
        FaultCase{"VersionTwo", "<?xml version=\"2.0\"?>\n<structure/>", Kind::NotXml, 1},
        FaultCase{"DocumentTypeWithoutSubset",
                  "<!DOCTYPE structure SYSTEM \"x.dtd\">\n<structure/>", Kind::DocumentType, 1},
        FaultCase{"RootAlone", "<structure/>", Kind::UnknownType, 1},
        FaultCase{"OnlyAComment", "<!-- nothing -->\n", Kind::NotXml, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// A text for `<x>` and the number it must give; `value` is compared only where `number` is true,
// so the zeros in the other rows mean nothing.
struct CoordinateCase {
    const char *name;
    const char *text;
    bool number;
    float value;
};

class JflapXmlCoordinate : public ::testing::TestWithParam<CoordinateCase> {};

// Read the same in every locale: a comma is never a decimal point.
TEST_P(JflapXmlCoordinate, IsANumberOrNone) {
    const JflapReading reading =
        readJflapText(std::string("<structure><type>fa</type>\n<state id=\"0\"><x>") +
                      GetParam().text + "</x><y>0</y><initial/></state></structure>");
    // A bad coordinate is a problem of the whole file rather than a zero in its place, and the
    // checks on the document below do not apply.
    if (!GetParam().number) {
        EXPECT_EQ(reading.problem.kind, Kind::BadNumber);
        EXPECT_EQ(reading.problem.line, 2);
        return;
    }
    ASSERT_TRUE(reading.document) << reading.problem.subject;
    // Exact comparison is sound here because each expected value, such as -3.25 or 0.5, has an
    // exact float form.
    EXPECT_EQ(reading.document->states.front().x, GetParam().value);
}

// The refused texts are those a looser parser would let through: "1,5" and "1e" both start with a
// valid 1, so the whole text must be used up; 1e39 fits a double but is past the largest float,
// about 3.4e38; and C's `strtof` would take "0x10" as 16.
INSTANTIATE_TEST_SUITE_P(Texts, JflapXmlCoordinate,
                         ::testing::Values(CoordinateCase{"Whole", "120", true, 120.0f},
                                           CoordinateCase{"SignedWithExponent", "+1.5e2", true,
                                                          150.0f},
                                           CoordinateCase{"Negative", "-3.25", true, -3.25f},
                                           CoordinateCase{"FractionAlone", ".5", true, 0.5f},
                                           CoordinateCase{"PointAtTheEnd", "7.", true, 7.0f},
                                           CoordinateCase{"Spaced", "  42\n", true, 42.0f},
                                           CoordinateCase{"Comma", "1,5", false, 0},
                                           CoordinateCase{"Word", "left", false, 0},
                                           CoordinateCase{"PastAFloat", "1e39", false, 0},
                                           CoordinateCase{"ExponentWithoutDigits", "1e", false, 0},
                                           CoordinateCase{"Hexadecimal", "0x10", false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The size must win over other faults: the cut text has lost its closing tags, yet it must be
// called too large and not badly formed.
TEST(JflapXml, PastTheLimitStopsThere) {
    std::string text = "<structure>\n<type>fa</type>\n<note>";
    // Stops at the first size above the limit, so the limit is passed inside the note, before any
    // closing tag.
    while (text.size() <= JflapByteLimit)
        text += "a line of a long note\n";
    // Closes the elements so that the full text is well-formed and its size is what gets it
    // refused.
    text += "</note></structure>\n";
    const JflapReading reading = readJflapText(text);
    EXPECT_FALSE(reading.document);
    EXPECT_EQ(reading.problem.kind, Kind::TooLarge);
    // Cut one byte past the limit, as a file is read, it gives the same.
    EXPECT_EQ(readJflapText(std::string_view(text).substr(0, JflapByteLimit + 1)).problem.kind,
              Kind::TooLarge);
}

} // namespace
} // namespace rgfa
