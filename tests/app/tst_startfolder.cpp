/*
 * Calls enterStartFolder() with whole command lines and checks two results: the exit status, if
 * any, and the process's current folder afterwards. Each test works in a temporary tree of its own
 * and begins in its "other" folder, so a refused command line can be seen to leave the folder as
 * it was.
 */
#include "startfolder.h"
#include "unit1.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

//! `rgfa [DIR]`: the folder the window starts in, and the command lines it refuses.
class TestStartFolder : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("start/files")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("other")));
        // Opening for writing is enough to create the empty file; it is closed when `plain` goes
        // out of scope.
        QFile plain(m_dir->filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // The relative arguments of the data rows, such as "../start", are resolved from here.
        QVERIFY(QDir::setCurrent(m_dir->filePath(QStringLiteral("other"))));
    }

    void cleanup() {
        // Leaves the tree before it is deleted: a process's current folder cannot be removed on
        // Windows.
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

    // Status 1 is for a folder that cannot be entered, 2 for a command line that is wrong in
    // itself.
    void entersTheNamedFolderOrRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status"); // -1: goes on
        QTest::addColumn<QString>("folder");

        QTest::newRow("no folder: stays") << QStringList{} << -1 << QStringLiteral("other");
        QTest::newRow("a folder") << QStringList{QStringLiteral("../start")} << -1
                                  << QStringLiteral("start");
        QTest::newRow("a folder after --")
            << QStringList{QStringLiteral("--"), QStringLiteral("../start")} << -1
            << QStringLiteral("start");
        QTest::newRow("missing folder")
            << QStringList{QStringLiteral("../missing")} << 1 << QStringLiteral("other");
        QTest::newRow("a file, no folder")
            << QStringList{QStringLiteral("../plain")} << 1 << QStringLiteral("other");
        QTest::newRow("two folders")
            << QStringList{QStringLiteral("../start"), QStringLiteral("../other")} << 2
            << QStringLiteral("other");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--bogus")} << 2 << QStringLiteral("other");
    }

    void entersTheNamedFolderOrRefuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, folder);
        // The program's name comes first, as in QCoreApplication::arguments().
        const std::optional<int> exit =
            enterStartFolder(QStringList{QStringLiteral("rgfa")} + arguments);
        QCOMPARE(exit.value_or(-1), status);
        // Canonical paths, because the temporary folder may be reached through a symbolic link and
        // the plain strings would then differ.
        QCOMPARE(QDir::current().canonicalPath(), QDir(m_dir->filePath(folder)).canonicalPath());
    }

    void windowListsTheGrammarFilesOfTheNamedFolder() {
        QFile grammar(m_dir->filePath(QStringLiteral("start/files/mine.rg-fa")));
        QVERIFY(grammar.open(QIODevice::WriteOnly));
        QVERIFY(grammar.write("S->a\r\n") > 0);
        // Closed here so that the bytes are on disk before the window is made.
        grammar.close();
        // No value means that the start goes on. The window has to be made after this call, since
        // it lists "files" below the current folder.
        QVERIFY(!enterStartFolder({QStringLiteral("rgfa"), m_dir->filePath("start")}));
        TForm1 form;
        QCOMPARE(form.FileListBox1->count(), 1);
        QCOMPARE(form.FileListBox1->item(0)->text(), QStringLiteral("mine.rg-fa"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
