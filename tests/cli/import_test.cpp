// rgfa-cli import: JFLAP files into grammar files and their layouts.

#include "clirun.h"
#include "hugejflap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rgfa {
namespace {

using test::CliRun;

// The macro RGFA_SOURCE_DIR is a string literal that the compiler joins with the rest of the path,
// so the fixtures are found whatever folder the tests run in.
QString fixture(const char *name) {
    return QStringLiteral(RGFA_SOURCE_DIR "/tests/data/jflap/") + QLatin1String(name);
}

// Reads the raw bytes, with no text conversion, so "\r\n" and "\n" stay distinct in the
// comparisons. A file that can't be opened gives "(missing)" and not an empty array; a failed
// comparison then shows that the file is absent rather than empty.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Without -o the grammar goes to standard output, where lines end in "\n"; the tests below that
// pass -o expect "\r\n" in the file.
TEST(ImportCommand, PrintsTheGrammarOfAnAutomaton) {
    const CliRun r = test::runCli({"import", fixture("chain-and-empty-move.jff")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("A->aB|C\nB->bD\nC->aC|#\nD->cC\n"));
}

TEST(ImportCommand, WritesTheGrammarAndItsLayoutAndNeverOverwrites) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("named.rg-fa"));
    const CliRun r = test::runCli({"import", fixture("states-named-by-letters.jff"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With -o, standard output stays empty: the grammar goes to the file only.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(contents(out), QByteArray("S->aB|#\r\nB->bB|c\r\n"));
    // The layout's name is the grammar's whole name with ".layout" added, here named.rg-fa.layout,
    // and its lines end in a plain "\n". It lists three states for two nonterminals because "#",
    // the final state that B->c leads to, has a place of its own. The width 350 is the rightmost
    // x, 315, plus 35.
    EXPECT_EQ(contents(out + QStringLiteral(".layout")),
              QByteArray("RG-FA layout 1\nsize 350 284\nstates 3\nS 35 35\nB 175 35\n# 315 105\n"));
    // The second import reads a different automaton on purpose. If it did replace the file, the
    // bytes compared below would change; importing the same fixture twice could not show that.
    const CliRun again = test::runCli({"import", fixture("ends-in-abb.jff"), "-o", out});
    EXPECT_EQ(again.exitCode, 1);
    // One newline in standard error means the refusal is a single line.
    EXPECT_EQ(again.err.count(u'\n'), 1) << again.err.toStdString();
    EXPECT_EQ(contents(out), QByteArray("S->aB|#\r\nB->bB|c\r\n"));
}

// A .jff file can hold a grammar instead of an automaton. It has no states with places, so the
// import writes the rules alone, and the check for the absent .layout file guards against an empty
// or invented one.
TEST(ImportCommand, AGrammarFileHasNoLayout) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("g.rg-fa"));
    const CliRun r = test::runCli({"import", fixture("left-linear-grammar.jff"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(contents(out), QByteArray("S->Sa|Ab\r\nA->c|A\r\n"));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".layout")));
}

// One rejected input and the message it must give. The name becomes part of the GoogleTest test
// name, so it has to be unique here and made of ASCII letters and digits.
struct BadFile {
    const char *name;
    QByteArray text;
    // Passed to runCli as the interface's language; it also decides which quotation marks the test
    // expects around the file's name.
    QString language;
    QString error; //!< after "rgfa-cli: " and the file's name
};

// Empty on purpose: the class only ties the BadFile parameter to the tests written with TEST_P.
class ImportOfABadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(ImportOfABadFile, SaysWhyInOneSentenceWithItsLineAndWritesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The input lies in the same folder as the intended output, so one listing of that folder at
    // the end shows both that the input is still there and that nothing was added.
    const QString in =
        test::writeTestFile(folder.filePath(QStringLiteral("bad.jff")), GetParam().text);
    const QString out = folder.filePath(QStringLiteral("out.rg-fa"));
    const CliRun r = test::runCli({"import", in, "-o", out}, GetParam().language);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // The quotes around the path follow the language: straight ones for "en_US:en", «» for "ru".
    // Any new row in a third language would get the Russian quotes here.
    const bool english = GetParam().language.startsWith(QLatin1String("en"));
    const QString file = english ? u'"' + in + u'"' : u'«' + in + u'»';
    // Standard error is compared as a whole, from the program's name to the final newline, so an
    // extra warning or a second line fails the test too.
    EXPECT_EQ(r.err, QStringLiteral("rgfa-cli: ") + file + GetParam().error + u'\n');
    // Only bad.jff may be listed, so neither out.rg-fa nor out.rg-fa.layout was left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bad.jff"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportOfABadFile,
    ::testing::Values(
        BadFile{"NoInitialStateEnglish",
                "<?xml version=\"1.0\"?>\n<structure>\n<type>fa</type>\n<automaton>\n"
                "<state id=\"0\" name=\"q0\"><final/></state>\n</automaton>\n</structure>\n",
                "en_US:en", ", line 2: the automaton has no initial state; nothing was written."},
        BadFile{"NoInitialStateRussian",
                "<?xml version=\"1.0\"?>\n<structure>\n<type>fa</type>\n<automaton>\n"
                "<state id=\"0\" name=\"q0\"><final/></state>\n</automaton>\n</structure>\n",
                "ru", ", строка 2: у автомата нет начального состояния; ничего не записано."},
        // Qt reads "inf" as a number; a place at infinity once became -2147483648.
        BadFile{"InfinitePlaceEnglish",
                "<structure>\n<type>fa</type>\n<state id=\"0\"><x>inf</x><y>5</y><initial/>"
                "<final/></state>\n</structure>\n",
                "en_US:en", ", line 3: \"inf\" is no coordinate; nothing was written."},
        BadFile{"DocumentTypeEnglish",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE structure [\n<!ENTITY a \"aaaa\">\n"
                "<!ENTITY b \"&a;&a;&a;&a;\">\n]>\n<structure><type>&b;</type></structure>\n",
                "en_US:en",
                ", line 5: a document type declaration (DOCTYPE) is never part of a JFLAP file "
                "and is not read; nothing was written."},
        // A capital letter once read as "holds a character that no grammar of the letters a–z
        // and A–Z has", which said nothing of what was wrong.
        BadFile{"CapitalLetterOnAMoveEnglish",
                "<structure>\n<type>fa</type>\n<state id=\"0\"><initial/><final/></state>\n"
                "<transition><from>0</from><to>0</to><read>aB</read></transition>\n"
                "</structure>\n",
                "en_US:en",
                ", line 4: \"aB\" holds the capital letter \"B\", and an automaton's symbols are "
                "the small letters a–z: the grammar names its nonterminals with capitals; "
                "nothing was written."},
        BadFile{"CapitalLetterOnAMoveRussian",
                "<structure>\n<type>fa</type>\n<state id=\"0\"><initial/><final/></state>\n"
                "<transition><from>0</from><to>0</to><read>aB</read></transition>\n"
                "</structure>\n",
                "ru",
                ", строка 4: в «aB» заглавная буква «B», а символы автомата — строчные буквы a–z: "
                "заглавными грамматика называет нетерминалы; ничего не записано."}),
    [](const auto &info) { return std::string(info.param.name); });

QString example(const QString &name) {
    return QStringLiteral(RGFA_SOURCE_DIR "/examples/files/") + name;
}

// The states' places as analyze prints them: "A 35 35" a state.
QStringList placesOf(const QString &grammar, const QStringList &options = {}) {
    // EXPECT is used rather than ASSERT in this helper because GoogleTest's ASSERT macros return
    // without a value, which a function returning a QStringList can't do.
    const CliRun r = test::runCli(QStringList{"analyze", grammar} + options);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList places;
    const QStringList lines = r.out.split(u'\n');
    // The table is found by its exact header row. If that is absent, header is -1 and the loop's
    // own condition stops it before the first line. Otherwise the rows run up to the first empty
    // line, and fields 1 to 3, counted from 0, give name, x and y: "A", "35", "35" become "A 35
    // 35".
    const qsizetype header = lines.indexOf(QStringLiteral("Index\tName\tX\tY\tKind"));
    for (qsizetype i = header + 1; header >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
        places << lines[i].section(u'\t', 1, 3).replace(u'\t', u' ');
    // Without this check, two outputs that both lack the table would give two empty lists, and the
    // round trip would count them as equal places.
    EXPECT_FALSE(places.isEmpty()) << r.out.toStdString();
    return places;
}

// One command that draws or converts a grammar into a .jff file. The name is also the test's name,
// so letters and digits only.
struct RoundTrip {
    const char *name;
    QStringList write;        //!< the command that writes OUT.jff from GRAMMAR
    // False for the dfa rows: their states are sets of the grammar's states, so the places can't
    // be compared with those of the source grammar.
    bool samePlaces;          //!< the imported grammar's picture keeps the picture's places
    QStringList placing = {}; //!< what analyze is told to place the states as render did
};

class JflapRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The picture's automaton written as .jff and imported again is a grammar of the same language
// whose layout puts the states where the picture had them.
TEST_P(JflapRoundTrip, GivesTheSameLanguageAtTheSamePlaces) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString jff = folder.filePath(QStringLiteral("out.jff"));
    const QString back = folder.filePath(QStringLiteral("back.rg-fa"));
    QStringList write = GetParam().write;
    // "OUT.jff" becomes the real path because the path goes in without its last four characters,
    // ".jff", which the argument still carries. The replacement runs over each argument, so no
    // other argument may contain "OUT".
    write.replaceInStrings(QStringLiteral("OUT"), jff.chopped(4));
    // The source grammar is the first argument that contains ".rg-fa". constFirst needs a
    // non-empty list, so each row's command must name such a file.
    const QString grammar = write.filter(QStringLiteral(".rg-fa")).constFirst();
    const CliRun written = test::runCli(write);
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    const CliRun imported = test::runCli({"import", jff, "-o", back});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The languages are compared, not the texts: the imported rules may have other names or
    // another order and still pass. On success equiv exits with 0 and prints the second file's
    // name, a tab and "equal".
    const CliRun same = test::runCli({"equiv", grammar, back});
    EXPECT_EQ(same.exitCode, 0) << same.out.toStdString() << same.err.toStdString();
    EXPECT_EQ(same.out, back + QStringLiteral("\tequal\n"));
    if (GetParam().samePlaces) {
        EXPECT_EQ(placesOf(back), placesOf(grammar, GetParam().placing));
    }
}

// ArrangedAndWide repeats --arrange and --width 500 in its last field. The states of the source
// grammar must be placed by analyze under the same options as render used, or the places would
// differ although the import is right.
INSTANTIATE_TEST_SUITE_P(
    Pictures, JflapRoundTrip,
    ::testing::Values(
        RoundTrip{"DefaultGrammar", {"render", example("default.rg-fa"), "-o", "OUT.jff"}, true},
        RoundTrip{"StarOfAb", {"render", example("ab-star.rg-fa"), "-o", "OUT.jff"}, true},
        RoundTrip{
            "ArrangedAndWide",
            {"render", example("ends-in-b.rg-fa"), "-o", "OUT.jff", "--arrange", "--width", "500"},
            true,
            {"--arrange", "--width", "500"}},
        RoundTrip{"MinimalDfaOfALeftLinearGrammar",
                  {"dfa", example("left-linear.rg-fa"), "--minimal", "-o", "OUT.jff"},
                  false},
        RoundTrip{
            "DfaOfTheDefaultGrammar", {"dfa", example("default.rg-fa"), "-o", "OUT.jff"}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The picture stops at an edge into a state that is missing; the file has no move for it, and
// the state left without moves is no rule of the imported grammar.
TEST(ImportCommand, APictureThatStopsComesBackAsAGrammarWithoutItsDeadEnd) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString jff = folder.filePath(QStringLiteral("stops.jff"));
    // Render exits with 0 here even though the picture stops at the missing state, so the .jff
    // file is there to be imported.
    ASSERT_EQ(test::runCli({"render", example("missing-state.rg-fa"), "-o", jff}).exitCode, 0);
    const CliRun r = test::runCli({"import", jff});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The state named C keeps its letter.
    EXPECT_EQ(r.out, QStringLiteral("A->bC\nC->c\n"));
}

// Two states: q0 goes to q1 on 0, q1 loops on 1 and returns to q0 on λ, whose UTF-8 bytes are CE
// BB. The import reads λ as an empty move, so it shows up as the chain rule B->A and takes no
// letter; only 0 and 1 need new ones.
const QByteArray Digits = "<?xml version=\"1.0\"?>\n<structure><type>fa</type><automaton>\n"
                          "<state id=\"0\" name=\"q0\"><x>60</x><y>80</y><initial/></state>\n"
                          "<state id=\"1\" name=\"q1\"><x>200</x><y>80</y><final/></state>\n"
                          "<transition><from>0</from><to>1</to><read>0</read></transition>\n"
                          "<transition><from>1</from><to>1</to><read>1</read></transition>\n"
                          "<transition><from>1</from><to>0</to><read>\xCE\xBB</read></transition>\n"
                          "</automaton></structure>\n";

// Digits, which 20 of 115 published automata use, were refused; they become free letters, said
// on standard error and in the JSON, and the grammar's .jff export writes them back.
TEST(ImportCommand, SymbolsThatAreNoLettersAreRenamedAndWrittenBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString in = test::writeTestFile(folder.filePath(QStringLiteral("bits.jff")), Digits);
    const CliRun json = test::runCli({"import", in, "--json"}, QStringLiteral("en_US:en"));
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    // The "\\n" in the expected text is JSON's own escape, so the object stays on one line. A and
    // B keep the places from the file; "#" is new and lies 80 to the right of B, at 280, and the
    // width is 280 + 35 = 315.
    EXPECT_EQ(json.out,
              QStringLiteral("{\"grammar\":\"A->aB\\nB->bB|A|#\\n\",\"renamed\":{\"0\":"
                             "\"a\",\"1\":\"b\"},\"layout\":{\"width\":315,\"height\":"
                             "284,\"states\":[{\"name\":\"A\",\"x\":60,\"y\":80},{\"name\":"
                             "\"B\",\"x\":200,\"y\":80},{\"name\":\"#\",\"x\":280,\"y\":80}]}}\n"));
    // The renaming is a notice, not an error: it goes to standard error while the exit code stays
    // 0 and the JSON on standard output remains parsable.
    EXPECT_EQ(json.err, QStringLiteral("rgfa-cli: \"%1\": the symbols that are no letters a–z "
                                       "were renamed: 0 → a, 1 → b.\n")
                            .arg(in));

    const QString out = folder.filePath(QStringLiteral("bits.rg-fa"));
    const CliRun written = test::runCli({"import", in, "-o", out});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // The original symbols are kept in the layout file, after the states: first their number, then
    // one line for each letter with the symbol it replaced. The grammar file has only the letters.
    EXPECT_TRUE(contents(out + QStringLiteral(".layout")).endsWith("symbols 2\na 0\nb 1\n"));
    const QString back = folder.filePath(QStringLiteral("back.jff"));
    const CliRun exported = test::runCli({"render", out, "-o", back});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QByteArray text = contents(back);
    // Render is given just the grammar's path, yet the .jff file has 0 and 1 again and no a. That
    // can only work while the .layout file stays beside the grammar.
    EXPECT_TRUE(text.contains("<read>0</read>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<read>1</read>")) << text.toStdString();
    EXPECT_FALSE(text.contains("<read>a</read>")) << text.toStdString();
    // Read again, the file is the same automaton with the same symbols.
    const CliRun again = test::runCli({"import", back});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QStringLiteral("A->aB\nB->bB|A|#\n"));
}

TEST(ImportCommand, AFileOfFiftyMegabytesIsOneSentenceWithItsLineAndWritesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString in = folder.filePath(QStringLiteral("huge.jff"));
    // The input is made at run time in the temporary folder, and a failure to write it stops the
    // test here, before the missing file could be mistaken for a refusal.
    ASSERT_TRUE(test::writeHugeJflap(in));
    const QString out = folder.filePath(QStringLiteral("huge.rg-fa"));
    const CliRun r = test::runCli({"import", in, "-o", out}, QStringLiteral("en_US:en"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    // The line number itself isn't fixed: only the text up to "line " and the 16 MiB limit are
    // checked, so the test doesn't depend on where the reader gives up.
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("rgfa-cli: \"%1\", line ").arg(in)))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("16 MiB"))) << r.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"huge.jff"});
}

} // namespace
} // namespace rgfa
