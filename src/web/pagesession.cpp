/*
 * Keeps one grammar, its word and its picture between the page's calls and answers plain
 * JavaScript values. A redraw fills the tables, the check and the notes; the later calls read or
 * alter those members without parsing the text again. Drawing goes into one shared canvas as
 * recorded calls, so the picture's calls are taken out before the word's marks are drawn, and the
 * two reach the page apart. Faults thrown while drawing or arranging are caught and become an
 * "error" field of the answer.
 */
#include "pagesession.h"

#include "analysis/utf8.h"
#include "arrange/arrange.h"
#include "conversions/dfarun.h"
#include "conversions/grammarconversions.h"
#include "drawing/diagram.h"
#include "export/formats.h"
#include "layout/layout.h"
#include "marks/wordmarks.h"
#include "names.h"
#include "pagelayout.h"
#include "readability/readability.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace rgfa::web {

namespace {

// The most notes and collisions an answer carries: the page shows a few hundred
// and how many more there are, so that a grammar of 60,000 faulty lines costs its main thread
// no more than one of 200.
constexpr std::size_t MostShown = 200;

// The tikzpicture alone is told apart from the TikZ document by its file's name.
constexpr const char *TikzFragmentEnding = "-tikzpicture.tex";

// The words the page tells the writers apart by. The switch has no default, so a compiler that
// warns of unhandled enumerators can point here when a source is added.
const char *sourceName(FormatSource source) {
    switch (source) {
    case FormatSource::Bitmap:
        return "bitmap";
    case FormatSource::Canvas:
        return "canvas";
    case FormatSource::Plan:
        return "plan";
    }
    // Reached only by a value that is none of the cases above; it keeps the function returning on
    // every path.
    return "";
}

// The id and the ending are passed in rather than read from the row, because the TikZ row makes
// two entries that share an extension and a name but need ids and file endings of their own.
val formatData(const PictureFormatRow &row, const std::string &id, const std::string &label,
               const std::string &ending) {
    val out = val::object();
    out.set("id", id);
    out.set("extension", std::string(row.extension));
    out.set("ending", ending);
    out.set("name", std::string(row.name));
    out.set("label", label);
    out.set("source", sourceName(row.source));
    return out;
}

// A place is the pair [x, y] of cell texts, not numbers, so that an empty cell reaches the page as
// "" and can come back through place() unchanged.
val placeData(const std::string &x, const std::string &y) {
    val place = val::array();
    place.call<void>("push", val(x));
    place.call<void>("push", val(y));
    return place;
}

} // namespace

// Keeps the order of the core's table; the TikZ row gives its document first and the bare
// tikzpicture directly after it.
val exportFormats() {
    val out = val::array();
    for (const PictureFormatRow &row : pictureFormats()) {
        // Of the canvas-drawn formats the page has SVG's writer only.
        if (row.source == FormatSource::Canvas && row.format != PictureFormat::Svg)
            continue;
        // For a row's usual entry the extension doubles as the id, and the ending is the same text
        // after a dot: "svg" gives the id "svg" and the ending ".svg".
        const std::string extension(row.extension);
        out.call<void>("push", formatData(row, extension, std::string(row.label), "." + extension));
        if (row.format == PictureFormat::Tikz)
            out.call<void>("push", formatData(row, TikzFragmentId,
                                              std::string(row.label) + " (tikzpicture)",
                                              TikzFragmentEnding));
    }
    return out;
}

// The layout function is kept as a JavaScript value and wrapped by pageLayout at the time of
// arranging; the canvas gets the measuring function and the line height at once.
PageSession::PageSession(const val &options)
    : m_canvas(options["measure"], options["textHeight"].as<int>()), m_layout(options["layout"]) {}

// Replaces the text and the size, then runs the whole cycle. A thrown fault does not leave the
// method: the answer still carries the fields, the notes and the word, with the fault's text in
// "error".
val PageSession::redraw(const val &args) {
    // The clamped sides are stored, since place, fit, arrange and the stepping draw or measure
    // later without being given a size.
    m_width = std::clamp(args["width"].as<int>(), MinPictureSide, MaxPictureSide);
    m_height = std::clamp(args["height"].as<int>(), MinPictureSide, MaxPictureSide);
    GrammarLines lines = linesOf(args["bytes"]);
    std::string word = wordOf(args["word"]);
    // Editing the word or the grammar ends the stepping; a redraw of the same text (another
    // size, another language) keeps it.
    if (lines != m_lines || word != m_word)
        m_run.reset();
    // Moved only after the comparison above, which needs the new and the old text both whole.
    m_lines = std::move(lines);
    m_word = std::move(word);
    val out = val::object();
    // The log alone starts anew. The tables stay in the automaton and are handed to the redraw as
    // they are, which is how dragged places can outlive an edit.
    m_automaton.log = MessageLog{};
    std::string error;
    try {
        // The order matters: the check needs the grammar, and the notes need the tables that the
        // redraw has just brought up to date. If building the grammar throws, the optional is left
        // empty, and the code that uses it later tests for that.
        m_grammar.emplace(m_lines);
        m_check = checkWord(*m_grammar, m_word);
        rgfa::redraw(Picture{m_canvas, m_width, m_height}, m_lines, m_automaton);
        m_notes =
            grammarNotes(m_lines, *m_grammar, m_automaton.stateTable, m_automaton.transitionTable);
    } catch (const std::exception &e) {
        error = e.what();
    }
    // Taken outside the try, so what was recorded before a fault goes out with its error, and
    // before addPicture, whose marks are recorded on the same canvas.
    out.set("calls", m_canvas.takeCalls());
    out.set("error", text(error));
    out.set("n", text(m_automaton.fields.n));
    out.set("t", text(m_automaton.fields.t));
    out.set("s", text(m_automaton.fields.s));
    val notes = val::array();
    for (std::size_t i = 0; i < std::min(m_notes.size(), MostShown); ++i)
        notes.call<void>("push", noteData(m_notes[i]));
    out.set("notes", notes);
    // The full number, not the number listed: of 350 notes the array holds 200 and noteCount says
    // 350, from which the page can tell how many are left out. It goes as a double, JavaScript's
    // own number type.
    out.set("noteCount", static_cast<double>(m_notes.size()));
    // One line a note, each whole, the first on a faulty line naming its fault. A line with a
    // character that Windows-1251 has not ("→") comes as the editor holds it, so that the note
    // names that character, not the "?" its byte is.
    const val held = args["lines"];
    // Gives a line's characters for the wording of its note: the editor's own text where the page
    // sent it, else the stored bytes. Both the list as a whole and a single line of it may be
    // missing.
    const Sentences::LineText lineText = [this, &held](int line) {
        if (!held.isUndefined()) {
            if (const val given = held[line]; !given.isUndefined())
                return decodeUtf8(given.as<std::string>());
        }
        std::u32string characters;
        if (line >= 1 && static_cast<std::size_t>(line) <= m_lines.size()) {
            // The cast keeps bytes from 0x80 up positive: where char is signed, 0xE0 would
            // otherwise arrive as -32.
            for (const char b : m_lines[static_cast<std::size_t>(line) - 1])
                characters += byteCharacter(static_cast<unsigned char>(b));
        }
        return characters;
    };
    val noteLines = val::array();
    for (const std::string &line : sentences().noteLines(m_notes, MostShown, lineText))
        noteLines.call<void>("push", val(line));
    out.set("noteLines", noteLines);
    out.set("word", wordData(m_check));
    out.set("run", runData());
    // Marks and collisions are asked for only when the steps above went through; otherwise their
    // lists go out empty.
    addPicture(out, error.empty());
    return out;
}

// Draws the tables as they stand, without analysing the grammar again. Moved states and a step of
// the run both end here, as neither changes the text.
val PageSession::repaint() {
    val out = val::object();
    std::string error;
    try {
        const Picture picture{m_canvas, m_width, m_height};
        clearPicture(picture);
        // The page shows no log: where the drawing stops, the notes say so.
        MessageLog log;
        drawDiagram(picture, m_automaton.stateTable, m_automaton.transitionTable, log);
    } catch (const std::exception &e) {
        error = e.what();
    }
    out.set("calls", m_canvas.takeCalls());
    out.set("error", text(error));
    addPicture(out, error.empty());
    return out;
}

val PageSession::place(const val &args) {
    StateTable &states = m_automaton.stateTable;
    const val moves = args["moves"];
    const int count = moves["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val move = moves[i];
        const int row = move["row"].as<int>();
        // A row may be gone if the table has become shorter since the page sent the move; the
        // other moves still count.
        if (row < 0 || row >= states.rowCount())
            continue;
        // Written as text without parsing. A cell that is no number shows itself when the picture
        // is drawn, as an error in the answer.
        states.setCell(ColX, row, move["place"][0].as<std::string>());
        states.setCell(ColY, row, move["place"][1].as<std::string>());
    }
    return repaint();
}

val PageSession::stateAt(const val &args) const {
    int row = -1;
    // With fewer than two states the search is skipped and the answer is -1.
    if (m_automaton.stateTable.rowCount() >= 2) {
        try {
            // The qualified name is needed: inside the class, plain stateAt means this method and
            // hides the free function.
            row = rgfa::stateAt(m_automaton.stateTable, args["x"].as<int>(), args["y"].as<int>())
                      .value_or(-1);
        } catch (const std::exception &) {
            row = -1; // a cell without a number holds no state to press
        }
    }
    val out = val::object();
    out.set("row", row);
    out.set("places", places(args));
    return out;
}

val PageSession::places(const val &) const {
    val out = val::array();
    const StateTable &states = m_automaton.stateTable;
    for (int row = 0; row < states.rowCount(); ++row)
        out.call<void>("push", placeData(std::string(states.x(row)), std::string(states.y(row))));
    return out;
}

val PageSession::document(const val &) const {
    val out = val::object();
    std::string bytes;
    // The last line gets its LF too: the lines "ab" and "c" become the five bytes "ab\nc\n".
    for (const std::string &line : m_lines)
        bytes += line + '\n';
    // The memory view is a window on the module's own memory and holds only while `bytes` lives,
    // so the answer must carry a copy with a buffer of its own.
    out.set("bytes", val::global("Uint8Array")
                         .new_(emscripten::typed_memory_view(
                             bytes.size(), reinterpret_cast<const unsigned char *>(bytes.data())))
                         .call<val>("slice"));
    const StateTable &states = m_automaton.stateTable;
    val names = val::array();
    for (int row = 0; row < states.rowCount(); ++row)
        names.call<void>("push", text(states.name(row)));
    out.set("states", names);
    out.set("places", places(val::object()));
    out.set("width", m_width);
    out.set("height", m_height);
    return out;
}

// Reports a size without taking it on: m_width and m_height stay until the page sends a redraw.
// The answer has either the two sides or an error.
val PageSession::fit(const val &) {
    val out = val::object();
    try {
        const DiagramGeometry geometry(m_automaton.stateTable, m_automaton.transitionTable, m_width,
                                       m_height, m_canvas);
        const Point size = fittedSize(geometry);
        out.set("width", size.x);
        out.set("height", size.y);
    } catch (const std::exception &e) {
        out.set("error", text(e.what()));
    }
    return out;
}

val PageSession::arrange(const val &) {
    val out = val::object();
    try {
        // Above the limit nothing is tried, and the answer is just the limit itself under
        // "tooMany", so the page can name it.
        if (m_automaton.stateTable.rowCount() > ScoredStateLimit) {
            out.set("tooMany", ScoredStateLimit);
            return out;
        }
        const Arrangement a = arrangeDiagram(m_automaton.stateTable, m_automaton.transitionTable,
                                             m_width, m_height, m_canvas, pageLayout(m_layout));
        val places = val::array();
        // Turned into text so that the places have the form place() reads and the table's cells
        // hold.
        for (const Point &p : a.positions)
            places.call<void>("push", placeData(std::to_string(p.x), std::to_string(p.y)));
        out.set("places", places);
        out.set("width", a.width);
        out.set("height", a.height);
        out.set("setting", val(a.setting));
        out.set("score", a.score);
    } catch (const std::exception &e) {
        out.set("error", text(e.what()));
    }
    return out;
}

// A plan for callers that cannot use a faulty one: it is returned only once requireNoFault has let
// it pass.
DiagramPlan PageSession::plan() const {
    DiagramPlan plan = planDiagram(m_automaton.stateTable, m_automaton.transitionTable);
    requireNoFault(plan);
    return plan;
}

// The states as placed, the word's marks over the picture and what hides part of it.
void PageSession::addPicture(val &out, bool drawn) {
    // These lists are set in the answer whatever happens below, so the page finds the same fields
    // after a failed drawing, only empty.
    val states = val::array();
    val collisions = val::array();
    std::string more;
    if (drawn) {
        try {
            const DiagramPlan p = planDiagram(m_automaton.stateTable, m_automaton.transitionTable);
            for (const PlannedState &state : p.states) {
                val s = val::object();
                s.set("name", text(state.name));
                s.set("x", state.x);
                s.set("y", state.y);
                s.set("shape", nameOf(shapeNames(), state.shape));
                states.call<void>("push", s);
            }
            // The grammar is null when the last text could not be built into one, though the
            // tables may still be drawn. The run is null until its stepping has begun.
            drawWordMarks({m_canvas, m_width, m_height}, m_automaton,
                          m_grammar ? &*m_grammar : nullptr, m_check, run());
            // Above the limit no search is made, so an empty list then means "not looked for"
            // rather than "none found".
            if (m_automaton.stateTable.rowCount() <= ScoredStateLimit) {
                const std::vector<Collision> found =
                    findCollisions(m_automaton.stateTable, m_automaton.transitionTable, m_width,
                                   m_height, m_canvas);
                // The sentence about the rest counts what is cut off here: 230 found gives 200
                // items and a sentence for 30.
                for (std::size_t i = 0; i < std::min(found.size(), MostShown); ++i) {
                    const Collision &c = found[i];
                    val item = val::object();
                    item.set("kind", nameOf(collisionNames(), c.kind));
                    item.set("edge", c.edge);
                    item.set("otherEdge", c.otherEdge);
                    item.set("state", c.state);
                    item.set("otherState", c.otherState);
                    addNames(item, c);
                    item.set("text", val(sentences().collision(c, m_automaton.stateTable,
                                                               m_automaton.transitionTable)));
                    collisions.call<void>("push", item);
                }
                if (found.size() > MostShown)
                    more = sentences().moreNotes(found.size() - MostShown);
            }
        } catch (const std::exception &) {
            // The picture itself reported the fault; no marks or score over it.
        }
    }
    out.set("states", states);
    // Taken even after a fault above, so that half-drawn marks do not stay on the canvas and turn
    // up among the next picture's calls.
    out.set("pathCalls", m_canvas.takeCalls());
    out.set("collisions", collisions);
    out.set("moreCollisions", more);
    out.set("width", m_width);
    out.set("height", m_height);
    // The places with the picture, so that the page holds them for a worker started anew.
    out.set("places", places(val::undefined()));
}

// The names and labels a collision's sentence gives.
void PageSession::addNames(val &item, const Collision &c) const {
    const StateTable &states = m_automaton.stateTable;
    const TransitionTable &transitions = m_automaton.transitionTable;
    // A collision need not involve two states and two edges. An index outside the table gives "",
    // so the item has the same fields for whatever kind it is.
    const auto stateName = [&](int row) {
        return row >= 0 && row < states.rowCount() ? text(states.name(row)) : text("");
    };
    const auto edgeCell = [&](int edge, int column) {
        return edge >= 0 && edge < transitions.count() ? text(transitions.cell(column, edge))
                                                       : text("");
    };
    item.set("stateName", stateName(c.state));
    item.set("otherStateName", stateName(c.otherState));
    item.set("from", edgeCell(c.edge, ColFrom));
    item.set("to", edgeCell(c.edge, ColTo));
    item.set("label", edgeCell(c.edge, ColLabels));
    item.set("otherLabel", edgeCell(c.otherEdge, ColLabels));
}

} // namespace rgfa::web
