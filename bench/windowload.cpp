// Loads one grammar from the "files" folder of the current folder into the window, as a click
// in the file list does, and prints how long the load took to return and how long until the
// drawing that follows it was done. Run under /usr/bin/time -v for the peak memory:
//   bench_windowload NAME.rg-fa
#include "session.h"
#include "unit1.h"
#include "unit2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_windowload NAME.rg-fa\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    TForm1 form;
    QStringList errors;
    form.showError = [&errors](const QString &text) { errors << text; };
    TForm2 form2(&form);
    form.setForm2(&form2);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const auto found = form.FileListBox1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        std::fprintf(stderr, "%s is not in the file list\n", argv[1]);
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    form.FileListBox1->setCurrentItem(found.constFirst());
    const qint64 loaded = timer.elapsed();
    while (form.session().busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 drawn = timer.elapsed();
    std::printf("%s: load returned %lld ms, drawing done %lld ms, %lld characters in the editor, "
                "%lld errors%s%s\n",
                argv[1], static_cast<long long>(loaded), static_cast<long long>(drawn),
                static_cast<long long>(form.Memo1->document()->characterCount()),
                static_cast<long long>(errors.size()), errors.isEmpty() ? "" : ": ",
                errors.isEmpty() ? "" : qPrintable(errors.constFirst()));
    return 0;
}
