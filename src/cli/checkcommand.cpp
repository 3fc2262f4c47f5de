/*
 * Answers whether a grammar derives given words and prints one tab-separated row for each word.
 * runCheck tests the arguments, reads the grammar once, answers the words of the command line and
 * then hands the same grammar to checkList when --words names a list. Both build their rows with
 * row(), so the two answers have one shape. Rows go to standard output and messages to standard
 * error. The exit status is 2 for a usage error, 1 for a file that cannot be used or an
 * expectation that fails, else 0.
 */
#include "cliutil.h"
#include "commands.h"
#include "textcodec.h"
#include "wording.h"

#include "words/wordcheck.h"
#include "words/wordlist.h"
#include "words/wordtext.h"

namespace rgfa::cli {

namespace {

// One row of the answer: the word, "yes" and one derivation, "no" and the reason, or "unknown"
// and why the word was not checked.
QString row(const QString &word, const WordCheck &check) {
    // An empty first field would be hard to see, so the empty word is shown as "#", a spelling the
    // input takes as well.
    const QString shown = word.isEmpty() ? QStringLiteral("#") : word;
    switch (check.verdict) {
    case Verdict::Derived:
        return shown + QStringLiteral("\tyes\t") + QString::fromUtf8(check.derivation);
    case Verdict::NotDerived:
        return shown + QStringLiteral("\tno\t") + Wording::refusal(check);
    case Verdict::TooLong:
        return shown + QStringLiteral("\tunknown\t") + Wording::refusal(check);
    }
    return shown;
}

// Checks the words of a list file; with expectations, each row ends in "pass" or "fail", and
// a fail gives exit status 1.
int checkList(const LinearGrammar &grammar, const QString &listPath) {
    QString error;
    const std::optional<std::string> bytes = readFileBytes(listPath, error);
    if (!bytes) {
        printError(error);
        return 1;
    }
    // The callback turns one byte into one character through TextCodec, so the code page stays
    // there and the list reader works on char32_t text.
    const WordList list = readWordList(wordListText(*bytes, [](unsigned char b) {
        return static_cast<char32_t>(TextCodec::toChar(b).unicode());
    }));
    // One malformed line refuses the whole list before any of its words is checked, so no row of
    // the list is printed. Only the first such line is named.
    if (!list.errors.empty()) {
        const WordListError &first = list.errors.front();
        printError(QStringLiteral("%1: line %2 is not a word with an optional tab and yes or "
                                  "no: \"%3\"")
                       .arg(shownPath(listPath))
                       .arg(first.line)
                       .arg(QString::fromStdString(first.text)));
        return 1;
    }
    // Each row goes out as it is made, a piece at a time: a list of millions of words is
    // never held checked, nor its whole answer as one text.
    constexpr qsizetype PieceCharacters = 1 << 16;
    QString out;
    bool failed = false;
    // The callback finds the word of a result by its index k. checked.pass is empty when the list
    // line gave no expected answer, and such a row gets no fourth field and cannot fail the run.
    checkWords(grammar, list.entries, [&](std::size_t k, CheckedWord checked) {
        out += row(QString::fromStdString(list.entries[k].word), checked.check);
        if (checked.pass) {
            out += *checked.pass ? QStringLiteral("\tpass") : QStringLiteral("\tfail");
            // Once failed is true it stays true: a later pass does not undo an earlier fail.
            failed = failed || !*checked.pass;
        }
        out += '\n';
        // The size is tested after a whole row, so a piece ends at the end of a row and may exceed
        // 65536 characters by part of that row.
        if (out.size() >= PieceCharacters) {
            printOut(out);
            out.clear();
        }
    });
    // Prints the rows left over after the last full piece; without this, a list shorter than one
    // piece would print nothing.
    printOut(out);
    return failed ? 1 : 0;
}

} // namespace

int runCheck(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a grammar file (\"-\" for standard input) and tells for each word whether the "
        "grammar derives it: one line a word with the word, \"yes\" and one derivation, "
        "\"no\" and the reason, or \"unknown\" when the word is too long to check. An empty "
        "argument, \"#\" or \"ε\" is the empty word. With --words LIST the words come from a "
        "file (UTF-8, or Windows-1251 when it is not UTF-8), one a line, \"#\" or \"ε\" for "
        "the empty word, each maybe followed by a tab and \"yes\" or "
        "\"no\", the answer expected: such a row ends in \"pass\" or \"fail\", and the exit "
        "status is 1 when any row fails. Lines that are no rules count for nothing unless "
        "--strict is given."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addPositionalArgument(QStringLiteral("WORD"), QStringLiteral("words of terminals"),
                                 QStringLiteral("WORD..."));
    parser.addOption(strictOption());
    const QCommandLineOption words(QStringLiteral("words"),
                                   QStringLiteral("Check the words of the list file LIST."),
                                   QStringLiteral("LIST"));
    parser.addOption(words);
    // One positional argument is enough here because with --words the grammar file may stand
    // alone; the test below asks for a second one otherwise.
    if (const auto exit = parseArguments(parser, arguments, 1, true))
        return *exit;

    const QStringList values = parser.positionalArguments();
    if (values.size() < 2 && !parser.isSet(words)) {
        printError(QStringLiteral("expected at least 2 argument(s), got %1").arg(values.size()));
        return UsageError;
    }
    // The answer is one tab-separated line a word: a tab or a line break would forge a row.
    for (qsizetype k = 1; k < values.size(); ++k) {
        if (breaksRows(values[k])) {
            printError(QStringLiteral("word %1 holds a tab or a line break, which no word of "
                                      "terminals holds")
                           .arg(k));
            return UsageError;
        }
    }
    QString refusal;
    const bool strict = parser.isSet(QStringLiteral("strict"));
    // A non-null pointer asks for strict reading. The reason for a strict refusal comes back
    // unprinted, while a file that cannot be read is already reported and leaves refusal empty, so
    // each failure is told once.
    const auto lines = readGrammar(values.constFirst(), strict ? &refusal : nullptr);
    if (!lines) {
        if (!refusal.isEmpty())
            printError(refusal);
        return 1;
    }
    const LinearGrammar grammar(*lines);
    // The length is counted in UTF-8 bytes because check() gets UTF-8 bytes: "abc" counts 3 and
    // "ε" counts 2, so longest is 3 for the two. One checker made for the longest word serves them
    // all.
    std::size_t longest = 0;
    for (qsizetype k = 1; k < values.size(); ++k)
        longest = std::max(longest, static_cast<std::size_t>(values[k].toUtf8().size()));
    const WordChecker checker(grammar, CheckMethod::Automatic, longest, CheckDetail::Row);
    QString out;
    for (qsizetype k = 1; k < values.size(); ++k)
        out += row(values[k], checker.check(values[k].toStdString())) + '\n';
    printOut(out);
    // Words of the command line carry no expected answer, so only the list can turn the status to
    // 1 at this point.
    if (parser.isSet(words))
        return checkList(grammar, parser.value(words));
    return 0;
}

} // namespace rgfa::cli
