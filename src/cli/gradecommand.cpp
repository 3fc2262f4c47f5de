#include "cliutil.h"
#include "commands.h"
#include "conversions/dfa.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "editortext.h"
#include "grammarfile.h"
#include "jflapfile.h"
#include "wording.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace rgfa::cli {

namespace {

// The three kinds of file a key or a submission may be, told by the extension: a JFLAP file, a
// file of one regular expression, and otherwise a grammar file.
bool isJflap(const QString &path) {
    return path.endsWith(QLatin1String(".jff"), Qt::CaseInsensitive);
}
bool isExpression(const QString &path) {
    return path.endsWith(QLatin1String(".re"), Qt::CaseInsensitive);
}
bool isSubmissionName(const QString &name) {
    return isJflap(name) || isExpression(name) || name.endsWith(QLatin1String(".rg-fa"));
}

// The minimal automaton of a file, or the reason there is none, one sentence after the file.
struct Language {
    std::optional<Dfa> minimal;
    QString refusal;
    QStringList notes; // said on standard error, such as a UTF-8 mark
};

Language refused(const QString &sentence) {
    Language language;
    language.refusal = sentence;
    return language;
}

// A reason that is a sentence of its own, after the file.
Language refused(const QString &path, const QString &reason) {
    return refused(Wording::fileRefusal(refusedName(path), reason));
}

Language ofLines(const QString &path, const GrammarLines &lines) {
    DfaBuild build = buildDfa(LinearGrammar(lines));
    if (build.problem)
        return refused(path, Wording::conversionProblem(build.problem));
    Language language;
    language.minimal = minimizeDfa(build.dfa);
    return language;
}

Language ofExpression(const QString &path, std::string bytes) {
    if (startsWithUtf8Mark(bytes))
        bytes.erase(0, 3);
    // One expression, on one line: the line break that ends a file is no part of it.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    if (bytes.find_first_of("\r\n") != std::string::npos)
        return refused(Wording::unreadFile(UnreadFile::ExpressionLines, refusedName(path)));
    const ExpressionGrammar expression = grammarOfExpression(bytes);
    if (expression.error)
        return refused(path, Wording::expressionError(expression.error));
    // The grammar of the expression's automaton is not needed, only the automaton: a limit on
    // the grammar's nonterminals does not keep it from being graded.
    if (expression.problem && expression.problem.kind != ConversionProblemKind::TooManyNonterminals)
        return refused(path, Wording::conversionProblem(expression.problem));
    Language language;
    language.minimal = expression.minimal;
    return language;
}

Language ofJflap(const QString &path, const std::string &bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const JflapRead read = readJflapXml(buffer);
    // The device's own error names the file already.
    if (!read.error.isEmpty())
        return refused(read.error);
    if (read.problem)
        return refused(Wording::jflapRefusal(read.problem, refusedName(path)));
    const JflapImport imported = importJflap(*read.document);
    if (imported.problem)
        return refused(Wording::jflapRefusal(imported.problem, refusedName(path)));
    return ofLines(path, imported.lines);
}

// Reads a key or a submission by its kind; `kind` RegularFile for what a folder holds, so that
// a pipe there is never opened to wait on.
Language readLanguage(const QString &path, ReadKind kind) {
    QString error;
    std::optional<std::string> bytes = readFileBytes(path, error, kind);
    if (!bytes)
        return refused(error);
    if (isJflap(path))
        return ofJflap(path, *bytes);
    if (isExpression(path))
        return ofExpression(path, std::move(*bytes));
    // Grammar files are read strictly, as equiv reads them: grading wants the text as typed.
    GrammarRead read = grammarOfBytes(std::move(*bytes), true, path);
    QStringList notes;
    if (read.utf8)
        notes << readAsUtf8(path);
    Language language = read.lines ? ofLines(path, *read.lines) : refused(read.refusal);
    language.notes = notes;
    return language;
}

// One submission to grade: its path, and when a folder's entry cannot be read, why.
struct Submission {
    QString path;
    QString refusal;
};

// The entries of a folder that are submissions, in name order: the regular files, and links
// that stay inside the folder to one; other entries of those names are refused rows.
std::vector<Submission> folderEntries(const QString &folder) {
    const QDir dir(folder);
    const QString root = QFileInfo(folder).canonicalFilePath();
    QStringList names = dir.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return !isSubmissionName(name); }),
                names.end());
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    std::vector<Submission> entries;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        Submission entry{path, {}};
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (target.isEmpty() || !(target.startsWith(root + u'/')))
                entry.refusal = Wording::unreadFile(UnreadFile::LinkOut, path);
        }
        if (entry.refusal.isEmpty()) {
            struct stat status {};
            if (::stat(QFile::encodeName(path).constData(), &status) != 0 ||
                !S_ISREG(status.st_mode))
                entry.refusal = Wording::unreadFile(UnreadFile::NotRegular, path);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

struct Row {
    QString file;
    QString verdict; // "equal", "differs" or "refused"
    int score = -1;  // none when refused
    QStringList extra;
    QStringList missing;
    QString feedback; // the feedback, or why the submission is refused
    QStringList notes;
};

QStringList shownWords(const std::vector<std::string> &words) {
    QStringList shown;
    for (const std::string &word : words)
        shown << (word.empty() ? QStringLiteral("#") : QString::fromLatin1(word));
    return shown;
}

Row gradeOne(const Dfa &key, const Submission &submission, std::size_t length) {
    Row row;
    row.file = submission.path;
    row.verdict = QStringLiteral("refused");
    if (!submission.refusal.isEmpty()) {
        row.feedback = submission.refusal;
        return row;
    }
    const Language language = readLanguage(submission.path, ReadKind::RegularFile);
    row.notes = language.notes;
    if (!language.minimal) {
        row.feedback = language.refusal;
        return row;
    }
    const LanguageGrade grade = gradeLanguages(key, *language.minimal, length);
    row.verdict = grade.equal ? QStringLiteral("equal") : QStringLiteral("differs");
    row.score = grade.score;
    row.extra = shownWords(grade.extra);
    row.missing = shownWords(grade.missing);
    row.feedback = Wording::gradeFeedback(grade);
    return row;
}

// A field of the tab-separated rows: on one line, a tab written as \t.
QString field(const QString &text) {
    return oneLine(text).replace(u'\t', QStringLiteral("\\t"));
}

QString textRows(const std::vector<Row> &rows) {
    QString out;
    for (const Row &row : rows) {
        out += field(row.file) + u'\t' + row.verdict + u'\t' +
               (row.score < 0 ? QStringLiteral("-") : QString::number(row.score)) + u'\t' +
               row.extra.join(u' ') + u'\t' + row.missing.join(u' ') + u'\t' + field(row.feedback) +
               u'\n';
    }
    return out;
}

QByteArray jsonRows(const QString &key, std::size_t length, const std::vector<Row> &rows) {
    QByteArray submissions = "[";
    for (const Row &row : rows) {
        if (submissions.size() > 1)
            submissions += ',';
        submissions += orderedJson({
            {"file", jsonText(row.file)},
            {"verdict", jsonText(row.verdict)},
            {"score", jsonText(row.score < 0 ? QJsonValue() : QJsonValue(row.score))},
            {"extra", jsonText(QJsonArray::fromStringList(row.extra))},
            {"missing", jsonText(QJsonArray::fromStringList(row.missing))},
            {"feedback", jsonText(row.feedback)},
        });
    }
    submissions += ']';
    return orderedJson({{"key", jsonText(key)},
                        {"length", jsonText(static_cast<qint64>(length))},
                        {"submissions", submissions}}) +
           '\n';
}

// One field of a CSV row, quoted when it holds a separator, a quote or a line break. A file
// name a spreadsheet would take for a formula gets an apostrophe before it, as spreadsheets
// themselves write a text that starts so: a student names the file.
QString csvField(QString text) {
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(u'\'');
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QByteArray csvRows(const std::vector<Row> &rows) {
    // The byte-order mark tells a spreadsheet program the file is UTF-8, for Cyrillic text.
    QString out = QStringLiteral("\uFEFFfile,verdict,score,extra,missing,feedback\r\n");
    for (const Row &row : rows) {
        const QStringList fields{
            csvField(row.file),
            row.verdict,
            row.score < 0 ? QString() : QString::number(row.score),
            csvField(row.extra.join(u' ')),
            csvField(row.missing.join(u' ')),
            csvField(row.feedback),
        };
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

// Keeps a progress line at the bottom of a terminal while the submissions are graded.
class Progress {
public:
    explicit Progress(std::size_t total) : m_total(total), m_shown(isatty(fileno(stderr)) != 0) {}
    void done() {
        const std::lock_guard lock(m_mutex);
        ++m_done;
        if (m_shown) {
            std::fprintf(stderr, "\rrgfa-cli: %zu of %zu graded", m_done, m_total);
            std::fflush(stderr);
        }
    }
    void end() {
        if (m_shown) {
            std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
        }
    }

private:
    std::mutex m_mutex;
    std::size_t m_total;
    std::size_t m_done = 0;
    bool m_shown;
};

} // namespace

int runGrade(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Grades each SUBMISSION against KEY and prints one row a submission: the file, the "
        "verdict (equal, differs or refused), the score, up to three extra words (accepted by "
        "the submission, not by KEY) and up to three missing ones (accepted by KEY, not by the "
        "submission), each the shortest and then the first in alphabetical order, \"#\" the "
        "empty word, and a sentence of feedback, or the reason a submission is refused. The "
        "score, 0 to 100, is the mean over the lengths 0 to N of the share of the words of "
        "that length, in either language, that are in both (1 where neither has one), times "
        "100 and rounded down; a language that differs scores at most 99. KEY and each "
        "SUBMISSION are a grammar file (read strictly, as equiv reads it), a JFLAP file (.jff, "
        "read as import reads it) or a file of one regular expression (.re); a SUBMISSION that "
        "is a folder stands for its .rg-fa, .jff and .re files in name order, only regular files "
        "and links that stay in the folder being read. Exits with 0 when every submission is "
        "equal to KEY, 1 otherwise, 2 for a KEY that cannot be read or a usage error."));
    parser.addPositionalArgument(QStringLiteral("KEY"), QStringLiteral("the right answer"));
    parser.addPositionalArgument(QStringLiteral("SUBMISSION"),
                                 QStringLiteral("files or folders to grade"),
                                 QStringLiteral("SUBMISSION..."));
    parser.addOption({QStringLiteral("length"),
                      QStringLiteral("The longest words the score counts, 0 to %1 (default %2).")
                          .arg(GradeLengthLimit)
                          .arg(DefaultGradeLength),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("Print one JSON object: key, length, submissions (file, "
                                     "verdict, score, extra, missing, feedback).")});
    parser.addOption(
        {QStringLiteral("csv"), QStringLiteral("Print a CSV table with a header row, UTF-8 with a "
                                               "byte-order mark, for a spreadsheet.")});
    if (const auto exit = parseArguments(parser, arguments, 2, true))
        return *exit;
    const auto length =
        intOption(parser, QStringLiteral("length"), static_cast<int>(DefaultGradeLength), 0,
                  static_cast<int>(GradeLengthLimit));
    if (!length)
        return UsageError;
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    if (json && csv) {
        printError(QStringLiteral("--json and --csv cannot both be given"));
        return UsageError;
    }

    const QStringList paths = parser.positionalArguments();
    const QString keyPath = paths.constFirst();
    const Language key = readLanguage(keyPath, ReadKind::AnyFile);
    for (const QString &note : key.notes)
        printError(note);
    if (!key.minimal) {
        printError(key.refusal);
        return UsageError;
    }

    std::vector<Submission> submissions;
    int status = 0;
    for (qsizetype k = 1; k < paths.size(); ++k) {
        const QFileInfo info(paths[k]);
        if (!info.isDir()) {
            submissions.push_back({paths[k], {}});
            continue;
        }
        std::vector<Submission> entries = folderEntries(paths[k]);
        if (entries.empty()) {
            printError(QStringLiteral("the folder %1 holds no .rg-fa, .jff or .re file")
                           .arg(shownPath(paths[k])));
            status = 1;
        }
        std::move(entries.begin(), entries.end(), std::back_inserter(submissions));
    }

    std::vector<Row> rows(submissions.size());
    Progress progress(submissions.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < submissions.size(); i = next++) {
            rows[i] = gradeOne(*key.minimal, submissions[i], static_cast<std::size_t>(*length));
            progress.done();
        }
    };
    const std::size_t threads =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())),
                                1, std::max<std::size_t>(submissions.size(), 1));
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
    }
    progress.end();

    for (const Row &row : rows) {
        for (const QString &note : row.notes)
            printError(note);
        if (row.verdict != QLatin1String("equal"))
            status = 1;
    }
    if (json) {
        printOut(QString::fromUtf8(jsonRows(keyPath, static_cast<std::size_t>(*length), rows)));
    } else if (csv) {
        const QByteArray bytes = csvRows(rows);
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    } else {
        printOut(textRows(rows));
    }
    return status;
}

} // namespace rgfa::cli
