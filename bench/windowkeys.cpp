// Types into the real window while it holds a grammar whose first line is 2 MB of labels (about
// 670,000 alternatives "|aB" that all lead to one state), pasted as a person would paste it,
// just under the 2 MiB the editor takes.
//   bench_windowkeys [keys]
// Prints, for keys typed about 100 ms apart at the end of the long line and then at the end of
// the short line under it:
// - answered: from sending the key until the key was handled and every event it posted (the
//   editor's layout and paint, the log line, the title) was processed, so that the next key
//   would be taken at once; median and largest, and the median processor time the GUI thread
//   spent on it, which a loaded machine changes less;
// - drawn: from the last key until the picture of the final text was shown;
// - stall: the longest time the event loop was not free during the whole run, measured by a
//   timer that asks to run every millisecond.
#include "session.h"
#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using Clock = QElapsedTimer;

// Returns the processor time the calling thread has used, in milliseconds.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sends one typed character as a keyboard would, both its press and its release.
void typeKey(QWidget *widget, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &release);
}

// Processes events until none is waiting.
void drain() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Lets the event loop run for `ms` milliseconds, as it does between a person's keys.
void idle(int ms) {
    Clock timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, ms - int(timer.elapsed()));
}

// Waits for the drawing of the text in the editor and shows it; returns the milliseconds.
double untilDrawn(TForm1 &form, const Clock &since) {
    while (form.session().busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    drain();
    return since.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Types `keys` characters at the end of block `block` and prints the figures under `name`.
void typeInto(TForm1 &form, int block, int keys, const char *name) {
    QTextCursor cursor(form.Memo1->document()->findBlockByNumber(block));
    cursor.movePosition(QTextCursor::EndOfBlock);
    form.Memo1->setTextCursor(cursor);
    drain();
    const QString pattern = QStringLiteral("|aB");
    std::vector<double> answered;
    std::vector<double> processor;
    Clock last;
    for (int i = 0; i < keys; ++i) {
        Clock key;
        key.start();
        const double used = threadMilliseconds();
        typeKey(form.Memo1, pattern[i % pattern.size()]);
        drain();
        answered.push_back(key.nsecsElapsed() / 1e6);
        processor.push_back(threadMilliseconds() - used);
        last = key;
        if (i + 1 < keys)
            idle(100);
    }
    const double drawn = untilDrawn(form, last);
    std::printf("%s: %d keys, answered median %.1f ms (GUI thread's processor %.1f ms), largest "
                "%.1f ms; drawn %.0f ms after the last key\n",
                name, keys, median(answered), median(processor),
                *std::max_element(answered.begin(), answered.end()), drawn);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    TForm1 form;
    QStringList errors;
    form.showError = [&errors](const QString &text) { errors << text; };
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    // The longest time between two turns of the event loop.
    Clock beat;
    beat.start();
    double stall = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        stall = std::max(stall, beat.nsecsElapsed() / 1e6);
        beat.restart();
    });

    QString text = QStringLiteral("A->aB");
    while (text.size() < 2'000'000)
        text += QStringLiteral("|aB");
    text += QStringLiteral("\nB->#");
    QGuiApplication::clipboard()->setText(text);
    form.Memo1->setFocus();
    Clock paste;
    paste.start();
    QTest::keyClick(form.Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_V, Qt::ControlModifier);
    drain();
    const double pasted = paste.nsecsElapsed() / 1e6;
    const double pasteDrawn = untilDrawn(form, paste);
    std::printf("paste of %lld characters: answered %.0f ms, drawn %.0f ms\n",
                static_cast<long long>(form.Memo1->document()->characterCount()), pasted,
                pasteDrawn);

    heartbeat.start(1);
    beat.restart();
    typeInto(form, 0, keys, "keys in the 4 MB line");
    typeInto(form, 1, keys, "keys in the short line");
    heartbeat.stop();
    std::printf("longest stall of the event loop while typing and drawing: %.0f ms\n", stall);
    std::printf("%lld log lines, %lld errors%s%s\n",
                static_cast<long long>(form.automaton().log.lines().size()),
                static_cast<long long>(errors.size()), errors.isEmpty() ? "" : ": ",
                errors.isEmpty() ? "" : qPrintable(errors.constFirst()));
    return errors.isEmpty() ? 0 : 1;
}
