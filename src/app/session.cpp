#include "session.h"

#include "arrange/arrange.h"
#include "diagramexport.h"
#include "drawing/pixels.h"
#include "layout/layout.h"
#include "layout/plan.h"
#include "marks/wordmarks.h"
#include "picturefont.h"
#include "rastercanvas.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace rgfa {

namespace {

int pictureSide(int side) {
    return std::clamp(side, MinPictureSide, MaxPictureSide);
}

// Emits changed() when a step ends, also when it ends on an error.
class ChangedOnExit {
public:
    explicit ChangedOnExit(Session &session) : m_session(session) {}
    ~ChangedOnExit() { emit m_session.changed(); }
    ChangedOnExit(const ChangedOnExit &) = delete;
    ChangedOnExit &operator=(const ChangedOnExit &) = delete;

private:
    Session &m_session;
};

// One step of the undo stack: new places for one or more states, and maybe a new size.
class MoveStatesCommand : public QUndoCommand {
public:
    MoveStatesCommand(Session &session, std::vector<StateMove> moves, std::optional<SizeMove> size,
                      const QString &text, bool done)
        : QUndoCommand(text), m_session(session), m_moves(std::move(moves)), m_size(size),
          m_done(done) {}

    void undo() override { m_session.placeStates(m_moves, m_size, true); }
    void redo() override {
        // A drag has already put its state where it ends; pushing it draws nothing again.
        if (m_done) {
            m_done = false;
            return;
        }
        m_session.placeStates(m_moves, m_size, false);
    }
    //! Returns whether the step changes the size or a row still in a table of `rows` rows.
    bool touches(int rows) const {
        return m_size || std::any_of(m_moves.begin(), m_moves.end(), [rows](const StateMove &m) {
                   return m.row >= 0 && m.row < rows;
               });
    }

private:
    Session &m_session;
    std::vector<StateMove> m_moves;
    std::optional<SizeMove> m_size;
    bool m_done;
};

std::size_t byteCount(const GrammarLines &lines) {
    std::size_t bytes = 0;
    for (const std::string &line : lines)
        bytes += line.size() + 2;
    return bytes;
}

} // namespace

struct Session::Outcome {
    Automaton automaton;
    std::optional<LinearGrammar> grammar;
    std::vector<GrammarNote> notes;
    WordCheck wordCheck;
    std::shared_ptr<const RunTrail> wordTrail;
    std::vector<Collision> collisions;
    QImage image;
    std::string error;
};

Session::Session(QObject *parent) : QObject(parent) {
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font)
        throw std::runtime_error(error.toStdString());
    m_canvas = std::make_unique<RasterCanvas>(*font, m_width, m_height);
    connect(&m_job, &QFutureWatcher<std::shared_ptr<Outcome>>::finished, this,
            &Session::jobFinished);
    connect(&m_arrangeJob, &QFutureWatcher<std::shared_ptr<ArrangeOutcome>>::finished, this,
            &Session::arrangeFinished);
}

Session::~Session() {
    // The job owns all it works on; only its end is waited for.
    m_pending.reset();
    m_job.waitForFinished();
    if (m_arrangeStop)
        m_arrangeStop->store(true);
    m_arrangeJob.waitForFinished();
}

bool Session::isSlow(const GrammarLines &lines, std::string_view word) {
    // Estimated from the bytes of the grammar and the letters of the word: the analysis, the
    // notes and the drawing grow with the bytes, the word check with bytes times letters (times
    // letters again for a grammar that is neither left- nor right-linear). Below the bounds a
    // cycle takes a few milliseconds.
    constexpr double FrameBytes = 16 * 1024;
    constexpr double FrameWork = 4.0 * 1024 * 1024;
    const double bytes = static_cast<double>(byteCount(lines));
    const double letters = static_cast<double>(word.size());
    return bytes >= FrameBytes || bytes * (letters + 1) * (1 + letters / 64) >= FrameWork;
}

std::shared_ptr<Session::Outcome> Session::work(const Request &request, StateTable states,
                                                QFont font, int width, int height) {
    auto out = std::make_shared<Outcome>();
    out->automaton.stateTable = std::move(states);
    RasterCanvas canvas(font, width, height);
    try {
        out->grammar.emplace(*request.lines);
        out->wordCheck = rgfa::checkWord(*out->grammar, request.word);
        out->wordTrail = stopTrail(out->wordCheck);
        rgfa::redraw(Picture{canvas, width, height}, *request.lines, out->automaton);
        out->notes = grammarNotes(*request.lines, *out->grammar, out->automaton.stateTable,
                                  out->automaton.transitionTable);
        drawWordMarks({canvas, width, height}, out->automaton, &*out->grammar, out->wordCheck,
                      nullptr, out->wordTrail.get());
        // Scored here too: a long label is measured, which a frame has no time for.
        if (out->automaton.stateTable.rowCount() <= ScoredStateLimit)
            out->collisions = findCollisions(out->automaton.stateTable,
                                             out->automaton.transitionTable, width, height, canvas);
    } catch (const std::exception &e) {
        out->error = e.what();
    }
    canvas.swapImage(out->image);
    return out;
}

void Session::startJob(Request request) {
    if (m_jobActive) {
        // The newest text wins: one job runs, and the latest request waits for its end.
        if (m_pending) {
            request.cycle = request.cycle || m_pending->cycle;
        }
        m_pending = std::move(request);
        return;
    }
    m_running = std::move(request);
    m_jobActive = true;
    m_job.setFuture(QtConcurrent::run(&Session::work, m_running, m_automaton.stateTable,
                                      m_canvas->font(), m_width, m_height));
}

void Session::jobFinished() {
    m_jobActive = false;
    const std::shared_ptr<Outcome> out = m_job.future().result();
    if (m_pending && !m_pending->lines) {
        m_pending.reset(); // dropped for a cycle run on the GUI thread since
        return;
    }
    if (!m_pending && out && out->image.size() != QSize(m_width, m_height))
        m_pending = m_running; // the picture was resized meanwhile
    if (m_pending) {
        // A newer request came meanwhile: this result is stale. A cycle it stood for is
        // logged already; the drawing's own lines come with the next one.
        Request next = std::move(*m_pending);
        m_pending.reset();
        next.cycle = next.cycle || m_running.cycle;
        startJob(std::move(next));
        return;
    }
    if (!out)
        return;
    const ChangedOnExit changed(*this);
    sizeBitmap();
    m_automaton.stateTable = std::move(out->automaton.stateTable);
    m_automaton.transitionTable = std::move(out->automaton.transitionTable);
    m_automaton.fields = std::move(out->automaton.fields);
    m_tableLines = m_running.lines;
    if (out->grammar)
        m_grammar = std::move(out->grammar);
    m_notes = std::move(out->notes);
    m_wordCheck = std::move(out->wordCheck);
    m_wordTrail = std::move(out->wordTrail);
    m_run.reset();
    m_collisions = std::move(out->collisions);
    ++m_notesRevision;
    m_canvas->swapImage(out->image);
    if (m_running.cycle) {
        // The cycle's time line went into the log when it was asked for; what the drawing
        // added follows it.
        m_cycleLog = out->automaton.log;
        appendDrawingLines(m_cycleLog);
        m_cycleCurrent = out->error.empty();
    }
    m_cycleWord = m_running.word;
    if (!out->error.empty())
        emit failed(QString::fromUtf8(out->error));
    placeKeptLayout();
}

void Session::cancelJobs() {
    m_pending.reset();
    if (m_jobActive) {
        // The running job cannot be stopped; its result is dropped when it ends.
        m_pending = Request{nullptr, {}, false};
    }
}

void Session::appendDrawingLines(const MessageLog &cycleLog) {
    for (std::size_t i = 1; i < cycleLog.lines().size(); ++i)
        m_automaton.log.append(cycleLog.kinds()[i], cycleLog.lines()[i]);
}

bool Session::repeatsLastCycle(const GrammarLines &lines, const std::string &word) const {
    return m_cycleCurrent && m_cycleLines && word == m_cycleWord && *m_cycleLines == lines &&
           m_canvas->width() == m_width && m_canvas->height() == m_height;
}

const QImage &Session::bitmap() const {
    return m_canvas->image();
}

QImage Session::drawnAt(int scale) const {
    const DiagramSource source{bitmap(), font(), m_automaton.stateTable,
                               m_automaton.transitionTable};
    return diagramBitmap(source, scale, [this](Canvas &canvas) { drawWordPathOn(canvas); });
}

const QFont &Session::font() const {
    return m_canvas->font();
}

Picture Session::picture() {
    return Picture{*m_canvas, m_width, m_height};
}

void Session::sizeBitmap() {
    if (m_canvas->width() != m_width || m_canvas->height() != m_height)
        m_canvas->resize(m_width, m_height);
}

void Session::setPictureWidth(int width) {
    const int before = m_width;
    m_width = pictureSide(width);
    sizeBitmap();
    if (m_width != before)
        emit layoutEdited();
}

void Session::setPictureHeight(int height) {
    const int before = m_height;
    m_height = pictureSide(height);
    sizeBitmap();
    if (m_height != before)
        emit layoutEdited();
}

void Session::redraw(const GrammarLines &lines, const std::string &word) {
    m_run.reset();
    if (!isSlow(lines, word)) {
        cancelJobs();
        sizeBitmap();
        const ChangedOnExit changed(*this);
        m_cycleCurrent = false;
        m_cycleLines = std::make_shared<const GrammarLines>(lines);
        m_tableLines = m_cycleLines;
        m_cycleWord = word;
        ++m_notesRevision;
        m_grammar.emplace(lines);
        checkWord(word);
        m_collisions.clear();
        rgfa::redraw(picture(), lines, m_automaton);
        m_notes =
            grammarNotes(lines, *m_grammar, m_automaton.stateTable, m_automaton.transitionTable);
        drawWordPath();
        scoreDiagram();
        placeKeptLayout();
        return;
    }
    // A long grammar: the cycle is logged now, in its turn, and worked out off the GUI thread.
    // The same text as the cycle before (a load runs two) is not worked out again.
    const bool sameAsPending = m_pending && m_pending->lines && m_pending->cycle &&
                               m_pending->word == word && *m_pending->lines == lines;
    const bool sameAsRunning = !m_pending && m_jobActive && m_running.cycle &&
                               m_running.word == word && *m_running.lines == lines;
    if (sameAsPending || sameAsRunning || (!busy() && repeatsLastCycle(lines, word))) {
        const ChangedOnExit changed(*this);
        m_automaton.log.append(LogKind::AnalysisTime, analysisTimeLine());
        if (!busy()) {
            appendDrawingLines(m_cycleLog);
        }
        return;
    }
    {
        const ChangedOnExit changed(*this);
        m_automaton.log.append(LogKind::AnalysisTime, analysisTimeLine());
    }
    m_cycleCurrent = false;
    m_cycleLines = std::make_shared<const GrammarLines>(lines);
    startJob(Request{m_cycleLines, word, true});
}

void Session::checkWord(const std::string &word) {
    m_run.reset();
    m_wordCheck = rgfa::checkWord(*m_grammar, word);
    m_wordTrail = stopTrail(m_wordCheck);
}

bool Session::startRun() {
    if (busy() || !m_grammar)
        return false;
    m_run = steppedRun(*m_grammar, m_wordCheck);
    return m_run.has_value();
}

bool Session::stepRun() {
    if ((!m_run && !startRun()) || !m_run->step())
        return false;
    repaint(true);
    return true;
}

bool Session::backRun() {
    if (!m_run || !m_run->back())
        return false;
    repaint(true);
    return true;
}

bool Session::restartRun() {
    if (!m_run && !startRun())
        return false;
    m_run->restart();
    repaint(true);
    return true;
}

void Session::stopRun() {
    if (!m_run)
        return;
    m_run.reset();
    repaint(true);
}

bool Session::hasPath() const {
    return wordMarks(m_automaton, m_grammar ? &*m_grammar : nullptr, m_wordCheck, nullptr) !=
           WordMarks::None;
}

void Session::drawWordPath() {
    drawWordPathOn(*m_canvas);
}

void Session::drawWordPathOn(Canvas &canvas) const {
    drawWordMarks({canvas, m_width, m_height}, m_automaton, m_grammar ? &*m_grammar : nullptr,
                  m_wordCheck, run(), m_wordTrail.get());
}

// Measured with the picture's own canvas, so label boxes are as wide as drawn. A diagram that
// stopped on a cell without a number has no score.
void Session::scoreDiagram() {
    ++m_notesRevision;
    m_collisions.clear();
    if (m_automaton.stateTable.rowCount() > ScoredStateLimit)
        return;
    m_collisions = findCollisions(m_automaton.stateTable, m_automaton.transitionTable, m_width,
                                  m_height, *m_canvas);
}

void Session::setPictureSize(int width, int height) {
    m_width = pictureSide(width);
    m_height = pictureSide(height);
    sizeBitmap();
}

namespace {

// A step of the undo stack is named by the window's button that made it.
QString buttonText(const char *caption) {
    return QCoreApplication::translate("TForm1", caption);
}

// The rows whose place differs between the two tables, as moves from one to the other.
std::vector<StateMove> movesTo(const StateTable &before, const StateTable &after) {
    std::vector<StateMove> moves;
    for (int row = 0; row < before.rowCount(); ++row) {
        if (before.x(row) != after.x(row) || before.y(row) != after.y(row))
            moves.push_back({row, std::string(before.x(row)), std::string(before.y(row)),
                             std::string(after.x(row)), std::string(after.y(row))});
    }
    return moves;
}

} // namespace

struct Session::ArrangeOutcome {
    StateTable states;
    TransitionTable transitions;
    Arrangement arranged;
    std::string error;
};

bool Session::arrange() {
    if (!m_grammar)
        return true;
    if (m_automaton.stateTable.rowCount() > ScoredStateLimit)
        return false;
    if (!m_arrangeActive) {
        m_arrangeActive = true;
        emit arrangingChanged(true);
    }
    if (m_arrangeRunning) {
        // The newest request wins: the running one is stopped and its result dropped.
        m_arrangeStop->store(true);
        m_arrangeAgain = true;
        return true;
    }
    startArrange();
    return true;
}

void Session::startArrange() {
    m_arrangeAgain = false;
    m_arrangeRunning = true;
    m_arrangeStop = std::make_shared<std::atomic<bool>>(false);
    auto out = std::make_shared<ArrangeOutcome>();
    out->states = m_automaton.stateTable;
    // The table is not copyable as a whole; its rows are what the arrangement reads.
    const TransitionTable &transitions = m_automaton.transitionTable;
    for (int row = 0; row < transitions.count(); ++row)
        addTransition(out->transitions, transitions.from(row), transitions.labels(row),
                      transitions.to(row));
    m_arrangeJob.setFuture(QtConcurrent::run([out, stop = m_arrangeStop, font = m_canvas->font(),
                                              width = m_width, height = m_height] {
        try {
            RasterCanvas metrics(font, 1, 1);
            out->arranged =
                arrangeDiagram(out->states, out->transitions, width, height, metrics, stop.get());
        } catch (const std::exception &e) {
            out->error = e.what();
        }
        return out;
    }));
}

namespace {

// Whether two diagrams have the same states and edges, wherever the states stand.
bool sameDiagram(const StateTable &a, const TransitionTable &at, const StateTable &b,
                 const TransitionTable &bt) {
    if (a.rowCount() != b.rowCount() || at.count() != bt.count())
        return false;
    for (int row = 0; row < a.rowCount(); ++row) {
        if (a.name(row) != b.name(row) || a.kind(row) != b.kind(row))
            return false;
    }
    for (int row = 0; row < at.count(); ++row) {
        if (at.from(row) != bt.from(row) || at.to(row) != bt.to(row) ||
            at.labels(row) != bt.labels(row))
            return false;
    }
    return true;
}

} // namespace

void Session::arrangeFinished() {
    m_arrangeRunning = false;
    const std::shared_ptr<ArrangeOutcome> out = m_arrangeJob.future().result();
    if (!m_arrangeActive)
        return; // cancelled
    // A grammar typed meanwhile has other states: the arrangement starts again on them.
    const bool stale = !sameDiagram(out->states, out->transitions, m_automaton.stateTable,
                                    m_automaton.transitionTable);
    if (m_arrangeAgain || stale) {
        if (m_automaton.stateTable.rowCount() > ScoredStateLimit || !m_grammar) {
            cancelArrange();
            return;
        }
        startArrange();
        return;
    }
    m_arrangeActive = false;
    // Placed before the end is told, so that the window shows the grown size with it.
    if (out->error.empty() && !out->arranged.positions.empty()) {
        StateTable after = m_automaton.stateTable;
        applyPositions(after, out->arranged.positions);
        changePlaces(movesTo(m_automaton.stateTable, after),
                     {out->arranged.width, out->arranged.height}, buttonText("Упорядочить"));
    }
    emit arrangingChanged(false);
    if (!out->error.empty())
        emit failed(QString::fromUtf8(out->error));
}

void Session::cancelArrange() {
    if (!m_arrangeActive)
        return;
    m_arrangeActive = false;
    m_arrangeAgain = false;
    if (m_arrangeStop)
        m_arrangeStop->store(true);
    emit arrangingChanged(false);
}

void Session::resetPositions() {
    if (!m_grammar)
        return;
    // The grid's slots are written out, so that a redo puts back exactly what the button did.
    StateTable after = m_automaton.stateTable;
    for (int row = 0; row < after.rowCount(); ++row) {
        after.setCell(ColX, row, {});
        after.setCell(ColY, row, {});
    }
    rgfa::placeStates(m_width, after);
    changePlaces(movesTo(m_automaton.stateTable, after), {m_width, m_height}, buttonText("Сетка"));
}

void Session::fitPicture() {
    if (!m_grammar)
        return;
    const Point size = fittedSize(DiagramGeometry(
        m_automaton.stateTable, m_automaton.transitionTable, m_width, m_height, *m_canvas));
    changePlaces({}, size, buttonText("По размеру"));
}

void Session::changePlaces(std::vector<StateMove> moves, Point size, const QString &text) {
    std::optional<SizeMove> sizeMove;
    if (pictureSide(size.x) != m_width || pictureSide(size.y) != m_height)
        sizeMove = SizeMove{m_width, m_height, pictureSide(size.x), pictureSide(size.y)};
    // A button that changes nothing leaves no step to undo, but still shows the diagram.
    if (moves.empty() && !sizeMove) {
        repaint(true, m_automaton.log);
        return;
    }
    moveStates(std::move(moves), text, sizeMove);
}

void Session::repaint(bool withPath, MessageLog &log) {
    const ChangedOnExit changed(*this);
    m_collisions.clear();
    ++m_notesRevision;
    m_cycleCurrent = false;
    clearPicture(picture());
    drawDiagram(picture(), m_automaton.stateTable, m_automaton.transitionTable, log);
    if (withPath)
        drawWordPath();
    scoreDiagram();
}

void Session::repaint(bool withPath) {
    MessageLog scratch;
    repaint(withPath, scratch);
}

void Session::setWord(const std::string &word) {
    m_run.reset();
    if (!m_grammar && !busy())
        return;
    // A long grammar or word is checked off the GUI thread, the newest word winning, and the
    // picture drawn there with its path.
    if (busy() || (m_cycleLines && isSlow(*m_cycleLines, word))) {
        if (m_pending && m_pending->lines) {
            m_pending->word = word;
            return;
        }
        startJob(Request{m_cycleLines, word, false});
        return;
    }
    checkWord(word);
    // The word is no edit of the grammar: the log stays as it is.
    repaint(true);
}

std::optional<int> Session::pointAt(int x, int y) {
    m_pointedRow.reset();
    const StateTable &states = m_automaton.stateTable;
    if (states.rowCount() == 1)
        return m_pointedRow;
    m_pointedRow = stateAt(states, x, y);
    return m_pointedRow;
}

void Session::press() {
    m_dragActive = m_pointedRow.has_value();
    if (!m_dragActive)
        return;
    const StateTable &states = m_automaton.stateTable;
    m_drag = StateMove{*m_pointedRow,
                       std::string(states.x(*m_pointedRow)),
                       std::string(states.y(*m_pointedRow)),
                       {},
                       {}};
}

void Session::release() {
    if (!m_dragActive)
        return;
    m_dragActive = false;
    const StateTable &states = m_automaton.stateTable;
    if (m_drag.row < 0 || m_drag.row >= states.rowCount())
        return;
    m_drag.toX = states.x(m_drag.row);
    m_drag.toY = states.y(m_drag.row);
    if (m_drag.toX == m_drag.fromX && m_drag.toY == m_drag.fromY)
        return;
    m_undo.push(new MoveStatesCommand(*this, {m_drag}, {}, tr("Перемещение состояния"), true));
    emit layoutEdited();
}

void Session::moveStates(std::vector<StateMove> moves, const QString &text,
                         std::optional<SizeMove> size) {
    m_undo.push(new MoveStatesCommand(*this, std::move(moves), size, text, false));
}

bool Session::placeStates(const std::vector<StateMove> &moves, const std::optional<SizeMove> &size,
                          bool back) {
    StateTable &states = m_automaton.stateTable;
    bool placed = false;
    if (size) {
        setPictureSize(back ? size->fromWidth : size->toWidth,
                       back ? size->fromHeight : size->toHeight);
        placed = true;
    }
    for (const StateMove &m : moves) {
        if (m.row < 0 || m.row >= states.rowCount())
            continue;
        states.setCell(ColX, m.row, back ? m.fromX : m.toX);
        states.setCell(ColY, m.row, back ? m.fromY : m.toY);
        placed = true;
    }
    if (placed) {
        repaint(true, m_automaton.log);
        emit layoutEdited();
    }
    return placed;
}

void Session::takeLayout(SavedLayout layout) {
    m_keptLayout = std::move(layout);
    placeKeptLayout();
}

void Session::placeKeptLayout() {
    if (!m_keptLayout || busy() || !m_grammar)
        return;
    const SavedLayout layout = std::move(*m_keptLayout);
    m_keptLayout.reset();
    const LayoutIssue issue = layoutFit(layout, m_automaton.stateTable);
    if (issue.kind == LayoutIssue::Kind::None) {
        applyLayout(layout, m_automaton.stateTable);
        setPictureSize(layout.width, layout.height);
        repaint(true, m_automaton.log);
    }
    emit layoutTaken(issue);
}

std::optional<SavedLayout> Session::currentLayout() const {
    if (busy() || !m_grammar)
        return std::nullopt;
    return captureLayout(m_automaton.stateTable, m_width, m_height);
}

bool Session::undoMove() {
    return stepMoves(true);
}

bool Session::redoMove() {
    return stepMoves(false);
}

bool Session::stepMoves(bool back) {
    if (m_dragActive)
        return false;
    // Steps whose rows a text edit removed change nothing: they are passed over.
    const int rows = m_automaton.stateTable.rowCount();
    while (back ? m_undo.canUndo() : m_undo.canRedo()) {
        const int next = back ? m_undo.index() - 1 : m_undo.index();
        const bool touches =
            static_cast<const MoveStatesCommand *>(m_undo.command(next))->touches(rows);
        if (back)
            m_undo.undo();
        else
            m_undo.redo();
        if (touches)
            return true;
    }
    return false;
}

void Session::dragTo(int x, int y) {
    if (!m_dragActive || !m_pointedRow || busy())
        return;
    m_automaton.stateTable.setCell(ColX, *m_pointedRow, std::to_string(x));
    m_automaton.stateTable.setCell(ColY, *m_pointedRow, std::to_string(y));
    repaint(true, m_automaton.log);
}

} // namespace rgfa
