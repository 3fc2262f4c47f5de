/*
 * Runs the command that writes a numbered batch of random grammars, with optional answer sheets
 * and an optional quiz made from the same grammars. Options are checked first, then the batch and
 * the quiz target, and only then does a lock open the writing phase. The loop generates, writes
 * and reports one grammar at a time from a single random sequence, while quiz questions collect in
 * memory until the last grammar is done. A failure ends the run at once and leaves the files
 * written so far in place.
 */
#include "cliutil.h"
#include "commands.h"
#include "conversions/answersheet.h"
#include "conversions/moodlequiz.h"
#include "diagramexport.h"
#include "filestore.h"
#include "generator/generator.h"
#include "layout/picturesize.h"
#include "picturefont.h"
#include "textcodec.h"
#include "wholefile.h"
#include "wording.h"

#include <QFileInfo>

#include <vector>

namespace rgfa::cli {

// Returns 0 when everything is written, UsageError for an option value that cannot be used, and 1
// when the batch or quiz is refused or a step of the work fails. parseArguments may also end the
// command early with its own code.
int runGenerate(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a batch of random regular grammars into the folder \"files\" below "
                       "the current folder, as the generation dialog does: NAME (1).rg-fa, "
                       "NAME (2).rg-fa, ... A fresh run writes the same files every time."));
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("The batch name; it may begin with subfolders "
                                                 "of \"files\" that exist, as in sub/NAME."),
                                  QStringLiteral("NAME"));
    // The first arg() replaces both occurrences of %1, so the minimum also appears as the default;
    // the second then fills %2.
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral("Number of files, %1 to %2 (default %1).").arg(MinFiles).arg(MaxFiles),
        QStringLiteral("F"));
    const QCommandLineOption nonterminals(
        QStringLiteral("nonterminals"),
        QStringLiteral("Number of nonterminals, %1 to %2 (default %1).")
            .arg(MinSymbols)
            .arg(MaxSymbols),
        QStringLiteral("N"));
    const QCommandLineOption terminals(QStringLiteral("terminals"),
                                       QStringLiteral("Number of terminals, %1 to %2 (default %1).")
                                           .arg(MinSymbols)
                                           .arg(MaxSymbols),
                                       QStringLiteral("T"));
    const QCommandLineOption overwrite(
        QStringLiteral("overwrite"),
        QStringLiteral("Write over files of the batch that already exist (refused without it)."));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Draw from a sequence of this seed (0 to 18446744073709551615) instead "
                       "of the program's own: the same seed gives the same files."),
        QStringLiteral("N"));
    const QCommandLineOption kind(
        QStringLiteral("kind"),
        QStringLiteral("right: right-linear grammars only (aB); left: left-linear only (Ba). "
                       "Without it aB and Ba are mixed. At most %1 nonterminals and terminals.")
            .arg(MaxLetters),
        QStringLiteral("right|left"));
    const QCommandLineOption clean(
        QStringLiteral("clean"),
        QStringLiteral("Grammars for exercises: every nonterminal reachable from the start and "
                       "deriving a word, no repeated alternative, no empty rule, a language "
                       "that is not empty. At most %1 nonterminals and terminals.")
            .arg(MaxLetters));
    const QCommandLineOption answers(
        QStringLiteral("answers"),
        QStringLiteral("Also write NAME (k).answers.txt beside each grammar: N, T, S, the "
                       "minimal DFA, a regular expression, three words in the language and "
                       "three outside it."));
    const QCommandLineOption moodle(
        QStringLiteral("moodle"),
        QStringLiteral("Also write the batch as a Moodle XML quiz QUIZ, to import into a question "
                       "bank: for each grammar a multiple-choice question with its text, its "
                       "picture and the answers' words in and out of its language as choices. "
                       "An existing QUIZ is replaced only with --overwrite."),
        QStringLiteral("QUIZ"));
    parser.addOptions(
        {name, count, nonterminals, terminals, overwrite, seed, kind, clean, answers, moodle});
    if (const auto exit = parseArguments(parser, arguments, 0))
        return *exit;

    GeneratorOptions options;
    // `clean` and `form` have to be set before options.maxSymbols() is asked for the upper limit
    // of --nonterminals and --terminals, because the limit depends on the kind of grammar, as the
    // help texts of --kind and --clean say.
    options.clean = parser.isSet(clean);
    if (parser.isSet(kind)) {
        const QString form = parser.value(kind);
        if (form == QLatin1String("right")) {
            options.form = GeneratedForm::RightLinear;
        } else if (form == QLatin1String("left")) {
            options.form = GeneratedForm::LeftLinear;
        } else {
            printError(QStringLiteral("--kind takes right or left, not \"%1\"").arg(form));
            return UsageError;
        }
    }
    // Stays empty without --seed. It is declared at this level because the loop draws from it by
    // reference until the last file.
    std::optional<RandomSequence> seeded;
    if (parser.isSet(seed)) {
        // The upper end is 2^64 - 1, too large for a signed 64-bit number, so the seed has its own
        // parser instead of going through intOption.
        const auto value = parseSeed(parser.value(seed).toStdString());
        if (!value) {
            printError(QStringLiteral("--seed takes a whole number from 0 to "
                                      "18446744073709551615, not \"%1\"")
                           .arg(parser.value(seed)));
            return UsageError;
        }
        seeded.emplace(*value);
    }

    const QString batchName = parser.value(name);
    if (batchName.isEmpty()) {
        printError(QStringLiteral("--name takes a batch name that is not empty"));
        return UsageError;
    }
    // The minimum is passed twice, once as the default and once as the lower bound. The option's
    // name is taken from the option object, so it is spelled in one place only.
    const auto files = intOption(parser, count.names().constFirst(), MinFiles, MinFiles, MaxFiles);
    const auto n = intOption(parser, nonterminals.names().constFirst(), MinSymbols, MinSymbols,
                             options.maxSymbols());
    const auto t = intOption(parser, terminals.names().constFirst(), MinSymbols, MinSymbols,
                             options.maxSymbols());
    if (!files || !n || !t)
        return UsageError;

    // `nameBytes` points into `utf8`, so `utf8` must stay alive and unchanged until the loop has
    // ended.
    const QByteArray utf8 = batchName.toUtf8();
    const std::string_view nameBytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const FileStore store;
    // Asks about the whole batch, answer sheets included if wanted, before the first write. An
    // empty text means there is no objection.
    if (const QString refusal = Wording::batchRefusal(
            store.batchRefusal(batchName, *files, parser.isSet(overwrite), parser.isSet(answers)));
        !refusal.isEmpty()) {
        printError(refusal);
        return 1;
    }
    // The quiz is refused before any grammar is written, so that a batch is never half done.
    const QString quizPath = parser.value(moodle);
    std::optional<QFont> font;
    if (parser.isSet(moodle)) {
        if (quizPath.isEmpty()) {
            printError(QStringLiteral("--moodle takes the quiz file to write"));
            return UsageError;
        }
        // exists() follows a symbolic link and is false when its target is missing, so isSymLink()
        // is needed to notice a dangling link in the quiz's place.
        const QFileInfo quiz(quizPath);
        if ((quiz.exists() || quiz.isSymLink()) && !parser.isSet(overwrite)) {
            printError(QStringLiteral("\"%1\" already exists; nothing was written (--overwrite "
                                      "replaces it).")
                           .arg(quizPath));
            return 1;
        }
        QString error;
        // A font that cannot be loaded stops the run while nothing is written yet. From here on, a
        // set `font` also serves as the sign that a quiz is wanted.
        font = loadPictureFont(error);
        if (!font) {
            printError(error);
            return 1;
        }
    }
    // Two runs into one folder at once take turns: with --overwrite each would otherwise write
    // its grammars and answers between the other's, and a sheet could answer another grammar.
    const FileStore::BatchLock lock = store.lockBatches();
    std::vector<QuizQuestion> questions;
    // Bound by reference, so each grammar continues the sequence where the one before stopped.
    // With a copy made inside the loop, every file would start from the same state.
    RandomSequence &random = seeded ? *seeded : RandomSequence::program();
    // Numbers start at 1 because they appear in the file names, as in "NAME (1).rg-fa".
    for (int number = 1; number <= *files; ++number) {
        const GeneratedFile file = generateFile(nameBytes, number, *n, *t, options, random);
        QString error;
        if (!store.writeBatchFile(batchName, number, grammarFileBytes(file.lines), error,
                                  parser.isSet(overwrite))) {
            // This grammar failed, so only the earlier ones count: a failure at number 3 of 5
            // reports 2 of 5 as written.
            printError(error + u' ' + Wording::batchWritten(number - 1, *files));
            return 1;
        }
        // Printed only after the write succeeded, so a path in the output stands for a file that
        // was written.
        printOut(QString::fromStdString(batchFilePath(nameBytes, number)) + u'\n');
        if (font) {
            const std::optional<QByteArray> png =
                grammarPng(file.lines, *font, DefaultPictureSide, DefaultPictureSide, error);
            if (!png) {
                printError(
                    QStringLiteral("Cannot draw the picture of %1 for the quiz. %2")
                        .arg(QString::fromStdString(batchFilePath(nameBytes, number)), error));
                return 1;
            }
            // The title carries the same number as the file, as in "NAME (2)". The function passed
            // along turns each byte of the grammar text into a character through TextCodec, and
            // the picture travels as raw bytes in a std::string, which may hold zeros.
            questions.push_back(
                quizQuestion(batchName.toStdString() + " (" + std::to_string(number) + ")",
                             file.lines, png->toStdString(), [](unsigned char b) {
                                 return static_cast<char32_t>(TextCodec::toChar(b).unicode());
                             }));
        }
        // The question above is already stored at this point, so --moodle works without --answers.
        if (!parser.isSet(answers))
            continue;
        // Made from the same `file.lines` that were written, so sheet and grammar belong together.
        // `sheet` has to outlive the view passed below.
        const QByteArray sheet = Wording::answerSheet(answerSheet(file.lines)).toUtf8();
        if (!store.writeBatchAnswers(
                batchName, number,
                std::string_view(sheet.constData(), static_cast<std::size_t>(sheet.size())), error,
                parser.isSet(overwrite))) {
            // The grammar of this number stands written.
            printError(error + u' ' + Wording::batchWritten(number, *files));
            return 1;
        }
        printOut(QString::fromStdString(std::string(GrammarFolder) + '/' +
                                        answersFileName(nameBytes, number)) +
                 u'\n');
    }
    // Reached only when the whole loop succeeded, so a batch that broke off leaves no new quiz.
    if (font) {
        const std::string quiz = moodleQuiz(questions, Wording::quizTexts());
        QString error;
        // The mode repeats the earlier test at the moment of writing: without --overwrite, a quiz
        // file that appeared while the grammars were being made is not replaced.
        if (!writeWholeFile(
                quizPath, QByteArrayView(quiz.data(), static_cast<qsizetype>(quiz.size())), error,
                {}, parser.isSet(overwrite) ? WriteMode::Replace : WriteMode::CreateOnly)) {
            // Only the quiz is missing here, so the message counts the full batch as written.
            printError(error + u' ' + Wording::batchWritten(*files, *files));
            return 1;
        }
        printOut(quizPath + u'\n');
    }
    return 0;
}

} // namespace rgfa::cli
