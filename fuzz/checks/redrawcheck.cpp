/*
 * Drives the whole redraw from fuzz bytes. parseRedrawInput decodes a size, drags and grammar;
 * runRedraws then performs the same sequence of drawings on whichever canvas it is given. Each of
 * the two public checks supplies its canvas and a callback that tests that canvas after every
 * drawing. The tables in the Automaton persist through the sequence, so positions set by a drag
 * are still there for the next drawing.
 */
#include "redrawcheck.h"

#include "drawing/diagram.h"
#include "drawing/pixels.h"
#include "drawing/recordingcanvas.h"
#include "rastercanvas.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace rgfa::fuzz {

namespace {

// Reads little-endian numbers from the front of the bytes and yields zeros past the end, so every
// input, even an empty one, can be parsed. It holds only a view, so the bytes must outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    // The bytes 0x34 0x12 read with count 2 give 0x1234. count must not exceed 4, as a shift by 32
    // would be undefined.
    std::uint32_t take(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t byte =
                m_at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at]) : 0;
            // m_at stops at the size and never passes it; substr in rest() would throw for a
            // larger offset.
            m_at = m_at < m_bytes.size() ? m_at + 1 : m_at;
            value |= byte << (8 * i);
        }
        return value;
    }
    std::string_view rest() const { return m_bytes.substr(m_at); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// Four bytes are consumed in both modes, which keeps a drag at a fixed length. The raw value
// 0x0001ffff gives 131071 in full range and -1 in 16 bits.
int coordinate(Reader &reader, bool fullRange) {
    const std::uint32_t raw = reader.take(4);
    return fullRange ? static_cast<int>(static_cast<std::int32_t>(raw))
                     : static_cast<int>(static_cast<std::int16_t>(raw & 0xffffu));
}

// Checks made after every drawing; empty text when all hold.
using AfterDraw = std::function<std::string()>;

// Relies on textToInt throwing for a cell that holds no number, and turns the exception into a
// sentence naming the row.
std::string checkPositions(const StateTable &states) {
    for (int row = 0; row < states.rowCount(); ++row) {
        try {
            textToInt(states.x(row));
            textToInt(states.y(row));
        } catch (const std::runtime_error &e) {
            return "row " + std::to_string(row) + " has no position after drawing: " + e.what();
        }
    }
    return {};
}

// Redraws the grammar, moves states one drag at a time, drawing after each as dragging does
// (no new analysis), and redraws once more, where the moved states keep their places.
std::string runRedraws(const RedrawInput &input, Canvas &canvas, Automaton &a,
                       const AfterDraw &afterDraw) {
    const Picture picture{canvas, input.width, input.height};
    const GrammarLines lines = splitLines(input.grammar);
    // One drawing with its checks. With analyseToo false the tables are drawn as they stand, so
    // the coordinates just written by a drag are what gets drawn.
    const auto step = [&](bool analyseToo) -> std::string {
        const std::size_t logBefore = a.log.lines().size();
        try {
            if (analyseToo) {
                redraw(picture, lines, a);
            } else {
                clearPicture(picture);
                drawDiagram(picture, a.stateTable, a.transitionTable, a.log);
            }
        } catch (const std::exception &e) {
            return std::string("the drawing threw: ") + e.what();
        }
        // Counts only the lines of this step. Should the log shrink, the unsigned difference wraps
        // to a huge value and is reported too.
        const std::size_t written = a.log.lines().size() - logBefore;
        if (written > (analyseToo ? 2u : 1u))
            return "one drawing wrote " + std::to_string(written) + " log lines";
        if (std::string problem = checkPositions(a.stateTable); !problem.empty())
            return problem;
        return afterDraw();
    };

    if (std::string problem = step(true); !problem.empty())
        return "first redraw: " + problem;
    for (const Drag &drag : input.drags) {
        // The first step has already analysed the grammar, and the table then has at least its
        // final '#' row, so the divisor is not zero. Row byte 7 with three rows picks row 1.
        const int row = drag.row % a.stateTable.rowCount();
        a.stateTable.setCell(ColX, row, std::to_string(drag.x));
        a.stateTable.setCell(ColY, row, std::to_string(drag.y));
        if (std::string problem = step(false); !problem.empty())
            return "drawing after a drag: " + problem;
    }
    if (std::string problem = step(true); !problem.empty())
        return "last redraw: " + problem;
    return {};
}

} // namespace

// The order of the take calls is the input format: changing it gives saved inputs another meaning.
// A remainder of 0 to 1995 plus 5 gives sizes from 5 to 2000; the raw value 2000 gives 9.
RedrawInput parseRedrawInput(std::string_view bytes) {
    Reader reader(bytes);
    RedrawInput input;
    input.width = 5 + static_cast<int>(reader.take(2) % 1996);
    input.height = 5 + static_cast<int>(reader.take(2) % 1996);
    const int drags = static_cast<int>(reader.take(1) % 8);
    for (int i = 0; i < drags; ++i) {
        Drag drag;
        drag.row = static_cast<int>(reader.take(1));
        const std::uint32_t selector = reader.take(1);
        drag.x = coordinate(reader, (selector & 1u) != 0);
        drag.y = coordinate(reader, (selector & 2u) != 0);
        input.drags.push_back(drag);
    }
    input.grammar = std::string(reader.rest());
    return input;
}

// The callback holds a reference to canvas, so both must stay in this scope while runRedraws
// works.
std::string checkRedrawRecorded(const RedrawInput &input) {
    RecordingCanvas canvas;
    const AfterDraw colours = [&canvas]() -> std::string {
        if (canvas.colors() != CanvasColors{})
            return "the drawing left the canvas without a black pen, white brush and black font";
        return {};
    };
    Automaton a;
    if (std::string problem = runRedraws(input, canvas, a, colours); !problem.empty())
        return problem;
    // Every state has its place now, so drawing the same tables twice must draw the same.
    canvas.clear();
    drawDiagram({canvas, input.width, input.height}, a.stateTable, a.transitionTable, a.log);
    // The calls are copied out, because the next clear() empties the canvas's own list.
    const std::vector<CanvasCall> once = canvas.calls();
    canvas.clear();
    drawDiagram({canvas, input.width, input.height}, a.stateTable, a.transitionTable, a.log);
    if (canvas.calls() != once)
        return "drawing the same tables twice drew different calls";
    return {};
}

// Shares runRedraws with the recorded check; only the canvas and the test after each drawing
// differ.
std::string checkRedrawRaster(const RedrawInput &input, const QFont &font) {
    RasterCanvas canvas(font, input.width, input.height);
    const AfterDraw size = [&]() -> std::string {
        if (canvas.width() != input.width || canvas.height() != input.height)
            return "the bitmap is " + std::to_string(canvas.width()) + " by " +
                   std::to_string(canvas.height()) + " pixels";
        return {};
    };
    Automaton a;
    return runRedraws(input, canvas, a, size);
}

} // namespace rgfa::fuzz
