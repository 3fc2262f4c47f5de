// Pastes a grammar of the given size (MiB) into the window's editor, as Ctrl+V does, and
// prints how long the paste took to return, how long until the drawing that follows it was
// done, and what the editor and the status line hold then. Run under /usr/bin/time -v for the
// peak memory:
//   bench_windowpaste 10
#include "session.h"
#include "statusline.h"
#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_windowpaste MIB\n");
        return 2;
    }
    const qsizetype size = QByteArray(argv[1]).toLongLong() * 1024 * 1024;
    QString text;
    text.reserve(size);
    while (text.size() + 8 <= size)
        text += QStringLiteral("S->aS|b\n");
    QGuiApplication::clipboard()->setText(text);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.NewClick();
    while (form.session().busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QElapsedTimer timer;
    timer.start();
    form.Memo1->paste();
    const qint64 pasted = timer.elapsed();
    while (form.session().busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 drawn = timer.elapsed();
    std::printf("%s MiB: paste returned %lld ms, drawing done %lld ms, %lld characters in the "
                "editor; status line: %s\n",
                argv[1], static_cast<long long>(pasted), static_cast<long long>(drawn),
                static_cast<long long>(form.Memo1->document()->characterCount()),
                qPrintable(form.StatusBar1->text()));
    return 0;
}
