/*
 * Gives the commands their common ground: parsing options, writing to the standard streams,
 * reading grammar files into lines, and choosing and placing a diagram's layout. Messages of
 * printError pass through errorText and oneLine before they are written as UTF-8. For a layout,
 * layoutChoice reads the options, keptLayout finds a saved layout by them, and layOut places the
 * states and changes the LayoutChoice to the final picture size. The functions keep no state
 * between calls; a failure comes back to the caller as an empty optional, a status, a sentence or,
 * from layOut, an exception.
 */
#include "cliutil.h"

#include "arrange/arrange.h"
#include "drawing/diagram.h"
#include "editortext.h"
#include "grammarfile.h"
#include "layout/layout.h"
#include "layout/picturesize.h"
#include "layoutfile.h"
#include "readability/readability.h"
#include "wholefile.h"
#include "wording.h"
#include "words/linefault.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace rgfa::cli {

namespace {

// fwrite needs the count of bytes, not of characters: "ε" is one QChar but two bytes in UTF-8. So
// the text is converted first and the size taken from the result.
void write(std::FILE *stream, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stream);
}

// The parser names the program by its path; the help names the command as it is typed.
QString helpText(const QCommandLineParser &parser, const QStringList &arguments) {
    QString help = parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // An empty program name would be found at position 0, and the replacement would then put the
    // command name in front of the whole help. It is treated as not found instead.
    const qsizetype at = program.isEmpty() ? -1 : help.indexOf(program);
    if (at >= 0 && !arguments.isEmpty())
        help.replace(at, program.size(), arguments.constFirst());
    return help;
}

} // namespace

// Call it after the command has added its own options, since parse() rejects options it does not
// know. The help option is added here.
std::optional<int> parseArguments(QCommandLineParser &parser, const QStringList &arguments,
                                  int positional, bool orMore) {
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        // After an error the help goes to standard error, which keeps standard output free of
        // anything but answers; help that was asked for is itself the answer and goes to standard
        // output.
        printError(parser.errorText());
        write(stderr, helpText(parser, arguments));
        return 2;
    }
    // Tested before the arguments are counted, so that --help works without a file.
    if (parser.isSet(help)) {
        printOut(helpText(parser, arguments));
        return 0;
    }
    const qsizetype given = parser.positionalArguments().size();
    // With positional 1, two arguments are refused when orMore is false and accepted when it is
    // true; none is refused either way.
    if (given < positional || (given > positional && !orMore)) {
        printError(QString::fromLatin1(orMore ? "expected at least %1 argument(s), got %2"
                                              : "expected %1 argument(s), got %2")
                       .arg(positional)
                       .arg(parser.positionalArguments().size()));
        write(stderr, helpText(parser, arguments));
        return 2;
    }
    return std::nullopt;
}

void addPictureOptions(QCommandLineParser &parser, const QString &output) {
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, output, QStringLiteral("OUT")});
    // The two options differ only in their name and value label, so one loop keeps their range and
    // default the same.
    for (const auto &[name, value] : {std::pair{"width", "W"}, std::pair{"height", "H"}}) {
        parser.addOption({QString::fromLatin1(name),
                          QStringLiteral("Picture %1 in pixels, %2 to %3 (default %4).")
                              .arg(QString::fromLatin1(name))
                              .arg(MinPictureSide)
                              .arg(MaxPictureSide)
                              .arg(DefaultPictureSide),
                          QString::fromLatin1(value)});
    }
}

void printOut(const QString &text) {
    write(stdout, text);
}

// The size is passed along, so the text needs no terminating zero.
void printOutUtf8(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

QString oneLine(const QString &text) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        // A line break becomes two visible characters, and another control character becomes two
        // hexadecimal digits padded with a zero: code 7 gives \x07 and code 27 gives \x1b. The tab
        // falls through to the last branch and is kept.
        if (c == u'\n')
            line += QLatin1String("\\n");
        else if (c == u'\r')
            line += QLatin1String("\\r");
        else if (c != u'\t' && (c.unicode() < 0x20 || c.unicode() == 0x7f))
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            line += c;
    }
    return line;
}

bool breaksRows(const QString &value) {
    return value.contains(u'\t') || value.contains(u'\n') || value.contains(u'\r');
}

QString errorText(const QString &line) {
    return QStringLiteral("rgfa-cli: ") + oneLine(line);
}

void printError(const QString &line) {
    // The line break is added after errorText has run; added before, oneLine would turn it into a
    // visible \n and messages would run together.
    write(stderr, errorText(line) + '\n');
}

void printLogLine(const QString &line) {
    write(stderr, line + '\n');
}

QString outputIsInput(const QString &input, const QString &output) {
    // "-" stands for standard input rather than a file of that name, so it is sorted out before
    // the paths are compared.
    if (input == QLatin1String("-") || !sameFile(input, output))
        return {};
    return QStringLiteral("Cannot create file \"%1\". It is the input file.")
        .arg(QFileInfo(output).absoluteFilePath());
}

QString shownPath(const QString &path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input")
                                      : QStringLiteral("\"%1\"").arg(path);
}

QString readAsUtf8(const QString &path) {
    // The sentence starts with the file: "Standard input" takes a capital.
    QString shown = shownPath(path);
    // The text is never empty, as it is either the words for standard input or a path within
    // quotes. For a path the first character is the quote, which toUpper leaves as it is.
    shown[0] = shown[0].toUpper();
    return QStringLiteral("%1 starts with a UTF-8 byte-order mark, so it is read as UTF-8.")
        .arg(shown);
}

QByteArray jsonText(const QJsonValue &value) {
    // QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the two brackets are cut off: ["right"] has 9 characters, and the 7 from position
    // 1 are "right" with its quotes.
    const QByteArray item = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return item.mid(1, item.size() - 2);
}

QByteArray orderedJson(const std::vector<std::pair<const char *, QByteArray>> &fields) {
    QByteArray out = "{";
    for (const auto &[key, value] : fields) {
        // More than the opening brace means that a field came before, so a comma is due. No fields
        // give {}. Keys are written without escaping and must hold nothing that JSON would escape.
        if (out.size() > 1)
            out += ',';
        out += '"' + QByteArray(key) + "\":" + value;
    }
    return out + '}';
}

QString refusedName(const QString &path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input") : path;
}

GrammarRead grammarOfBytes(std::string bytes, bool strict, const QString &path) {
    GrammarRead read;
    // Set before the strict test, so that a refused file still tells its reader that it was taken
    // as UTF-8.
    read.utf8 = startsWithUtf8Mark(bytes);
    if (strict) {
        // The lines as the file holds them, so that the fault names the character typed.
        const GrammarLines fileLines =
            splitLines(std::string_view(bytes).substr(read.utf8 ? 3 : 0));
        // The first faulty line ends the search, and read.lines stays empty, which is how the
        // caller sees a refusal. The index counts from 0 and the message from 1.
        for (std::size_t n = 0; n < fileLines.size(); ++n) {
            if (const auto fault = lineFault(lineCharacters(fileLines[n], read.utf8))) {
                read.refusal = Wording::lineRefusal(refusedName(path), n + 1, *fault);
                return read;
            }
        }
    }
    // The bytes are given away here, so the mark and the strict test, which read them, must come
    // first.
    read.lines = splitLines(fileBytesToGrammarBytes(std::move(bytes)));
    return read;
}

std::optional<GrammarLines> readGrammar(const QString &path, QString *refusal) {
    QString error;
    std::optional<std::string> bytes = readFileBytes(path, error);
    // On this path *refusal is left untouched, because the reason has been printed. A caller that
    // starts with an empty string can thus tell an unreadable file from a refused one.
    if (!bytes) {
        printError(error);
        return std::nullopt;
    }
    // Whether a pointer was given is the only switch for strict reading.
    GrammarRead read = grammarOfBytes(std::move(*bytes), refusal != nullptr, path);
    if (read.utf8)
        printError(readAsUtf8(path));
    if (refusal)
        *refusal = read.refusal;
    return std::move(read.lines);
}

std::optional<GrammarFile> readGrammarFile(const QString &path) {
    QString error;
    std::optional<std::string> bytes = readFileBytes(path, error);
    if (!bytes) {
        printError(error);
        return std::nullopt;
    }
    GrammarFile file;
    file.utf8 = startsWithUtf8Mark(*bytes);
    if (file.utf8)
        printError(readAsUtf8(path));
    // Taken from the bytes before the next statement moves them away. A byte-order mark is 3 bytes
    // long and belongs to no line, so it is skipped.
    file.fileLines = splitLines(std::string_view(*bytes).substr(file.utf8 ? 3 : 0));
    file.lines = splitLines(fileBytesToGrammarBytes(std::move(*bytes)));
    return file;
}

std::u32string GrammarFile::lineText(int line) const {
    if (line < 1 || static_cast<std::size_t>(line) > fileLines.size())
        return {};
    return lineCharacters(fileLines[static_cast<std::size_t>(line) - 1], utf8);
}

QCommandLineOption strictOption() {
    return {QStringLiteral("strict"),
            QStringLiteral("Refuse the file when any line is not a rule, or has an alternative of "
                           "no form, naming the line and its fault, and exit with 1. Without it, "
                           "such lines count for nothing, as in the window.")};
}

std::optional<int> intOption(const QCommandLineParser &parser, const QString &name, int fallback,
                             int low, int high) {
    // The fallback is returned as it is, without the range test, so the caller must pass one that
    // suits it.
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // ok is false for an empty value and for text such as "12x" or "1.5". Both ends of the range
    // are accepted.
    if (!ok || value < low || value > high) {
        printError(QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                       .arg(name)
                       .arg(low)
                       .arg(high)
                       .arg(parser.value(name)));
        return std::nullopt;
    }
    return value;
}

void addLayoutOptions(QCommandLineParser &parser) {
    parser.addOption({QStringLiteral("width"),
                      QStringLiteral("Picture width in pixels, %1 to %2 (default %3).")
                          .arg(MinPictureSide)
                          .arg(MaxPictureSide)
                          .arg(DefaultPictureSide),
                      QStringLiteral("W")});
    parser.addOption({QStringLiteral("height"),
                      QStringLiteral("Picture height in pixels, %1 to %2 (default %3).")
                          .arg(MinPictureSide)
                          .arg(MaxPictureSide)
                          .arg(DefaultPictureSide),
                      QStringLiteral("H")});
    parser.addOption({QStringLiteral("arrange"),
                      QStringLiteral("Arrange the states with Graphviz's layout engines, as the "
                                     "window's Arrange button does, growing the picture as they "
                                     "need; at most %1 states, as in the window.")
                          .arg(ScoredStateLimit)});
    parser.addOption({QStringLiteral("layout"),
                      QStringLiteral("Place the states as the layout file FILE keeps them, or "
                                     "on the grid with \"none\". Without it, the layout kept "
                                     "beside the grammar (NAME.rg-fa.layout) is used when it "
                                     "still fits the grammar."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("fit"),
                      QStringLiteral("Size the picture to hold every state and label with a "
                                     "20-pixel margin, as the window's Fit button does.")});
}

std::optional<LayoutChoice> layoutChoice(const QCommandLineParser &parser) {
    LayoutChoice choice;
    const auto width = intOption(parser, QStringLiteral("width"), DefaultPictureSide,
                                 MinPictureSide, MaxPictureSide);
    // The message is already printed; returning at once means that a wrong height is not reported
    // in the same run.
    if (!width)
        return std::nullopt;
    const auto height = intOption(parser, QStringLiteral("height"), DefaultPictureSide,
                                  MinPictureSide, MaxPictureSide);
    if (!height)
        return std::nullopt;
    choice.width = *width;
    choice.height = *height;
    choice.arrange = parser.isSet(QStringLiteral("arrange"));
    choice.fit = parser.isSet(QStringLiteral("fit"));
    // Kept apart from the numbers, since a width typed equal to the default looks the same as
    // none, yet it must still win over a kept layout's width.
    choice.widthGiven = parser.isSet(QStringLiteral("width"));
    choice.heightGiven = parser.isSet(QStringLiteral("height"));
    choice.layoutFile = parser.value(QStringLiteral("layout"));
    // An empty value otherwise means that the option was not given, and keptLayout would then look
    // beside the grammar, so an empty --layout is a usage error.
    if (parser.isSet(QStringLiteral("layout")) && choice.layoutFile.isEmpty()) {
        printError(QStringLiteral("--layout takes a layout file or \"none\""));
        return std::nullopt;
    }
    return choice;
}

KeptLayout keptLayout(const LayoutChoice &choice, const QString &input) {
    KeptLayout kept;
    // Everything in the result stays empty, which stands for the plain grid and not for a failure.
    if (choice.layoutFile == QLatin1String("none"))
        return kept;
    kept.named = !choice.layoutFile.isEmpty();
    if (kept.named) {
        kept.path = choice.layoutFile;
    } else {
        // Standard input has no folder in which a layout could lie beside it.
        if (input == QLatin1String("-"))
            return kept;
        kept.path = layoutPathOf(input);
        const QFileInfo beside(kept.path);
        // exists() follows a link and is false for one whose target is gone. The second test lets
        // such a link through to the reading below, so that it is reported as a problem and not
        // passed over as if no layout were there.
        if (!beside.exists() && !beside.isSymLink())
            return kept;
    }
    QString error;
    const std::optional<std::string> bytes =
        readFileBytes(kept.path, error, kept.named ? ReadKind::AnyFile : ReadKind::RegularFile);
    if (!bytes) {
        // The problem is kept and not printed; together with named, it lets the caller choose
        // between an error and a remark.
        kept.problem = error;
        return kept;
    }
    LayoutReading reading = readLayoutText(*bytes);
    kept.layout = std::move(reading.layout);
    if (!kept.layout)
        kept.problem = layoutIssueText(reading.issue, kept.path);
    return kept;
}

QString layoutIssueText(const LayoutIssue &issue, const QString &path) {
    return Wording::layoutIssue(issue, QFileInfo(path).absoluteFilePath());
}

LayoutIssue layOut(const GrammarLines &lines, Automaton &automaton, LayoutChoice &choice,
                   Canvas &metrics, const SavedLayout *kept) {
    // Fills the tables that the later steps place, measure and change, so it must come first.
    analyse(lines, automaton);
    LayoutIssue issue;
    if (kept) {
        issue = layoutFit(*kept, automaton.stateTable);
        // A layout that does not fit is dropped whole, its size included, and issue carries the
        // reason to the return.
        if (issue.kind == LayoutIssue::Kind::None) {
            applyLayout(*kept, automaton.stateTable);
            // Each side is settled on its own: a kept layout of 900 by 700 with --width 1200 gives
            // a picture of 1200 by 700.
            choice.width = choice.widthGiven ? choice.width : kept->width;
            choice.height = choice.heightGiven ? choice.height : kept->height;
        }
    }
    // The grid needs no pixels: states are placed by the picture's width alone.
    placeStates(choice.width, automaton.stateTable);
    // Runs after the size is settled, because the arrangement starts from that size. A diagram
    // with exactly the limit's number of states is still arranged.
    if (choice.arrange) {
        // The window's limit: the layout engines' time and memory grow much faster than the
        // diagram (a thousand states took a minute, twenty thousand ran out of memory).
        if (automaton.stateTable.rowCount() > ScoredStateLimit)
            throw std::runtime_error("--arrange takes a diagram of at most " +
                                     std::to_string(ScoredStateLimit) + " states; this one has " +
                                     std::to_string(automaton.stateTable.rowCount()) + ".");
        const Arrangement arranged = arrangeDiagram(automaton.stateTable, automaton.transitionTable,
                                                    choice.width, choice.height, metrics);
        // The positions go into the table before the fit below, since DiagramGeometry is built
        // from that table.
        applyPositions(automaton.stateTable, arranged.positions);
        choice.width = arranged.width;
        choice.height = arranged.height;
    }
    // Comes last so that it measures the states where they finally stand. Its size replaces the
    // one chosen so far, even one given by --width or --height.
    if (choice.fit) {
        const DiagramGeometry geometry(automaton.stateTable, automaton.transitionTable,
                                       choice.width, choice.height, metrics);
        const Point size = fittedSize(geometry);
        choice.width = size.x;
        choice.height = size.y;
    }
    return issue;
}

} // namespace rgfa::cli
