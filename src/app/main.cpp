#include "translation.h"
#include "unit1.h"
#include "unit2.h"

#include <QApplication>
#include <QMessageBox>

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
            QMessageBox::critical(activeWindow(), QStringLiteral("RG-FA"), QString());
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[]) {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RG-FA"));
    installTranslators(app);
    try {
        TForm1 form1;
        TForm2 form2(&form1);
        form1.setForm2(&form2);
        form1.show();
        return QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("RG-FA"), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("RG-FA"), QString());
    }
    return 0;
}
