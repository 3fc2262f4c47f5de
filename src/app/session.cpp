#include "session.h"

#include "arrange/arrange.h"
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
    m_collisions.clear();
    rgfa::redraw(picture(), lines, m_automaton);
    drawWordPath();
    scoreDiagram();
}

// Measured with the picture's own canvas, so label boxes are as wide as drawn. A diagram that
// stopped on a cell without a number has no score.
void Session::scoreDiagram() {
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

bool Session::arrange() {
    if (!m_grammar)
        return true;
    if (m_automaton.stateTable.rowCount() > ScoredStateLimit)
        return false;
    const Arrangement arranged = arrangeDiagram(m_automaton.stateTable, m_automaton.transitionTable,
                                                m_width, m_height, *m_canvas);
    applyPositions(m_automaton.stateTable, arranged.positions);
    setPictureSize(arranged.width, arranged.height);
    repaint(true, m_automaton.log);
    return true;
}

void Session::resetPositions() {
    if (!m_grammar)
        return;
    StateTable &states = m_automaton.stateTable;
    for (int row = 0; row < states.rowCount(); ++row) {
        states.setCell(ColX, row, {});
        states.setCell(ColY, row, {});
    }
    repaint(true, m_automaton.log);
}

void Session::fitPicture() {
    if (!m_grammar)
        return;
    const Point size = fittedSize(DiagramGeometry(
        m_automaton.stateTable, m_automaton.transitionTable, m_width, m_height, *m_canvas));
    setPictureSize(size.x, size.y);
    repaint(true, m_automaton.log);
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
    m_collisions.clear();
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
}

void Session::dragTo(int x, int y) {
    if (!m_dragActive || !m_pointedRow)
        return;
    m_automaton.stateTable.setCell(ColX, *m_pointedRow, std::to_string(x));
    m_automaton.stateTable.setCell(ColY, *m_pointedRow, std::to_string(y));
    repaint(true, m_automaton.log);
}

} // namespace rgfa
