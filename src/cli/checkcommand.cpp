#include "cliutil.h"
#include "commands.h"
#include "textcodec.h"
#include "wording.h"

#include "words/wordcheck.h"

namespace rgfa::cli {

int runCheck(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a grammar file (\"-\" for standard input) and tells for each word whether the "
        "grammar derives it: one line a word with the word, \"yes\" and one derivation, "
        "\"no\" and the reason, or \"unknown\" when the word is too long to check. An empty "
        "argument or \"#\" is the empty word. Lines that are no rules count for nothing unless "
        "--strict is given."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addPositionalArgument(QStringLiteral("WORD"), QStringLiteral("words of terminals"),
                                 QStringLiteral("WORD..."));
    parser.addOption(strictOption());
    if (const auto exit = parseArguments(parser, arguments, 2, true))
        return *exit;

    const QStringList values = parser.positionalArguments();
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
    const auto lines = readGrammar(values.constFirst(), strict ? &refusal : nullptr);
    if (!lines) {
        if (!refusal.isEmpty())
            printError(QStringLiteral("\"%1\": %2").arg(values.constFirst(), refusal));
        return 1;
    }
    const LinearGrammar grammar(*lines);
    QString out;
    for (qsizetype k = 1; k < values.size(); ++k) {
        const WordCheck check = checkWord(grammar, TextCodec::toBytes(values[k]));
        const QString word = values[k].isEmpty() ? QStringLiteral("#") : values[k];
        switch (check.verdict) {
        case Verdict::Derived:
            out += word + QStringLiteral("\tyes\t") + QString::fromUtf8(check.derivation) + '\n';
            break;
        case Verdict::NotDerived:
            out += word + QStringLiteral("\tno\t") + Wording::refusal(check) + '\n';
            break;
        case Verdict::TooLong:
            out += word + QStringLiteral("\tunknown\t") + Wording::refusal(check) + '\n';
            break;
        }
    }
    printOut(out);
    return 0;
}

} // namespace rgfa::cli
