#include "commands.h"
#include "formattexts.h"
#include "pictureplatform.h"
#include "translation.h"
#include "version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtPlugin>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

const char *const Usage = "usage: rgfa-cli COMMAND [OPTIONS]\n"
                          "\n"
                          "Commands:\n"
                          "  analyze FILE          print the N, T and S fields and the automaton "
                          "tables\n"
                          "  render FILE -o OUT    %1\n"
                          "  render FILE... --out-dir DIR\n"
                          "                        draw many grammars, each named after its "
                          "file\n"
                          "  generate --name NAME  write a batch of random grammar files into "
                          "files/\n"
                          "  check FILE WORD...    tell whether the grammar derives each word\n"
                          "  check FILE --words LIST\n"
                          "                        check a list of words, graded when it has "
                          "answers\n"
                          "  run FILE WORD         step a word through the automaton, one "
                          "letter a line\n"
                          "  dfa FILE              print the deterministic (--minimal: minimal) "
                          "automaton\n"
                          "  regex FILE            print a regular expression of the language\n"
                          "  grammar REGEX         print the grammar of a regular expression\n"
                          "  equiv KEY FILE...     tell whether each grammar's language equals "
                          "KEY's\n"
                          "  grade KEY SUBMISSION...\n"
                          "                        score each submission against KEY, with "
                          "extra and\n"
                          "                        missing words\n"
                          "  import FILE.jff       read a JFLAP automaton or grammar as a "
                          "grammar\n"
                          "\n"
                          "Regular expressions: \"|\" union, \"*\" star, juxtaposition, "
                          "parentheses,\n"
                          "\"ε\" the empty word, \"∅\" the empty language; grammar also reads "
                          "\"+\" one\nor more and \"?\" at most one.\n"
                          "\n"
                          "Run 'rgfa-cli COMMAND --help' for the options of a command, and\n"
                          "'rgfa-cli --version' for the version.\n";

// The usage with the formats of the table.
QByteArray usage() {
    return QString::fromUtf8(Usage).arg(rgfa::cli::renderUsage()).toUtf8();
}

struct Command {
    std::function<int(const QStringList &)> run;
    bool drawsText; // needs fonts, and with them a QGuiApplication
};

QtMessageHandler qtHandler = nullptr;

void dropWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtHandler(type, context, message);
}

// Drawing needs a QGuiApplication, which on its own would look for a display: a headless
// command draws on its own platform, whatever the environment names, so that its pictures are
// the same everywhere. Qt warns while it starts (about XDG_RUNTIME_DIR, say) in lines a script
// reading standard error has no use for.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv, bool drawsText) {
    if (!drawsText)
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", PicturePlatformName);
    // No plugin is looked for on disk: the platform is compiled in, and BMP and PNG are built
    // into Qt (else the first picture written would load every image format plugin on the
    // machine to ask whether it writes PNG). The paths Qt would search are read first, for an
    // empty list set before the application exists counts only as a change to them.
    QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    qtHandler = qInstallMessageHandler(dropWarnings);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    return app;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RGFA_CLANG_ASAN 1
#endif
#endif
#ifndef RGFA_CLANG_ASAN
#define RGFA_CLANG_ASAN 0
#endif

// Ends the program once everything is written. Tearing down the application, the fonts and
// every library's statics frees nothing the system would not, and costs a single render a
// few per cent of its time; a sanitizer build still ends normally, for its leak check.
int leave(int status) {
#if defined(__SANITIZE_ADDRESS__) || RGFA_CLANG_ASAN
    return status;
#else
    std::fflush(stderr);
    std::_Exit(status);
#endif
}

} // namespace

Q_IMPORT_PLUGIN(PicturePlatformPlugin)

int main(int argc, char *argv[]) {
    // A closed standard stream's descriptor would go to the next file opened (a grammar, a
    // picture, one of Qt's own), and what is printed would land in it: each is held by
    // /dev/null instead, standard output opened for reading so that a write to it fails.
    const bool outputClosed = ::fcntl(STDOUT_FILENO, F_GETFD) < 0;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) < 0) {
            const int held = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
            if (held >= 0 && held != fd) {
                ::dup2(held, fd);
                ::close(held);
            }
        }
    }
    // A write past the file-size limit then fails with its error, which the command reports,
    // instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::map<QString, Command> commands = {
        {QStringLiteral("analyze"), {rgfa::cli::runAnalyze, true}},
        {QStringLiteral("render"), {rgfa::cli::runRender, true}},
        {QStringLiteral("generate"), {rgfa::cli::runGenerate, true}},
        {QStringLiteral("check"), {rgfa::cli::runCheck, false}},
        {QStringLiteral("dfa"), {rgfa::cli::runDfa, true}},
        {QStringLiteral("regex"), {rgfa::cli::runRegex, false}},
        {QStringLiteral("equiv"), {rgfa::cli::runEquiv, false}},
        {QStringLiteral("grade"), {rgfa::cli::runGrade, false}},
        {QStringLiteral("import"), {rgfa::cli::runImport, false}},
        {QStringLiteral("run"), {rgfa::cli::runRun, false}},
        {QStringLiteral("grammar"), {rgfa::cli::runGrammar, false}},
    };
    const auto command =
        argc >= 2 ? commands.find(QString::fromLocal8Bit(argv[1])) : commands.end();
    const std::unique_ptr<QCoreApplication> app =
        makeApplication(argc, argv, command != commands.end() && command->second.drawsText);
    QCoreApplication::setApplicationName(QStringLiteral("rgfa-cli"));
    // The verdicts and notes speak the window's language; the usage and the tables stay as
    // they are, for scripts.
    installEnglishIfPreferred(*app);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2 &&
        (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
        std::fputs(usage().constData(), stdout);
        return 0;
    }
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--version"))
        return rgfa::printVersion("rgfa-cli");
    if (command == commands.end()) {
        std::fputs(usage().constData(), stderr);
        return rgfa::cli::UsageError;
    }
    // The command sees its own name in place of the program's, as QCommandLineParser expects.
    QStringList rest = arguments.mid(1);
    rest[0] = QStringLiteral("rgfa-cli ") + rest[0];
    const int status = command->second.run(rest);
    // Every write to standard output went through its buffer: a failed one (a full disk,
    // /dev/full, a closed pipe) leaves the stream's error set, and the last flush shows the rest.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int reason = errno != 0 ? errno : EIO;
        std::fprintf(stderr, "rgfa-cli: Cannot write to standard output. %s\n",
                     outputClosed ? "It is closed." : std::strerror(reason));
        return 1;
    }
    return leave(status);
}
