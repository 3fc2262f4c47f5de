/*
 * Turns a JFLAP file into grammar text, printed to standard output or saved as a new grammar file
 * with its layout. The stages run in a fixed order, and each failure returns at once: arguments,
 * reading the XML, converting the document, then output. A bad argument gives the usage status,
 * and a file that cannot be read, converted or written gives 1. The JSON form is built from the
 * same converted result as the plain text, whether or not a file is also written.
 */
#include "cliutil.h"
#include "commands.h"
#include "jflapfile.h"
#include "layoutfile.h"
#include "wording.h"

#include <QFileInfo>

namespace rgfa::cli {

namespace {

// {"grammar", "renamed", "layout"}: the text, each renamed symbol with its letter in the order
// they appear, and the places or null.
QByteArray importJson(const QString &text, const JflapImport &imported) {
    // A symbol is a key: orderedJson takes names that need no escaping, these may.
    QByteArray symbols = "{";
    for (const SymbolRenaming &r : imported.renamed) {
        // The opening brace is already there, so a size of 1 means no member yet: the comma goes
        // before the second member and later ones, never before the first.
        if (symbols.size() > 1)
            symbols += ',';
        // A symbol "0" that became the letter a adds "0":"a".
        symbols += jsonText(QString::fromUtf8(r.symbol)) + ':' + jsonText(QString(QChar(r.letter)));
    }
    symbols += '}';
    // Stays the bare JSON literal null, not a string, when the import brought no places.
    QByteArray layout = "null";
    if (imported.layout) {
        QByteArray states = "[";
        for (const SavedLayout::Place &place : imported.layout->places) {
            if (states.size() > 1)
                states += ',';
            states += orderedJson({{"name", jsonText(QString::fromLatin1(place.name))},
                                   {"x", QByteArray::number(place.x)},
                                   {"y", QByteArray::number(place.y)}});
        }
        states += ']';
        layout = orderedJson({{"width", QByteArray::number(imported.layout->width)},
                              {"height", QByteArray::number(imported.layout->height)},
                              {"states", states}});
    }
    // Only the text still needs quoting here; the other two values are finished JSON and go in as
    // they are.
    return orderedJson({{"grammar", jsonText(text)}, {"renamed", symbols}, {"layout", layout}});
}

} // namespace

int runImport(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a JFLAP file (.jff) holding a finite automaton or a right-linear or left-linear "
        "grammar and prints it as a grammar: the grammar itself, or the right-linear grammar of "
        "the automaton, the initial state first. With -o it writes the grammar file instead, "
        "and beside it NAME.rg-fa.layout with the states' positions of the automaton, so that "
        "the picture keeps them. A file that cannot be read gives one line naming it and the "
        "line of the fault, and nothing is written. Symbols that are no letters a to z (digits, "
        "signs) become letters the file does not use, said on standard error and kept in the "
        "layout, so that the grammar's .jff export writes them back."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the JFLAP file"));
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("Print {\"grammar\", \"renamed\", \"layout\"}: the grammar's "
                                     "text, the file's symbols that became letters, and the "
                                     "states' places, or null.")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Write the grammar file OUT (ending in .rg-fa), which must "
                                     "not exist yet."),
                      QStringLiteral("OUT")});
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const QString input = parser.positionalArguments().constFirst();
    const QString output = parser.value(QStringLiteral("output"));
    // Testing isSet as well catches an empty name given to -o: it lacks the ending and is refused
    // here, so further down an empty output can only mean that the option was not given.
    if (parser.isSet(QStringLiteral("output")) && !output.endsWith(QLatin1String(".rg-fa"))) {
        printError(
            QStringLiteral("cannot write \"%1\": the grammar file must end in .rg-fa").arg(output));
        return UsageError;
    }

    const JflapRead read = readJflapFile(input);
    if (!read.error.isEmpty()) {
        printError(read.error);
        return 1;
    }
    // Unlike the error above, a problem carries no file name, so the wording adds the input. The
    // document may be dereferenced only once both checks have passed.
    if (read.problem) {
        printError(Wording::jflapProblem(read.problem, input));
        return 1;
    }
    const JflapImport imported = importJflap(*read.document);
    if (imported.problem) {
        printError(Wording::jflapProblem(imported.problem, input));
        return 1;
    }
    if (!imported.renamed.empty())
        printError(Wording::jflapRenaming(imported.renamed, input));
    QString text;
    for (const std::string &line : imported.lines)
        text += QString::fromLatin1(line) + u'\n';
    const bool json = parser.isSet(QStringLiteral("json"));
    if (output.isEmpty()) {
        if (json)
            printOut(QString::fromUtf8(importJson(text, imported)) + u'\n');
        else
            printOut(text);
        return 0;
    }
    const QString layoutPath = layoutPathOf(output);
    // Both paths are checked before either is written, so a leftover layout alone stops the import
    // too. QFileInfo::exists follows links and is false for a dangling one, hence the separate
    // link test.
    for (const QString &path : {output, layoutPath})
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            printError(QStringLiteral("\"%1\" already exists; nothing was written.").arg(path));
            return 1;
        }
    QString error;
    if (!saveJflapImport(output, imported, error)) {
        printError(error);
        return 1;
    }
    // Reached only after the save succeeded, so JSON on standard output means the file was
    // written; without --json a successful save prints nothing there.
    if (json)
        printOut(QString::fromUtf8(importJson(text, imported)) + u'\n');
    return 0;
}

} // namespace rgfa::cli
