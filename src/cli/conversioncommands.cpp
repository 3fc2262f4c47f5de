/*
 * Converts grammars to automata and regular expressions, turns expressions back into grammars, and
 * compares languages. The commands that read a grammar file go through readAutomaton, which builds
 * the automaton of the subset construction and minimises it when asked; its result is then
 * printed, drawn, made into an expression or compared. For --steps a record is passed into the
 * construction, filled on the way, and written by printSteps in place of the usual answer. Options
 * are tested before a grammar is read. Status 2 is a usage error, and 1 a failure or, in runEquiv,
 * a file not equal to the key.
 */
#include "cliutil.h"
#include "commands.h"
#include "conversions/answersheet.h"
#include "conversions/dfa.h"
#include "conversions/dfagrammar.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "conversions/regularexpression.h"
#include "conversions/steps.h"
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
#include <functional>

namespace rgfa::cli {

namespace {

// The reason, after the file it is about.
QString problemText(const ConversionProblem &problem, const QString &path) {
    return Wording::fileRefusal(refusedName(path), Wording::conversionProblem(problem));
}

// What a command records of the constructions as they are worked, and whether the empty set
// stays a state.
struct Recording {
    // The defaults record nothing and leave the empty set out. The pointers are borrowed: the
    // records belong to the caller and must outlive the construction.
    Completeness completeness = Completeness::Partial;
    SubsetRecord *subset = nullptr;
    MinimisationRecord *rounds = nullptr;
};

// The automaton of a grammar file, the minimal one when asked; the reason is printed when
// there is none. Read strictly, a file with a line that is no rule is refused: the reason goes
// into `refusal` when given, else it is printed.
std::optional<Dfa> readAutomaton(const QString &path, bool minimal, bool strict,
                                 QString *refusal = nullptr, const Recording &recording = {}) {
    QString refused;
    // The pointer is given only for strict reading, so refused stays empty when the file is read
    // leniently.
    const auto lines = readGrammar(path, strict ? &refused : nullptr);
    if (!lines) {
        // A caller that passes refusal prints the reason in its own form. When the file could not
        // be read, refused is empty and readGrammar has printed the message, so nothing is said
        // twice.
        if (refusal)
            *refusal = refused;
        else if (!refused.isEmpty())
            printError(refused);
        return std::nullopt;
    }
    DfaBuild build = buildDfa(LinearGrammar(*lines), recording.completeness, recording.subset);
    // This goes to standard error even when the caller passed refusal, which then stays empty: the
    // file was read, but its automaton could not be built.
    if (build.problem) {
        printError(problemText(build.problem, path));
        return std::nullopt;
    }
    // Minimising starts from the automaton just built, so recording.rounds is filled only when
    // minimal is asked for. The move is written out because build.dfa is a member inside a
    // conditional expression and would be copied otherwise.
    return minimal ? minimizeDfa(build.dfa, recording.rounds) : std::move(build.dfa);
}

// How --steps writes its tables: --json, or --format text, tex or md. Prints a usage error
// and returns nothing when the options do not go together.
std::optional<std::optional<TableFormat>> stepsFormat(const QCommandLineParser &parser) {
    // The two layers of the result mean different things. An empty outer value is a usage error
    // already printed; an outer value holding an empty inner one means JSON; a full inner value is
    // the table format.
    const bool steps = parser.isSet(QStringLiteral("steps"));
    const bool json = parser.isSet(QStringLiteral("json"));
    // Without --format nothing can clash, so this answers first: --json alone gives the empty
    // inner value, and neither option gives the text table. That holds without --steps too, where
    // the callers do not use the format.
    if (!parser.isSet(QStringLiteral("format")))
        return json ? std::optional<TableFormat>() : std::optional(TableFormat::Text);
    if (!steps) {
        printError(QStringLiteral("--format writes the tables of --steps; give --steps too"));
        return std::nullopt;
    }
    if (json) {
        printError(QStringLiteral("--format and --json do not go together"));
        return std::nullopt;
    }
    const QString name = parser.value(QStringLiteral("format"));
    // The names are compared exactly, so "TEX" is refused.
    if (name == QLatin1String("text"))
        return std::optional(TableFormat::Text);
    if (name == QLatin1String("tex"))
        return std::optional(TableFormat::Latex);
    if (name == QLatin1String("md"))
        return std::optional(TableFormat::Markdown);
    printError(QStringLiteral("--format takes text, tex or md, not \"%1\"").arg(name));
    return std::nullopt;
}

// Only --steps and --format are added here. stepsFormat also asks for --json, which the command
// must add itself with its own help text.
void addStepsOptions(QCommandLineParser &parser, const QString &steps) {
    parser.addOption({QStringLiteral("steps"), steps});
    parser.addOption({QStringLiteral("format"),
                      QStringLiteral("How --steps writes its table: text (default), a person's "
                                     "table with lined-up columns; tex, a LaTeX tabular for an "
                                     "answer key; md, a Markdown table. Its headings are in the "
                                     "interface's language."),
                      QStringLiteral("FMT")});
}

// Prints the steps as JSON or as a table; a record dropped at its limit is its sentence.
bool printSteps(const ConversionProblem &problem, const QString &input,
                const std::optional<TableFormat> &format, const std::function<std::string()> &json,
                const std::function<StepTable()> &table) {
    // The writers come as functions, so a dropped record is never formatted, and only the form
    // that was asked for is built.
    if (problem) {
        printError(problemText(problem, input));
        return false;
    }
    // The JSON text gets its line break here, while the table is written just as formatTable gives
    // it.
    printOutUtf8(format ? formatTable(table(), *format) : json() + '\n');
    return true;
}

QString text(const std::string &bytes) {
    return QString::fromUtf8(bytes);
}

QByteArray json(const Dfa &dfa) {
    QJsonArray states;
    QJsonArray accepting;
    QJsonArray transitions;
    // The states are appended in the order of their numbers, so the first name in the array is
    // that of state 0, which is given below as the start.
    for (int s = 0; s < dfa.size(); ++s) {
        const QString name = text(dfa.names[static_cast<std::size_t>(s)]);
        states.append(name);
        if (dfa.accepting[static_cast<std::size_t>(s)])
            accepting.append(name);
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            // A negative target means that there is no move, and such a pair is left out: two
            // states and two letters with one move missing give 3 transitions, not 4.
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
    // Dereferenced below without a test, so `output` must have an extension that pictureFormatOf
    // knows. runDfa makes sure of that before it reads the grammar.
    const std::optional<PictureFormat> format = pictureFormatOf(output);
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    // The font is loaded before the canvas is made, because both the canvas and the export need
    // it.
    if (!font) {
        printError(error);
        return false;
    }
    StateTable states;
    TransitionTable transitions;
    // The drawing code works on a grammar's state and transition tables, so the automaton is put
    // into the same form; that is what lets drawDiagram draw it.
    dfaTables(dfa, states, transitions);
    MessageLog log;
    RasterCanvas canvas(*font, width, height);
    // Drawing reports failure by an exception, turned here into a message that names the input.
    // The export below reports through error instead and names its own reason.
    try {
        const Picture picture{canvas, width, height};
        // Clearing comes first; after drawDiagram it would wipe the diagram.
        clearPicture(picture);
        drawDiagram(picture, states, transitions, log);
    } catch (const std::exception &e) {
        printError(QStringLiteral("Cannot draw the automaton of %1. %2")
                       .arg(shownPath(input), TextCodec::toText(e.what())));
        return false;
    }
    // The export gets the finished image together with the font and the tables, so it must follow
    // the drawing.
    if (!exportDiagram({canvas.image(), *font, states, transitions}, *format, output, error)) {
        printError(error);
        return false;
    }
    return true;
}

// Kept as UTF-8 bytes and shared by two commands' help, so each use must go through
// QString::fromUtf8 for "ε" and "∅" to come out right.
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
                                     "transitions; with --steps, the steps as one object.")});
    parser.addOption({QStringLiteral("complete"),
                      QStringLiteral("Keep the empty set as the state \"∅\", the trap state, "
                                     "with a move on every letter to itself, so that every state "
                                     "has a move on every letter. The minimal automaton is the "
                                     "same either way.")});
    addStepsOptions(
        parser,
        QStringLiteral("Print the steps of the subset construction instead of the automaton, in "
                       "the order they are worked: the start set first, the sets in the order "
                       "they were found, each by every terminal in alphabetical order, with the "
                       "set reached (\"∅\" for none) and whether it is new. With --minimal, the "
                       "rounds of k-equivalence: round 0 parts accepting states from the others "
                       "(\"∅\" among them when a move is missing), each next round splits the "
                       "classes by the classes their letters lead to, naming the first letter "
                       "that tells a class's states apart, up to the first round that splits "
                       "nothing. With --json: {\"start\", \"steps\": [{\"from\", \"symbol\", "
                       "\"to\", \"new\"}], \"accepting\"}, or {\"rounds\", \"splits\": "
                       "[{\"round\", \"class\", \"symbol\"}]}."));
    addPictureOptions(parser, QStringLiteral("Also draw the automaton into OUT (%1), as render "
                                             "does.")
                                  .arg(extensionList()));
    // One file exactly: orMore is left at false, so a second argument is a usage error.
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const auto width = intOption(parser, QStringLiteral("width"), DefaultPictureSide,
                                 MinPictureSide, MaxPictureSide);
    const auto height = intOption(parser, QStringLiteral("height"), DefaultPictureSide,
                                  MinPictureSide, MaxPictureSide);
    // Tested only after both were read, so two wrong values give two messages in one run.
    if (!width || !height)
        return UsageError;
    const QString output = parser.value(QStringLiteral("output"));
    // An unknown extension is refused now, before the work is done, and writePicture relies on
    // this test.
    if (parser.isSet(QStringLiteral("output")) && !pictureFormatOf(output)) {
        printError(unknownExtensionError(output));
        return UsageError;
    }
    const auto format = stepsFormat(parser);
    if (!format)
        return UsageError;

    const QString input = parser.positionalArguments().constFirst();
    if (parser.isSet(QStringLiteral("output"))) {
        // The picture is written last, but the clash is found here, before anything is read or
        // printed. It gives status 1, as it concerns the files and not the form of the command.
        if (const QString refusal = outputIsInput(input, output); !refusal.isEmpty()) {
            printError(refusal);
            return 1;
        }
    }
    const bool minimal = parser.isSet(QStringLiteral("minimal"));
    const bool steps = parser.isSet(QStringLiteral("steps"));
    // The records live here because they are filled during the construction and read afterwards by
    // the functions passed to printSteps.
    SubsetRecord subset;
    MinimisationRecord rounds;
    Recording recording;
    recording.completeness =
        parser.isSet(QStringLiteral("complete")) ? Completeness::Complete : Completeness::Partial;
    // At most one of the two records is asked for: the subset steps without --minimal, the rounds
    // with it. Without --steps both pointers stay null and nothing is recorded.
    if (steps && !minimal)
        recording.subset = &subset;
    if (steps && minimal)
        recording.rounds = &rounds;
    const std::optional<Dfa> dfa =
        readAutomaton(input, minimal, parser.isSet(QStringLiteral("strict")), nullptr, recording);
    // The reason has been printed already, as no place for a refusal was passed.
    if (!dfa)
        return 1;
    // --steps is tested before --json, so with both given the steps are printed as JSON: *format
    // is then empty, and printSteps takes the JSON writer.
    if (steps && minimal) {
        if (!printSteps(
                rounds.problem, input, *format, [&] { return minimisationJson(rounds); },
                [&] { return Wording::minimisationTable(rounds); }))
            return 1;
    } else if (steps) {
        if (!printSteps(
                subset.problem, input, *format, [&] { return subsetJson(*dfa, subset); },
                [&] { return Wording::subsetTable(*dfa, subset); }))
            return 1;
    } else if (parser.isSet(QStringLiteral("json"))) {
        // json() ends its text with a line break, so none is added.
        printOut(QString::fromUtf8(json(*dfa)));
    } else {
        printOut(text(dfaTableText(*dfa, minimal ? "DFA states" : "")));
    }
    // Drawn after the text answer and with --steps as well. If it fails, the answer stands on
    // standard output but the status is 1. Both sizes were tested above, so they can be
    // dereferenced.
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
    addStepsOptions(
        parser,
        QStringLiteral("Print the steps of state elimination instead: the generalised automaton "
                       "of the minimal one, with its own initial state \"%1\" and final state "
                       "\"%2\", before any elimination and after each, the state removed and "
                       "every edge with its expression; the last step's one edge is the "
                       "expression.")
            .arg(QString::fromUtf8(EliminationInitialName.data(), EliminationInitialName.size()),
                 QString::fromUtf8(EliminationFinalName.data(), EliminationFinalName.size())));
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("With --steps, print the steps as one JSON object: "
                                     "{\"initial\", \"final\", \"steps\": [{\"removed\", "
                                     "\"edges\": [{\"from\", \"to\", \"expression\"}]}], "
                                     "\"expression\"}.")});
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const bool steps = parser.isSet(QStringLiteral("steps"));
    // A plain expression has no JSON form here. stepsFormat accepts --json without --steps, since
    // runDfa allows that, so the refusal must be made by this command.
    if (parser.isSet(QStringLiteral("json")) && !steps) {
        printError(QStringLiteral("--json prints the steps of --steps; give --steps too"));
        return UsageError;
    }
    const auto format = stepsFormat(parser);
    if (!format)
        return UsageError;
    const QString input = parser.positionalArguments().constFirst();
    // The expression is made from the minimal automaton whatever the options are. A strict refusal
    // is printed by readAutomaton.
    const std::optional<Dfa> dfa =
        readAutomaton(input, true, parser.isSet(QStringLiteral("strict")));
    if (!dfa)
        return 1;
    EliminationRecord record;
    // The record is passed only for --steps; with a null pointer the elimination keeps no steps.
    const ExpressionBuild expression = regularExpression(*dfa, steps ? &record : nullptr);
    if (expression.problem) {
        printError(problemText(expression.problem, input));
        return 1;
    }
    // The expression and its record have separate problems: the expression can succeed while the
    // record was dropped at its limit. printSteps then prints the reason and the status is 1,
    // although the expression is known.
    if (steps)
        return printSteps(
                   record.problem, input, *format, [&] { return eliminationJson(record); },
                   [&] { return Wording::eliminationTable(record); })
                   ? 0
                   : 1;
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
    // Held in a variable because the call below gets only a pointer and a length into these bytes;
    // they must live until it returns. Within this function the name hides the helper text().
    const QByteArray text = parser.positionalArguments().constFirst().toUtf8();
    const ExpressionGrammar grammar =
        grammarOfExpression({text.constData(), static_cast<std::size_t>(text.size())});
    // A fault in the expression's syntax is tested before a problem of the conversion. Neither
    // message names a file, as the expression comes from the command line.
    if (grammar.error) {
        printError(Wording::expressionError(grammar.error));
        return 1;
    }
    if (grammar.problem) {
        printError(Wording::conversionProblem(grammar.problem));
        return 1;
    }
    QString out;
    // Each rule line is put on a line of its own, in the order given, with each byte taken as one
    // Latin-1 character.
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
        "form, is not compared but printed as \"FILE refused REASON\", the reason naming the file, "
        "the line and its fault, and a "
        "KEY with such a line ends the run. Exits with 0 when every file is equal to KEY, "
        "otherwise with 1."));
    parser.addPositionalArgument(QStringLiteral("KEY"), QStringLiteral("the grammar to compare "
                                                                       "with"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("grammar files"),
                                 QStringLiteral("FILE..."));
    // At least two paths are needed, the key and one file; any further ones are compared with the
    // same key.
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
    // Read once and used for every comparison. No place for a refusal is passed, so a faulty key
    // is reported on standard error and no row is printed.
    const std::optional<Dfa> key = readAutomaton(keyPath, true, true);
    if (!key)
        return 1;
    // Only ever changed to 1, so one bad file decides the status, whatever the files after it
    // give.
    int status = 0;
    for (qsizetype k = 1; k < paths.size(); ++k) {
        // Declared inside the loop so that it starts empty for each file; otherwise the reason of
        // one file would be printed again for the next.
        QString refusal;
        const std::optional<Dfa> other = readAutomaton(paths[k], true, true, &refusal);
        if (!refusal.isEmpty())
            printOut(paths[k] + QStringLiteral("\trefused\t") + refusal + '\n');
        // Covers a refused file, which has its row already, and one that could not be read or
        // converted, which has only a message on standard error. Both count as not equal, and the
        // loop goes on with the next file.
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
        // The empty word can be the one that tells the languages apart; "#" keeps its field from
        // being blank.
        const QString word = result.word.empty() ? QStringLiteral("#") : text(result.word);
        // acceptedBy is 0 when the key derives the word. If key.txt derives "ab" and a.txt does
        // not, the row is a.txt, differs, ab, key.txt; the other way round, it ends in a.txt.
        printOut(paths[k] + QStringLiteral("\tdiffers\t") + word + '\t' +
                 (result.acceptedBy == 0 ? keyPath : paths[k]) + '\n');
    }
    return status;
}

} // namespace rgfa::cli
