#include "cliutil.h"
#include "commands.h"
#include "filestore.h"
#include "generator/generator.h"
#include "wording.h"

namespace rgfa::cli {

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
    parser.addOptions({name, count, nonterminals, terminals, overwrite});
    if (const auto exit = parseArguments(parser, arguments, 0))
        return *exit;

    const QString batchName = parser.value(name);
    if (batchName.isEmpty()) {
        printError(QStringLiteral("--name takes a batch name that is not empty"));
        return UsageError;
    }
    const auto files = intOption(parser, count.names().constFirst(), MinFiles, MinFiles, MaxFiles);
    const auto n =
        intOption(parser, nonterminals.names().constFirst(), MinSymbols, MinSymbols, MaxSymbols);
    const auto t =
        intOption(parser, terminals.names().constFirst(), MinSymbols, MinSymbols, MaxSymbols);
    if (!files || !n || !t)
        return UsageError;

    const QByteArray utf8 = batchName.toUtf8();
    const std::string_view nameBytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const FileStore store;
    if (const QString refusal =
            Wording::batchRefusal(store.batchRefusal(batchName, *files, parser.isSet(overwrite)));
        !refusal.isEmpty()) {
        printError(refusal);
        return 1;
    }
    RandomSequence &random = RandomSequence::program();
    for (int number = 1; number <= *files; ++number) {
        const GeneratedFile file = generateFile(nameBytes, number, *n, *t, random);
        QString error;
        if (!store.writeBatchFile(batchName, number, grammarFileBytes(file.lines), error,
                                  parser.isSet(overwrite))) {
            printError(error + u' ' + Wording::batchWritten(number - 1, *files));
            return 1;
        }
        printOut(QString::fromStdString(batchFilePath(nameBytes, number)) + u'\n');
    }
    return 0;
}

} // namespace rgfa::cli
