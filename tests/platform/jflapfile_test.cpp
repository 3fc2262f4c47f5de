// JFLAP files read with the XML reader: the hand-written fixtures, round trips through the
// written file, and files that are broken, huge or hostile.

#include "conversions/dfa.h"
#include "conversions/dfagrammar.h"
#include "conversions/languagecomparison.h"
#include "diagramexport.h"
#include "export/formats.h"
#include "generator/generator.h"
#include "hugejflap.h"
#include "jflapfile.h"
#include "layout/layout.h"
#include "layout/picturesize.h"
#include "layoutfile.h"
#include "words/lineargrammar.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rgfa {
namespace {

using Lines = std::vector<std::string>;
using Kind = JflapProblem::Kind;

// The macro and the path are joined as string literals at compile time, so the fixtures are found
// whatever folder the tests run in.
QString fixture(const char *name) {
    return QStringLiteral(RGFA_SOURCE_DIR "/tests/data/jflap/") + QLatin1String(name);
}

// The checks in here do not stop the test. When no document came out, the result is an empty
// import, so callers have to check its lines or layout before they rely on them.
JflapImport importFile(const QString &path) {
    const JflapRead read = readJflapFile(path);
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_FALSE(read.problem) << read.problem.subject << " at " << read.problem.line;
    if (!read.document)
        return {};
    return importJflap(*read.document);
}

// A fixture file with the grammar lines its import must give, in this order and with the
// alternatives in this order.
struct FixtureCase {
    const char *file;
    Lines lines;
    std::size_t places; //!< 0: no layout
};

class JflapFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(JflapFixture, ImportsAsThisGrammar) {
    const JflapImport imported = importFile(fixture(GetParam().file));
    ASSERT_FALSE(imported.problem) << imported.problem.subject;
    EXPECT_EQ(imported.lines, GetParam().lines);
    EXPECT_EQ(imported.layout ? imported.layout->places.size() : 0, GetParam().places);
}

// The number of places is the number of states including the final one, #: the first file has A,
// B, C, D and #, which makes 5. The last two files hold grammars, which have no positions.
INSTANTIATE_TEST_SUITE_P(
    Files, JflapFixture,
    ::testing::Values(
        FixtureCase{"chain-and-empty-move.jff", {"A->aB|C", "B->bD", "C->aC|#", "D->cC"}, 5},
        FixtureCase{"ends-in-abb.jff", {"A->bA|aB", "B->aB|bC", "C->aB|bD", "D->aB|bA|#"}, 5},
        FixtureCase{"states-named-by-letters.jff", {"S->aB|#", "B->bB|c"}, 3},
        FixtureCase{"right-linear-grammar.jff", {"S->aS|bA", "A->#|ab"}, 0},
        FixtureCase{"left-linear-grammar.jff", {"S->Sa|Ab", "A->c|A"}, 0}),
    [](const auto &info) {
        // A test name may not contain dashes or dots, so ends-in-abb.jff becomes endsinabb.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

// Goes from lines to a linear grammar, an automaton and its smallest form, ready for
// compareLanguages. A problem in the build marks the test as failed but does not stop it.
Dfa minimalDfa(const Lines &lines) {
    const DfaBuild build = buildDfa(LinearGrammar(lines));
    EXPECT_FALSE(build.problem);
    return minimizeDfa(build.dfa);
}

// The grammar's picture placed by the import's layout, exported as its JFLAP row of the format
// table and read back.
JflapImport throughPicture(const JflapImport &imported, const QString &path) {
    // The import must have a layout, as it is read here without a check; the round trip calls this
    // only when there is one.
    Automaton tables;
    analyse(imported.lines, tables);
    // A default LayoutIssue means that the layout fits. This is checked first because applyLayout
    // then writes the saved positions into the table that analyse has just filled.
    EXPECT_EQ(layoutFit(*imported.layout, tables.stateTable), LayoutIssue{});
    applyLayout(*imported.layout, tables.stateTable);
    QString error;
    EXPECT_TRUE(exportPlan(planDiagram(tables.stateTable, tables.transitionTable),
                           imported.layout->height, PictureFormat::Jflap, path, error, false, {},
                           {&imported.lines, {}}))
        << error.toStdString();
    return importFile(path);
}

class JflapRoundTrip : public ::testing::TestWithParam<const char *> {};

TEST_P(JflapRoundTrip, KeepsTheLanguageAndThePositions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const JflapImport first = importFile(fixture(GetParam()));
    // An import that failed comes back without lines, so the test stops here instead of comparing
    // two empty results.
    ASSERT_FALSE(first.lines.empty());
    JflapImport second;
    if (!first.layout) {
        // A grammar file: written back as a grammar.
        JflapDocument document;
        document.type = JflapDocument::Type::Grammar;
        // The first three characters of a line are the head and the arrow, so the right sides
        // start at 3. S->aS|bA has 8 characters: the first pass takes 3 to 5, aS, the second 6 to
        // 8, bA, and begin is then 9, which ends the loop.
        for (const std::string &line : first.lines)
            for (std::size_t begin = 3; begin <= line.size();) {
                // After the last bar find gives npos, the largest value of its type, so the
                // smaller of the two is the end of the line.
                const std::size_t end = std::min(line.find('|', begin), line.size());
                const std::string right = line.substr(begin, end - begin);
                // The empty word is written # in the grammar lines but is an empty right side in a
                // JFLAP document.
                document.productions.push_back(
                    {line.substr(0, 1), right == "#" ? std::string() : right});
                begin = end + 1;
            }
        const QString path = folder.filePath(QStringLiteral("grammar.jff"));
        QString error;
        ASSERT_TRUE(writeJflapFile(path, document, error)) << error.toStdString();
        second = importFile(path);
    } else {
        second = throughPicture(first, folder.filePath(QStringLiteral("picture.jff")));
    }
    ASSERT_FALSE(second.problem);
    const LinearGrammar grammar(first.lines);
    // A mixed grammar need not have a finite automaton, so its language cannot be compared this
    // way. The layouts are still compared below.
    if (grammar.kind() != GrammarKind::Mixed) {
        // The languages are compared and not the lines, because a grammar may come back written
        // differently and still accept the same words.
        const LanguageComparison same =
            compareLanguages(minimalDfa(first.lines), minimalDfa(second.lines));
        EXPECT_TRUE(same.equal) << "differ on " << same.word;
    }
    ASSERT_EQ(second.layout.has_value(), first.layout.has_value());
    if (first.layout) {
        // The positions must be equal, not merely close, after passing through the state table,
        // the picture and the file.
        EXPECT_EQ(second.layout->places, first.layout->places);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, JflapRoundTrip,
                         ::testing::Values("chain-and-empty-move.jff", "ends-in-abb.jff",
                                           "states-named-by-letters.jff",
                                           "right-linear-grammar.jff", "left-linear-grammar.jff"),
                         [](const auto &info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// A grammar whose exported automaton must accept the same words. The name becomes the name of the
// test.
struct LanguageCase {
    const char *name;
    Lines grammar;
};

class JflapExport : public ::testing::TestWithParam<LanguageCase> {};

// A .jff file is read by other programs as the automaton: whatever the picture leaves out, the
// file written from a grammar's picture accepts the grammar's language, and its states stand
// where the picture has them.
TEST_P(JflapExport, AcceptsTheGrammarsLanguageWithThePicturesPlaces) {
    const Lines &lines = GetParam().grammar;
    Automaton tables;
    analyse(lines, tables);
    // The states get their places before the plan is made, since the plan and the checks further
    // down both take the positions from this table.
    placeStates(DefaultPictureSide, tables.stateTable);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("g.jff"));
    QString error;
    ASSERT_TRUE(exportPlan(planDiagram(tables.stateTable, tables.transitionTable),
                           DefaultPictureSide, PictureFormat::Jflap, path, error, false, {},
                           {&lines, {}}))
        << error.toStdString();
    const JflapRead read = readJflapFile(path);
    ASSERT_TRUE(read.document) << read.problem.subject;
    const LinearGrammar grammar(lines);
    for (const JflapDocument::State &state : read.document->states) {
        // Apart from the final state, a state is found by the first character of its name, which
        // is the nonterminal.
        const int row = state.name == "#" ? grammar.finalRow() : grammar.rowOf(state.name[0]);
        ASSERT_GE(row, 0) << state.name;
        // The table keeps its coordinates as text, so the number from the file is turned into the
        // same form before comparing.
        EXPECT_EQ(std::to_string(static_cast<int>(state.x)), tables.stateTable.x(row));
        EXPECT_EQ(std::to_string(static_cast<int>(state.y)), tables.stateTable.y(row));
    }
    const JflapImport imported = importJflap(*read.document);
    ASSERT_FALSE(imported.problem) << imported.problem.subject;
    // The grammar is compared with what a reader would get from the written file, so an error in
    // the export cannot hide behind the picture.
    const LanguageComparison same = compareLanguages(minimalDfa(lines), minimalDfa(imported.lines));
    EXPECT_TRUE(same.equal) << "differ on " << same.word;
}

// The grammars are those where an edge with one letter is not enough or a rule is easily lost.
// S->Sab|Ac with A->ba|# has the words c, bac and cab, for example, and S->aZ|aS|b gets nothing
// from aZ, since Z has no rules.
INSTANTIATE_TEST_SUITE_P(
    Grammars, JflapExport,
    ::testing::Values(LanguageCase{"LongerWordOnALoop", {"A->abA|b"}},
                      LanguageCase{"TwoLettersBesideOne", {"E->b|a|ab"}},
                      LanguageCase{"LeftLinear", {"S->Sa|Ab|b", "A->Aa|c"}},
                      LanguageCase{"LeftLinearLongerWords", {"S->Sab|Ac", "A->ba|#"}},
                      LanguageCase{"UnitRulesAndEmptyWord", {"S->A|#", "A->aS|bcB", "B->S"}},
                      LanguageCase{"IntoANonterminalWithoutRules", {"S->aZ|aS|b"}},
                      LanguageCase{"OneHeadOnTwoLines", {"S->aB", "B->b", "S->cS"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JflapExport, OfAGrammarWithoutAnAutomatonOrWithoutItsGrammarIsRefused) {
    // One rule has its nonterminal on the right and the other on the left. Together they give as
    // many a as b, as in ab and aabb, and no finite automaton accepts that language.
    const Lines mixed{"S->aA|#", "A->Sb"};
    Automaton tables;
    analyse(mixed, tables);
    placeStates(DefaultPictureSide, tables.stateTable);
    const DiagramPlan plan = planDiagram(tables.stateTable, tables.transitionTable);
    EXPECT_THROW(writeJflap(plan, {&mixed, {}}), std::runtime_error);
    // The picture alone would lose what it cannot draw.
    EXPECT_THROW(writeJflap(plan), std::invalid_argument);
}

TEST(JflapExport, OfAGrammarWithoutRulesAcceptsNothing) {
    // The line is not in the form of a rule, so the grammar ends up with none.
    const Lines none{"not a rule"};
    Automaton tables;
    analyse(none, tables);
    placeStates(DefaultPictureSide, tables.stateTable);
    const JflapDocument document =
        grammarJflap(none, planDiagram(tables.stateTable, tables.transitionTable));
    // The document still needs an initial state to be an automaton. As that state does not accept,
    // no word is accepted, and reading it back reports NoWord instead of giving an empty grammar.
    ASSERT_EQ(document.states.size(), 1u);
    EXPECT_TRUE(document.states[0].initial);
    EXPECT_FALSE(document.states[0].accepting);
    EXPECT_EQ(importJflap(document).problem.kind, Kind::NoWord);
}

// The buffer works on the byte array it is given a pointer to, so the copy has to live until the
// reading is done.
JflapRead readText(const QByteArray &text) {
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readJflapXml(buffer);
}

QByteArray manyAttributes(int count) {
    QByteArray text = "<structure><type>fa</type>\n<note";
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"x\"";
    return text + "/>\n</structure>\n";
}

// A text that must be refused, with the kind of problem and the line, counted from 1, where it is
// reported.
struct BrokenCase {
    const char *name;
    QByteArray text;
    Kind kind;
    int line;
};

class JflapBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(JflapBroken, GivesItsProblemAndLine) {
    const JflapRead read = readText(GetParam().text);
    // A refused text gives no document at all, not even the part read before the problem.
    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.problem.kind, GetParam().kind) << read.problem.subject;
    EXPECT_EQ(read.problem.line, GetParam().line);
}

const QByteArray Bomb = "<?xml version=\"1.0\"?>\n"
                        "<!DOCTYPE structure [\n"
                        "  <!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                        "  <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                        "  <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                        "  <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                        "  <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                        "  <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                        "  <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                        "  <!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
                        "]>\n"
                        "<structure><type>fa</type><state id=\"0\" name=\"&h;\"><initial/>"
                        "</state></structure>\n";

INSTANTIATE_TEST_SUITE_P(
    Files, JflapBroken,
    ::testing::Values(
        BrokenCase{"EntityExpansionBomb", Bomb, Kind::DocumentType, 11},
        BrokenCase{"UnclosedElement",
                   "<?xml version=\"1.0\"?>\n<structure>\n<type>fa</type>\n<state id=\"0\">\n"
                   "</structure>\n",
                   Kind::NotXml, 5},
        BrokenCase{"UndeclaredEntity", "<structure>\n<type>&x;</type>\n</structure>\n",
                   Kind::NotXml, 2},
        BrokenCase{"OtherRoot", "<?xml version=\"1.0\"?>\n\n<svg/>\n", Kind::NotJflap, 3},
        BrokenCase{"Empty", "", Kind::NotXml, 1},
        BrokenCase{"PushdownAutomaton", "<structure>\n  <type>pda</type>\n</structure>\n",
                   Kind::UnknownType, 2},
        BrokenCase{"NoType", "<structure>\n<state id=\"0\"/>\n</structure>\n", Kind::UnknownType,
                   1},
        BrokenCase{"BadCoordinate",
                   "<structure><type>fa</type>\n<state id=\"0\">\n<x>left</x></state>"
                   "</structure>\n",
                   Kind::BadNumber, 3},
        BrokenCase{"TextAfterTheRoot", "<structure><type>fa</type></structure>\n<more/>\n",
                   Kind::NotXml, 2},
        // The XML reader checks each attribute against all before it: 160,000 took 22 s.
        BrokenCase{"NoteOfThousandsOfAttributes", manyAttributes(5000), Kind::CrowdedElement, 2},
        // The reader keeps every open element: millions took a gigabyte.
        BrokenCase{"ElementsThousandsDeep",
                   "<structure>\n<type>fa</type>" + QByteArray("<a>").repeated(5000),
                   Kind::DeepElement, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// The XML is sound, so reading succeeds and only the import finds the problem. What is missing has
// no line, so that of the structure element, 2, is given.
TEST(JflapFile, WithoutAnInitialStateGivesItsSentenceAndLine) {
    const JflapRead read = readText("<?xml version=\"1.0\"?>\n<structure>\n<type>fa</type>\n"
                                    "<state id=\"0\" name=\"q0\"><final/></state>\n"
                                    "</structure>\n");
    ASSERT_TRUE(read.document);
    const JflapImport imported = importJflap(*read.document);
    EXPECT_EQ(imported.problem.kind, Kind::NoInitialState);
    EXPECT_EQ(imported.problem.line, 2);
}

TEST(JflapFile, OfFiftyMegabytesStopsAtTheLimitWithItsLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("huge.jff"));
    ASSERT_TRUE(test::writeHugeJflap(path));
    const JflapRead read = readJflapFile(path);
    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.problem.kind, Kind::TooLarge);
    // The limit divided by the length of one state's line gives the number of states read before
    // it, and the lines before the first state are added. The head's own bytes count too and the
    // limit may fall inside a line, so the result may differ by 2.
    const int lineAtLimit =
        test::HugeJflapHeadLines + static_cast<int>(JflapByteLimit / test::HugeJflapState.size());
    EXPECT_NEAR(read.problem.line, lineAtLimit, 2);
}

TEST(JflapFile, ThatCannotBeOpenedSaysSoAndNamesIt) {
    const JflapRead read = readJflapFile(QStringLiteral("no-such-folder/x.jff"));
    EXPECT_FALSE(read.document);
    EXPECT_TRUE(read.error.contains(QStringLiteral("no-such-folder/x.jff")));
}

// A file that is missing or cannot be opened gives the same empty result as an empty file, so a
// test that cares about the difference has to ask for the file's existence.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An import goes into a new file with its layout beside it; a grammar file that stands there
// already (one made after the name was chosen) is kept as it was, and no layout is left.
TEST(JflapFile, ImportIsSavedAsANewFileAndNeverOverOne) {
    const JflapImport imported = importFile(fixture("ends-in-abb.jff"));
    ASSERT_TRUE(imported.layout);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh.rg-fa"));
    QString error;
    ASSERT_TRUE(saveJflapImport(fresh, imported, error, dir.path())) << error.toStdString();
    EXPECT_EQ(contents(fresh).toStdString(), grammarFileBytes(imported.lines));
    // Not being empty also proves that the layout was written beside the grammar.
    EXPECT_FALSE(contents(layoutPathOf(fresh)).isEmpty());

    const QString taken = dir.filePath(QStringLiteral("taken.rg-fa"));
    {
        // The block closes the file and so puts its bytes on disk before the import looks at it.
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("S->a\n");
    }
    EXPECT_FALSE(saveJflapImport(taken, imported, error, dir.path()));
    EXPECT_TRUE(error.contains(taken)) << error.toStdString();
    EXPECT_EQ(contents(taken), QByteArray("S->a\n"));
    // The grammar name was taken, so a layout left here would hold positions of other states than
    // those in the grammar beside it.
    EXPECT_FALSE(QFile::exists(layoutPathOf(taken)));
}

// Two imports into one name at once: the one that finds the grammar written touches neither
// the grammar nor the layout the other wrote (it once replaced the layout and then deleted it).
TEST(JflapFile, ImportThatLosesTheNameLeavesTheWinnersFiles) {
    const JflapImport imported = importFile(fixture("ends-in-abb.jff"));
    ASSERT_TRUE(imported.layout);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.rg-fa"));
    // The two imports come from different fixtures with different grammars, so an overwrite by the
    // second would show in the bytes.
    JflapImport winner = importFile(fixture("chain-and-empty-move.jff"));
    QString error;
    ASSERT_TRUE(saveJflapImport(path, winner, error, dir.path())) << error.toStdString();
    const QByteArray grammar = contents(path);
    const QByteArray layout = contents(layoutPathOf(path));
    // The second import runs after the first has finished, which stands for the moment when it
    // finds the name already taken.
    EXPECT_FALSE(saveJflapImport(path, imported, error, dir.path()));
    EXPECT_EQ(contents(path), grammar);
    EXPECT_EQ(contents(layoutPathOf(path)), layout);
}

// A layout that appeared beside a free grammar name is not replaced, and the import leaves no
// grammar without its positions.
TEST(JflapFile, ImportDoesNotReplaceALayoutThatAppeared) {
    const JflapImport imported = importFile(fixture("ends-in-abb.jff"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("y.rg-fa"));
    {
        // Only the layout exists and the grammar's name is free, so the refusal has to come from
        // the layout.
        QFile file(layoutPathOf(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's\n");
    }
    QString error;
    EXPECT_FALSE(saveJflapImport(path, imported, error, dir.path()));
    // With the layout refused, the grammar must not stay behind either: the import leaves both
    // files or none.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(contents(layoutPathOf(path)), QByteArray("someone's\n"));
}

} // namespace
} // namespace rgfa
