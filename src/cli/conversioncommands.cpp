#include "cliutil.h"
#include "commands.h"
#include "conversions/answersheet.h"
#include "conversions/dfa.h"
#include "conversions/dfagrammar.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "conversions/regularexpression.h"
#include "diagramexport.h"
#include "drawing/diagram.h"
#include "formattexts.h"
#include "layout/picturesize.h"
#include "pictureexport.h"
#include "picturefont.h"
#include "rastercanvas.h"
#include "textcodec.h"
#include "wording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <exception>

namespace rgfa::cli {

namespace {

// The reason, after the file it is about.
QString problemText(const ConversionProblem &problem, const QString &path) {
    return shownPath(path) + QStringLiteral(": ") + Wording::conversionProblem(problem);
}

// The automaton of a grammar file, the minimal one when asked; the reason is printed when
// there is none. Read strictly, a file with a line that is no rule is refused: the reason goes
// into `refusal` when given, else it is printed.
std::optional<Dfa> readAutomaton(const QString &path, bool minimal, bool strict,
                                 QString *refusal = nullptr) {
    QString refused;
    const auto lines = readGrammar(path, strict ? &refused : nullptr);
    if (!lines) {
        if (refusal)
            *refusal = refused;
        else if (!refused.isEmpty())
            printError(shownPath(path) + QStringLiteral(": ") + refused);
        return std::nullopt;
    }
    DfaBuild build = buildDfa(LinearGrammar(*lines));
    if (build.problem) {
        printError(problemText(build.problem, path));
        return std::nullopt;
    }
    return minimal ? minimizeDfa(build.dfa) : std::move(build.dfa);
}

QString text(const std::string &bytes) {
    return QString::fromUtf8(bytes);
}

QByteArray json(const Dfa &dfa) {
    QJsonArray states;
    QJsonArray accepting;
    QJsonArray transitions;
    for (int s = 0; s < dfa.size(); ++s) {
        const QString name = text(dfa.names[static_cast<std::size_t>(s)]);
        states.append(name);
        if (dfa.accepting[static_cast<std::size_t>(s)])
            accepting.append(name);
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            if (t >= 0)
                transitions.append(
                    QJsonObject{{"from", name},
                                {"symbol", QString(QLatin1Char(dfa.alphabet[c]))},
                                {"to", text(dfa.names[static_cast<std::size_t>(t)])}});
        }
    }
    // The keys in the order the format is described in.
    return orderedJson({
               {"kind", jsonText(dfa.reading == GrammarReading::Right ? "right" : "left")},
               {"states", jsonText(states)},
               {"start", jsonText(states.isEmpty() ? QJsonValue() : states.first())},
               {"accepting", jsonText(accepting)},
               {"transitions", jsonText(transitions)},
           }) +
           '\n';
}

// Draws the automaton as the window's picture is drawn and writes it by the extension of
// `output`, as render does.
bool writePicture(const Dfa &dfa, const QString &input, const QString &output, int width,
                  int height) {
    const std::optional<PictureFormat> format = pictureFormatOf(output);
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font) {
        printError(error);
        return false;
    }
    StateTable states;
    TransitionTable transitions;
    dfaTables(dfa, states, transitions);
    MessageLog log;
    RasterCanvas canvas(*font, width, height);
    try {
        const Picture picture{canvas, width, height};
        clearPicture(picture);
        drawDiagram(picture, states, transitions, log);
    } catch (const std::exception &e) {
        printError(QStringLiteral("Cannot draw the automaton of %1. %2")
                       .arg(shownPath(input), TextCodec::toText(e.what())));
        return false;
    }
    if (!exportDiagram({canvas.image(), *font, states, transitions}, *format, output, error)) {
        printError(error);
        return false;
    }
    return true;
}

const char *const SyntaxHelp =
    "Regular expressions are written with \"|\" for union, \"*\" for the star, juxtaposition "
    "for concatenation, parentheses, \"ε\" for the empty word and \"∅\" for the empty "
    "language.";

} // namespace

int runDfa(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a right-linear or left-linear grammar file (\"-\" for standard input) and prints "
        "the deterministic automaton of the subset construction, without its dead state, or "
        "with --minimal the minimal one, states q0, q1, ... Each state of the subset "
        "construction is named by its set of grammar states: nonterminals in alphabetical "
        "order, chain states of longer terminal words after their nonterminal (A1, A2, ...), "
        "and \"#\" last, the final state of a right-linear grammar or the initial state of a "
        "left-linear one. States are numbered breadth-first from the start, symbols in "
        "alphabetical order. The table has a row for each state (\"->\" marks the start, \"*\" "
        "an accepting state) and a column for each terminal (\"-\": no move). Lines that are no "
        "rules count for nothing unless --strict is given."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addOption(strictOption());
    parser.addOption({QStringLiteral("minimal"),
                      QStringLiteral("The minimal automaton, with the states of the subset "
                                     "construction each of its states stands for.")});
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("Print one JSON object: kind, states, start, accepting, "
                                     "transitions.")});
    addPictureOptions(parser, QStringLiteral("Also draw the automaton into OUT (%1), as render "
                                             "does.")
                                  .arg(extensionList()));
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const auto width = intOption(parser, QStringLiteral("width"), DefaultPictureSide,
                                 MinPictureSide, MaxPictureSide);
    const auto height = intOption(parser, QStringLiteral("height"), DefaultPictureSide,
                                  MinPictureSide, MaxPictureSide);
    if (!width || !height)
        return UsageError;
    const QString output = parser.value(QStringLiteral("output"));
    if (parser.isSet(QStringLiteral("output")) && !pictureFormatOf(output)) {
        printError(unknownExtensionError(output));
        return UsageError;
    }

    const QString input = parser.positionalArguments().constFirst();
    if (parser.isSet(QStringLiteral("output"))) {
        if (const QString refusal = outputIsInput(input, output); !refusal.isEmpty()) {
            printError(refusal);
            return 1;
        }
    }
    const bool minimal = parser.isSet(QStringLiteral("minimal"));
    const std::optional<Dfa> dfa =
        readAutomaton(input, minimal, parser.isSet(QStringLiteral("strict")));
    if (!dfa)
        return 1;
    if (parser.isSet(QStringLiteral("json")))
        printOut(QString::fromUtf8(json(*dfa)));
    else
        printOut(text(dfaTableText(*dfa, minimal ? "DFA states" : "")));
    if (parser.isSet(QStringLiteral("output")) &&
        !writePicture(*dfa, input, output, *width, *height))
        return 1;
    return 0;
}

int runRegex(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a right-linear or left-linear grammar file (\"-\" for standard "
                       "input) and prints a regular expression of its language on one line, "
                       "made from the minimal automaton by state elimination. Lines that are no "
                       "rules count for nothing unless --strict is given. ") +
        QString::fromUtf8(SyntaxHelp));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addOption(strictOption());
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const QString input = parser.positionalArguments().constFirst();
    const std::optional<Dfa> dfa =
        readAutomaton(input, true, parser.isSet(QStringLiteral("strict")));
    if (!dfa)
        return 1;
    const ExpressionBuild expression = regularExpression(*dfa);
    if (expression.problem) {
        printError(problemText(expression.problem, input));
        return 1;
    }
    printOut(text(expression.text) + '\n');
    return 0;
}

int runGrammar(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a regular expression and prints the right-linear grammar of its "
                       "minimal automaton, one rule line a state, the start first, as a grammar "
                       "file holds them. ") +
        QString::fromUtf8(SyntaxHelp) +
        QStringLiteral(" \"+\" stands for one or more, \"?\" for at most one; letters are a "
                       "to z, and spaces are passed over. A syntax error names its column and "
                       "gives exit status 1."));
    parser.addPositionalArgument(QStringLiteral("REGEX"), QStringLiteral("the expression"));
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const QByteArray text = parser.positionalArguments().constFirst().toUtf8();
    const ExpressionGrammar grammar =
        grammarOfExpression({text.constData(), static_cast<std::size_t>(text.size())});
    if (grammar.error) {
        printError(Wording::expressionError(grammar.error));
        return 1;
    }
    if (grammar.problem) {
        printError(Wording::conversionProblem(grammar.problem));
        return 1;
    }
    QString out;
    for (const std::string &line : grammar.lines)
        out += QString::fromLatin1(line) + '\n';
    printOut(out);
    return 0;
}

int runEquiv(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compares the language of each right-linear or left-linear grammar FILE with that of "
        "KEY and prints one line a file, fields separated by tabs: \"FILE equal\", or \"FILE "
        "differs WORD PATH\", where WORD is the shortest word, and of those the first in "
        "alphabetical order, that one of the two grammars derives and the other does not, "
        "PATH the one of KEY and FILE that derives it, and \"#\" the empty word. It grades, so it "
        "always reads strictly: a FILE with a line that is no rule, or has an alternative of no "
        "form, is not compared but printed as \"FILE refused line N is not a rule: FAULT\", and a "
        "KEY with such a line ends the run. Exits with 0 when every file is equal to KEY, "
        "otherwise with 1."));
    parser.addPositionalArgument(QStringLiteral("KEY"), QStringLiteral("the grammar to compare "
                                                                       "with"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("grammar files"),
                                 QStringLiteral("FILE..."));
    if (const auto exit = parseArguments(parser, arguments, 2, true))
        return *exit;

    const QStringList paths = parser.positionalArguments();
    // The answer is one tab-separated line a file: a tab or a line break in a name would
    // forge a row.
    for (qsizetype k = 0; k < paths.size(); ++k) {
        if (breaksRows(paths[k])) {
            printError(QStringLiteral("file name %1 holds a tab or a line break, which the "
                                      "tab-separated answer cannot show; rename the file")
                           .arg(k + 1));
            return UsageError;
        }
    }
    const QString keyPath = paths.constFirst();
    const std::optional<Dfa> key = readAutomaton(keyPath, true, true);
    if (!key)
        return 1;
    int status = 0;
    for (qsizetype k = 1; k < paths.size(); ++k) {
        QString refusal;
        const std::optional<Dfa> other = readAutomaton(paths[k], true, true, &refusal);
        if (!refusal.isEmpty())
            printOut(paths[k] + QStringLiteral("\trefused\t") + refusal + '\n');
        if (!other) {
            status = 1;
            continue;
        }
        const LanguageComparison result = compareLanguages(*key, *other);
        if (result.equal) {
            printOut(paths[k] + QStringLiteral("\tequal\n"));
            continue;
        }
        status = 1;
        const QString word = result.word.empty() ? QStringLiteral("#") : text(result.word);
        printOut(paths[k] + QStringLiteral("\tdiffers\t") + word + '\t' +
                 (result.acceptedBy == 0 ? keyPath : paths[k]) + '\n');
    }
    return status;
}

} // namespace rgfa::cli
