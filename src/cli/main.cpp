#include "commands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace {

const char *const Usage = "usage: rgfa-cli COMMAND [OPTIONS]\n"
                          "\n"
                          "Commands:\n"
                          "  analyze FILE   print the N, T and S fields and the automaton tables\n"
                          "  check FILE WORD...\n"
                          "                 tell whether the grammar derives each word\n"
                          "\n"
                          "Run 'rgfa-cli COMMAND --help' for the options of a command.\n";

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rgfa-cli"));
    const std::map<QString, std::function<int(const QStringList &)>> commands = {
        {QStringLiteral("analyze"), rgfa::cli::runAnalyze},
        {QStringLiteral("check"), rgfa::cli::runCheck},
    };
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2 &&
        (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    const auto command = arguments.size() >= 2 ? commands.find(arguments[1]) : commands.end();
    if (command == commands.end()) {
        std::fputs(Usage, stderr);
        return rgfa::cli::UsageError;
    }
    // The command sees its own name in place of the program's, as QCommandLineParser expects.
    QStringList rest = arguments.mid(1);
    rest[0] = QStringLiteral("rgfa-cli ") + rest[0];
    return command->second(rest);
}
