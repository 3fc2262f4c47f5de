// Hostile input at the level of the core, the platform and rgfa-cli: each case ends in a clear
// message or a correct result, never a crash, a hang or a lost file.
#include "analysis/grammar.h"
#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"
#include "filesizelimit.h"
#include "filestore.h"
#include "grammarfile.h"
#include "layout/layout.h"
#include "pictureexport.h"
#include "rastercanvas.h"
#include "testfont.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace rgfa {
namespace {

// The sanitizer build runs the largest grammars a quarter of their size: its analysis of 4 MiB
// takes several seconds there, and what the case shows does not depend on the last megabytes.
#ifdef RGFA_SANITIZED
constexpr int Shrink = 4;
#else
// Divides the repeat counts of the large cases. The division drops the remainder, so those cases
// work out their expected values from the divided count and never from a full-size literal.
constexpr int Shrink = 1;
#endif

// What one finished run of rgfa-cli left behind. The streams stay raw bytes, so a case can compare
// them exactly or decode them as UTF-8 itself. The initial -1 is a value no exit code on Unix
// takes, as those run from 0 to 255.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A temporary folder that holds the subfolder "files", both deleted with the object. FileStore is
// given the outer folder, while path(), write() and read() take names relative to "files". A
// command line runs in the outer folder by default, which is why the cases pass "files/g.rg-fa" to
// rgfa-cli but "g.rg-fa" to the store.
class Workspace {
public:
    // EXPECT and not ASSERT, because a fatal assertion returns from the function it stands in and
    // GoogleTest does not allow that in a constructor.
    Workspace() {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("files")));
    }

    QString work() const { return m_dir.path(); }
    QString files() const { return m_dir.filePath(QStringLiteral("files")); }
    // The name is appended as it is, without any check, so it may hold a subfolder as in
    // "sub/evil.rg-fa" or the odd characters some cases need.
    QString path(const QString &name) const { return files() + u'/' + name; }
    // Builds a new store on each call. A case that must see one store across several steps keeps
    // the result in a variable.
    FileStore store() const { return FileStore(work()); }

    // Replaces a file of that name and follows a symbolic link. The size is passed along with the
    // bytes, so NUL bytes are written too. A failed ASSERT leaves this function only: the case
    // that called it is marked as failed but runs on.
    void write(const QString &name, const std::string &bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    // Gives the text "(missing)" for a file that cannot be opened. A comparison of before and
    // after therefore also holds for a file that never existed, and an unexpected loss shows up as
    // a readable difference.
    std::string read(const QString &name) const {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return "(missing)";
        return file.readAll().toStdString();
    }

    // Runs rgfa-cli to its end and collects both streams. The wait has a limit of 120 seconds,
    // which is what turns a hang into a failed test. A crash is reported here through the exit
    // status, so callers need to look at the exit code and the texts alone.
    Outcome cli(const QStringList &arguments, const QByteArray &input = {},
                const QString &folder = {}) const {
        QProcess process;
        process.setWorkingDirectory(folder.isEmpty() ? work() : folder);
        process.start(QStringLiteral(RGFA_CLI), arguments);
        process.write(input);
        // Ends the child's standard input. Without this a command that reads "-" up to the end of
        // its input would wait until the time limit.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000)) << arguments.join(' ').toStdString();
        // The exit code means something only after a normal exit, so this is checked apart from
        // the code returned below.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "rgfa-cli crashed";
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

private:
    QTemporaryDir m_dir;
};

// The layout needs no pixels; the diagram's own drawing is checked elsewhere.
Automaton analysedAndPlaced(const std::string &bytes, int width = 284) {
    // The order matters: analyse() fills the state table and placeStates() then gives its rows
    // their coordinates. At the default width of 284 a grid line takes three states 80 pixels
    // apart, so rows 0 to 3 stand at (35, 35), (115, 35), (195, 35) and (35, 115).
    Automaton a;
    analyse(splitLines(bytes), a);
    placeStates(width, a.stateTable);
    return a;
}

// Decodes the core's bytes for comparison with QStrings from the JSON, so that bytes above 127
// compare as the characters rgfa-cli is to show.
QString text(std::string_view bytes) {
    return TextCodec::toText(bytes);
}

// rgfa-cli analyze --json gives the tables the core builds from the file's bytes, each byte
// shown as its Windows-1251 character: all rows of a small grammar, and the first, middle and
// last rows of a large one, whose full comparison would take long in a sanitizer build.
Automaton expectCliGivesTheTables(const Workspace &w, const std::string &bytes) {
    // The core's own result serves as the expectation for the separate process. It is also
    // returned, so a case can add checks on the tables without a second analysis.
    Automaton a = analysedAndPlaced(bytes);
    w.write(QStringLiteral("in.rg-fa"), bytes);
    const Outcome r = w.cli({"analyze", "--json", "files/in.rg-fa"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QJsonParseError error{};
    const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    EXPECT_EQ(json["N"].toString(), text(a.fields.n));
    EXPECT_EQ(json["T"].toString(), text(a.fields.t));
    EXPECT_EQ(json["S"].toString(), text(a.fields.s));
    // Up to 100 rows are all taken. For 1000 rows the result is 0 to 19, then 500 and 999, which
    // makes 22 rows.
    const auto sampled = [](int count) {
        std::vector<int> rows;
        for (int r = 0; r < count; ++r)
            if (count <= 100 || r < 20 || r == count / 2 || r == count - 1)
                rows.push_back(r);
        return rows;
    };
    const QJsonArray states = json["states"].toArray();
    EXPECT_EQ(states.size(), a.stateTable.rowCount());
    // When the two sizes differ, the check above has already failed. The smaller one bounds the
    // loop, so that neither table is read past its end.
    for (const int r : sampled(std::min<int>(states.size(), a.stateTable.rowCount()))) {
        const QJsonObject row = states[r].toObject();
        EXPECT_TRUE(row["index"].toString() == text(a.stateTable.cell(ColIndex, r)) &&
                    row["name"].toString() == text(a.stateTable.name(r)) &&
                    row["x"].toString() == text(a.stateTable.x(r)) &&
                    row["y"].toString() == text(a.stateTable.y(r)) &&
                    row["kind"].toString() == text(a.stateTable.kind(r)))
            << "state row " << r;
    }
    const QJsonArray edges = json["transitions"].toArray();
    EXPECT_EQ(edges.size(), a.transitionTable.count());
    for (const int r : sampled(std::min<int>(edges.size(), a.transitionTable.count()))) {
        const QJsonObject row = edges[r].toObject();
        EXPECT_TRUE(row["from"].toString() == text(a.transitionTable.from(r)) &&
                    row["to"].toString() == text(a.transitionTable.to(r)) &&
                    row["labels"].toString() == text(a.transitionTable.labels(r)))
            << "transition row " << r;
    }
    return a;
}

// Reserves the whole length first, so building several megabytes from two-byte pieces does not
// reallocate on the way. A count of 0 gives an empty string.
std::string repeated(const std::string &piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Bytes of every value, from a fixed pseudo-random sequence.
std::string binaryBytes(std::size_t size) {
    // A linear congruential generator on 32 unsigned bits, where overflow simply wraps. The top
    // byte is used because the low bits of such a generator repeat quickly: multiplier and
    // increment are both odd, so the lowest bit just alternates. The fixed start value makes a
    // failure repeatable.
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char &b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Takes a full path, unlike Workspace::write(), for files that lie beside the folder "files" and
// not in it.
void writeOutside(const QString &path, const std::string &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

// Uses the same "(missing)" mark as Workspace::read(), so a deleted file differs from an empty
// one.
std::string readOutside(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(missing)";
}

// The path as the error messages quote it. absoluteFilePath() does not resolve symbolic links, so
// for a link this is the path of the link and not of its target.
QString absolute(const Workspace &w, const QString &name) {
    return QFileInfo(w.path(name)).absoluteFilePath();
}

// Tricks that stop root as well: a missing folder, a file where a folder belongs, a name too
// long for the temporary file beside it, and a limit on file size as a full disk would set.
const QString LongestName = QString(249, u'g') + QStringLiteral(".rg-fa"); // 255 bytes

// Tries a save that must fail, then checks the whole message and that the file is as it was. It
// also serves names that do not exist: read() then gives "(missing)" before and after, which shows
// that the failed save created nothing.
void expectSaveRefusedAndOldFileKept(const Workspace &w, const QString &name,
                                     const std::string &bytes, const QString &reason) {
    const std::string before = w.read(name);
    QString error;
    EXPECT_FALSE(w.store().save(name, bytes, error));
    // Both values go into one arg() call, which fills the places in a single pass. With chained
    // calls a "%2" inside the path would be taken for the place of the reason.
    EXPECT_EQ(error.toStdString(), QStringLiteral("Cannot create file \"%1\". %2")
                                       .arg(absolute(w, name), reason)
                                       .toStdString());
    EXPECT_EQ(w.read(name), before);
}

// One row of the case table. The name becomes part of the GoogleTest name, so it must be unique
// and made of ASCII letters, digits and underscores. The function gets a workspace that no other
// case has touched.
struct HostileCase {
    const char *name;
    std::function<void(Workspace &)> run;
};

// Each entry runs as a test of its own. The functions return void, which is what allows ASSERT
// inside them: a failed one ends that case and leaves the others alone.
const HostileCase Cases[] = {
    // --- grammar bytes through rgfa-cli analyze
    {"binary_file", [](Workspace &w) { expectCliGivesTheTables(w, binaryBytes(1 << 20)); }},
    {"nul_bytes",
     [](Workspace &w) {
         // The length comes from the array, less the terminator the compiler adds. A std::string
         // made from the bare pointer would end at the first NUL, after "A->a".
         constexpr char withNuls[] = "A->a\0b|aB|\0\r\nB\0->b\r\nB->\0|b";
         const std::string bytes(withNuls, sizeof withNuls - 1);
         // One left part is B followed by a NUL and another is a plain B. N must still list B
         // once.
         EXPECT_EQ(expectCliGivesTheTables(w, bytes).fields.n, "A,B");
     }},
    {"cr_only_line_ends",
     [](Workspace &w) {
         // Two rule lines and the final state make three rows. Were a lone CR not taken as a line
         // end, the text would be a single line.
         EXPECT_EQ(expectCliGivesTheTables(w, "A->aB\rB->bA|b\r").stateTable.rowCount(), 3);
     }},
    {"windows_1251_text",
     [](Workspace &w) {
         // The literal is split after \xE1 because a hex escape takes every hex digit that
         // follows, and the A of the grammar is one.
         const std::string bytes = "\xE1"
                                   "A->a|#\r\nA->a|\xE1\r\n"; // "бA->a|#", "A->a|б"
         expectCliGivesTheTables(w, bytes);
         w.write(QStringLiteral("in.rg-fa"), bytes);
         const Outcome r = w.cli({"analyze", "files/in.rg-fa"});
         // The plain output is UTF-8 although the file is Windows-1251. The alternatives a and #
         // of the first line both lead to the final state, so they share one row with the labels
         // "a,#".
         EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("бA\t#\ta,#")))
             << r.out.toStdString();
     }},
    {"invalid_utf8",
     [](Workspace &w) {
         // C3 28 starts a two-byte sequence that never continues, FF and FE occur nowhere in
         // UTF-8, and C0 80 is an overlong form. Read as Windows-1251 each of these bytes is one
         // character, so the tables must come out whole. The literal is split so that the escape
         // does not swallow the A.
         expectCliGivesTheTables(w, "\xC3\x28"
                                    "A->a\r\nA->\xFF|b\xFE|\xC0\x80");
     }},
    // Large grammars go through the core alone: rgfa-cli's JSON of them takes long in a
    // sanitizer build, and the file cases below run rgfa-cli on 16 MiB.
    {"one_line_of_4_mib_of_alternatives",
     [](Workspace &) {
         // Each "|a" is two bytes, so 2,097,152 of them make 4 MiB; the sanitizer build takes
         // 524,288.
         const int alternatives = (2 << 20) / Shrink;
         const Automaton a = analysedAndPlaced("A->" + repeated("|a", alternatives));
         EXPECT_EQ(a.stateTable.rowCount(), 2);
         ASSERT_EQ(a.transitionTable.count(), 1);
         // The text after "->" begins with "|", so the first alternative is empty and adds no
         // label. That leaves one "a" for each repeated piece: the first without a comma, the
         // others with one.
         EXPECT_EQ(a.transitionTable.labels(0), "a" + repeated(",a", alternatives - 1));
         // An empty stop means that the plan found both ends of the edge in the state table and
         // did not break off.
         EXPECT_FALSE(planDiagram(a.stateTable, a.transitionTable).stop);
     }},
    {"one_line_of_4_mib_without_a_dash",
     [](Workspace &) {
         // Five bytes a piece: 4,194,304 / 5 gives 838,860 pieces, or 4,194,300 bytes, and the
         // opening "A>a|" adds four more.
         const std::string bytes = "A>a|" + repeated("Ab>a|", (4 << 20) / 5 / Shrink);
         const Automaton a = analysedAndPlaced(bytes);
         EXPECT_EQ(a.stateTable.rowCount(), 1);
         ASSERT_EQ(a.transitionTable.count(), 1);
         EXPECT_EQ(a.transitionTable.from(0), bytes) << "no '-': the whole line is the left part";
         EXPECT_EQ(a.transitionTable.to(0), "#");
         const auto stop = planDiagram(a.stateTable, a.transitionTable).stop;
         // The reason is read through stop on the next line, so an empty value has to end the case
         // here.
         ASSERT_TRUE(stop);
         EXPECT_EQ(stop->reason, StopReason::MissingFrom) << "the edge's source has no state";
     }},
    {"two_hundred_thousand_lines",
     [](Workspace &) {
         const int pairs = 100'000 / Shrink;
         const Automaton a = analysedAndPlaced(repeated("A->aB|b\r\nB->bA\r\n", pairs));
         // Each pair is two lines and each line is one state row. Rows are counted from 0, so the
         // number of lines is also the index of the final state that follows them.
         const int last = 2 * pairs;
         ASSERT_EQ(a.stateTable.rowCount(), last + 1);
         EXPECT_EQ(a.stateTable.name(last), "#");
         // Three states a grid line at 284 pixels.
         EXPECT_EQ(a.stateTable.x(last), std::to_string(last % 3 * 80 + 35));
         // For the full size last is 200,000: 200,000 % 3 = 2 gives x = 195, and 200,000 / 3 =
         // 66,666 gives y = 66,666 * 80 + 35 = 5,333,315.
         EXPECT_EQ(a.stateTable.y(last), std::to_string(last / 3 * 80 + 35));
         // Edges are merged by their two ends: A to B, A to the final state and B to A. Repeated
         // rules add no edge, but each adds its label again, so the first edge carries one "a" for
         // each pair.
         ASSERT_EQ(a.transitionTable.count(), 3);
         EXPECT_EQ(a.transitionTable.labels(0), "a" + repeated(",a", pairs - 1));
         EXPECT_FALSE(planDiagram(a.stateTable, a.transitionTable).stop);
     }},
    {"file_of_16_mib_is_analysed",
     [](Workspace &w) {
         // The rule line takes 6 bytes, so the file is exactly as large as rgfa-cli accepts. The
         // NUL bytes after it must add neither a state nor an edge, which the counts of 2 and 1
         // below confirm.
         w.write(QStringLiteral("big.rg-fa"),
                 "A->a\r\n" + std::string(MaxGrammarFileSize - 6, '\0'));
         const Outcome r = w.cli({"analyze", "--json", "files/big.rg-fa"});
         EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
         const QJsonObject json = QJsonDocument::fromJson(r.out).object();
         EXPECT_EQ(json["N"].toString(), QStringLiteral("A"));
         EXPECT_EQ(json["states"].toArray().size(), 2);
         EXPECT_EQ(json["transitions"].toArray().size(), 1);
     }},
    {"file_just_over_the_windows_capacity_is_read_by_the_commands_only",
     [](Workspace &w) {
         // 6 bytes of rule and the padding add up to FileStore::MaxFileSize + 1, the smallest file
         // that the store has to refuse. rgfa-cli goes by its own limit, MaxGrammarFileSize, and
         // must still read it.
         w.write(QStringLiteral("big.rg-fa"),
                 "A->a\r\n" + std::string(FileStore::MaxFileSize + 1 - 6, '\0'));
         QString error;
         EXPECT_FALSE(w.store().load(QStringLiteral("big.rg-fa"), error));
         // The message gives the size in bytes and the limit in MiB, hence the shift by 20 bits.
         EXPECT_EQ(error,
                   QStringLiteral("Cannot open file \"%1\". The file is too large for the editor "
                                  "(%2 bytes; at most %3 MiB).")
                       .arg(absolute(w, QStringLiteral("big.rg-fa")))
                       .arg(FileStore::MaxFileSize + 1)
                       .arg(FileStore::MaxFileSize >> 20));
         const Outcome r = w.cli({"analyze", "--json", "files/big.rg-fa"});
         EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
         EXPECT_EQ(QJsonDocument::fromJson(r.out).object()["N"].toString(), QStringLiteral("A"));
     }},
    {"file_of_50_mib_is_refused",
     [](Workspace &w) {
         // resize() sets the length without writing data, so the 50 << 20 = 52,428,800 bytes cost
         // hardly any time, and on common Linux file systems hardly any disk space.
         QFile file(w.path(QStringLiteral("big.rg-fa")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(qint64{50} << 20));
         file.close();
         const Outcome r = w.cli({"analyze", "files/big.rg-fa"});
         EXPECT_EQ(r.exitCode, 1);
         EXPECT_TRUE(r.out.isEmpty());
         EXPECT_EQ(QString::fromUtf8(r.err),
                   QStringLiteral("rgfa-cli: Cannot open file \"%1\". The file is too large for "
                                  "rgfa-cli (52428800 bytes; at most 16 MiB).\n")
                       .arg(absolute(w, QStringLiteral("big.rg-fa"))));
     }},
    {"standard_input_over_16_mib_is_refused",
     [](Workspace &w) {
         // One byte more than is allowed. A stream has no size that could be known beforehand, so
         // the expected message says only that it holds more, where the one for a file gives the
         // exact size.
         const Outcome r = w.cli({"analyze", "-"}, QByteArray(MaxGrammarFileSize + 1, 'a'));
         EXPECT_EQ(r.exitCode, 1);
         EXPECT_EQ(QString::fromUtf8(r.err),
                   QStringLiteral("rgfa-cli: Cannot open file \"standard input\". It holds more "
                                  "than rgfa-cli takes (at most 16 MiB).\n"));
     }},
    // --- the file store
    {"file_deleted_between_listing_and_load",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "A->a\r\n");
         // The same store lists and loads, so a name it has just reported is the one that fails.
         // The message must give the system's reason.
         const FileStore store = w.store();
         ASSERT_EQ(store.list(), QStringList{QStringLiteral("g.rg-fa")});
         ASSERT_TRUE(QFile::remove(w.path(QStringLiteral("g.rg-fa"))));
         QString error;
         EXPECT_FALSE(store.load(QStringLiteral("g.rg-fa"), error));
         EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". No such file or directory")
                              .arg(absolute(w, QStringLiteral("g.rg-fa"))));
     }},
    {"save_that_runs_out_of_room",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "A->a\r\n");
         QImage old(10, 10, QImage::Format_RGB32);
         old.fill(Qt::red);
         QString error;
         ASSERT_TRUE(saveBmp(old, w.path(QStringLiteral("g.bmp")), error));
         // The bytes of the older picture, taken before the limit applies, are what the refused
         // save has to leave in place.
         const std::string oldBmp = w.read(QStringLiteral("g.bmp"));
         QImage picture(100, 100, QImage::Format_RGB32);
         picture.fill(Qt::blue);
         // Only the saves run under the limit: a failure printed meanwhile could be cut, too.
         bool grammarSaved = true;
         // Both flags start as true, so the checks for false below pass only on what the saves
         // themselves returned.
         bool pictureSaved = true;
         QString grammarError;
         {
             // The inner block ends the life of the limit before any check runs. 5000 bytes of
             // grammar and a bitmap of 100 by 100 pixels both exceed 1000 bytes, so both saves
             // have to break off while writing.
             const FileSizeLimit limit(1000);
             grammarSaved =
                 w.store().save(QStringLiteral("g.rg-fa"), std::string(5000, 'a'), grammarError);
             pictureSaved = saveBmp(picture, w.path(QStringLiteral("g.bmp")), error);
         }
         EXPECT_FALSE(grammarSaved);
         EXPECT_EQ(grammarError, QStringLiteral("Cannot create file \"%1\". File too large")
                                     .arg(absolute(w, QStringLiteral("g.rg-fa"))));
         // The earlier contents must survive in full: neither cut to 1000 bytes nor left empty.
         EXPECT_EQ(w.read(QStringLiteral("g.rg-fa")), "A->a\r\n");
         EXPECT_FALSE(pictureSaved);
         EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". File too large")
                              .arg(absolute(w, QStringLiteral("g.bmp"))));
         EXPECT_EQ(w.read(QStringLiteral("g.bmp")), oldBmp);
     }},
    {"grammar_file_that_cannot_be_replaced",
     [](Workspace &w) {
         // The name fills the 255 bytes that common Linux file systems allow, so this direct write
         // succeeds. A save that first writes a temporary file under a longer name beside it
         // cannot create that file, and the old grammar has to stay.
         w.write(LongestName, "A->a\r\n");
         expectSaveRefusedAndOldFileKept(w, LongestName, "B->b\r\n",
                                         QStringLiteral("File name too long"));
     }},
    {"folder_files_missing",
     [](Workspace &w) {
         // With the folder gone the list is empty and not an error, while a save reports the
         // reason.
         ASSERT_TRUE(QDir(w.files()).removeRecursively());
         EXPECT_TRUE(w.store().list().isEmpty());
         expectSaveRefusedAndOldFileKept(w, QStringLiteral("g.rg-fa"), "A->a",
                                         QStringLiteral("No such file or directory"));
         EXPECT_FALSE(QFileInfo::exists(w.files())) << "the folder is never created";
     }},
    {"plain_file_in_place_of_the_folder",
     [](Workspace &w) {
         ASSERT_TRUE(QDir(w.files()).removeRecursively());
         // A plain file now bears the name "files". Paths below it fail with "Not a directory", a
         // reason different from that of a missing folder, and both save and load must pass it on.
         QFile plain(w.files());
         ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
         plain.close();
         EXPECT_TRUE(w.store().list().isEmpty());
         expectSaveRefusedAndOldFileKept(w, QStringLiteral("g.rg-fa"), "A->a",
                                         QStringLiteral("Not a directory"));
         QString error;
         EXPECT_FALSE(w.store().load(QStringLiteral("g.rg-fa"), error));
         EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". Not a directory")
                              .arg(absolute(w, QStringLiteral("g.rg-fa"))));
     }},
    {"odd_but_legal_file_names",
     [](Workspace &w) {
         // Each name holds something that a shell, an option parser or a text encoding could take
         // in another sense: a leading dash, a command substitution, a backslash, quotes, repeated
         // spaces or Cyrillic letters.
         const QStringList names = {
             QStringLiteral("-leading dash.rg-fa"), QStringLiteral("$(not a command).rg-fa"),
             QStringLiteral("back\\slash.rg-fa"),   QStringLiteral("quote\" and 'single'.rg-fa"),
             QStringLiteral("with  spaces .rg-fa"), QStringLiteral("грамматика.rg-fa")};
         const FileStore store = w.store();
         QString error;
         for (const QString &name : names)
             ASSERT_TRUE(store.save(name, "A->a\r\n", error)) << error.toStdString();
         QStringList sorted = names;
         // The store must return the names in the order that QStringList::sort() gives, whatever
         // order they were saved in.
         sorted.sort();
         EXPECT_EQ(store.list(), sorted);
         for (const QString &name : names) {
             // The contents include the file's own name, so two names that ended up as one file
             // would show as a wrong text on loading.
             const std::string bytes = "A->a|" + name.toStdString() + "\r\n";
             ASSERT_TRUE(store.save(name, bytes, error)) << error.toStdString();
             EXPECT_EQ(store.load(name, error), bytes) << name.toStdString();
             QImage picture(8, 8, QImage::Format_RGB32);
             picture.fill(Qt::white);
             EXPECT_TRUE(saveBmp(picture, store.exportPath(name), error)) << error.toStdString();
         }
         EXPECT_TRUE(QFileInfo::exists(w.path(QStringLiteral("-leading dash.bmp"))));
         // The run starts inside "files" so that the argument itself begins with a dash. The "--"
         // ends the options; without it the name would be read as one.
         const Outcome r = w.cli({"analyze", "--", "-leading dash.rg-fa"}, {}, w.files());
         EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
         EXPECT_TRUE(r.out.startsWith("N: A\n")) << r.out.toStdString();
     }},
    // --- writes that a symbolic link would lead out of "files"
    {"save_through_a_link_to_a_file_outside",
     [](Workspace &w) {
         const QString victim = w.work() + QStringLiteral("/victim.txt");
         writeOutside(victim, "precious");
         // QFile::link() takes the target first and the path of the new link second.
         ASSERT_TRUE(QFile::link(victim, w.path(QStringLiteral("a.rg-fa"))));
         QString error;
         EXPECT_FALSE(w.store().save(QStringLiteral("a.rg-fa"), "A->a\r\n", error));
         EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". It is a symbolic link.")
                              .arg(absolute(w, QStringLiteral("a.rg-fa"))));
         EXPECT_EQ(readOutside(victim), "precious");
         // The link must still be a link. A save that put a new file in its place would also leave
         // the victim as it was, so the check on the victim alone would not notice it.
         EXPECT_TRUE(QFileInfo(w.path(QStringLiteral("a.rg-fa"))).isSymLink());
         EXPECT_TRUE(w.store().list().isEmpty()) << "a link out of the folder is not listed";
         // The name can be deleted although list() does not show it, and deleting must act on the
         // link and not follow it.
         EXPECT_TRUE(w.store().remove(QStringLiteral("a.rg-fa"), error)) << error.toStdString();
         EXPECT_FALSE(QFileInfo(w.path(QStringLiteral("a.rg-fa"))).isSymLink());
         EXPECT_EQ(readOutside(victim), "precious") << "deleting the link deletes the link only";
     }},
    {"picture_saved_through_a_link",
     [](Workspace &w) {
         const QString victim = w.work() + QStringLiteral("/victim.bmp");
         writeOutside(victim, "precious");
         ASSERT_TRUE(QFile::link(victim, w.path(QStringLiteral("a.bmp"))));
         // The grammar is an ordinary file. The link stands at "a.bmp", the path that
         // savePicture() derives from "a.rg-fa", so the check has to look at the derived path.
         w.write(QStringLiteral("a.rg-fa"), "A->a\r\n");
         QImage picture(8, 8, QImage::Format_RGB32);
         picture.fill(Qt::white);
         QString error;
         EXPECT_FALSE(w.store().savePicture(QStringLiteral("a.rg-fa"), picture, error));
         EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". It is a symbolic link.")
                              .arg(absolute(w, QStringLiteral("a.bmp"))));
         EXPECT_EQ(readOutside(victim), "precious");
     }},
    {"save_into_a_subfolder_linked_outside",
     [](Workspace &w) {
         const QString outside = w.work() + QStringLiteral("/outside");
         ASSERT_TRUE(QDir(w.work()).mkdir(QStringLiteral("outside")));
         ASSERT_TRUE(QFile::link(outside, w.path(QStringLiteral("sub"))));
         QString error;
         // The file name itself is no link here; its parent folder is. The save has to resolve the
         // folder to notice that the file would land in "outside".
         EXPECT_FALSE(w.store().save(QStringLiteral("sub/evil.rg-fa"), "A->a\r\n", error));
         EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". It lies outside the folder "
                                         "\"files\".")
                              .arg(absolute(w, QStringLiteral("sub/evil.rg-fa"))));
         EXPECT_TRUE(QDir(outside).isEmpty());
         // A link that stays inside is followed, as a folder of its own would be.
         ASSERT_TRUE(QDir(w.files()).mkdir(QStringLiteral("inner")));
         ASSERT_TRUE(QFile::link(w.path(QStringLiteral("inner")), w.path(QStringLiteral("in"))));
         EXPECT_TRUE(w.store().save(QStringLiteral("in/g.rg-fa"), "A->a\r\n", error))
             << error.toStdString();
         // The file is read by way of the real folder, which shows that the link "in" was followed
         // and not replaced.
         EXPECT_EQ(w.read(QStringLiteral("inner/g.rg-fa")), "A->a\r\n");
     }},
    {"list_keeps_links_inside_and_leaves_out_links_outside",
     [](Workspace &w) {
         const QString outside = w.work() + QStringLiteral("/out.rg-fa");
         writeOutside(outside, "A->a\r\n");
         w.write(QStringLiteral("real.rg-fa"), "A->a\r\n");
         ASSERT_TRUE(QFile::link(outside, w.path(QStringLiteral("out.rg-fa"))));
         // A relative target is resolved from the folder that holds the link, so this one leads to
         // the file beside it and stays inside "files".
         ASSERT_TRUE(QFile::link(QStringLiteral("real.rg-fa"), w.path(QStringLiteral("in.rg-fa"))));
         EXPECT_EQ(w.store().list(),
                   (QStringList{QStringLiteral("in.rg-fa"), QStringLiteral("real.rg-fa")}));
     }},
    // --- rgfa-cli's output
    {"standard_output_that_fails_is_an_error",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "A->aB|b\r\nB->bA\r\n");
         for (const QStringList &arguments : {QStringList{"analyze", "files/g.rg-fa"},
                                              QStringList{"analyze", "--json", "files/g.rg-fa"}}) {
             // Started by hand because cli() collects the standard output, while this case sends
             // it to /dev/full. On Linux every write to that device fails with "No space left on
             // device".
             QProcess process;
             process.setWorkingDirectory(w.work());
             process.setStandardOutputFile(QStringLiteral("/dev/full"));
             process.start(QStringLiteral(RGFA_CLI), arguments);
             ASSERT_TRUE(process.waitForFinished(60'000));
             EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
             // Output that was lost must not look like success to a script, so both the plain form
             // and the JSON form have to end with 1.
             EXPECT_EQ(process.exitCode(), 1) << arguments.join(' ').toStdString();
             EXPECT_EQ(process.readAllStandardError(),
                       "rgfa-cli: Cannot write to standard output. No space left on device\n");
         }
     }},
    {"word_with_a_tab_or_line_break_is_a_usage_error",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "S->aS|b\r\n");
         // check prints a word, a verdict and a remark separated by tabs. Printed as it is, the
         // first of these words would look like a finished row with the verdict "yes".
         for (const char *word : {"ab\tyes\tforged", "ab\nb", "a\rb"}) {
             const Outcome r = w.cli({"check", "files/g.rg-fa", "b", QString::fromUtf8(word)});
             EXPECT_EQ(r.exitCode, 2) << word;
             // The words are numbered from 1, and the valid "b" comes before the faulty one. That
             // nothing is printed even for "b" shows that the words are all checked before the
             // first result is written.
             EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
             EXPECT_TRUE(r.err.startsWith("rgfa-cli: word 2 holds a tab or a line break"))
                 << r.err.toStdString();
         }
     }},
    {"write_past_the_file_size_limit_fails_instead_of_killing",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "A->aB|b\r\nB->bA\r\n");
         // The limit is set in the child alone; this test process keeps the signal's default.
         QProcess process;
         process.setWorkingDirectory(w.work());
         // The modifier runs in the child between fork and exec, and the limit stays in force
         // across exec. The present values are read first because only the soft limit is to
         // change.
         process.setChildProcessModifier([] {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 1000;
             setrlimit(RLIMIT_FSIZE, &limit);
         });
         process.start(QStringLiteral(RGFA_CLI), {"render", "files/g.rg-fa", "-o", "files/g.bmp"});
         ASSERT_TRUE(process.waitForFinished(60'000));
         // Past this limit the kernel sends SIGXFSZ, which ends a process by default. A normal
         // exit shows that the signal did not do so and that the failed write was reported as an
         // error.
         EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "killed by SIGXFSZ";
         EXPECT_EQ(process.exitCode(), 1);
         EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                   QStringLiteral("rgfa-cli: Cannot create file \"%1\". File too large\n")
                       .arg(absolute(w, QStringLiteral("g.bmp"))));
         // No part of the picture may be left behind under the final name.
         EXPECT_FALSE(QFileInfo::exists(w.path(QStringLiteral("g.bmp"))));
     }},
    {"output_that_is_no_regular_file_or_is_the_input",
     [](Workspace &w) {
         // The grammar is stored under the name of a picture, so that one path can be both the
         // input and a valid output.
         w.write(QStringLiteral("g.bmp"), "A->aB|b\r\nB->bA\r\n");
         ASSERT_EQ(
             ::mkfifo(QFile::encodeName(w.path(QStringLiteral("fifo.bmp"))).constData(), 0600), 0);
         ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), w.path(QStringLiteral("null.bmp"))));
         // "same.bmp" is a different path to the same file, so comparing the two names as text
         // would not find it.
         ASSERT_TRUE(QFile::link(QStringLiteral("g.bmp"), w.path(QStringLiteral("same.bmp"))));
         const struct {
             const char *output;
             const char *reason;
         } cases[] = {{"fifo.bmp", "It is not a regular file."},
                      {"null.bmp", "It is not a regular file."},
                      {"g.bmp", "It is the input file."},
                      {"same.bmp", "It is the input file."}};
         for (const auto &c : cases) {
             const QString output = QString::fromUtf8(c.output);
             const Outcome r =
                 w.cli({"render", "files/g.bmp", "-o", QStringLiteral("files/") + output});
             EXPECT_EQ(r.exitCode, 1) << c.output;
             EXPECT_EQ(QString::fromUtf8(r.err),
                       QStringLiteral("rgfa-cli: Cannot create file \"%1\". %2\n")
                           .arg(absolute(w, output), QString::fromUtf8(c.reason)));
         }
         // The input was the named output of two of the runs and must still hold every byte.
         EXPECT_EQ(w.read(QStringLiteral("g.bmp")), "A->aB|b\r\nB->bA\r\n");
         EXPECT_TRUE(QFileInfo(w.path(QStringLiteral("null.bmp"))).isSymLink());
     }},
    {"output_of_any_command_that_is_its_input",
     [](Workspace &w) {
         const std::string grammar = "S->aS|b\r\n";
         w.write(QStringLiteral("g.dot"), grammar);
         w.write(QStringLiteral("g.rg-fa"), grammar);
         ASSERT_TRUE(QFile::link(QStringLiteral("g.rg-fa"), w.path(QStringLiteral("key.svg"))));
         // The same rule for dfa, for dfa with --minimal and for render: once with the very same
         // path, and twice through a link whose name and extension differ from the input's.
         const struct {
             QStringList arguments;
             const char *output;
         } cases[] = {
             {{"dfa", "files/g.dot", "-o", "files/g.dot"}, "g.dot"},
             {{"dfa", "files/g.rg-fa", "--minimal", "-o", "files/key.svg"}, "key.svg"},
             {{"render", "files/g.rg-fa", "-o", "files/key.svg"}, "key.svg"},
         };
         for (const auto &c : cases) {
             const Outcome r = w.cli(c.arguments);
             EXPECT_EQ(r.exitCode, 1) << c.output;
             EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
             EXPECT_EQ(QString::fromUtf8(r.err),
                       QStringLiteral("rgfa-cli: Cannot create file \"%1\". It is the input "
                                      "file.\n")
                           .arg(absolute(w, QString::fromUtf8(c.output))));
         }
         EXPECT_EQ(w.read(QStringLiteral("g.dot")), grammar);
         EXPECT_EQ(w.read(QStringLiteral("g.rg-fa")), grammar);
         EXPECT_TRUE(QFileInfo(w.path(QStringLiteral("key.svg"))).isSymLink());
     }},
    {"batch_file_that_appears_meanwhile_is_not_replaced",
     [](Workspace &w) {
         // Another run wrote file 2 after this run found the batch free.
         w.write(QStringLiteral("g (2).rg-fa"), "theirs");
         const FileStore store = w.store();
         QString error;
         // The number goes into the name: 1 stands for "g (1).rg-fa", which is free, and 2 for "g
         // (2).rg-fa", which is taken.
         EXPECT_TRUE(store.writeBatchFile(QStringLiteral("g"), 1, "mine", error))
             << error.toStdString();
         EXPECT_FALSE(store.writeBatchFile(QStringLiteral("g"), 2, "mine", error));
         EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". It already exists.")
                              .arg(absolute(w, QStringLiteral("g (2).rg-fa"))));
         EXPECT_EQ(w.read(QStringLiteral("g (2).rg-fa")), "theirs");
         // The two files are "g (1).rg-fa" and "g (2).rg-fa". A temporary file left by the refused
         // write would make a third.
         EXPECT_EQ(QDir(w.files()).entryList(QDir::Files).size(), 2) << "no temporary file left";
         EXPECT_TRUE(store.writeBatchFile(QStringLiteral("g"), 2, "mine", error, true))
             << "--overwrite replaces it";
         EXPECT_EQ(w.read(QStringLiteral("g (2).rg-fa")), "mine");
     }},
    {"two_batches_of_one_name_at_once_do_not_mix",
     [](Workspace &w) {
         // What each run writes on its own, as a fresh run writes the same files every time.
         const auto reference = [](const char *nonterminals) {
             // Each reference run gets a folder of its own, deleted when the lambda returns, so
             // the contents are read into memory before that. rgfa-cli is started in it directly,
             // which is why "files" has to be made here.
             QTemporaryDir alone;
             QProcess process;
             process.setWorkingDirectory(alone.path());
             QDir(alone.path()).mkdir(QStringLiteral("files"));
             process.start(QStringLiteral(RGFA_CLI), {"generate", "--name", "g", "--count", "100",
                                                      "--nonterminals", nonterminals});
             EXPECT_TRUE(process.waitForFinished(60'000));
             QStringList contents;
             for (int k = 1; k <= 100; ++k) {
                 QFile file(alone.path() + QStringLiteral("/files/g (%1).rg-fa").arg(k));
                 // Latin-1 turns each byte into one character, so comparing the strings compares
                 // the bytes.
                 contents << (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll())
                                                             : QString());
             }
             return contents;
         };
         const QStringList few = reference("3");
         const QStringList many = reference("20");
         // If both settings gave the same files, a mixture of the two runs could not be told from
         // a clean batch.
         ASSERT_NE(few, many);
         QProcess first;
         QProcess second;
         // Both processes are started before either is waited for, so that they write to the same
         // folder at the same time.
         for (auto [process, nonterminals] : {std::pair{&first, "3"}, std::pair{&second, "20"}}) {
             process->setWorkingDirectory(w.work());
             process->start(QStringLiteral(RGFA_CLI), {"generate", "--name", "g", "--count", "100",
                                                       "--nonterminals", nonterminals});
         }
         ASSERT_TRUE(first.waitForFinished(60'000));
         ASSERT_TRUE(second.waitForFinished(60'000));
         // Comparing the two results for inequality demands that exactly one run succeeds. Two
         // successes would mean that one replaced files of the other, and two failures that
         // neither batch was completed.
         EXPECT_NE(first.exitCode() == 0, second.exitCode() == 0)
             << "one run writes the batch, the other stops at the first file it finds";
         QStringList written;
         for (int k = 1; k <= 100; ++k)
             written << QString::fromLatin1(w.read(QStringLiteral("g (%1).rg-fa").arg(k)));
         // All hundred files must come from the run that succeeded. A single file of the other run
         // makes the lists differ.
         EXPECT_EQ(written, first.exitCode() == 0 ? few : many);
     }},
    {"folder_that_cannot_be_made_says_what_is_in_the_way",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "A->a\r\n");
         writeOutside(w.work() + QStringLiteral("/afile"), "x");
         // A symbolic link may be made to a target that does not exist. Such a link takes up the
         // name, although a check for existence that follows links finds nothing there.
         ASSERT_TRUE(
             QFile::link(QStringLiteral("nowhere"), w.work() + QStringLiteral("/dangling")));
         // The first two rows have the obstacle at the requested name itself, where "that name" is
         // clear enough. In the last two it is a parent of the folder, so the message has to give
         // the full path of what is in the way.
         const struct {
             const char *dir;
             QString reason;
         } cases[] = {
             {"afile", QStringLiteral("A file of that name is in the way.")},
             {"dangling", QStringLiteral("A link of that name that leads nowhere is in the way.")},
             {"afile/sub", QStringLiteral("The file \"%1/afile\" is in the way.").arg(w.work())},
             {"dangling/sub", QStringLiteral("The link \"%1/dangling\", which leads nowhere, is "
                                             "in the way.")
                                  .arg(w.work())},
         };
         for (const auto &c : cases) {
             const Outcome r = w.cli({"render", "files/g.rg-fa", "--out-dir", c.dir});
             EXPECT_EQ(r.exitCode, 1) << c.dir;
             EXPECT_EQ(QString::fromUtf8(r.err),
                       QStringLiteral("rgfa-cli: Cannot create folder \"%1/%2\". %3\n")
                           .arg(w.work(), QString::fromUtf8(c.dir), c.reason));
         }
     }},
    {"names_with_tabs_or_line_breaks_forge_no_line",
     [](Workspace &w) {
         w.write(QStringLiteral("key.rg-fa"), "S->aS|b\r\n");
         // Printed as it is, this name would end one line with the verdict "equal" and begin
         // another for a second file.
         const QString forged = QStringLiteral("alice.rg-fa\tequal\nbob.rg-fa");
         w.write(forged, "S->aS|b\r\n");
         const Outcome equiv = w.cli({"equiv", "files/key.rg-fa", "files/" + forged});
         // equiv refuses the name as a usage error, with exit code 2 and nothing printed. The
         // render batch below accepts such names and escapes them instead.
         EXPECT_EQ(equiv.exitCode, 2);
         EXPECT_TRUE(equiv.out.isEmpty()) << equiv.out.toStdString();
         EXPECT_TRUE(equiv.err.startsWith("rgfa-cli: file name 2 holds a tab or a line break"))
             << equiv.err.toStdString();
         // In a batch the name heads each line it is about, written on one line.
         const QString broken = QStringLiteral("x\nrgfa-cli: all drawn\x1b[2J.rg-fa");
         // Z has no rule, so the batch has something to report about this file and must print its
         // name.
         w.write(broken, "A->aZ\r\n");
         const Outcome batch =
             w.cli({"render", "files/" + broken, "files/missing\r.rg-fa", "--out-dir", "out"});
         EXPECT_EQ(batch.exitCode, 1);
         const QList<QByteArray> lines = batch.err.split('\n');
         ASSERT_EQ(lines.size(), 3) << batch.err.toStdString(); // two lines and the last break
         // The line break and the escape character must appear as the visible texts \n and \x1b,
         // so the whole name stays on one line.
         EXPECT_TRUE(lines[0].startsWith("files/x\\nrgfa-cli: all drawn\\x1b[2J.rg-fa: "))
             << lines[0].toStdString();
         EXPECT_TRUE(lines[1].startsWith("rgfa-cli: Cannot open file ") &&
                     lines[1].contains("missing\\r.rg-fa"))
             << lines[1].toStdString();
     }},
    {"standard_output_closed",
     [](Workspace &w) {
         w.write(QStringLiteral("g.rg-fa"), "A->aB|b\r\nB->bA\r\n");
         const struct {
             QStringList arguments;
             int exitCode;
             QByteArray err;
         } cases[] = {
             {{"analyze", "files/g.rg-fa"},
              1,
              "rgfa-cli: Cannot write to standard output. It is closed.\n"},
             {{"dfa", "files/g.rg-fa"},
              1,
              "rgfa-cli: Cannot write to standard output. It is closed.\n"},
             // Nothing is printed: the picture is written as ever.
             {{"render", "files/g.rg-fa", "-o", "g.png"}, 0, ""},
         };
         for (const auto &c : cases) {
             QProcess process;
             process.setWorkingDirectory(w.work());
             // The child starts with descriptor 1 free. POSIX gives a newly opened file the lowest
             // free descriptor, so a file the program opens could receive that number, and later
             // output would then go into it.
             process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
             process.start(QStringLiteral(RGFA_CLI), c.arguments);
             ASSERT_TRUE(process.waitForFinished(60'000));
             EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
             EXPECT_EQ(process.exitCode(), c.exitCode) << c.arguments.join(' ').toStdString();
             EXPECT_EQ(process.readAllStandardError(), c.err);
         }
         // Reading the picture back shows that it was written in full and that no printed text got
         // into it. The grammar is compared for the same reason.
         EXPECT_FALSE(QImage(w.work() + QStringLiteral("/g.png")).isNull());
         EXPECT_EQ(w.read(QStringLiteral("g.rg-fa")), "A->aB|b\r\nB->bA\r\n");
     }},
    // --- bounds on time and memory
    {"arrange_past_the_window_limit_is_refused",
     [](Workspace &w) {
         // One state a rule line: 401 lines are one more than the window arranges.
         w.write(QStringLiteral("big.rg-fa"), repeated("A->aA\r\n", 401));
         w.write(QStringLiteral("small.rg-fa"), "A->aB|b\r\nB->bA\r\n");
         // 401 rule lines and the final state make the 402 states in the message. The small
         // grammar below has 3 and shows that --arrange still works within the limit.
         const Outcome r = w.cli({"render", "files/big.rg-fa", "-o", "big.png", "--arrange"});
         EXPECT_EQ(r.exitCode, 1);
         EXPECT_EQ(QString::fromUtf8(r.err),
                   QStringLiteral("rgfa-cli: Cannot draw the diagram of \"files/big.rg-fa\". "
                                  "--arrange takes a diagram of at most 400 states; this one has "
                                  "402.\n"));
         EXPECT_FALSE(QFileInfo::exists(w.work() + QStringLiteral("/big.png")));
         const Outcome small =
             w.cli({"render", "files/small.rg-fa", "-o", "small.png", "--arrange"});
         EXPECT_EQ(small.exitCode, 0) << small.err.toStdString();
     }},
    {"conversions_of_a_16_MiB_chain_fit_in_a_gigabyte",
     []([[maybe_unused]] Workspace &w) {
#ifndef RGFA_SANITIZED // the sanitizers reserve terabytes of address space
         // One word of 16,000,000 letters needs a state after each letter but the last, besides S
         // and the final state: 15,999,999 + 2 = 16,000,001, the number in the refusal. At
         // 16,000,003 bytes the file is still under 16 MiB.
         w.write(QStringLiteral("chain.rg-fa"), "S->" + std::string(16'000'000, 'a'));
         // 15,000 alternatives of 990 a's and a letter: a word of 991 letters could use each.
         std::string alternatives = "S->";
         // Each alternative has 991 letters and so 990 states between S and the final state:
         // 15,000 * 990 + 2 = 14,850,002. The last letter runs through b to z, so an alternative
         // differs from its neighbours only at the very end.
         for (int k = 0; k < 15'000; ++k)
             alternatives += (k > 0 ? "|" : "") + std::string(990, 'a') + char('b' + k % 25);
         w.write(QStringLiteral("alternatives.rg-fa"), alternatives);
         const QString longWord = QString(990, u'a') + u'b';
         // The file name and the number of states go in as text, so the number appears without any
         // separators.
         const auto refusalOf = [](const char *file, const char *states) {
             return QStringLiteral("rgfa-cli: «files/%1»: У автомата грамматики %2 состояний "
                                   "(с цепочками длинных терминальных слов), больше 100000; "
                                   "автомат не строится.\n")
                 .arg(QString::fromLatin1(file), QString::fromLatin1(states));
         };
         const QString refusal = refusalOf("chain.rg-fa", "16000001");
         // Conversions must refuse before they build the automaton, while check must still answer.
         // The verdicts "no" and "unknown" are results and not failures, so check ends with 0 for
         // both.
         const struct {
             QStringList arguments;
             int exitCode;
             QString out;
             QString err;
         } cases[] = {
             {{"dfa", "files/chain.rg-fa"}, 1, {}, refusal},
             {{"regex", "files/chain.rg-fa"}, 1, {}, refusal},
             {{"equiv", "files/chain.rg-fa", "files/chain.rg-fa"}, 1, {}, refusal},
             {{"check", "files/chain.rg-fa", "aaa"},
              0,
              QStringLiteral("aaa\tno\tS не выводит это слово\n"),
              {}},
             {{"dfa", "files/alternatives.rg-fa"},
              1,
              {},
              refusalOf("alternatives.rg-fa", "14850002")},
             {{"check", "files/alternatives.rg-fa", longWord},
              0,
              longWord + QStringLiteral("\tunknown\tдлина слова 991 больше предела 0 для этой "
                                        "грамматики\n"),
              {}},
         };
         for (const auto &c : cases) {
             QProcess process;
             process.setWorkingDirectory(w.work());
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
             // The expected texts are the Russian ones, so the language is set here and does not
             // depend on the settings of the machine that runs the test.
             environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
             process.setProcessEnvironment(environment);
             process.setChildProcessModifier([] {
                 // Both the soft and the hard limit are 1 GiB of address space, so the child
                 // cannot raise it again. Only the child is bound by it.
                 const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
                 setrlimit(RLIMIT_AS, &limit);
             });
             process.start(QStringLiteral(RGFA_CLI), c.arguments);
             ASSERT_TRUE(process.waitForFinished(120'000));
             const QString name = c.arguments.join(u' ');
             EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << name.toStdString();
             EXPECT_EQ(process.exitCode(), c.exitCode) << name.toStdString();
             EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), c.out)
                 << name.toStdString();
             EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), c.err)
                 << name.toStdString();
         }
#else
         GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
     }},
    {"scale_4_pictures_fit_the_memory_and_one_that_cannot_is_one_sentence",
     []([[maybe_unused]] Workspace &w) {
#ifndef RGFA_SANITIZED // the sanitizers reserve terabytes of address space
         // Runs rgfa-cli with a bound on its address space and returns the exit code and the error
         // text. The bound is captured by value and set in the child, so the test process keeps
         // its own.
         const auto limited = [&](const QStringList &arguments, rlim_t bytes) {
             QProcess process;
             process.setWorkingDirectory(w.work());
             process.setChildProcessModifier([bytes] {
                 const rlimit limit{bytes, bytes};
                 setrlimit(RLIMIT_AS, &limit);
             });
             process.start(QStringLiteral(RGFA_CLI), arguments);
             EXPECT_TRUE(process.waitForFinished(300'000));
             return std::pair{process.exitCode(),
                              QString::fromUtf8(process.readAllStandardError())};
         };
         QStringList batch{"render"};
         for (int k = 1; k <= 8; ++k) {
             const QString name = QStringLiteral("g%1.rg-fa").arg(k);
             w.write(name, "A->#|a|aB|bC\r\nB->aE|bE|aC|aE\r\nC->bC|bE\r\nE->tB\r\n");
             batch << QStringLiteral("files/") + name;
         }
         // Drawn a core each, eight of these once needed 4 GB: under 1.5 GB only 4 were written,
         // with hundreds of Qt's lines about a painter that was not active.
         batch << "--out-dir"
               << "out"
               << "--format"
               << "png"
               << "--scale"
               << "4"
               << "--width"
               << "2000"
               << "--height"
               << "2000";
         // At scale 4 a picture is 8000 by 8000 pixels, or 256,000,000 bytes at four bytes a
         // pixel. All eight at once would need over 2 GB, so under 1.5 GB the jobs have to share
         // the memory.
         const auto [batchExit, batchErr] = limited(batch, rlim_t{1536} << 20);
         EXPECT_EQ(batchExit, 0) << batchErr.toStdString();
         EXPECT_EQ(batchErr, QString());
         EXPECT_EQ(QDir(w.work() + QStringLiteral("/out")).entryList(QDir::Files).size(), 8);
         // Under a third of that, where one such picture still fits alone, every picture is
         // written too: the batch once took a budget the limit did not have and a job a core,
         // refused most pictures and ended on std::bad_alloc in a job.
         QStringList small = batch.mid(0, 5);
         small << batch.mid(9);
         // indexOf() looks for a whole entry, so it finds the folder "out" and not the option
         // "--out-dir".
         small[small.indexOf(QStringLiteral("out"))] = QStringLiteral("small");
         const auto [smallExit, smallErr] = limited(small, rlim_t{512} << 20);
         EXPECT_EQ(smallExit, 0) << smallErr.toStdString();
         EXPECT_EQ(smallErr, QString());
         // One file for each of the four grammars, in a folder apart from that of the first batch.
         EXPECT_EQ(QDir(w.work() + QStringLiteral("/small")).entryList(QDir::Files).size(), 4);
         // A picture the memory cannot hold is one sentence, not Qt's warnings.
         const auto [oneExit, oneErr] =
             limited({"render", "files/g1.rg-fa", "-o", "one.png", "--scale", "4", "--width",
                      "2000", "--height", "2000"},
                     rlim_t{300} << 20);
         // 300 MiB is 314,572,800 bytes. After the 256,000,000 for the pixels less than 60 million
         // remain for the program and its libraries, so this picture has to be refused.
         EXPECT_EQ(oneExit, 1);
         EXPECT_EQ(oneErr.count(u'\n'), 1) << oneErr.toStdString();
         EXPECT_TRUE(oneErr.contains(QStringLiteral("8000 by 8000 pixels")))
             << oneErr.toStdString();
         EXPECT_FALSE(QFileInfo::exists(w.work() + QStringLiteral("/one.png")));
#else
         GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
     }},
    {"pipe_among_batch_inputs_is_refused_and_the_batch_goes_on",
     [](Workspace &w) {
         w.write(QStringLiteral("a.rg-fa"), "A->aB|b\r\nB->bA\r\n");
         w.write(QStringLiteral("c.rg-fa"), "A->aA|b\r\n");
         // Nothing ever writes to this pipe, so opening it for reading in the usual way would
         // block. It stands between two ordinary files to show that the one after it is drawn as
         // well.
         ASSERT_EQ(::mkfifo(QFile::encodeName(w.path(QStringLiteral("p.rg-fa"))).constData(), 0600),
                   0);
         QProcess process;
         process.setWorkingDirectory(w.work());
         process.start(QStringLiteral(RGFA_CLI), {"render", "files/a.rg-fa", "files/p.rg-fa",
                                                  "files/c.rg-fa", "--out-dir", "out"});
         // The result is kept so that a child still waiting can be killed before the assertion
         // leaves the case.
         const bool finished = process.waitForFinished(30'000);
         if (!finished)
             process.kill();
         ASSERT_TRUE(finished) << "the batch waits for a writer to the pipe";
         // One refused input makes the whole run end with 1, although the other two pictures are
         // written.
         EXPECT_EQ(process.exitCode(), 1);
         EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                   QStringLiteral("rgfa-cli: Cannot open file \"%1\". It is not a regular "
                                  "file.\n")
                       .arg(absolute(w, QStringLiteral("p.rg-fa"))));
         for (const char *picture : {"/out/a.png", "/out/c.png"})
             EXPECT_TRUE(QFileInfo::exists(w.work() + QString::fromUtf8(picture))) << picture;
         // A single file may still be a pipe, as a shell's <(...) gives.
         const Outcome piped = w.cli({"render", "/dev/stdin", "-o", "piped.png"}, "A->a\r\n");
         EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
     }},
    {"svg_tikz_dot_and_jflap_of_a_grammar_far_larger_than_the_picture",
     [](Workspace &w) {
         // Each line is a state of its own, so there are 20,000 and the final one. The edges all
         // lead from A to A and merge into a single one, which is why the refusals below speak of
         // 20001 states and 1 transitions.
         w.write(QStringLiteral("big.rg-fa"), repeated("A->aA\r\n", 20000));
         const Outcome svg = w.cli({"render", "files/big.rg-fa", "-o", "big.svg"});
         EXPECT_EQ(svg.exitCode, 0) << svg.err.toStdString();
         QFile file(w.work() + QStringLiteral("/big.svg"));
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         // The few states on a 284-pixel picture, not the 20,001 the grammar has.
         EXPECT_LT(file.readAll().count("<ellipse"), 30);
         // The name of the format as it stands in the message, and an output file whose extension
         // selects it.
         const std::pair<const char *, const char *> formats[] = {
             {"TikZ", "big.tex"}, {"DOT", "big.dot"}, {"JFLAP", "big.jff"}};
         for (const auto &[format, file] : formats) {
             const QString name = QString::fromLatin1(file);
             const Outcome r = w.cli({"render", "files/big.rg-fa", "-o", name});
             EXPECT_EQ(r.exitCode, 1) << format;
             EXPECT_EQ(QString::fromUtf8(r.err),
                       QStringLiteral("rgfa-cli: Cannot create file \"%1/%2\". The diagram has "
                                      "20001 states and 1 transitions; a %3 file is written for "
                                      "at most 10000 states and 40000 transitions.\n")
                           .arg(w.work(), name, QString::fromUtf8(format)));
             // The refusal must come before the file is created, so that no empty file is left
             // behind.
             EXPECT_FALSE(QFileInfo::exists(w.work() + u'/' + name));
         }
     }},
    // --- the drawing
    {"state_far_outside_the_picture",
     [](Workspace &) {
         // Values at the ends of the int range, where the sums and differences of drawing no
         // longer fit: INT_MAX plus a radius of 15 overflows, and so does INT_MIN less a slot at
         // 115. The last two pairs lie far out in one direction only.
         const int far[][2] = {{INT_MAX, INT_MAX},
                               {INT_MIN, INT_MIN},
                               {INT_MAX, INT_MIN},
                               {-2'000'000'000, 35},
                               {35, 2'000'000'000}};
         Automaton a = analysedAndPlaced("A->aA|bB|#\r\nB->aC|bA\r\nC->cA|aB\r\nD->dD|aA");
         for (const auto &position : far) {
             // Four rule lines and the final state make rows 0 to 4. Rows 0, 2 and 4 are moved and
             // 1 and 3 stay in their slots, so there are edges that join a near state to a distant
             // one.
             for (int row = 0; row < a.stateTable.rowCount(); row += 2) {
                 a.stateTable.setCell(ColX, row, std::to_string(position[0]));
                 a.stateTable.setCell(ColY, row, std::to_string(position[1]));
             }
             RecordingCanvas recording;
             drawDiagram({recording, 284, 284}, a.stateTable, a.transitionTable, a.log);
             // After drawing, the canvas must have its default colours again, so that whatever is
             // drawn next does not take on those of the diagram.
             EXPECT_EQ(recording.colors(), CanvasColors{});
             EXPECT_FALSE(recording.callsOf(CallKind::Ellipse).empty()) << "the states are drawn";
             // The same tables are drawn once more as real pixels, since the recorded calls do not
             // show whether a picture comes out of them.
             RasterCanvas raster(testFont(), 284, 284);
             clearPicture({raster, 284, 284});
             drawDiagram({raster, 284, 284}, a.stateTable, a.transitionTable, a.log);
             // Row 1 stayed in its slot at (115, 35): its circle is drawn last, over the rest.
             EXPECT_EQ(raster.image().pixel(115, 20), 0xff000000u) << "the top of row 1's circle";
         }
     }},
    {"largest_picture",
     [](Workspace &w) {
         std::string grammar;
         // Each letter leads to the next and to itself, and Z leads back to A. This gives 26 rule
         // lines in which every target has a rule of its own.
         for (char c = 'A'; c <= 'Z'; ++c)
             grammar += std::string(1, c) + "->a" + static_cast<char>(c == 'Z' ? 'A' : c + 1) +
                        "|b" + c + "\r\n";
         RasterCanvas canvas(testFont(), 2000, 2000);
         Automaton a;
         // redraw() does the analysis, the placing and the drawing in one call, so the tables are
         // filled only after it.
         redraw({canvas, 2000, 2000}, splitLines(grammar), a);
         EXPECT_EQ(a.log.lines().size(), 1u) << "no edge is missing its target";
         // Row 26, the final state, is the third of the second grid line of 24 slots.
         EXPECT_EQ(a.stateTable.x(26), "195");
         // Row 26 with 24 slots a line: 26 % 24 = 2 gives x = 2 * 80 + 35 = 195, and 26 / 24 = 1
         // gives y = 80 + 35 = 115.
         EXPECT_EQ(a.stateTable.y(26), "115");
         // The circle has a radius of 15, so its leftmost point lies 15 pixels to the left of the
         // centre, at its height.
         EXPECT_EQ(canvas.image().pixel(195 - 15, 115), 0xff000000u) << "its outline";
         // Pixels are counted from 0, so this is the bottom right corner of a picture of 2000 by
         // 2000.
         EXPECT_EQ(canvas.image().pixel(1999, 1999), 0xff000000u) << "the frame";
         QString error;
         ASSERT_TRUE(saveBmp(canvas.image(), w.path(QStringLiteral("big.bmp")), error))
             << error.toStdString();
         // The file is read back from disk, which also shows that its header gives the full size.
         EXPECT_EQ(QImage(w.path(QStringLiteral("big.bmp"))).size(), QSize(2000, 2000));
     }},
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same one as HostileCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const HostileCase &c, std::ostream *os) {
    *os << c.name;
}

class HostileInput : public testing::TestWithParam<HostileCase> {};

// The workspace is made anew for each case and deleted after it, also when an ASSERT ended the
// case early, because that returns from the case's function and not from here.
TEST_P(HostileInput, EndsInAClearMessageOrACorrectResult) {
    Workspace workspace;
    GetParam().run(workspace);
}

// The last argument builds the test name from the name of the case, so one case can be chosen by a
// filter on it. By default the tests would bear their index, which shifts when a case is inserted.
INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rgfa
