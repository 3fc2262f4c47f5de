// Loads a word list into the window's words panel, as "Загрузить..." does, against the grammar
// in the editor, and prints how long the load took and how long until every row was checked.
// Run under /usr/bin/time -v for the peak memory:
//   bench_windowwords GRAMMAR.rg-fa LIST.txt
#include "unit1.h"
#include "wordspanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_windowwords GRAMMAR.rg-fa LIST.txt\n");
        return 2;
    }
    QFile grammar(QString::fromLocal8Bit(argv[1]));
    if (!grammar.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString list = QString::fromLocal8Bit(argv[2]);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.Memo1->setPlainText(QString::fromLatin1(grammar.readAll()));
    form.WordsButton->click();
    rgfa::WordsPanel *panel = form.WordsPanel1;
    // What the window or the panel would say in a message box.
    QStringList errors;
    form.showError = [&errors](const QString &text) { errors << text; };
    panel->showError = form.showError;
    panel->askOpenPath = [&list](const QString &) { return list; };
    QElapsedTimer timer;
    timer.start();
    panel->loadClick();
    const qint64 loaded = timer.elapsed();
    while (panel->computing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    const qint64 checked = timer.elapsed();
    std::printf("%s: load returned %lld ms, rows checked %lld ms, %d rows, summary \"%s\", "
                "%lld errors%s%s\n",
                argv[2], static_cast<long long>(loaded), static_cast<long long>(checked),
                panel->Table->rowCount(), qPrintable(panel->Summary->text()),
                static_cast<long long>(errors.size()), errors.isEmpty() ? "" : ": ",
                errors.isEmpty() ? "" : qPrintable(errors.constFirst()));
    return 0;
}
