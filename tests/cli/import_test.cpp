// rgfa-cli import: JFLAP files into grammar files and their layouts.

#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rgfa {
namespace {

using test::CliRun;

QString fixture(const char *name) {
    return QStringLiteral(RGFA_SOURCE_DIR "/tests/data/jflap/") + QLatin1String(name);
}

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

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
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(contents(out), QByteArray("S->aB|#\r\nB->bB|c\r\n"));
    EXPECT_EQ(contents(out + QStringLiteral(".layout")),
              QByteArray("RG-FA layout 1\nsize 350 284\nstates 3\nS 35 35\nB 175 35\n# 315 105\n"));
    const CliRun again = test::runCli({"import", fixture("ends-in-abb.jff"), "-o", out});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err.count(u'\n'), 1) << again.err.toStdString();
    EXPECT_EQ(contents(out), QByteArray("S->aB|#\r\nB->bB|c\r\n"));
}

TEST(ImportCommand, AGrammarFileHasNoLayout) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("g.rg-fa"));
    const CliRun r = test::runCli({"import", fixture("left-linear-grammar.jff"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(contents(out), QByteArray("S->Sa|Ab\r\nA->c|A\r\n"));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".layout")));
}

struct BadFile {
    const char *name;
    QByteArray text;
    QString language;
    QString error; //!< after "rgfa-cli: " and the file's name
};

class ImportOfABadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(ImportOfABadFile, SaysWhyInOneSentenceWithItsLineAndWritesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString in =
        test::writeTestFile(folder.filePath(QStringLiteral("bad.jff")), GetParam().text);
    const QString out = folder.filePath(QStringLiteral("out.rg-fa"));
    const CliRun r = test::runCli({"import", in, "-o", out}, GetParam().language);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    const bool english = GetParam().language.startsWith(QLatin1String("en"));
    const QString file = english ? u'"' + in + u'"' : u'«' + in + u'»';
    EXPECT_EQ(r.err, QStringLiteral("rgfa-cli: ") + file + GetParam().error + u'\n');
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
        BadFile{"DocumentTypeEnglish",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE structure [\n<!ENTITY a \"aaaa\">\n"
                "<!ENTITY b \"&a;&a;&a;&a;\">\n]>\n<structure><type>&b;</type></structure>\n",
                "en_US:en",
                ", line 5: a document type declaration (DOCTYPE) is never part of a JFLAP file "
                "and is not read; nothing was written."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rgfa
