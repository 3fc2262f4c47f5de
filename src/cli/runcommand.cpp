/*
 * Steps a word through a grammar's automaton and prints, for each position, the letter read and
 * the current states, as tab-separated lines or as one JSON object. runRun finishes the whole run
 * before it prints anything; both outputs then look back through the WordRun, position by
 * position, with stateNames. Errors in the arguments, the grammar or the word therefore end the
 * command before any step is written. Both outputs gather their text in a Pieces, whose destructor
 * writes the last part.
 */
#include "cliutil.h"
#include "commands.h"
#include "textcodec.h"
#include "wording.h"

#include "conversions/dfa.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"
#include "words/wordtext.h"

#include <QJsonArray>

namespace rgfa::cli {

namespace {

// The names of the states after `letters` letters.
QStringList stateNames(const WordRun &run, std::size_t letters) {
    QStringList names;
    for (const int s : run.statesAt(letters))
        names.append(QString::fromLatin1(run.automaton().names[static_cast<std::size_t>(s)]));
    return names;
}

// The answer goes out a piece at a time: a word of a hundred thousand letters through many
// states is never held as one text.
class Pieces {
public:
    ~Pieces() { printOut(m_text); }
    QString &operator*() { return m_text; }
    void flushWhenFull() {
        // Checked between steps, so a piece passes 65536 UTF-16 units by at most what was added
        // since the last check, and no step is split.
        if (m_text.size() >= (1 << 16)) {
            printOut(m_text);
            m_text.clear();
        }
    }

private:
    QString m_text;
};

void printJson(const WordRun &run) {
    Pieces out;
    // The keys in the order the format is described in.
    *out += QStringLiteral("{\"word\":") +
            QString::fromUtf8(jsonText(QString::fromLatin1(run.word()))) +
            QStringLiteral(",\"accepted\":");
    // Settles two keys: the flag here and, at the end, "reason", which is null for an accepted
    // word; stopOf is asked only about one that was not.
    const bool accepted = run.outcome() == RunOutcome::Accepted;
    *out += QString::fromUtf8(jsonText(accepted)) + QStringLiteral(",\"steps\":[");
    // Position 0 is the state set before any letter, hence the <=: a run that ends at position 2
    // gives three steps, 0, 1 and 2.
    for (std::size_t k = 0; k <= run.position(); ++k) {
        if (k > 0)
            *out += ',';
        // Step k shows the letter that led to it, word()[k - 1]. Step 0 has none and gives null;
        // without the test the unsigned index would wrap.
        const QJsonValue letter =
            k == 0 ? QJsonValue() : QJsonValue(QString(QLatin1Char(run.word()[k - 1])));
        *out += QString::fromUtf8(
            orderedJson({{"position", QByteArray::number(static_cast<qulonglong>(k))},
                         {"letter", jsonText(letter)},
                         {"states", jsonText(QJsonArray::fromStringList(stateNames(run, k)))}}));
        out.flushWhenFull();
    }
    *out += QStringLiteral("],\"reason\":") +
            QString::fromUtf8(
                jsonText(accepted ? QJsonValue() : QJsonValue(Wording::runStop(stopOf(run))))) +
            QStringLiteral("}\n");
}

} // namespace

int runRun(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a right-linear or left-linear grammar file (\"-\" for standard input) and steps "
        "WORD through its automaton, read from the word's left, one letter a step: one line a "
        "step with the position, the letter read and the set of current states, then the "
        "verdict. \"#\", \"ε\" or an empty argument is the empty word. Exits with 0 whether the "
        "word "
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
    const WordText word = readWord(values[1].toStdString());
    // Position 0 means that readWord found nothing to refuse; any other value goes into the
    // message with its character.
    if (word.position != 0) {
        WordCheck refused;
        refused.refusal = Refusal::NotATerminal;
        refused.position = word.position;
        refused.character = word.character;
        printError(Wording::refusal(refused));
        return UsageError;
    }
    const std::shared_ptr<const Nfa> automaton = steppingAutomaton(grammar);
    if (!automaton) {
        printError(shownPath(values[0]) + QStringLiteral(": ") +
                   Wording::conversionProblem(automatonProblem(grammar)));
        return 1;
    }
    // The loops below take their bound from position(), so finish() has to come first.
    WordRun run(automaton, word.letters);
    run.finish();
    if (parser.isSet(QStringLiteral("json"))) {
        printJson(run);
        return 0;
    }
    Pieces out;
    for (std::size_t k = 0; k <= run.position(); ++k) {
        // With letter "a" and states A and B, step 1 reads 1, tab, a, tab, {A,B}; step 0 leaves
        // the letter's column empty but keeps both tabs.
        const QString letter = k == 0 ? QString() : QString(QLatin1Char(run.word()[k - 1]));
        *out += QString::number(k) + '\t' + letter + QStringLiteral("\t{") +
                stateNames(run, k).join(',') + QStringLiteral("}\n");
        out.flushWhenFull();
    }
    *out += Wording::runVerdict(run) + '\n';
    return 0;
}

} // namespace rgfa::cli
