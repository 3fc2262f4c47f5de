#include "session.h"

#include "drawing/pixels.h"
#include "drawing/recolouringcanvas.h"
#include "picturefont.h"
#include "rastercanvas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace rgfa {

namespace {

// Half the state size: the hit area of a state is strictly inside its 30 by 30 box.
constexpr long long HitHalf = 15;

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

// One step of the undo stack: new places for one or more states.
class MoveStatesCommand : public QUndoCommand {
public:
    MoveStatesCommand(Session &session, std::vector<StateMove> moves, const QString &text,
                      bool done)
        : QUndoCommand(text), m_session(session), m_moves(std::move(moves)), m_done(done) {}

    void undo() override { m_session.placeStates(m_moves, true); }
    void redo() override {
        // A drag has already put its state where it ends; pushing it draws nothing again.
        if (m_done) {
            m_done = false;
            return;
        }
        m_session.placeStates(m_moves, false);
    }
    //! Returns whether a row of the step is still in a table of `rows` rows.
    bool touches(int rows) const {
        return std::any_of(m_moves.begin(), m_moves.end(),
                           [rows](const StateMove &m) { return m.row >= 0 && m.row < rows; });
    }

private:
    Session &m_session;
    std::vector<StateMove> m_moves;
    bool m_done;
};

} // namespace

Session::Session(QObject *parent) : QObject(parent) {
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font)
        throw std::runtime_error(error.toStdString());
    m_canvas = std::make_unique<RasterCanvas>(*font, m_width, m_height);
}

Session::~Session() = default;

const QImage &Session::bitmap() const {
    return m_canvas->image();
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
    m_width = pictureSide(width);
    sizeBitmap();
}

void Session::setPictureHeight(int height) {
    m_height = pictureSide(height);
    sizeBitmap();
}

void Session::redraw(const GrammarLines &lines, const std::string &word) {
    sizeBitmap();
    const ChangedOnExit changed(*this);
    m_grammar.emplace(lines);
    m_notes = grammarNotes(lines, *m_grammar);
    checkWord(word);
    rgfa::redraw(picture(), lines, m_automaton);
    drawWordPath();
}

void Session::checkWord(const std::string &word) {
    m_wordCheck = rgfa::checkWord(*m_grammar, word);
}

bool Session::hasPath() const {
    return m_wordCheck.verdict == Verdict::Derived && m_wordCheck.pathOnPicture;
}

void Session::drawWordPath() {
    if (!hasPath())
        return;
    std::vector<int> edges;
    for (const PathEdge &edge : m_wordCheck.edges)
        edges.push_back(m_automaton.transitionTable.findRow(std::string(1, edge.from),
                                                            std::string(1, edge.to)));
    std::vector<int> states;
    for (const PathState &state : m_wordCheck.path)
        states.push_back(state.row);
    // The path stands out in a colour of its own; an exported picture never has it. Its arrows
    // go under the states, as in the diagram, and its states over them.
    Canvas &canvas = *m_canvas;
    RecolouringCanvas highlight(canvas, Color{0, 130, 0}, Color{170, 225, 170});
    const Picture highlighted{highlight, m_width, m_height};
    const StateTable &table = m_automaton.stateTable;
    const TransitionTable &transitions = m_automaton.transitionTable;
    std::vector<int> everyState(static_cast<std::size_t>(table.rowCount()));
    std::iota(everyState.begin(), everyState.end(), 0);
    // States are drawn in the colours the arrows leave behind, which later drawing relies on.
    const auto arrowColours = [](Canvas &target) {
        target.setPenColor(Black);
        target.setBrushColor(White);
        target.setFontColor(Black);
    };
    drawHighlight(highlighted, table, transitions, edges, {});
    arrowColours(canvas);
    drawHighlight(picture(), table, transitions, {}, everyState);
    arrowColours(highlight);
    drawHighlight(highlighted, table, transitions, {}, states);
    arrowColours(canvas);
}

void Session::repaint(bool withPath, MessageLog &log) {
    const ChangedOnExit changed(*this);
    clearPicture(picture());
    drawDiagram(picture(), m_automaton.stateTable, m_automaton.transitionTable, log);
    if (withPath)
        drawWordPath();
}

void Session::repaint(bool withPath) {
    MessageLog scratch;
    repaint(withPath, scratch);
}

void Session::setWord(const std::string &word) {
    if (!m_grammar)
        return;
    checkWord(word);
    // The word is no edit of the grammar: the log stays as it is.
    repaint(true);
}

std::optional<int> Session::pointAt(int x, int y) {
    m_pointedRow.reset();
    const StateTable &states = m_automaton.stateTable;
    if (states.rowCount() == 1)
        return m_pointedRow;
    for (int r = 0; r < states.rowCount(); ++r) {
        const long long sx = textToInt(states.x(r));
        const long long sy = textToInt(states.y(r));
        if (sx - HitHalf < x && x < sx + HitHalf && sy - HitHalf < y && y < sy + HitHalf)
            m_pointedRow = r;
    }
    return m_pointedRow;
}

void Session::press() {
    m_dragActive = m_pointedRow.has_value();
    if (!m_dragActive)
        return;
    const StateTable &states = m_automaton.stateTable;
    m_drag = StateMove{*m_pointedRow, states.x(*m_pointedRow), states.y(*m_pointedRow), {}, {}};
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
    m_undo.push(new MoveStatesCommand(*this, {m_drag}, tr("Перемещение состояния"), true));
}

void Session::moveStates(std::vector<StateMove> moves, const QString &text) {
    m_undo.push(new MoveStatesCommand(*this, std::move(moves), text, false));
}

bool Session::placeStates(const std::vector<StateMove> &moves, bool back) {
    StateTable &states = m_automaton.stateTable;
    bool placed = false;
    for (const StateMove &m : moves) {
        if (m.row < 0 || m.row >= states.rowCount())
            continue;
        states.setCell(ColX, m.row, back ? m.fromX : m.toX);
        states.setCell(ColY, m.row, back ? m.fromY : m.toY);
        placed = true;
    }
    if (placed)
        repaint(true, m_automaton.log);
    return placed;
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
    if (!m_dragActive || !m_pointedRow)
        return;
    m_automaton.stateTable.setCell(ColX, *m_pointedRow, std::to_string(x));
    m_automaton.stateTable.setCell(ColY, *m_pointedRow, std::to_string(y));
    repaint(true, m_automaton.log);
}

} // namespace rgfa
