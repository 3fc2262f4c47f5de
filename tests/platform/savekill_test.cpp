// Kills a process in the middle of saving, many times at varied moments, and checks that the
// file always holds the old contents or the new ones whole: never a mix, a cut-short or an
// empty file.
#include "filestore.h"
#include "pictureexport.h"
#include "savecontents.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rgfa {
namespace {

std::string readAll(const QString &path) {
    // A file that can't be opened reads as these nine bytes, which match neither saved contents,
    // so a vanished target fails the test just as a torn one does.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll().toStdString();
}

// One run of the kill test. The mode goes to the child as its argument and also picks the contents
// to compare; fileName has to be the name the child itself writes for that mode, or the test would
// watch a file nobody saves.
struct KillCase {
    const char *mode; // the savechild mode
    const char *fileName;
    int rounds;
};

void PrintTo(const KillCase &c, std::ostream *os) {
    *os << c.mode;
}

class KilledSave : public testing::TestWithParam<KillCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_work.isValid());
        ASSERT_TRUE(QDir(m_work.path()).mkdir(QStringLiteral("files")));
    }

    QString target() const { return m_store.filePath(QString::fromUtf8(GetParam().fileName)); }

    // The two contents as files hold them, and the file holding the first to begin with.
    void writeContents() {
        QString error;
        if (std::string(GetParam().mode) == "grammar") {
            m_contents[0] = bigGrammar(0);
            m_contents[1] = bigGrammar(1);
            ASSERT_TRUE(m_store.save(GetParam().fileName, m_contents[0], error))
                << error.toStdString();
            return;
        }
        // The BMP bytes are known only once saved, so each picture is written and read back.
        // Picture 0 goes last because the first round has to start with the first contents in the
        // file.
        for (const int which : {1, 0}) {
            ASSERT_TRUE(saveBmp(bigPicture(which), target(), error)) << error.toStdString();
            m_contents[which] = readAll(target());
        }
    }

    // Declared before m_store, whose initializer takes the path of this folder; members are
    // initialized in declaration order.
    QTemporaryDir m_work;
    FileStore m_store{m_work.path()};
    std::string m_contents[2];
};

TEST_P(KilledSave, LeavesTheOldOrTheNewFileWhole) {
    writeContents();
    ASSERT_NE(m_contents[0], m_contents[1]);
    int midSave = 0;
    int seen[2] = {0, 0};
    for (int round = 0; round < GetParam().rounds; ++round) {
        QProcess child;
        child.start(QStringLiteral(RGFA_SAVECHILD),
                    {QString::fromUtf8(GetParam().mode), m_work.path()});
        ASSERT_TRUE(child.waitForStarted(10000));
        // Varied moments: after 0 or 1 whole saves, then 0 to 50 ms more.
        const int savesFirst = round % 2;
        // 37 and 51 share no factor, so the delays don't repeat within 50 rounds: rounds 0 to 3
        // wait 0, 37, 23 and 9 ms.
        const int delayMs = (round * 37) % 51;
        // Starts at -1 because "ready" counts as well: it brings the count to 0, enough for even
        // rounds, while odd rounds go on to wait for "saved 1".
        int saved = -1;
        QByteArray lastLine;
        while (saved < savesFirst) {
            // Waiting is for new output only, so lines already buffered are taken first. A partial
            // line leaves the inner loop idle and leads to another wait.
            if (!child.canReadLine()) {
                ASSERT_TRUE(child.waitForReadyRead(20000))
                    << "round " << round << ": " << child.readAllStandardError().toStdString();
            }
            while (child.canReadLine()) {
                lastLine = child.readLine().trimmed();
                if (lastLine == "ready" || lastLine.startsWith("saved "))
                    ++saved;
            }
        }
        QThread::msleep(static_cast<unsigned long>(delayMs));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        // A child that stopped by itself, say after a failed save, would report a normal exit, and
        // the round would prove nothing.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "round " << round << ": " << child.readAllStandardError().toStdString();
        // Output from the delay is still unread. The child flushes each line, so the last one
        // tells where it died: "saving 4" means inside a save, "saved 4" between two.
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                lastLine = line.trimmed();
        if (lastLine.startsWith("saving "))
            ++midSave;

        const std::string now = readAll(target());
        // The file isn't reset between rounds, so the old contents may be either of the two,
        // depending on where the previous kill landed.
        const int which = now == m_contents[0] ? 0 : now == m_contents[1] ? 1 : -1;
        ASSERT_NE(which, -1) << "round " << round << ": the file holds " << now.size()
                             << " bytes that are neither the old contents (" << m_contents[0].size()
                             << " bytes) nor the new (" << m_contents[1].size() << ")";
        ++seen[which];
        // Whatever a killed save leaves beside the file is no grammar file.
        ASSERT_EQ(m_store.list(), std::string(GetParam().mode) == "grammar"
                                      ? QStringList{QString::fromUtf8(GetParam().fileName)}
                                      : QStringList{});
    }
    const QStringList left =
        QDir(m_store.folderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    std::printf("%s: %d rounds, %d killed in the middle of a save, the file held the first "
                "contents %d times and the second %d times; the folder holds: %s\n",
                GetParam().mode, GetParam().rounds, midSave, seen[0], seen[1],
                qPrintable(left.join(QStringLiteral(", "))));
    // Guards against an empty success: if each kill fell between saves, the checks above would
    // pass without testing an interrupted one.
    EXPECT_GT(midSave, 0) << "no kill landed inside a save";
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSave,
                         testing::Values(KillCase{"grammar", "g.rg-fa", 50},
                                         KillCase{"bmp", "g.bmp", 25}),
                         [](const auto &info) { return std::string(info.param.mode); });

} // namespace
} // namespace rgfa
