/*
 * Checks how grammar files and the layout files beside them are listed, loaded, saved, exported by
 * name and removed, on a real folder in a temporary directory. The fixture makes that folder and
 * gives raw reads and writes that bypass the store, so a test can prepare the disk, call the store
 * and then look at the bytes left behind. Many tests share one demand: a refused operation names
 * the file and the reason, and leaves the old contents as they were. Saves that carry a FileStamp
 * also depend on order, since the stamp of the last load or save decides whether the next one may
 * overwrite.
 */
#include "filesizelimit.h"
#include "filestore.h"
#include "grammarfile.h"
#include "layoutfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rgfa {
namespace {

class FileStoreTest : public ::testing::Test {
protected:
    // The grammar folder is a subfolder named files, and the store is given its parent. This
    // leaves room above the folder where tests can look for files that escaped it.
    void SetUp() override {
        ASSERT_TRUE(m_work.isValid());
        ASSERT_TRUE(QDir(m_work.path()).mkdir(QStringLiteral("files")));
    }

    // An empty name gives the folder itself with a slash at the end, and a name starting with ../
    // reaches the temporary directory above it.
    QString path(const QString &name) const { return m_work.filePath("files/" + name); }

    // A failed assertion here ends only this helper. The test is marked as failed but goes on.
    void write(const QString &name, const std::string &bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string read(const QString &name) const {
        QFile file(path(name));
        // The marker tells a missing file from an empty one, so a comparison of contents also
        // notices a file that was deleted or created.
        if (!file.open(QIODevice::ReadOnly))
            return "(missing)";
        return file.readAll().toStdString();
    }

    QTemporaryDir m_work;
};

TEST_F(FileStoreTest, ListsVisibleGrammarFilesOnlySortedByName) {
    for (const char *name :
         {"b.rg-fa", "a.rg-fa", "B.rg-fa", "grammar (10).rg-fa", "grammar (2).rg-fa", "notes.txt",
          "a.rg-fa.bak", ".hidden.rg-fa", ".rg-fa", "UPPER.RG-FA"})
        write(QString::fromUtf8(name), "A->a\r\n");
    // A folder with the right ending and a link to nothing both match the mask by name, yet
    // neither may be listed.
    ASSERT_TRUE(QDir(path("")).mkdir(QStringLiteral("folder.rg-fa")));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.rg-fa")));

    const FileStore store(m_work.path());
    // Byte order, upper case before lower case, but numbers as numbers: "(2" before "(10";
    // the mask ignores case.
    EXPECT_EQ(store.list(), (QStringList{"B.rg-fa", "UPPER.RG-FA", "a.rg-fa", "b.rg-fa",
                                         "grammar (2).rg-fa", "grammar (10).rg-fa"}));
}

TEST_F(FileStoreTest, NumbersInNamesSortAsNumbers) {
    // The two longest numbers have 20 and 21 digits, more than 64 bits can hold, so the order has
    // to come from the digits and not from a converted value. Outside numbers the bytes decide: a
    // space sorts before a dot and a dot before a digit, which puts ex.rg-fa after the names with
    // a space and before ex2a.rg-fa.
    for (const char *name :
         {"ex (10).rg-fa", "ex (2).rg-fa", "ex (1).rg-fa", "ex.rg-fa", "ex 010.rg-fa", "ex 9.rg-fa",
          "ex 10.rg-fa", "ex2b.rg-fa", "ex2a.rg-fa", "ex 99999999999999999999.rg-fa",
          "ex 100000000000000000000.rg-fa"})
        write(QString::fromUtf8(name), "A->a\r\n");
    // Leading zeros: the same number sorts by its digits, so the order is always one.
    EXPECT_EQ(
        FileStore(m_work.path()).list(),
        (QStringList{"ex (1).rg-fa", "ex (2).rg-fa", "ex (10).rg-fa", "ex 9.rg-fa", "ex 010.rg-fa",
                     "ex 10.rg-fa", "ex 99999999999999999999.rg-fa",
                     "ex 100000000000000000000.rg-fa", "ex.rg-fa", "ex2a.rg-fa", "ex2b.rg-fa"}));
}

TEST_F(FileStoreTest, NoFolderMeansAnEmptyList) {
    ASSERT_TRUE(QDir(path("")).removeRecursively());
    EXPECT_TRUE(FileStore(m_work.path()).list().isEmpty());
}

TEST_F(FileStoreTest, SaveLoadAndRemove) {
    const FileStore store(m_work.path());
    QString error;
    // The text has a CR LF inside and no line end at its close, and both must come back exactly:
    // save and load pass bytes through unchanged.
    ASSERT_TRUE(store.save(QStringLiteral("g.rg-fa"), "A->a\r\nB->", error)) << error.toStdString();
    EXPECT_EQ(read("g.rg-fa"), "A->a\r\nB->");
    EXPECT_EQ(store.load(QStringLiteral("g.rg-fa"), error), "A->a\r\nB->");

    ASSERT_TRUE(store.save(QStringLiteral("g.rg-fa"), "C->c", error));
    EXPECT_EQ(read("g.rg-fa"), "C->c");
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files), QStringList{"g.rg-fa"}) << "no leftovers";

    EXPECT_TRUE(store.remove(QStringLiteral("g.rg-fa"), error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("g.rg-fa")));
    // Removing a file that is already gone is a failure with the system's reason, not a silent
    // success.
    EXPECT_FALSE(store.remove(QStringLiteral("g.rg-fa"), error));
    EXPECT_EQ(error, QStringLiteral("Cannot delete file \"%1\". No such file or directory")
                         .arg(QFileInfo(path("g.rg-fa")).absoluteFilePath()));
}

TEST_F(FileStoreTest, PathsStayOnTheFolderCurrentAtConstruction) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_work.path()));
    // Built without a folder, the store takes the current one, which at this moment holds files.
    // The change of folder that follows must not move it.
    const FileStore store;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QString error;
    const bool saved = store.save(QStringLiteral("g.rg-fa"), "A->a", error);
    const QStringList listed = store.list();
    // The current folder belongs to the whole process and elsewhere is deleted when the test ends,
    // so the old one is restored before the results are checked.
    QDir::setCurrent(before);
    EXPECT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(read("g.rg-fa"), "A->a");
    EXPECT_EQ(listed, QStringList{"g.rg-fa"});
    // The path of the empty name ends in a slash, which folderPath does not have, so one character
    // is cut off.
    EXPECT_EQ(store.folderPath(), QFileInfo(path("")).absoluteFilePath().chopped(1));
}

TEST_F(FileStoreTest, LoadOfAMissingFileNamesItsFullPathAndTheReason) {
    QString error;
    EXPECT_FALSE(FileStore(m_work.path()).load(QStringLiteral("gone.rg-fa"), error));
    EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". No such file or directory")
                         .arg(QFileInfo(path("gone.rg-fa")).absoluteFilePath()));
}

// The window's load and rgfa-cli's read are one reader with one set of messages; they said
// "It is a folder." and "Is a directory" for the same thing.
TEST_F(FileStoreTest, LoadAndReadOfAFolderGiveOneMessage_twoReaders) {
    ASSERT_TRUE(QDir(path("")).mkdir(QStringLiteral("d.rg-fa")));
    const QString expected = QStringLiteral("Cannot open file \"%1\". Is a directory")
                                 .arg(QFileInfo(path("d.rg-fa")).absoluteFilePath());
    QString error;
    EXPECT_FALSE(FileStore(m_work.path()).load(QStringLiteral("d.rg-fa"), error));
    EXPECT_EQ(error, expected);
    error.clear();
    EXPECT_FALSE(readFileBytes(path("d.rg-fa"), error));
    EXPECT_EQ(error, expected);
}

TEST_F(FileStoreTest, LoadRefusesAPipeInsteadOfWaitingOnIt) {
    // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so a loader that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("p.rg-fa")).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(FileStore(m_work.path()).load(QStringLiteral("p.rg-fa"), error));
    EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". It is not a regular file.")
                         .arg(QFileInfo(path("p.rg-fa")).absoluteFilePath()));
}

TEST_F(FileStoreTest, LoadRefusesAFileLargerThanTheWindowTakes) {
    const FileStore store(m_work.path());
    // The limit itself is still accepted: 2097152 bytes, exactly 2 MiB, load in full, and one byte
    // more is refused.
    for (const qint64 size : {FileStore::MaxFileSize, FileStore::MaxFileSize + 1}) {
        QFile file(path("big.rg-fa"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing sets the length without writing the contents, so the big file costs almost
        // nothing to make.
        ASSERT_TRUE(file.resize(size));
        file.close();
        QString error;
        const auto bytes = store.load(QStringLiteral("big.rg-fa"), error);
        if (size == FileStore::MaxFileSize) {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(static_cast<qint64>(bytes->size()), size);
        } else {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". The file is too large for "
                                            "the editor (2097153 bytes; at most 2 MiB).")
                                 .arg(QFileInfo(path("big.rg-fa")).absoluteFilePath()));
        }
    }
}

TEST_F(FileStoreTest, SaveKeepsTheOldFilesPermissions) {
    write("g.rg-fa", "old");
    // This is mode 0640. The two User flags repeat the owner's rights because Qt reports the
    // rights of the current user as well, and the comparison at the end needs the same set.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadUser |
                             QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(path("g.rg-fa"), permissions));
    QString error;
    ASSERT_TRUE(FileStore(m_work.path()).save(QStringLiteral("g.rg-fa"), "new", error));
    EXPECT_EQ(read("g.rg-fa"), "new");
    EXPECT_EQ(QFile::permissions(path("g.rg-fa")), permissions);
}

// QSaveFile::commit flushed its buffer without looking at the result, so a small grammar that
// did not fit on the disk was renamed into place cut short and the save reported success.
TEST_F(FileStoreTest, SaveThatRunsOutOfRoomKeepsTheOldFile_cutShortCommit) {
    write("g.rg-fa", std::string(500, 'o'));
    const FileStore store(m_work.path());
    // Both sizes pass the limit of 1000 bytes but can fail at different moments: 5000 bytes may
    // wait in the file's buffer until the commit flushes it, while 100000 outgrow the buffer
    // during the write itself.
    for (const std::size_t size : {std::size_t{5000}, std::size_t{100000}}) {
        QString error;
        bool saved = false;
        {
            // The limit holds for the whole process, so it lives only for the save. Were it still
            // in force below, output of the test sent to a file could fail too.
            const FileSizeLimit limit(1000);
            saved = store.save(QStringLiteral("g.rg-fa"), std::string(size, 'n'), error);
        }
        EXPECT_FALSE(saved) << size << " bytes";
        EXPECT_EQ(error.toStdString(), QStringLiteral("Cannot create file \"%1\". File too large")
                                           .arg(QFileInfo(path("g.rg-fa")).absoluteFilePath())
                                           .toStdString());
        // The old file's 500 bytes lie below the limit, so a copy cut short at 1000 bytes could
        // not be mistaken for it.
        EXPECT_EQ(read("g.rg-fa"), std::string(500, 'o')) << size << " bytes";
        EXPECT_EQ(QDir(path("")).entryList(QDir::Files), QStringList{"g.rg-fa"}) << "no leftovers";
    }
}

// Failures that stop root as well as anyone else: a folder in the file's place, a missing
// folder, a plain file used as a folder, and an existing file whose name leaves no room for the
// temporary file beside it.
struct SaveFailure {
    const char *label;
    QString name;
};

// 249 letters and the six characters of the ending make 255, the usual longest file name on Linux.
// The file itself can exist, but a name with anything added to it cannot.
const QString LongestName = QString(249, u'g') + QStringLiteral(".rg-fa"); // 255 bytes

class FailedSave : public FileStoreTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(FailedSave, ReportsTheFileAndTheReasonAndLeavesTheOldFiles) {
    // The files and the folder that the cases run into are all made for each case, so each also
    // shows that the entries it does not aim at stay untouched.
    ASSERT_TRUE(QDir(path("")).mkdir(QStringLiteral("folder.rg-fa")));
    write("plain.rg-fa", "A->a\r\n");
    write(LongestName, "A->a\r\n");
    const QStringList before = QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const QString name = GetParam().name;
    QString error;
    EXPECT_FALSE(FileStore(m_work.path()).save(name, "B->b\r\n", error));
    const QString prefix =
        QStringLiteral("Cannot create file \"%1\". ").arg(QFileInfo(path(name)).absoluteFilePath());
    EXPECT_TRUE(error.startsWith(prefix)) << error.toStdString();
    EXPECT_GT(error.size(), prefix.size()) << "the system's reason";
    // That text is what Qt gives when the error code was lost on the way, so it would tell the
    // user nothing.
    EXPECT_FALSE(error.endsWith(QStringLiteral("Unknown error"))) << error.toStdString();
    EXPECT_EQ(QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(read("plain.rg-fa"), "A->a\r\n");
    EXPECT_EQ(read(LongestName), "A->a\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    ::testing::Values(SaveFailure{"folder_in_its_place", "folder.rg-fa"},
                      SaveFailure{"missing_subfolder", "missing/g.rg-fa"},
                      SaveFailure{"plain_file_as_folder", "plain.rg-fa/g.rg-fa"},
                      SaveFailure{"existing_file_without_room_for_the_temporary", LongestName}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(FileStoreTest, ExportNameDropsTheLastSixCharacters) {
    // The ending is cut by length and not by comparison. This is why the upper-case name works as
    // well, and why x, shorter than six characters, leaves nothing before .bmp.
    EXPECT_EQ(FileStore::exportName(QStringLiteral("abc.rg-fa")), QStringLiteral("abc.bmp"));
    EXPECT_EQ(FileStore::exportName(QStringLiteral(".rg-fa")), QStringLiteral(".bmp"));
    EXPECT_EQ(FileStore::exportName(QStringLiteral("UP.RG-FA")), QStringLiteral("UP.bmp"));
    EXPECT_EQ(FileStore::exportName(QStringLiteral("x")), QStringLiteral(".bmp"));
    EXPECT_EQ(FileStore(m_work.path()).exportPath(QStringLiteral("abc.rg-fa")),
              QFileInfo(path("abc.bmp")).absoluteFilePath());
}

TEST_F(FileStoreTest, BatchFilesGoIntoExistingSubfoldersAndNeverOutOfTheFolder) {
    const FileStore store(m_work.path());
    QString error;
    ASSERT_TRUE(QDir(path("")).mkdir(QStringLiteral("sub")));
    // The number goes into the name in brackets: sub/x with 2 becomes sub/x (2).rg-fa.
    ASSERT_TRUE(store.writeBatchFile(QStringLiteral("sub/x"), 2, "A->a\r\n", error));
    EXPECT_EQ(read("sub/x (2).rg-fa"), "A->a\r\n");

    // A missing subfolder is not created for the batch; the write fails instead.
    EXPECT_FALSE(store.writeBatchFile(QStringLiteral("nosub/x"), 1, "A->a\r\n", error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1")
                                     .arg(QFileInfo(path("nosub/x (1).rg-fa")).absoluteFilePath())))
        << error.toStdString();

    // The listing is of the folder above the store's, as that is where ../x would have put its
    // file.
    const QStringList before =
        QDir(m_work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_FALSE(store.writeBatchFile(QStringLiteral("../x"), 1, "A->a\r\n", error));
    EXPECT_EQ(error, QStringLiteral("The batch name \"../x\" names no file inside the folder "
                                    "\"files\", so no file was written."));
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// Another program changed the file after it was loaded: a save over it lost that change
// without a word.
TEST_F(FileStoreTest, SaveRefusesAFileChangedOnDiskSinceItWasLoaded_lostUpdate) {
    write("g.rg-fa", "A->a\r\n");
    const FileStore store(m_work.path());
    const QString refusal = QStringLiteral("The file \"%1\" has been changed on disk since it was "
                                           "loaded or saved, so it was not overwritten.")
                                .arg(QFileInfo(path("g.rg-fa")).absoluteFilePath());
    // One way another program may alter the file between the load and the save. The label only
    // serves the failure messages.
    struct Change {
        const char *label;
        std::function<void()> apply;
    };
    // The second change keeps the length at six bytes, so a stamp of the size alone would miss it.
    // The last one keeps the bytes and moves the time an hour back, so a test for a newer time
    // would miss that.
    const Change changes[] = {
        {"longer", [&] { write("g.rg-fa", "A->a|b\r\n"); }},
        {"same size, other bytes", [&] { write("g.rg-fa", "B->b\r\n"); }},
        {"deleted", [&] { QFile::remove(path("g.rg-fa")); }},
        {"touched only",
         [&] {
             QFile file(path("g.rg-fa"));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
         }},
    };
    for (const Change &change : changes) {
        // Each round starts from the same bytes, which also brings the file back after the round
        // that deleted it.
        write("g.rg-fa", "A->a\r\n");
        FileStamp stamp;
        QString error;
        ASSERT_TRUE(store.load(QStringLiteral("g.rg-fa"), error, &stamp)) << error.toStdString();
        // Saves of its own keep the stamp up to date, so they follow one another freely.
        ASSERT_TRUE(store.save(QStringLiteral("g.rg-fa"), "A->a\r\n", error, &stamp))
            << change.label << ": " << error.toStdString();
        change.apply();
        // After the deletion this is the marker for a missing file, so the comparison below also
        // shows that the refused save did not create the file anew.
        const std::string before = read("g.rg-fa");
        // A refused save must leave the stamp alone. If it took over the state on disk, simply
        // saving a second time would overwrite the other program's change.
        const FileStamp kept = stamp;
        EXPECT_FALSE(store.save(QStringLiteral("g.rg-fa"), "C->c\r\n", error, &stamp))
            << change.label;
        EXPECT_EQ(error, refusal) << change.label;
        EXPECT_EQ(read("g.rg-fa"), before) << change.label;
        EXPECT_EQ(stamp, kept) << change.label;
    }
    // Loading again takes the file as it now is.
    FileStamp stamp;
    QString error;
    ASSERT_TRUE(store.load(QStringLiteral("g.rg-fa"), error, &stamp));
    EXPECT_TRUE(store.save(QStringLiteral("g.rg-fa"), "C->c\r\n", error, &stamp));
    EXPECT_EQ(read("g.rg-fa"), "C->c\r\n");
}

// Characters outside Windows-1251 were saved as "?" without a word.
TEST_F(FileStoreTest, SaveOfTextOutsideWindows1251IsRefusedNamingCharacterAndLine_questionMarks) {
    write("g.rg-fa", "old");
    const FileStore store(m_work.path());
    const QString file = QFileInfo(path("g.rg-fa")).absoluteFilePath();
    struct Case {
        QString text;
        QString reason;
    };
    // The cases also fix how lines are counted: LF, a lone CR and U+2028 each end a line, and CR
    // LF ends just one. The emoji takes two UTF-16 units but is reported as one character. The
    // zero-width space is given by number alone, since between quotes nothing would be seen.
    const Case cases[] = {
        {QStringLiteral("A->a\nA→b"), QStringLiteral("Line 2 holds the character \"→\" (U+2192)")},
        {QStringLiteral("S->ε|a"), QStringLiteral("Line 1 holds the character \"ε\" (U+03B5)")},
        {QStringLiteral("A->a\r\nB->b\u2028C->\U0001F600"),
         QStringLiteral("Line 3 holds the character \"\U0001F600\" (U+1F600)")},
        {QStringLiteral("A->a\rB->\u200Bb"), QStringLiteral("Line 2 holds the character (U+200B)")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(store.saveText(QStringLiteral("g.rg-fa"), c.text, error));
        EXPECT_EQ(error, QStringLiteral("Cannot save file \"%1\". %2, which a grammar file in "
                                        "Windows-1251 cannot hold.")
                             .arg(file, c.reason));
        EXPECT_EQ(read("g.rg-fa"), "old");
    }
    QString error;
    // Characters that Windows-1251 has are saved as one byte each, here C1, E1 and B9, and the
    // lone LF is written as CR LF.
    EXPECT_TRUE(store.saveText(QStringLiteral("g.rg-fa"), QStringLiteral("Б->б|№\n"), error))
        << error.toStdString();
    EXPECT_EQ(read("g.rg-fa"), "\xC1->\xE1|\xB9\r\n");
}

// The layout file beside a grammar: read, written whole and kept inside the grammar's folder.
class LayoutFileTest : public FileStoreTest {
protected:
    QString grammar() const { return path(QStringLiteral("g.rg-fa")); }

    // A picture of 300 by 200 with two placed states. The second, #, is the mark of the final
    // state.
    const SavedLayout m_layout{300, 200, {{"A", 50, 150}, {"#", 150, 100}}, {}};
};

TEST_F(LayoutFileTest, SavedBesideTheGrammarAndReadBack) {
    EXPECT_EQ(layoutPathOf(grammar()), path(QStringLiteral("g.rg-fa.layout")));
    // A layout that does not exist is no error: present is false, and the caller can go on without
    // one.
    EXPECT_FALSE(loadLayoutBeside(grammar()).present);

    QString error;
    FileStamp stamp;
    ASSERT_TRUE(saveLayoutBeside(grammar(), m_layout, error, &stamp)) << error.toStdString();
    EXPECT_EQ(read(QStringLiteral("g.rg-fa.layout")), layoutText(m_layout));

    const LayoutLoad load = loadLayoutBeside(grammar());
    EXPECT_TRUE(load.present);
    EXPECT_TRUE(load.error.isEmpty());
    ASSERT_TRUE(load.layout);
    EXPECT_EQ(*load.layout, m_layout);
    // The stamp handed out by the save equals that of a later load, so further saves need no
    // reload in between.
    EXPECT_EQ(load.stamp, stamp);
}

TEST_F(LayoutFileTest, BrokenTextComesBackWithItsIssue) {
    // The text promises two states and ends before the first, which counts as a layout cut short.
    write(QStringLiteral("g.rg-fa.layout"), "RG-FA layout 1\nsize 300 200\nstates 2\n");
    const LayoutLoad load = loadLayoutBeside(grammar());
    EXPECT_TRUE(load.present);
    EXPECT_FALSE(load.layout);
    EXPECT_EQ(load.issue.kind, LayoutIssue::Kind::Partial);
}

TEST_F(LayoutFileTest, UnreadableLayoutGivesASentenceNamingIt) {
    // A folder in the layout's place makes it present but unreadable, so this case must not look
    // like a missing layout.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("g.rg-fa.layout")));
    const LayoutLoad load = loadLayoutBeside(grammar());
    EXPECT_TRUE(load.present);
    EXPECT_FALSE(load.layout);
    EXPECT_TRUE(load.error.contains(QStringLiteral("g.rg-fa.layout"))) << load.error.toStdString();
}

// The write stays in the grammar's folder: a layout name that is a link leading out of it is
// refused, and what the link points at keeps its bytes.
TEST_F(LayoutFileTest, WriteThroughALinkOutOfTheFolderIsRefused) {
    const QString elsewhere = m_work.filePath(QStringLiteral("elsewhere.txt"));
    // The name leads through the grammar folder and up again, so it is the same file as elsewhere.
    write(QStringLiteral("../elsewhere.txt"), "keep me");
    ASSERT_TRUE(QFile::link(elsewhere, path(QStringLiteral("g.rg-fa.layout"))));
    QString error;
    EXPECT_FALSE(saveLayoutBeside(grammar(), m_layout, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(QStringLiteral("../elsewhere.txt")), "keep me");
}

// A layout another program changed since it was read is not overwritten.
TEST_F(LayoutFileTest, ChangedOnDiskIsNotOverwritten) {
    QString error;
    FileStamp stamp;
    ASSERT_TRUE(saveLayoutBeside(grammar(), m_layout, error, &stamp));
    // Written past the store, so the stamp from the save above no longer fits the file.
    write(QStringLiteral("g.rg-fa.layout"), "theirs");
    EXPECT_FALSE(saveLayoutBeside(grammar(), m_layout, error, &stamp));
    EXPECT_TRUE(error.contains(QStringLiteral("changed on disk"))) << error.toStdString();
    EXPECT_EQ(read(QStringLiteral("g.rg-fa.layout")), "theirs");
}

} // namespace
} // namespace rgfa
