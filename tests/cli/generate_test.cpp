/*
 * Drives the rgfa-cli generate command inside a throwaway folder and checks its exit code, what it
 * prints and the files it leaves. Tests of content rebuild the expected grammars in-process from a
 * RandomSequence with the same counts and seed, so the command and the generator library must
 * agree byte for byte. The table of refused arguments compares a listing of the folder taken
 * before the run with one taken after it. Answers sheets are compared with what the program's
 * other commands print for the same grammar, and the last test holds a lock on the folder to see a
 * run wait for it.
 */
#include "clirun.h"
#include "generator/generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace rgfa {
namespace {

using test::CliRun;

// GoogleTest builds a new fixture for each test, so each has its own tree of root, work and files,
// which QTemporaryDir removes with the fixture. The command runs with work as its current folder,
// which is why the paths it prints begin with "files/".
class GenerateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so no test works on a
        // half-made tree. mkpath makes missing parents too and succeeds on a folder that exists.
        // The entry made for "taken" is itself a folder: it occupies the name, and a listing by
        // QDir::Files leaves it out.
        ASSERT_TRUE(m_root.isValid());
        // An answers file of a batch named "taken" is already there.
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("work/files/taken (1).answers.txt")));
        // The working folder sits one level down, so that a name escaping "files" by two levels
        // would still land inside the temporary folder where the test can see it.
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("work/files")));
    }

    QString work() const { return m_root.filePath(QStringLiteral("work")); }
    QString files() const { return m_root.filePath(QStringLiteral("work/files")); }

    //! Runs rgfa-cli generate in the working folder, in `language` when one is given.
    CliRun run(const QStringList &arguments, const QString &language = QString()) const {
        return test::runCli(QStringList{QStringLiteral("generate")} + arguments, language, work());
    }

    // Takes a name relative to files, such as "sub/x (2).rg-fa", and returns the bytes
    // untranslated, so line ends count in a comparison. A file that cannot be opened reads as
    // "(missing)". Two missing files therefore compare equal, and a test that expects two reads to
    // match has to rule that word out first.
    std::string read(const QString &name) const {
        QFile file(files() + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return "(missing)";
        return file.readAll().toStdString();
    }

    // Lists the names in the root, in work and in work/files, each with its folder in front, for
    // example "work/files/taken (1).answers.txt". Contents are not read and deeper folders are not
    // entered, so equal lists mean that no listed name came or went, not that no byte changed.
    QStringList everything() const {
        QStringList found;
        const QDir root(m_root.path());
        for (const QString &entry :
             {QStringLiteral("."), QStringLiteral("work"), QStringLiteral("work/files")})
            for (const QString &name :
                 QDir(root.filePath(entry)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                found << entry + u'/' + name;
        return found;
    }

    QTemporaryDir m_root;
};

// Round 0 writes into a folder without the batch, round 1 over the files of round 0. Both must
// give the same bytes, because a run without --seed starts from the same state as a default
// RandomSequence.
TEST_F(GenerateCommand, WritesTheBatchTheDialogWritesInAFreshStartAndOverwritesOnRequest) {
    for (int round = 0; round < 2; ++round) {
        QStringList arguments{"--name",         "test", "--count",     "3",
                              "--nonterminals", "4",    "--terminals", "29"};
        if (round == 1)
            arguments << "--overwrite";
        const CliRun r = run(arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("files/test (1).rg-fa\nfiles/test (2).rg-fa\n"
                                        "files/test (3).rg-fa\n"));
        // One sequence serves the three files of a round: file 2 continues from the state file 1
        // left, so the expected files have to be generated in the order 1, 2, 3. Declaring it
        // outside the outer loop would make round 1 expect a continuation instead of a fresh
        // start.
        RandomSequence fresh;
        for (int k = 1; k <= 3; ++k) {
            const GeneratedFile expected = generateFile("test", k, 4, 29, fresh);
            EXPECT_EQ(read(QString::fromStdString(expected.fileName)),
                      grammarFileBytes(expected.lines))
                << "round " << round << ", file " << k;
        }
    }
}

TEST_F(GenerateCommand, DefaultsToOneFileOfOneNonterminalAndOneTerminal) {
    const CliRun r = run({"--name", "x"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    RandomSequence fresh;
    // With --count, --nonterminals and --terminals left out, the result must equal a grammar
    // generated with 1 and 1.
    EXPECT_EQ(read(QStringLiteral("x (1).rg-fa")), grammarFileBytes(generateGrammar(1, 1, fresh)));
    // The exact list also proves that no second file and no answers sheet was written. The "taken"
    // entry from SetUp does not show up, as it is a folder.
    EXPECT_EQ(QDir(files()).entryList(QDir::Files), QStringList{"x (1).rg-fa"});
}

TEST_F(GenerateCommand, WritesIntoAnExistingSubfolder) {
    // The subfolder is made by the test, since a batch name with a folder that is not there is
    // refused, as the row missing_subfolder of the table below shows.
    ASSERT_TRUE(QDir(files()).mkdir(QStringLiteral("sub")));
    const CliRun r = run({"--name", "sub/x", "--count", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("files/sub/x (1).rg-fa\nfiles/sub/x (2).rg-fa\n"));
    EXPECT_NE(read(QStringLiteral("sub/x (2).rg-fa")), "(missing)");
}

// One row of the table of refused command lines. The label becomes part of the GoogleTest name, so
// it has to be unique in the table and hold letters, digits and underscores alone. The exit code
// is 2 where an option is absent or its value is not accepted, and 1 where the options are well
// formed but the batch cannot be written under that name.
struct Refusal {
    const char *label;
    QStringList arguments;
    int exitCode;
};

class RefusedRun : public GenerateCommand, public ::testing::WithParamInterface<Refusal> {};

// Standard output has to stay empty, since a caller reads it as the list of files written. The
// program name in front marks the error as its own.
TEST_P(RefusedRun, WritesNothingAndSaysWhyOnOneLine) {
    const QStringList before = everything();
    const CliRun r = run(GetParam().arguments);
    EXPECT_EQ(r.exitCode, GetParam().exitCode);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("rgfa-cli: "))) << r.err.toStdString();
    // The one-line rule is checked for exit code 1 alone; a message that goes with exit code 2 may
    // run over more lines.
    if (GetParam().exitCode == 1) {
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    }
    EXPECT_EQ(everything(), before);
}

// Some rows sit just past a bound: a count of 101, 27 letters, and 18446744073709551616, which is
// 2^64 and so one more than an unsigned 64-bit number holds. The bound of 27 goes with --clean or
// --kind, as a plain batch takes 29 terminals in the first test. In the last row 250 letters and
// the ten characters of " (1).rg-fa" make 260, past the 255 bytes that common file systems allow
// for one name, so even the first file cannot be made.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRun,
    ::testing::Values(
        Refusal{"no_name", {"--count", "2"}, 2}, Refusal{"empty_name", {"--name", ""}, 2},
        Refusal{"count_out_of_range", {"--name", "x", "--count", "101"}, 2},
        Refusal{"terminals_not_a_number", {"--name", "x", "--terminals", "many"}, 2},
        Refusal{"parent_folder", {"--name", "../x"}, 1},
        Refusal{"two_levels_up", {"--name", "../../x"}, 1},
        Refusal{"absolute_path", {"--name", "/x"}, 1}, Refusal{"backslash", {"--name", "..\\x"}, 1},
        Refusal{"missing_subfolder", {"--name", "nosub/x"}, 1},
        Refusal{"next_line_control_U0085", {"--name", "a\u0085b"}, 1},
        Refusal{"right_to_left_override_U202E", {"--name", "a\u202Eb"}, 1},
        Refusal{"line_separator_U2028", {"--name", "a\u2028b"}, 1},
        Refusal{"zero_width_space_U200B", {"--name", "a\u200Bb"}, 1},
        Refusal{"white_space_alone", {"--name", "   "}, 1},
        Refusal{"leading_dot_hides_the_files", {"--name", ".x"}, 1},
        Refusal{"seed_not_a_number", {"--name", "x", "--seed", "-3"}, 2},
        Refusal{"seed_past_64_bits", {"--name", "x", "--seed", "18446744073709551616"}, 2},
        Refusal{"unknown_kind", {"--name", "x", "--kind", "mixed"}, 2},
        Refusal{"clean_past_the_letters", {"--name", "x", "--clean", "--nonterminals", "27"}, 2},
        Refusal{"kind_past_the_letters", {"--name", "x", "--kind", "left", "--terminals", "27"}, 2},
        Refusal{"answers_file_exists_already", {"--name", "taken", "--answers"}, 1},
        Refusal{"name_too_long_for_the_file_system",
                {"--name", QString(250, u'a'), "--count", "100"},
                1}),
    [](const auto &info) { return std::string(info.param.label); });

// A refused name with the complete sentence expected in one language. The error field leaves out
// the program name and the final line break, which the test adds.
struct WordedRefusal {
    const char *label;
    QString name;
    QString language;
    QString error;
};

class WordedRefusalRun : public GenerateCommand,
                         public ::testing::WithParamInterface<WordedRefusal> {};

// The comparison is of the whole error text, so a changed word, a second line or a part left in
// another language fails it. Changing a message in the program or in its translation means
// changing the row here.
TEST_P(WordedRefusalRun, SaysWhyInTheInterfaceLanguage) {
    const WordedRefusal &c = GetParam();
    const CliRun r = run({"--name", c.name}, c.language);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("rgfa-cli: ") + c.error + u'\n');
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordedRefusalRun,
    ::testing::Values(
        WordedRefusal{"parent_folder_ru", "../x", "ru",
                      "Имя серии «../x» содержит «..», а это вывело бы файлы из папки «files», "
                      "поэтому файлы не записаны."},
        WordedRefusal{"parent_folder_en", "../x", "en_US:en",
                      "The batch name \"../x\" holds \"..\", which would take the files out of the "
                      "folder \"files\", so no files were written."},
        WordedRefusal{"double_slash_ru", "a//b", "ru",
                      "В имени серии «a//b» между двумя «/» нет имени папки, поэтому файлы не "
                      "записаны."},
        WordedRefusal{"double_slash_en", "a//b", "en_US:en",
                      "The batch name \"a//b\" has no folder name between two \"/\", so no files "
                      "were written."},
        WordedRefusal{"white_space_alone_ru", "  ", "ru",
                      "Имя серии состоит из одних пробелов, поэтому файлы не записаны."},
        WordedRefusal{"white_space_alone_en", "  ", "en_US:en",
                      "The batch name is white space alone, so no files were written."}),
    [](const auto &info) { return std::string(info.param.label); });

// Number 2 of 3 is taken, so a command that checked each target just before writing it would
// already have left "g (1).rg-fa" behind. The unchanged listing shows that all targets are looked
// at first.
TEST_F(GenerateCommand, AnExistingTargetRefusesTheBatchBeforeAnyFileIsWritten) {
    // A folder occupies the name as well as a file would.
    ASSERT_TRUE(QDir(files()).mkdir(QStringLiteral("g (2).rg-fa")));
    const QStringList before = everything();
    const CliRun r = run({"--name", "g", "--count", "3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QDir(files()).absoluteFilePath(QStringLiteral("g (2).rg-fa"))))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_EQ(everything(), before);
}

// The counterpart of the test above: --overwrite lets the batch start, and the folder in the place
// of file 2 then makes the write itself fail, since a folder cannot be opened for writing. File 1
// stays, and file 3 is not tried.
TEST_F(GenerateCommand, AFailedWriteStopsTheBatchAndSaysHowManyFilesItWrote) {
    ASSERT_TRUE(QDir(files()).mkdir(QStringLiteral("g (2).rg-fa")));
    const CliRun r = run({"--name", "g", "--count", "3", "--overwrite"});
    EXPECT_EQ(r.exitCode, 1);
    // Standard output names the files that were really written, even when the run ends in a
    // failure.
    EXPECT_EQ(r.out, QStringLiteral("files/g (1).rg-fa\n"));
    const QString failure = QStringLiteral("rgfa-cli: Cannot create file \"%1\". Is a directory ")
                                .arg(QDir(files()).absoluteFilePath(QStringLiteral("g (2).rg-fa")));
    // This part must match before the rest is cut off by its length. The cut also removes the
    // path, whose digits would otherwise get in the way of the pattern, which looks for 1 and then
    // 3 as the first two numbers.
    ASSERT_TRUE(r.err.startsWith(failure)) << r.err.toStdString();
    // "Files written: 1 of 3." in either language.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\D*1\\D+3\\.\\n$"))
                    .match(r.err.mid(failure.size()))
                    .hasMatch())
        << r.err.toStdString();
    EXPECT_NE(read(QStringLiteral("g (1).rg-fa")), "(missing)");
    EXPECT_EQ(read(QStringLiteral("g (3).rg-fa")), "(missing)");
}

// The folder is made as save-as makes it; a file in its place is a failed write that says so.
TEST_F(GenerateCommand, MissingGrammarFolderIsMade) {
    // Removes the "taken" entry from SetUp along with the folder, so the command finds work
    // without files in it.
    ASSERT_TRUE(QDir(files()).removeRecursively());
    const CliRun made = run({"--name", "g", "--count", "2"});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out, QStringLiteral("files/g (1).rg-fa\nfiles/g (2).rg-fa\n"));
    EXPECT_TRUE(QFileInfo::exists(files() + QStringLiteral("/g (2).rg-fa")));

    ASSERT_TRUE(QDir(files()).removeRecursively());
    // Opening for writing and closing leaves an empty plain file named "files", so the folder can
    // neither be found nor made.
    QFile plain(files());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const CliRun r = run({"--name", "g"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("rgfa-cli: Cannot create folder \"%1\". A file "
                                                "of that name is in the way.")
                                     .arg(files())))
        << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(files()).isFile()) << "the file in the way is kept";
}

} // namespace
} // namespace rgfa

namespace rgfa {
namespace {

// The batches "a" and "b" differ in name alone. Their grammars and answers must be equal byte for
// byte, which also means that the batch name does not get into the contents of either kind of
// file.
TEST_F(GenerateCommand, TheSameSeedWritesTheSameFilesWhateverRanBefore) {
    const QStringList sheet{"--count", "3",  "--nonterminals", "5",     "--terminals", "2",
                            "--seed",  "42", "--kind",         "right", "--clean",     "--answers"};
    ASSERT_EQ(run(QStringList{"--name", "a"} + sheet).exitCode, 0);
    // Another batch first, then the same seed again: the seeded sequence starts afresh.
    ASSERT_EQ(run({"--name", "other", "--count", "2"}).exitCode, 0);
    const CliRun again = run(QStringList{"--name", "b"} + sheet);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("files/b (3).answers.txt\n")))
        << again.out.toStdString();
    for (int k = 1; k <= 3; ++k) {
        for (const char *ending : {".rg-fa", ".answers.txt"}) {
            const QString a = QStringLiteral("a (%1)%2").arg(k).arg(QLatin1String(ending));
            const QString b = QStringLiteral("b (%1)%2").arg(k).arg(QLatin1String(ending));
            // Without this check a run that wrote no answers at all would pass, as both reads
            // would give "(missing)".
            EXPECT_NE(read(a), "(missing)") << a.toStdString();
            EXPECT_EQ(read(a), read(b)) << b.toStdString();
        }
    }
    // Ties the seed on the command line to the library: --seed 42 must be RandomSequence(42),
    // --kind right must be RightLinear, and --clean the flag set to true. The comparison of "a"
    // with "b" alone would not notice a seed that was changed on its way in.
    RandomSequence seeded(42);
    const GeneratedFile first =
        generateFile("a", 1, 5, 2, GeneratorOptions{GeneratedForm::RightLinear, true}, seeded);
    EXPECT_EQ(read(QStringLiteral("a (1).rg-fa")), grammarFileBytes(first.lines));
    // Another seed gives another batch.
    ASSERT_EQ(run({"--name", "c", "--count", "3", "--nonterminals", "5", "--terminals", "2",
                   "--seed", "43", "--kind", "right", "--clean"})
                  .exitCode,
              0);
    // Two files of each batch are joined, so the check fails only if both pairs are equal; with so
    // small a grammar a single pair could match by chance.
    EXPECT_NE(read(QStringLiteral("a (1).rg-fa")) + read(QStringLiteral("a (2).rg-fa")),
              read(QStringLiteral("c (1).rg-fa")) + read(QStringLiteral("c (2).rg-fa")));
}

// The labels are translated text, so the language is fixed to English here. Three nonterminals are
// named A, B and C, and the start symbol is the first of them. Only the presence of the parts is
// checked; their values are compared in AnswersOfASheet.
TEST_F(GenerateCommand, AnswersHoldTheFieldsTheTableTheExpressionAndTheWords) {
    const CliRun r = run({"--name", "s", "--seed", "7", "--kind", "right", "--clean",
                          "--nonterminals", "3", "--terminals", "2", "--answers"},
                         QStringLiteral("en_US:en"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString answers = QString::fromStdString(read(QStringLiteral("s (1).answers.txt")));
    for (const QString &expected :
         {QStringLiteral("N: A,B,C\n"), QStringLiteral("T: "), QStringLiteral("S: A\n"),
          QStringLiteral("Minimal DFA:\n\t"), QStringLiteral("Regular expression: "),
          QStringLiteral("Words in the language: "), QStringLiteral("Words not in the language: ")})
        EXPECT_TRUE(answers.contains(expected)) << expected.toStdString() << " in\n"
                                                << answers.toStdString();
}

// --overwrite writes over the answers as over the grammars: they were once refused as files
// that already exist, after the grammar of the same number had been replaced.
TEST_F(GenerateCommand, OverwriteReplacesTheAnswersWithTheGrammars) {
    const QStringList sheet{"--name",         "w", "--kind",      "right", "--clean",
                            "--nonterminals", "4", "--terminals", "2",     "--answers"};
    ASSERT_EQ(run(sheet + QStringList{"--seed", "1"}).exitCode, 0);
    const std::string first = read(QStringLiteral("w (1).answers.txt"));
    const CliRun again = run(sheet + QStringList{"--seed", "2", "--overwrite"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    const std::string second = read(QStringLiteral("w (1).answers.txt"));
    // The two seeds have to give different sheets. If they gave the same one, an overwrite that
    // left the old answers in place would go unseen.
    EXPECT_NE(second, first);
    RandomSequence seeded(2);
    const GeneratedFile file =
        generateFile("w", 1, 4, 2, GeneratorOptions{GeneratedForm::RightLinear, true}, seeded);
    // The grammar must come from seed 2 as well, so that the sheet and the grammar beside it
    // belong to the same run.
    EXPECT_EQ(read(QStringLiteral("w (1).rg-fa")), grammarFileBytes(file.lines));
    // Without --overwrite nothing is written over.
    const CliRun refused = run(sheet + QStringList{"--seed", "3"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(read(QStringLiteral("w (1).answers.txt")), second);
}

// Each answer is what the project's own commands say of the grammar beside it.
class AnswersOfASheet : public GenerateCommand,
                        public ::testing::WithParamInterface<const char *> {};

// Makes eight clean grammars of the given form and walks through each sheet from top to bottom,
// with an index that moves on by the length of each part. A new part in the sheet therefore shifts
// what follows, and the steps below have to be changed in the same order.
TEST_P(AnswersOfASheet, AreWhatAnalyzeDfaRegexAndCheckSay) {
    const int count = 8;
    const CliRun r =
        run({"--name", "q", "--seed", "2026", "--count", QString::number(count), "--nonterminals",
             "5", "--terminals", "2", "--kind", GetParam(), "--clean", "--answers"},
            QStringLiteral("en_US:en"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Runs another command in the same working folder and returns its output. EXPECT is used
    // because a GoogleTest ASSERT returns without a value and so cannot stand in a lambda that
    // returns one.
    const auto cli = [this](const QStringList &arguments) {
        const CliRun run = test::runCli(arguments, QStringLiteral("en_US:en"), work());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    };
    for (int k = 1; k <= count; ++k) {
        const QString grammar = QStringLiteral("files/q (%1).rg-fa").arg(k);
        const QStringList answers =
            QString::fromStdString(read(QStringLiteral("q (%1).answers.txt").arg(k))).split(u'\n');
        ASSERT_GT(answers.size(), 12) << k;
        SCOPED_TRACE(answers.join(u'\n').toStdString());

        // The sheet opens with the lines N, T and S, which have to be the first three lines that
        // analyze prints.
        const QStringList fields = cli({"analyze", grammar}).split(u'\n').mid(0, 3);
        EXPECT_EQ(answers.mid(0, 3).join(u'\n').toStdString(), fields.join(u'\n').toStdString());

        // The table, without the column of sets that dfa adds.
        const qsizetype table = answers.indexOf(QStringLiteral("Minimal DFA:"));
        // Three field lines and one more come before the heading: indexes 0 to 3, then the heading
        // at 4. A heading that is not found gives -1 and stops the test here, before the index is
        // used.
        ASSERT_EQ(table, 4);
        QStringList expected;
        for (const QString &row : cli({"dfa", "--minimal", grammar}).split(u'\n'))
            if (!row.isEmpty())
                expected << row.section(u'\t', 0, -2);
        // section with 0 and -2 keeps all fields but the last, so a row "x, y, z" parted by tabs
        // becomes "x, y". Empty rows were skipped, which makes expected.size() the number of table
        // lines in the sheet.
        EXPECT_EQ(answers.mid(table + 1, expected.size()).join(u'\n').toStdString(),
                  expected.join(u'\n').toStdString());

        // After the table and an empty line, the work that made it as dfa --steps and
        // dfa --minimal --steps print it, each with an empty line after it.
        qsizetype at = table + 1 + expected.size();
        EXPECT_EQ(answers.value(at++), QString());
        for (const QStringList &steps : {QStringList{"dfa", "--steps", grammar},
                                         QStringList{"dfa", "--minimal", "--steps", grammar}}) {
            // An output that ends in a line break splits into its lines and one empty string. That
            // last element stands for the empty line after the part, so adding lines.size() lands
            // on the first line of the next part.
            const QStringList lines = cli(steps).split(u'\n');
            EXPECT_EQ(answers.mid(at, lines.size()).join(u'\n').toStdString(),
                      lines.join(u'\n').toStdString());
            at += lines.size();
        }
        EXPECT_EQ(answers.value(at).toStdString(),
                  "Regular expression: " + cli({"regex", grammar}).trimmed().toStdString());

        // Finds the first line with the label and splits the rest at the commas. The label has to
        // be complete with its trailing space, or the space would become part of the first word.
        const auto words = [&](const QString &label) {
            for (const QString &line : answers)
                if (line.startsWith(label))
                    return line.mid(label.size()).split(QStringLiteral(", "));
            ADD_FAILURE() << "no line " << label.toStdString();
            return QStringList();
        };
        const QStringList in = words(QStringLiteral("Words in the language: "));
        const QStringList out = words(QStringLiteral("Words not in the language: "));
        // A clean grammar's language is not empty; over two letters a few words lie outside it
        // or the language is every word.
        EXPECT_FALSE(in.isEmpty());
        for (const auto &[list, verdict] :
             {std::pair{in, QStringLiteral("yes")}, std::pair{out, QStringLiteral("no")}}) {
            // The word "none" stands for an empty list and must not be handed to check as a word.
            if (list == QStringList{QStringLiteral("none")})
                continue;
            QStringList arguments{QStringLiteral("check"), grammar};
            // The sheet writes the empty word as ε, while the check command takes it as "#" on the
            // command line.
            for (const QString &word : list)
                arguments << (word == QStringLiteral("ε") ? QStringLiteral("#") : word);
            const QStringList checked = cli(arguments).split(u'\n', Qt::SkipEmptyParts);
            // check prints one row for each word. Without this comparison, missing rows would
            // simply not be looked at by the loop.
            ASSERT_EQ(checked.size(), list.size());
            for (const QString &line : checked)
                EXPECT_EQ(line.section(u'\t', 1, 1), verdict) << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, AnswersOfASheet, ::testing::Values("right", "left"));

// Two runs of --overwrite --answers at once once left sheets beside the other run's grammars
// (4 of 100 pairs): a run waits while another holds the folder, and writes nothing meanwhile.
TEST_F(GenerateCommand, RunsIntoOneFolderTakeTurns) {
    // O_CLOEXEC keeps the descriptor out of the child process. A flock lock belongs to the open
    // file and lasts until its last descriptor is closed, so a child that inherited it would keep
    // the lock alive after the close below and wait for itself.
    const int folder =
        ::open(QFile::encodeName(files()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0); // as another run holds it
    QProcess process;
    process.setWorkingDirectory(work());
    // The process is started directly, as the test has to look at the folder while the command is
    // still running.
    process.start(QStringLiteral(RGFA_CLI), {"generate", "--name", "turn", "--count", "2", "--seed",
                                             "5", "--answers", "--overwrite"});
    ASSERT_TRUE(process.waitForStarted());
    // False is the wanted answer: after a second and a half the command must still be waiting.
    // With --overwrite given, no check of existing targets could have ended it early.
    EXPECT_FALSE(process.waitForFinished(1500));
    EXPECT_FALSE(QFileInfo::exists(files() + QStringLiteral("/turn (1).rg-fa")));
    ::close(folder);
    // Closing the descriptor above has released the lock, so the run must now end by itself and
    // write its whole batch.
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(files() + QStringLiteral("/turn (2).answers.txt")));
}

} // namespace
} // namespace rgfa
