#include "cliutil.h"
#include "commands.h"
#include "textcodec.h"
#include "wording.h"

#include "conversions/dfa.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <QJsonArray>

namespace rgfa::cli {

namespace {

QByteArray json(const WordRun &run, const std::vector<QStringList> &steps) {
    QByteArray list = "[";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (k > 0)
            list += ',';
        const QJsonValue letter =
            k == 0 ? QJsonValue() : QJsonValue(QString(QLatin1Char(run.word()[k - 1])));
        list += orderedJson({{"position", QByteArray::number(static_cast<qulonglong>(k))},
                             {"letter", jsonText(letter)},
                             {"states", jsonText(QJsonArray::fromStringList(steps[k]))}});
    }
    list += ']';
    const bool accepted = run.outcome() == RunOutcome::Accepted;
    // The keys in the order the format is described in.
    return orderedJson({
               {"word", jsonText(QString::fromLatin1(run.word()))},
               {"accepted", jsonText(accepted)},
               {"steps", list},
               {"reason",
                jsonText(accepted ? QJsonValue() : QJsonValue(Wording::runStop(stopOf(run))))},
           }) +
           '\n';
}

} // namespace

int runRun(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a right-linear or left-linear grammar file (\"-\" for standard input) and steps "
        "WORD through its automaton, read from the word's left, one letter a step: one line a "
        "step with the position, the letter read and the set of current states, then the "
        "verdict. \"#\" or an empty argument is the empty word. Exits with 0 whether the word "
        "is accepted or not, with 1 when the grammar has no automaton."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addPositionalArgument(QStringLiteral("WORD"), QStringLiteral("a word of terminals"));
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("Print one JSON object {\"word\", \"accepted\", \"steps\": "
                                     "[{\"position\", \"letter\", \"states\"}], \"reason\"}.")});
    if (const auto exit = parseArguments(parser, arguments, 2))
        return *exit;
    const QStringList values = parser.positionalArguments();
    const auto lines = readGrammar(values[0]);
    if (!lines)
        return 1;
    const LinearGrammar grammar(*lines);
    const WordCheck letters = checkWord(grammar, TextCodec::toBytes(values[1]));
    if (letters.refusal == Refusal::NotATerminal) {
        printError(Wording::refusal(letters));
        return UsageError;
    }
    const std::shared_ptr<const Nfa> automaton = steppingAutomaton(grammar);
    if (!automaton) {
        printError(shownPath(values[0]) + QStringLiteral(": ") +
                   Wording::conversionProblem(automatonProblem(grammar)));
        return 1;
    }
    WordRun run(automaton, letters.word);
    run.finish();
    std::vector<QStringList> steps;
    for (std::size_t k = 0; k <= run.position(); ++k) {
        QStringList names;
        for (const int s : run.at(k).states)
            names.append(QString::fromLatin1(automaton->names[static_cast<std::size_t>(s)]));
        steps.push_back(names);
    }
    if (parser.isSet(QStringLiteral("json"))) {
        printOut(QString::fromUtf8(json(run, steps)));
        return 0;
    }
    QString out;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const QString letter = k == 0 ? QString() : QString(QLatin1Char(run.word()[k - 1]));
        out += QString::number(k) + '\t' + letter + QStringLiteral("\t{") + steps[k].join(',') +
               QStringLiteral("}\n");
    }
    out += Wording::runVerdict(run) + '\n';
    printOut(out);
    return 0;
}

} // namespace rgfa::cli
