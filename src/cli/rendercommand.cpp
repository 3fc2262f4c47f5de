#include "cliutil.h"
#include "commands.h"
#include "diagramexport.h"
#include "drawing/diagram.h"
#include "editortext.h"
#include "formattexts.h"
#include "grammarfile.h"
#include "layout/picturesize.h"
#include "pictureexport.h"
#include "picturefont.h"
#include "rastercanvas.h"
#include "textcodec.h"
#include "wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rgfa::cli {

namespace {

// The bytes of bitmap a batch's pictures may hold at once, in the estimate of pictureCost: a
// picture of 2000 by 2000 at scale 4 is a quarter of it, so such pictures are drawn a few at a
// time whatever the number of cores, and small ones on every core.
constexpr std::size_t BatchBitmapBudget = std::size_t{1} << 30;

// The address space the system gives this process, 0 when it sets no limit.
std::size_t addressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::size_t>(limit.rlim_cur);
}

// The address space a job takes besides its bitmaps: its stack, its allocator's arena, the
// grammar and the diagram.
constexpr std::size_t AddressSpaceOfAJob = std::size_t{256} << 20;

// Lets the jobs of a batch hold at most a budget of bytes of bitmaps at once: BatchBitmapBudget,
// or a third of a smaller address space the system gives; a picture larger than all of it waits
// until it is alone.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t addressSpace)
        : m_budget(addressSpace != 0 ? std::min(BatchBitmapBudget, addressSpace / 3)
                                     : BatchBitmapBudget) {}

    //! Takes `bytes` of the budget (all of it at most), waiting while others hold too much.
    std::size_t take(std::size_t bytes) {
        const std::size_t share = std::min(bytes, m_budget);
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [&] { return m_held + share <= m_budget; });
        m_held += share;
        return share;
    }
    //! Gives back what take() returned.
    void give(std::size_t share) {
        {
            const std::lock_guard lock(m_mutex);
            m_held -= share;
        }
        m_freed.notify_all();
    }

private:
    const std::size_t m_budget;
    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::size_t m_held = 0;
};

// A share of a batch's budget, held while one picture is made; nothing without a budget.
class BudgetShare {
public:
    BudgetShare(MemoryBudget *budget, std::size_t bytes)
        : m_budget(budget), m_share(budget ? budget->take(bytes) : 0) {}
    ~BudgetShare() {
        if (m_budget)
            m_budget->give(m_share);
    }
    BudgetShare(const BudgetShare &) = delete;
    BudgetShare &operator=(const BudgetShare &) = delete;

private:
    MemoryBudget *m_budget;
    std::size_t m_share;
};

// The bitmap bytes a picture takes while it is made: the picture as drawn and, at a scale, the
// picture drawn again that large and its encoding's copy.
std::size_t pictureCost(int width, int height, int scale) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const auto scaled = static_cast<std::size_t>(scale) * static_cast<std::size_t>(scale);
    return 4 * pixels * (1 + (scale > 1 ? 2 * scaled : 0));
}

struct RenderSettings {
    PictureFormat format;
    LayoutChoice layout;
    bool tikzFragment;
    QFont font;
    bool batch;                     //!< drawing many files into a folder
    int scale;                      //!< how many bitmap pixels a picture pixel spans each way
    MemoryBudget *budget = nullptr; //!< a batch's, shared by its jobs
};

// What one grammar gave: the lines for standard error and whether its file was written.
struct RenderResult {
    QStringList lines;
    // Starts as false, so each early return in renderOne counts as a failure without further care.
    // A written picture can still have lines, such as notes from the drawing.
    bool written = false;
};

QString shownInput(const QString &input) {
    return input == QLatin1String("-") ? QStringLiteral("standard input") : input;
}

// The analysis' own time-stamped line tells nothing about the picture; what the drawing adds
// (an edge to a state that does not exist) does. In a batch each line names its grammar.
void addDrawingLog(const MessageLog &log, const QString &prefix, QStringList &lines) {
    // lines() and kinds() run in parallel: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < log.lines().size(); ++i) {
        if (log.kinds()[i] != LogKind::AnalysisTime)
            lines.append(prefix + TextCodec::toText(log.lines()[i]));
    }
}

// Everything one picture needs is made here, so that jobs share nothing but the font.
RenderResult renderOne(const RenderSettings &settings, const QString &input, const QString &output,
                       const QString &logPrefix) {
    RenderResult result;
    QString error;
    // Replacing the input by its own picture would lose the grammar.
    if (const QString refusal = outputIsInput(input, output); !refusal.isEmpty()) {
        result.lines.append(errorText(refusal));
        return result;
    }
    // A batch reads regular files only: a pipe among them would wait for ever for a writer.
    std::optional<std::string> bytes =
        readFileBytes(input, error, settings.batch ? ReadKind::RegularFile : ReadKind::AnyFile);
    if (!bytes) {
        result.lines.append(errorText(error));
        return result;
    }
    if (startsWithUtf8Mark(*bytes))
        result.lines.append(errorText(readAsUtf8(input)));
    const GrammarLines lines = splitLines(fileBytesToGrammarBytes(std::move(*bytes)));
    Automaton automaton;
    LayoutChoice layout = settings.layout;
    // A layout named by --layout that cannot be used stops the picture; one found beside the
    // grammar is left out with its sentence, and the grid places the states.
    const KeptLayout kept = keptLayout(layout, input);
    const auto layoutRefused = [&](const QString &sentence) {
        result.lines.append(errorText(sentence));
        return kept.named;
    };
    if (!kept.problem.isEmpty() && layoutRefused(kept.problem))
        return result;
    const SavedLayout *keptPlaces = kept.layout ? &*kept.layout : nullptr;
    // The symbols of an imported grammar stay its own even when its places no longer fit.
    const DiagramLanguage language{&lines, kept.layout ? kept.layout->symbols
                                                       : std::vector<SymbolRenaming>{}};
    const auto usedLayout = [&](const LayoutIssue &issue) {
        return issue.kind == LayoutIssue::Kind::None ||
               !layoutRefused(layoutIssueText(issue, kept.path));
    };
    // A plan-written format needs no bitmap: none is drawn for it.
    if (formatRow(settings.format).source == FormatSource::Plan) {
        RasterCanvas metrics(settings.font, 1, 1);
        try {
            if (!usedLayout(layOut(lines, automaton, layout, metrics, keptPlaces)))
                return result;
        } catch (const std::exception &e) {
            result.lines.append(
                errorText(QStringLiteral("Cannot draw the diagram of \"%1\". %2")
                              .arg(shownInput(input), TextCodec::toText(e.what()))));
            return result;
        }
        const DiagramPlan plan = planDiagram(automaton.stateTable, automaton.transitionTable);
        if (plan.stop)
            automaton.log.append(LogKind::MissingState, stopLogLine(*plan.stop));
        addDrawingLog(automaton.log, logPrefix, result.lines);
        if (!exportPlan(plan, layout.height, settings.format, output, error, settings.tikzFragment,
                        {}, language)) {
            result.lines.append(errorText(error));
            return result;
        }
        result.written = true;
        return result;
    }
    // The largest picture the layout can give, so that the budget is taken before any bitmap:
    // arranging or fitting may take the largest of all.
    int largestWidth = layout.width;
    int largestHeight = layout.height;
    if (keptPlaces) {
        largestWidth = std::max(largestWidth, keptPlaces->width);
        largestHeight = std::max(largestHeight, keptPlaces->height);
    }
    if (layout.arrange || layout.fit)
        largestWidth = largestHeight = MaxPictureSide;
    const BudgetShare held(settings.budget,
                           pictureCost(largestWidth, largestHeight, settings.scale));
    std::optional<RasterCanvas> canvas;
    try {
        canvas.emplace(settings.font, layout.width, layout.height);
    } catch (const std::exception &e) {
        result.lines.append(errorText(QStringLiteral("Cannot draw the diagram of \"%1\". %2")
                                          .arg(shownInput(input), TextCodec::toText(e.what()))));
        return result;
    }
    try {
        if (!layout.arrange && !layout.fit && !keptPlaces) {
            redraw({*canvas, layout.width, layout.height}, lines, automaton);
        } else {
            if (!usedLayout(layOut(lines, automaton, layout, *canvas, keptPlaces)))
                return result;
            canvas->resize(layout.width, layout.height);
            const Picture picture{*canvas, layout.width, layout.height};
            clearPicture(picture);
            drawDiagram(picture, automaton.stateTable, automaton.transitionTable, automaton.log);
        }
    } catch (const std::exception &e) {
        addDrawingLog(automaton.log, logPrefix, result.lines);
        result.lines.append(errorText(QStringLiteral("Cannot draw the diagram of \"%1\". %2")
                                          .arg(shownInput(input), TextCodec::toText(e.what()))));
        return result;
    }
    addDrawingLog(automaton.log, logPrefix, result.lines);
    // Taken from the canvas, the pixels have no painter on them, so the encoder can share them
    // rather than copy them.
    QImage picture;
    canvas->swapImage(picture);
    const DiagramSource source{picture, settings.font, automaton.stateTable,
                               automaton.transitionTable, language};
    if (!exportDiagram(source, settings.format, output, error, settings.tikzFragment, {},
                       settings.scale)) {
        result.lines.append(errorText(error));
        return result;
    }
    result.written = true;
    return result;
}

// In a batch this runs under the lock of BatchReport, which keeps the lines of one grammar
// together.
void printLines(const QStringList &lines) {
    for (const QString &line : lines)
        printLogLine(line);
}

// Prints each grammar's lines in the order the grammars were given, as soon as all before it
// are done, and keeps a progress line at the bottom of a terminal.
// One grammar of a batch whose drawing throws (the system refusing memory to one of the jobs)
// is one sentence and a file not written, never the end of the whole batch.
RenderResult renderGuarded(const RenderSettings &settings, const QString &input,
                           const QString &output) {
    QString reason;
    try {
        return renderOne(settings, input, output, oneLine(input) + QStringLiteral(": "));
    } catch (const std::bad_alloc &) {
        reason = QStringLiteral("The system gives no more memory.");
    } catch (const std::exception &e) {
        reason = TextCodec::toText(e.what());
    }
    RenderResult result;
    result.lines.append(errorText(
        QStringLiteral("Cannot draw the diagram of \"%1\". %2").arg(shownInput(input), reason)));
    return result;
}

// Prints each grammar's lines in the order the grammars were given, as soon as all before it
// are done, and keeps a progress line at the bottom of a terminal.
class BatchReport {
public:
    // Both lists get their full size here, so finish can store a result at the index of its input
    // in whatever order the jobs end. The progress line is kept only when standard error is a
    // terminal, so a redirected log stays free of control characters.
    explicit BatchReport(qsizetype count)
        : m_results(static_cast<std::size_t>(count)), m_done(static_cast<std::size_t>(count)),
          m_progress(isatty(fileno(stderr)) != 0) {}

    // Called by the worker threads, once for each index. The result is stored, then every result
    // that no longer waits for an earlier one is printed. If three jobs end in the order 2, 0, 1,
    // the first call prints nothing, the second prints 0 and stops at 1, and the third prints 1
    // and 2.
    void finish(qsizetype index, RenderResult result) {
        const std::lock_guard lock(m_mutex);
        m_results[static_cast<std::size_t>(index)] = std::move(result);
        m_done[static_cast<std::size_t>(index)] = true;
        ++m_finished;
        bool cleared = false;
        while (m_printed < m_done.size() && m_done[m_printed]) {
            const RenderResult &next = m_results[m_printed];
            // The progress line is wiped at most once in a call, and only when there is text to
            // print in its place. Results without lines leave it alone and do not make it flicker.
            if (!next.lines.isEmpty() && !cleared) {
                clearProgress();
                cleared = true;
            }
            printLines(next.lines);
            // Failures are counted as results are passed over here, not as jobs end, so the sum is
            // complete only once the last result has been reached.
            m_failed += next.written ? 0 : 1;
            // Frees lines that are already printed, so a long batch holds only the results still
            // waiting for an earlier one. The reference next points at this entry and must not be
            // read after this.
            m_results[m_printed] = {};
            ++m_printed;
        }
        if (m_progress) {
            // The carriage return without a newline lets each count overwrite the last. The number
            // only grows, so the new text is never shorter and leaves no remains behind.
            std::fprintf(stderr, "\rrgfa-cli: %zu of %zu drawn", m_finished, m_done.size());
            std::fflush(stderr);
        }
    }

    //! Clears the progress line and returns how many grammars failed.
    qsizetype end() {
        // Call this after every job has called finish, or failures still waiting to be printed are
        // missing from the count. renderBatch does so by joining its threads first.
        const std::lock_guard lock(m_mutex);
        clearProgress();
        return static_cast<qsizetype>(m_failed);
    }

private:
    // The caller must hold m_mutex, as finish and end do. The escape sequence erases from the
    // cursor to the end of the line, after the carriage return has moved it to the start.
    void clearProgress() {
        if (m_progress) {
            std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
        }
    }

    // Guards the lists and counters below as well as the output to standard error. m_progress
    // needs no guard, as it does not change after construction.
    std::mutex m_mutex;
    std::vector<RenderResult> m_results;
    // Neighbouring elements of a vector<bool> can share a byte, so even writes to different
    // indexes need the lock.
    std::vector<bool> m_done;
    // Index of the first result not yet printed; everything before it is done and printed. It
    // never passes m_finished, which counts the jobs that ended in any order.
    std::size_t m_printed = 0;
    std::size_t m_finished = 0;
    std::size_t m_failed = 0;
    bool m_progress;
};

int renderBatch(const RenderSettings &settings, const QStringList &inputs, const QString &dir) {
    QStringList outputs;
    QHash<QString, QString> inputOfOutput;
    const QDir outDir(dir);
    for (const QString &input : inputs) {
        if (input == QLatin1String("-")) {
            printError(QStringLiteral("--out-dir names each picture after its grammar file; "
                                      "standard input has no name"));
            return UsageError;
        }
        const QString name = QFileInfo(input).completeBaseName();
        if (name.isEmpty()) {
            printError(QStringLiteral("cannot name the picture of \"%1\" after it: its name is "
                                      "only an extension")
                           .arg(input));
            return UsageError;
        }
        const QString output =
            outDir.filePath(name + '.' + rowText(formatRow(settings.format).extension));
        const QString key = QFileInfo(output).absoluteFilePath();
        if (const auto other = inputOfOutput.constFind(key); other != inputOfOutput.constEnd()) {
            printError(QStringLiteral("\"%1\" and \"%2\" would both be drawn into \"%3\"")
                           .arg(*other, input, key));
            return UsageError;
        }
        // A grammar whose name ends like the pictures would be replaced by its own picture.
        if (QFileInfo(input).absoluteFilePath() == key ||
            (QFileInfo::exists(input) &&
             QFileInfo(input).canonicalFilePath() == QFileInfo(output).canonicalFilePath())) {
            printError(QStringLiteral("the picture of \"%1\" would replace the grammar itself")
                           .arg(input));
            return UsageError;
        }
        inputOfOutput.insert(key, input);
        outputs.append(output);
    }
    if (QString error; !makeFolder(dir, error)) {
        printError(error);
        return 1;
    }

    BatchReport report(inputs.size());
    std::atomic<qsizetype> next = 0;
    const std::size_t addressSpace = addressSpaceLimit();
    MemoryBudget budget(addressSpace);
    const auto work = [&] {
        // Each job copies the font: QFont shares its data, and the copy keeps the count local.
        RenderSettings own = settings;
        own.budget = &budget;
        for (qsizetype i = next++; i < inputs.size(); i = next++)
            report.finish(i, renderGuarded(own, inputs[i], outputs[i]));
    };
    // Under a limit of address space, no more jobs than it holds beside the pictures.
    const qsizetype room = addressSpace != 0
                               ? static_cast<qsizetype>(addressSpace / AddressSpaceOfAJob)
                               : QThread::idealThreadCount();
    const qsizetype threads = std::clamp<qsizetype>(
        std::min<qsizetype>(QThread::idealThreadCount(), room), 1, inputs.size());
    {
        std::vector<std::jthread> pool;
        try {
            for (qsizetype t = 1; t < threads; ++t)
                pool.emplace_back(work);
        } catch (const std::exception &) {
            // A system that gives no more threads draws the batch on those it gave.
        }
        work();
    }
    return report.end() > 0 ? 1 : 0;
}

} // namespace

int runRender(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(renderDescription());
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("the grammar file (several with --out-dir)"),
                                 QStringLiteral("FILE..."));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Write the picture to OUT (%1).").arg(extensionList()),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("out-dir"),
                      QStringLiteral("Draw every FILE into DIR, created when missing, each "
                                     "picture named after its grammar file."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {QStringLiteral("format"),
         QStringLiteral("The pictures' format with --out-dir: %1.").arg(formatValueList(true)),
         QStringLiteral("FORMAT")});
    addLayoutOptions(parser);
    parser.addOption({QStringLiteral("tikz-fragment"),
                      QStringLiteral("Write only the tikzpicture into the .tex file, for a "
                                     "document that loads TikZ and its automata library.")});
    parser.addOption({QStringLiteral("scale"),
                      QStringLiteral("Draw a %1 picture N times as large each way (1 to %2), "
                                     "crisp for print: the same geometry, not enlarged pixels.")
                          .arg(pixelFormatList())
                          .arg(RasterCanvas::MaxScale),
                      QStringLiteral("N")});
    if (const auto exit = parseArguments(parser, arguments, 1, true))
        return *exit;
    const bool batch = parser.isSet(QStringLiteral("out-dir"));
    if (!batch && parser.positionalArguments().size() > 1) {
        printError(QStringLiteral("several grammar files need --out-dir DIR to draw into"));
        return UsageError;
    }

    QString output;
    std::optional<PictureFormat> format;
    if (batch) {
        if (parser.isSet(QStringLiteral("output"))) {
            printError(QStringLiteral("-o OUT names one picture; --out-dir names them after "
                                      "their grammars: give one of the two"));
            return UsageError;
        }
        const QString name = parser.isSet(QStringLiteral("format"))
                                 ? parser.value(QStringLiteral("format"))
                                 : rowText(pictureFormats().front().extension);
        format = formatOfName(name);
        if (!format) {
            printError(
                QStringLiteral("--format takes %1, not \"%2\"").arg(formatValueList(false), name));
            return UsageError;
        }
    } else {
        if (parser.isSet(QStringLiteral("format"))) {
            printError(QStringLiteral("--format goes with --out-dir; with -o the extension of "
                                      "OUT chooses the format"));
            return UsageError;
        }
        if (!parser.isSet(QStringLiteral("output"))) {
            printError(QStringLiteral("missing -o OUT, the picture file to write"));
            return UsageError;
        }
        output = parser.value(QStringLiteral("output"));
        format = pictureFormatOf(output);
        if (!format) {
            printError(unknownExtensionError(output));
            return UsageError;
        }
    }
    const bool fragment = parser.isSet(QStringLiteral("tikz-fragment"));
    if (fragment && *format != PictureFormat::Tikz) {
        printError(batch ? QStringLiteral("--tikz-fragment needs --format tex")
                         : QStringLiteral("--tikz-fragment needs a .tex file to write, not \"%1\"")
                               .arg(output));
        return UsageError;
    }
    const std::optional<int> scale =
        intOption(parser, QStringLiteral("scale"), 1, 1, RasterCanvas::MaxScale);
    if (!scale)
        return UsageError;
    if (*scale > 1 && formatRow(*format).source == FormatSource::Plan) {
        printError(QStringLiteral("--scale draws a %1 picture larger; a %2 file has no pixels")
                       .arg(pixelFormatList(), rowText(formatRow(*format).name)));
        return UsageError;
    }
    const std::optional<LayoutChoice> choice = layoutChoice(parser);
    if (!choice)
        return UsageError;

    // The font is loaded once, here, before any job starts: the font database hands out
    // families from one thread only.
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font) {
        printError(error);
        return 1;
    }
    const RenderSettings settings{*format, *choice, fragment, *font, batch, *scale};
    const QStringList inputs = parser.positionalArguments();
    if (batch)
        return renderBatch(settings, inputs, parser.value(QStringLiteral("out-dir")));

    const RenderResult result = renderOne(settings, inputs.constFirst(), output, QString());
    printLines(result.lines);
    return result.written ? 0 : 1;
}

} // namespace rgfa::cli
