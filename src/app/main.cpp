#include "startfolder.h"
#include "translation.h"
#include "unit1.h"
#include "version.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <csignal>
#include <cstring>
#include <exception>

namespace {

// The last net under every handler: an error that leaves one is shown and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &e) {
            QMessageBox::critical(activeWindow(), QStringLiteral("RG-FA"),
                                  QString::fromUtf8(e.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), QStringLiteral("RG-FA"),
                                  TForm1::unknownErrorText());
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[]) {
    // A save past the file-size limit then fails with its error and the text stays in the
    // editor, instead of the program being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before the application looks for a display, so that they work without one.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return rgfa::printVersion("rgfa");
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return printStartHelp();

    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RG-FA"));
    QApplication::setApplicationVersion(QString::fromLatin1(rgfa::Version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(rgfa::AppId));
    if (const std::optional<int> status = enterStartFolder(QApplication::arguments()))
        return *status;
    installTranslators(app);
    try {
        TForm1 form1;
        // The installed icon, found through the icon theme (from the build folder there is
        // none); looking it up takes milliseconds the first paint does not need, so it
        // comes after.
        QObject::connect(&form1, &TForm1::firstPainted, [] {
            QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(rgfa::AppId)));
        });
        form1.show();
        return QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("RG-FA"), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("RG-FA"), TForm1::unknownErrorText());
    }
    // The window never opened: a script that started the program learns it failed.
    return 1;
}
