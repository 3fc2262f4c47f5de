// Redraws the real window while it shows a refused word's red trail: every nonterminal of a
// 26-nonterminal grammar moves by "a" to every nonterminal and none ends a word, so a word of
// LETTERS "a"s (28,000 unless given, near the longest the window checks for this grammar) runs
// to its end through all 676 moves a letter and is refused there.
//   bench_windowtrail [letters]
// Prints how long the word took until its picture was shown (off the GUI thread), then, on the
// GUI thread, the median and largest time of one step of a state's drag, of an undo of the
// drag and of a zoom to 200 %: each draws the picture again with the trail.
#include "marks/wordmarks.h"
#include "session.h"
#include "unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void waitWhileBusy(rgfa::Session &session) {
    while (session.busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
}

QString aToEveryNonterminal() {
    QString text;
    for (char from = 'A'; from <= 'Z'; ++from) {
        text += QChar(from);
        text += QStringLiteral("->");
        for (char to = 'A'; to <= 'Z'; ++to) {
            if (to != 'A')
                text += QChar('|');
            text += QChar('a');
            text += QChar(to);
        }
        text += QChar('\n');
    }
    return text;
}

void report(const char *what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-22s median %8.1f ms, largest %8.1f ms (%zu times)\n", what, ms[ms.size() / 2],
                ms.back(), ms.size());
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const long letters = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 28000;
    if (argc > 2 || letters <= 0) {
        std::fprintf(stderr, "usage: bench_windowtrail [letters]\n");
        return 2;
    }
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    rgfa::Session &session = form.session();
    // Large enough that all 27 states are drawn, so that the trail is.
    form.UpDown1->setValue(900);
    form.UpDown2->setValue(900);
    form.Memo1->setPlainText(aToEveryNonterminal());
    waitWhileBusy(session);

    QElapsedTimer timer;
    timer.start();
    session.setWord(std::string(static_cast<std::size_t>(letters), 'a'));
    waitWhileBusy(session);
    const rgfa::WordCheck &check = session.wordCheck();
    std::printf("%ld letters: checked and drawn in %lld ms, marks %s (verdict %d, refusal %d, "
                "run %s, picture %dx%d)\n",
                letters, static_cast<long long>(timer.elapsed()),
                session.hasPath() ? "shown" : "NONE", static_cast<int>(check.verdict),
                static_cast<int>(check.refusal), check.run ? "kept" : "none",
                session.bitmap().width(), session.bitmap().height());

    const rgfa::StateTable &states = session.automaton().stateTable;
    const int x = std::stoi(std::string(states.x(0)));
    const int y = std::stoi(std::string(states.y(0)));
    std::vector<double> drag;
    std::vector<double> undo;
    std::vector<double> zoom;
    for (int round = 0; round < 5; ++round) {
        form.Image1MouseMove(x, y);
        form.Image1MouseDown(x, y);
        timer.restart();
        form.Image1MouseMove(x + 10, y + 10);
        drag.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        form.Image1MouseUp(x + 10, y + 10);
        timer.restart();
        session.undoMove();
        undo.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        form.zoomTo(200);
        zoom.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        form.zoomTo(100);
    }
    report("a step of a drag:", drag);
    report("an undo of the drag:", undo);
    report("a zoom to 200 %:", zoom);
    return 0;
}
