/*
 * Checks the way from grammar lines to exported picture text: label escaping, the plan that
 * decides how states and edges are drawn, the TikZ and DOT writers, and the table of picture
 * formats. Many tests build a Laid, which analyses a grammar and places its states, then take a
 * DiagramPlan from it and either inspect the plan or pass it to a writer. Expected strings are
 * spelled out, so a change in spacing, edge order or number format fails here. The last tests tie
 * the format table to its lookups, its writers and the prose that lists the formats.
 */
#include "analysis/grammar.h"
#include "export/dotwriter.h"
#include "export/formats.h"
#include "export/tikzwriter.h"
#include "export/writerhelpers.h"
#include "layout/layout.h"
#include "layout/plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rgfa {
namespace {

// A grammar analysed and laid out as the window does it, on a 284-pixel picture.
struct Laid {
    // The order matters: analyse fills the state table, and placeStates then gives positions to
    // the rows it finds there.
    explicit Laid(const GrammarLines &lines) {
        analyse(lines, automaton);
        placeStates(284, automaton.stateTable);
    }
    // The plan is worked out from the tables at each call, so a test can change a cell after the
    // layout and see the change in the next plan.
    DiagramPlan plan() const {
        return planDiagram(automaton.stateTable, automaton.transitionTable);
    }
    Automaton automaton;
};

// Eleven alternatives make eight edges, because those between the same two states share one: # and
// a both lead from A to the final state, and aE, bE and the repeated aE lead from B to E. The
// states are A, B, C, E and the final state #, at indexes 0 to 4, which the writers call s0 to s4.
const GrammarLines defaultGrammar = {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// The texts are std::string rather than C strings so that a case can hold a zero byte. The name
// becomes part of the test's name, so it keeps to letters, digits and underscores.
struct EscapeCase {
    const char *name;
    std::string bytes;
    std::string tex;
    std::string dot;
};

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

// Byte 0xE9 is the Cyrillic small short i in Windows-1251; 0x98 is left unassigned there and
// decodes to a C1 control character.
char32_t windows1251(unsigned char byte) {
    // Bytes other than these two stand for themselves, which agrees with the code page for the
    // ASCII bytes used in the cases.
    return byte == 0xE9 ? U'\u0439' : byte == 0x98 ? U'\u0098' : char32_t{byte};
}

// The two escapes treat a byte above ASCII differently. texEscape gets no decoder and prints 0xE9
// as its hex digits, while dotEscape turns it into U+0439 through windows1251 and writes the
// decimal character reference 1081.
TEST_P(EscapeTest, WritesEveryByteAsTextThatPrintsIt) {
    EXPECT_EQ(texEscape(GetParam().bytes), GetParam().tex);
    EXPECT_EQ(dotEscape(GetParam().bytes, windows1251), GetParam().dot);
}

// Graphviz decodes character references in labels, so a bare ampersand has to become reference 38,
// or the entity lookalike would print as a lone ampersand. The nul case is built with a count
// because a string made from a plain literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, EscapeTest,
    testing::Values(EscapeCase{"letters_and_commas", "a,b,#", "a,b,\\#", "a,b,#"},
                    EscapeCase{"tex_specials", "$%&_{}", "\\$\\%\\&\\_\\{\\}", "$%&#38;_{}"},
                    EscapeCase{"tex_commands", "\\~^",
                               "\\textbackslash{}\\textasciitilde{}\\textasciicircum{}", "\\\\~^"},
                    EscapeCase{"glyphs_ot1_lacks", "|<>\"",
                               "\\textbar{}\\textless{}\\textgreater{}\\texttt{\\char34}",
                               "|<>\\\""},
                    EscapeCase{"entity_lookalike", "&amp;", "\\&amp;", "&#38;amp;"},
                    EscapeCase{"code_page_letter", "\xE9", "\\texttt{<E9>}", "&#1081;"},
                    EscapeCase{"control_characters", std::string("\x01\t\x7F", 3),
                               "\\texttt{<01>}\\texttt{<09>}\\texttt{<7F>}", "<01><09><7F>"},
                    EscapeCase{"unassigned_byte", "\x98", "\\texttt{<98>}", "<98>"},
                    EscapeCase{"nul", std::string(1, '\0'), "\\texttt{<00>}", "<00>"}),
    [](const testing::TestParamInfo<EscapeCase> &info) { return std::string(info.param.name); });

// Read as Latin-1, 0xE9 is code point 233 and is written as a reference, while 0x98 falls among
// the C1 control characters and is shown as hex digits in angle brackets.
TEST(DotEscape, WithoutADecoderReadsBytesAsLatin1) {
    EXPECT_EQ(dotEscape("\xE9\x98"), "&#233;<98>");
}

// The shape at the target end picks between the box and circle routes. B to E is straight although
// E to B also exists: the bow goes to the later edge of an opposed pair, so the two do not cover
// each other.
TEST(PlanDiagram, ChoosesTheRoutineThePictureDrawsEachEdgeWith) {
    const DiagramPlan plan = Laid(defaultGrammar).plan();
    // An assertion, not an expectation, because the lines below index the states up to 4.
    ASSERT_EQ(plan.states.size(), 5u);
    EXPECT_EQ(plan.states[0].shape, StateShape::Box);
    EXPECT_EQ(plan.states[1].shape, StateShape::Circle);
    EXPECT_EQ(plan.states[4].name, "#");
    EXPECT_EQ(plan.states[4].x, 115);
    EXPECT_EQ(plan.states[4].y, 115);
    EXPECT_TRUE(plan.startArrow);

    std::vector<std::string> routes;
    for (const PlannedEdge &edge : plan.edges) {
        // Routes that leave an edge out, such as Missing and NotDrawn, fall into "other", which no
        // expected entry holds, so they fail the comparison below.
        const char *route = edge.route == EdgeRoute::Loop       ? "loop"
                            : edge.route == EdgeRoute::Bow      ? "bow"
                            : edge.route == EdgeRoute::ToBox    ? "box"
                            : edge.route == EdgeRoute::ToCircle ? "circle"
                                                                : "other";
        routes.push_back(edge.from + ">" + edge.to + " " + route);
    }
    // The order is that in which the grammar first mentions each pair of states. A repeated pair,
    // such as the second aE of B, joins the earlier edge and adds no entry.
    const std::vector<std::string> expected = {"A># box",    "A>B circle", "A>C circle",
                                               "B>E circle", "B>C circle", "C>C loop",
                                               "C>E circle", "E>B bow"};
    EXPECT_EQ(routes, expected);
}

// No rule defines Z, so the third edge, index 2, has no target row and gets -1. The stop records
// that edge, the reason and the name, yet planning continues: C to the final state and Y to A
// still receive their routes at indexes 3 and 4.
TEST(PlanDiagram, GoesOnPastAMissingEndAndNamesIt) {
    const DiagramPlan plan = Laid({"A->aB|bC", "B->aZ", "C->c", "Y->aA"}).plan();
    ASSERT_EQ(plan.edges.size(), 5u);
    EXPECT_EQ(plan.edges[2].route, EdgeRoute::Missing);
    EXPECT_EQ(plan.edges[2].toState, -1);
    EXPECT_EQ(leftOutNote(plan.edges[2]),
              "left out: the edge from 'B' to 'Z' labelled 'a'; no state is named 'Z'");
    // The stop is optional and is dereferenced below, so the test has to end here when it is
    // empty.
    ASSERT_TRUE(plan.stop);
    EXPECT_EQ(plan.stop->edge, 2);
    EXPECT_EQ(plan.stop->reason, StopReason::MissingTo);
    EXPECT_EQ(plan.stop->name, "Z");
    EXPECT_EQ(plan.edges[3].route, EdgeRoute::ToBox) << "the edges after it are kept";
    EXPECT_EQ(plan.edges[4].route, EdgeRoute::ToCircle);
}

// Two rules for A give the name two rows. The edge from B must resolve to row 0, and it is a bow
// because A to B already runs the other way.
TEST(PlanDiagram, EndsMeetTheFirstRowOfAName) {
    const DiagramPlan plan = Laid({"A->aB", "B->bA", "A->b"}).plan();
    ASSERT_EQ(plan.edges.size(), 3u);
    EXPECT_EQ(plan.edges[1].from, "B");
    EXPECT_EQ(plan.edges[1].toState, 0);
    EXPECT_EQ(plan.edges[1].route, EdgeRoute::Bow);
}

// The tables are filled by hand to give A a kind that maps to no shape. A's row exists, so the
// edge from B is NotDrawn rather than Missing, and the start arrow is dropped because the first
// state has nothing to point at.
TEST(PlanDiagram, TargetOfAnotherKindIsUndrawnAndNoStartArrowPointsAtIt) {
    StateTable states;
    states.setRowCount(2);
    for (int row = 0; row < 2; ++row) {
        states.setCell(ColName, row, std::string(1, char('A' + row)));
        states.setCell(ColX, row, "35");
        // Row 0 stands at y 35 and row 1 at 35 + 80 = 115, so the two states do not overlap.
        states.setCell(ColY, row, std::to_string(35 + 80 * row));
        states.setCell(ColKind, row, row == 0 ? "3" : "2");
    }
    TransitionTable transitions;
    addTransition(transitions, "B", "a", "A");
    const DiagramPlan plan = planDiagram(states, transitions);
    EXPECT_FALSE(plan.startArrow);
    EXPECT_EQ(plan.states[0].shape, StateShape::None);
    EXPECT_EQ(plan.edges[0].route, EdgeRoute::NotDrawn);
    EXPECT_TRUE(contains(leftOutNote(plan.edges[0]), "neither a square nor a circle"));
}

// The plan stores the bad cell as a fault instead of throwing, while the writeTikz overload that
// takes the tables throws. Row 2 is state C, and the edges at indexes 0 and 1 do not touch it, so
// the fault carries index 2.
TEST(PlanDiagram, PositionThatIsNoNumberIsTheFaultTheDrawingMeetsAndExportsRefuse) {
    Laid laid(defaultGrammar);
    laid.automaton.stateTable.setCell(ColX, 2, "x1");
    const DiagramPlan plan = laid.plan();
    ASSERT_TRUE(plan.fault);
    EXPECT_EQ(plan.fault->message, "'x1' is not a valid integer value");
    // The third edge, A to C, is the first step that reads the cell.
    EXPECT_EQ(plan.fault->step, PlanStep::Edge);
    EXPECT_EQ(plan.fault->index, 2);
    EXPECT_THROW(writeTikz(laid.automaton.stateTable, laid.automaton.transitionTable),
                 std::runtime_error);
}

// Both files keep every state wherever it stands; a diagram past the limit is refused with a
// sentence instead of becoming hundreds of megabytes.
TEST(ExportSize, DiagramsPastTheLimitAreRefusedByBothWriters) {
    // The limit itself must still be written; one state more must be refused.
    for (const std::size_t states : {ExportedStateLimit, ExportedStateLimit + 1}) {
        // One state a rule line, and the final state.
        const GrammarLines lines(states - 1, "A->aA");
        // Each repeated line adds a state row, but the loops on A all merge into one edge. That is
        // why the message below counts 10001 states and just 1 transition.
        const DiagramPlan plan = Laid(lines).plan();
        ASSERT_EQ(plan.states.size(), states);
        const bool refused = states > ExportedStateLimit;
        // std::function gives the two lambdas one common type for the list. They refer to the plan
        // of this round, which outlives the inner loop.
        for (const auto &[format, write] : {std::pair<std::string, std::function<std::string()>>{
                                                "TikZ", [&] { return writeTikz(plan); }},
                                            {"DOT", [&] { return writeDot(plan); }}}) {
            if (!refused) {
                EXPECT_FALSE(write().empty()) << format;
                continue;
            }
            // A try block rather than EXPECT_THROW, because the message is compared as well as the
            // type.
            try {
                write();
                ADD_FAILURE() << format << " written with " << states << " states";
            } catch (const std::length_error &e) {
                // The figures are literals, so changing the export limits means changing this text
                // too.
                EXPECT_EQ(std::string(e.what()),
                          "The diagram has 10001 states and 1 transitions; a " + format +
                              " file is written for at most 10000 states and 40000 transitions.");
            }
        }
    }
}

// Forty pixels make one centimetre: 35 / 40 = 0.875 and 115 / 40 = 2.875. The y values are negated
// because TikZ counts upwards while the picture counts downwards. A loop names its target with
// empty parentheses, and a bow becomes a left bend.
TEST(WriteTikz, PlacesStatesInCentimetresWithYFlipped) {
    const std::string tikz = writeTikz(Laid(defaultGrammar).plan());
    EXPECT_TRUE(contains(tikz, "\\node[state, rectangle, initial] (s0) at (0.875, -0.875) {A};"));
    EXPECT_TRUE(contains(tikz, "\\node[state] (s1) at (2.875, -0.875) {B};"));
    EXPECT_TRUE(contains(tikz, "\\node[state, rectangle] (s4) at (2.875, -2.875) {\\#};"));
    EXPECT_TRUE(contains(tikz, "(s0) edge node[rgfa label] {\\#,a} (s4);"));
    EXPECT_TRUE(contains(tikz, "(s2) edge[loop right] node[rgfa label] {b} ();"));
    EXPECT_TRUE(contains(tikz, "(s3) edge[bend left] node[rgfa label] {t} (s1);"));
}

struct CoordinateCase {
    const char *name;
    const char *x;
    const char *y;
    const char *at;
};

class TikzCoordinateTest : public testing::TestWithParam<CoordinateCase> {};

// Positions are overwritten after the layout, as cell text, and the search begins at the node's
// identifier so that its style options do not matter.
TEST_P(TikzCoordinateTest, WritesDraggedPositionsExactly) {
    Laid laid({"A->a"});
    laid.automaton.stateTable.setCell(ColX, 0, GetParam().x);
    laid.automaton.stateTable.setCell(ColY, 0, GetParam().y);
    const std::string tikz =
        writeTikz(laid.automaton.stateTable, laid.automaton.transitionTable, {true});
    EXPECT_TRUE(contains(tikz, std::string("(s0) at ") + GetParam().at + " {A}")) << tikz;
}

// Each value is divided by 40 and y changes sign, so 80 and 120 give 2 and -3. Zero must not come
// out as -0. The last case needs more digits than a float holds, and negating its y, -2147483648,
// does not fit in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Positions, TikzCoordinateTest,
                         testing::Values(CoordinateCase{"origin", "0", "0", "(0, 0)"},
                                         CoordinateCase{"one_pixel", "1", "-1", "(0.025, 0.025)"},
                                         CoordinateCase{"grid_step", "80", "120", "(2, -3)"},
                                         CoordinateCase{"left_of_the_picture", "-3", "44",
                                                        "(-0.075, -1.1)"},
                                         CoordinateCase{"int_limits", "2147483647", "-2147483648",
                                                        "(53687091.175, 53687091.2)"}),
                         [](const testing::TestParamInfo<CoordinateCase> &info) {
                             return std::string(info.param.name);
                         });

// The flag in braces asks for a fragment: the tikzpicture alone, ready to be included in a
// document that has its own preamble.
TEST(WriteTikz, DocumentOrFragment) {
    const DiagramPlan plan = Laid(defaultGrammar).plan();
    const std::string document = writeTikz(plan);
    EXPECT_TRUE(contains(document, "\\documentclass"));
    EXPECT_TRUE(contains(document, "\\usetikzlibrary{automata,positioning,arrows.meta}"));
    EXPECT_TRUE(contains(document, "\\end{document}"));
    const std::string fragment = writeTikz(plan, {true});
    EXPECT_FALSE(contains(fragment, "\\documentclass"));
    EXPECT_FALSE(contains(fragment, "\\begin{document}"));
    EXPECT_TRUE(fragment.find("\\begin{tikzpicture}") != std::string::npos);
    EXPECT_TRUE(fragment.ends_with("\\end{tikzpicture}\n"));
}

// The name 0xE9 is no state either, and its byte must be spelled out even inside the comment. The
// expected line break matters, because a TeX comment swallows everything up to the end of its
// line.
TEST(WriteTikz, MissingEdgeBecomesACommentInPrintableAscii) {
    const std::string tikz = writeTikz(Laid({"A->aB", "B->aZ", "B->a\xE9"}).plan());
    EXPECT_TRUE(contains(tikz, "  % left out: the edge from 'B' to 'Z' labelled 'a'; no state is "
                               "named 'Z'\n"))
        << tikz;
    EXPECT_TRUE(contains(tikz, "no state is named '<E9>'\n")) << tikz;
    // A raw byte above 0x7F fails this test whether char is signed or not: it is either negative
    // or beyond the upper bound. Tabs fail as well.
    for (const char c : tikz)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

// One pixel becomes one point, and y is taken from the height in the options, not from the 284
// used for the layout: 300 - 35 = 265 and 300 - 115 = 185. The exclamation mark pins a node in
// Graphviz. The invisible start node sits at the picture's top left corner, 0,300, so that the
// start arrow has a tail.
TEST(WriteDot, PinsStatesInPointsFlippedWithinThePicture) {
    DotOptions options;
    options.pictureHeight = 300;
    const std::string dot = writeDot(Laid(defaultGrammar).plan(), options);
    EXPECT_TRUE(dot.starts_with("// "));
    EXPECT_TRUE(contains(dot, "\ndigraph automaton {\n"));
    EXPECT_TRUE(contains(dot, "  s0 [shape=box, label=\"A\", pos=\"35,265!\"];\n"));
    EXPECT_TRUE(contains(dot, "  s3 [shape=circle, label=\"E\", pos=\"35,185!\"];\n"));
    EXPECT_TRUE(contains(dot, "  start [shape=point, style=invis, width=0, pos=\"0,300!\"];\n"));
    EXPECT_TRUE(contains(dot, "  start -> s0;\n"));
    EXPECT_TRUE(contains(dot, "  s2 -> s2 [label=\"b\"];\n"));
    EXPECT_TRUE(contains(dot, "  s3 -> s1 [label=\"t\"];\n"));
    EXPECT_TRUE(dot.ends_with("}\n"));
}

// States are numbered by row, so s3 is the final state here, and C's edge to it must survive the
// missing Z before it.
TEST(WriteDot, MissingEdgeBecomesAComment) {
    const std::string dot = writeDot(Laid({"A->aB|bC", "B->aZ", "C->c"}).plan());
    EXPECT_TRUE(contains(dot, "  // left out: the edge from 'B' to 'Z' labelled 'a'; no state is "
                              "named 'Z'\n"));
    EXPECT_TRUE(contains(dot, "  s2 -> s3 [label=\"c\"];\n")) << "the edges after it are kept";
}

// The front ends find a format by its extension and dispatch on its row: each row must be
// found by its own extension in any case, and be the row of its own format.
TEST(PictureFormats, EachRowIsFoundByItsExtensionAndItsFormat) {
    std::set<std::string_view> extensions;
    for (const PictureFormatRow &row : pictureFormats()) {
        SCOPED_TRACE(std::string(row.extension));
        // The insertion reports false for an extension already seen, which would make a lookup by
        // extension ambiguous.
        EXPECT_TRUE(extensions.insert(row.extension).second) << "one extension, one format";
        // Addresses are compared, here and below, so the lookups must return the table's own row
        // and not an equal copy. The loop variable has to stay a reference for this.
        EXPECT_EQ(&formatRow(row.format), &row);
        std::string upper(row.extension);
        for (char &c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_EQ(formatOfExtension(upper), &row);
        EXPECT_EQ(formatOfExtension(row.extension), &row);
        EXPECT_EQ(row.writePlan != nullptr, row.source == FormatSource::Plan)
            << "a plan writer is what makes a format plan-written";
    }
}

struct ExtensionCase {
    const char *name;
    std::string extension;
};

class UnknownExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(UnknownExtension, NamesNoFormat) {
    EXPECT_EQ(formatOfExtension(GetParam().extension), nullptr);
}

// The match covers the whole extension, without its dot: neither a longer nor a shorter text finds
// png. The last case puts the two UTF-8 bytes of a Cyrillic letter in place of the n.
INSTANTIATE_TEST_SUITE_P(Extensions, UnknownExtension,
                         testing::Values(ExtensionCase{"Empty", ""}, ExtensionCase{"Jpeg", "jpg"},
                                         ExtensionCase{"WithDot", ".png"},
                                         ExtensionCase{"Longer", "pngx"},
                                         ExtensionCase{"Shorter", "pn"},
                                         ExtensionCase{"CyrillicLookalike", "p\xD0\xBDg"}),
                         [](const auto &info) { return info.param.name; });

// An unknown format or one drawn on a canvas is an error, never written as another format.
TEST(PictureFormats, PlanIsWrittenOnlyInAPlanWrittenFormat) {
    const DiagramPlan plan = Laid(defaultGrammar).plan();
    PlanWriteOptions withGrammar;
    // The options hold a pointer to the grammar, which is at namespace scope and so outlives each
    // use.
    withGrammar.language.grammar = &defaultGrammar;
    for (const PictureFormatRow &row : pictureFormats()) {
        SCOPED_TRACE(std::string(row.extension));
        if (row.source == FormatSource::Plan)
            EXPECT_EQ(writePlan(plan, row.format, withGrammar), row.writePlan(plan, withGrammar));
        else
            EXPECT_THROW(writePlan(plan, row.format), std::invalid_argument);
    }
    // 99 is the number of no row, so both the lookup and the writer must throw instead of falling
    // back on some format.
    EXPECT_THROW(formatRow(static_cast<PictureFormat>(99)), std::invalid_argument);
    EXPECT_THROW(writePlan(plan, static_cast<PictureFormat>(99)), std::invalid_argument);
    // One set of options serves both formats. The fragment flag must reach the TikZ writer and the
    // height the DOT writer, and neither output may change because of the setting meant for the
    // other.
    PlanWriteOptions options;
    options.pictureHeight = 400;
    options.tikzFragment = true;
    EXPECT_EQ(writePlan(plan, PictureFormat::Tikz, options), writeTikz(plan, {true}));
    DotOptions dot;
    dot.pictureHeight = 400;
    EXPECT_EQ(writePlan(plan, PictureFormat::Dot, options), writeDot(plan, dot));
}

// The README, the man pages, the metainfo and the package's description name the formats in
// prose, by hand: each must name every row of the table, so that a new row without its
// documentation fails here.
TEST(PictureFormats, EveryDocumentThatListsFormatsNamesEveryRow) {
    // Chooses what a document is searched for: the row's name, or its extension with a dot in
    // front.
    enum class By { Name, Extension };
    const struct {
        const char *path;
        By by;
    } documents[] = {
        {"README.md", By::Name},
        {"data/man/rgfa.1.in", By::Name},
        {"data/man/rgfa-cli.1.in", By::Extension},
        {"data/rgfa.metainfo.xml.in", By::Name},
        {"data/CMakeLists.txt", By::Name}, // the package's description
    };
    for (const auto &document : documents) {
        SCOPED_TRACE(document.path);
        std::ifstream file(std::filesystem::path(RGFA_SOURCE_DIR) / document.path);
        ASSERT_TRUE(file) << "cannot read it";
        // Stream buffer iterators keep white space, which formatted reading would skip; the empty
        // braces are the end iterator.
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        for (const PictureFormatRow &row : pictureFormats()) {
            const std::string named =
                document.by == By::Name ? std::string(row.name) : '.' + std::string(row.extension);
            EXPECT_NE(text.find(named), std::string::npos) << named;
        }
    }
}

} // namespace
} // namespace rgfa
