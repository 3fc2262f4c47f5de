#include "cliutil.h"
#include "commands.h"
#include "jflapfile.h"
#include "layoutfile.h"
#include "wording.h"

#include <QFileInfo>

namespace rgfa::cli {

int runImport(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a JFLAP file (.jff) holding a finite automaton or a right-linear or left-linear "
        "grammar and prints it as a grammar: the grammar itself, or the right-linear grammar of "
        "the automaton, the initial state first. With -o it writes the grammar file instead, "
        "and beside it NAME.rg-fa.layout with the states' positions of the automaton, so that "
        "the picture keeps them. A file that cannot be read gives one line naming it and the "
        "line of the fault, and nothing is written."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the JFLAP file"));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Write the grammar file OUT (ending in .rg-fa), which must "
                                     "not exist yet."),
                      QStringLiteral("OUT")});
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const QString input = parser.positionalArguments().constFirst();
    const QString output = parser.value(QStringLiteral("output"));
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
    if (read.problem) {
        printError(Wording::jflapProblem(read.problem, input));
        return 1;
    }
    const JflapImport imported = importJflap(*read.document);
    if (imported.problem) {
        printError(Wording::jflapProblem(imported.problem, input));
        return 1;
    }
    if (output.isEmpty()) {
        QString text;
        for (const std::string &line : imported.lines)
            text += QString::fromLatin1(line) + u'\n';
        printOut(text);
        return 0;
    }
    const QString layoutPath = layoutPathOf(output);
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
    return 0;
}

} // namespace rgfa::cli
