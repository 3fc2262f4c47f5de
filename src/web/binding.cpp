// The page's way into the core: one session of the editor (the tables, the word and the picture)
// and the conversions, each answer plain data for the page. Drawing goes to a canvas that
// records its calls; the page carries them out on its own canvas. Texts for people are not
// the core's: notes, verdicts, problems and collisions go out worded by the core's sentences, in
// the page's language, beside their kinds.

#include "analysis/grammar.h"
#include "analysis/utf8.h"
#include "arrange/arrange.h"
#include "conversions/grammarconversions.h"
#include "conversions/languagecomparison.h"
#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"
#include "drawing/svgwriter.h"
#include "export/dotwriter.h"
#include "export/tikzwriter.h"
#include "generator/generator.h"
#include "layout/layout.h"
#include "layout/picturesize.h"
#include "readability/readability.h"
#include "sentences/sentences.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"
#include "words/wordcheck.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

using emscripten::val;

namespace rgfa::web {

namespace {

// The character each grammar byte stands for; the page gives it from its Windows-1251 decoder,
// so that the module holds no table of its own.
std::array<char32_t, 256> byteCharacters = [] {
    std::array<char32_t, 256> latin1{};
    for (std::size_t i = 0; i < latin1.size(); ++i)
        latin1[i] = static_cast<char32_t>(i);
    return latin1;
}();

// Grammar bytes as a string for the page.
val text(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char b : bytes)
        appendUtf8(utf8, byteCharacters[static_cast<unsigned char>(b)]);
    return val(utf8);
}

// The page's language: the sentences in English from the translation's table, or the Russian
// originals.
bool english = false;

void setEnglish(bool on) {
    english = on;
}

Sentences sentences() {
    Speech speech;
    if (english)
        speech.translate = englishOf;
    speech.decodeByte = [](unsigned char b) { return byteCharacters[b]; };
    return Sentences(std::move(speech));
}

void setByteCharacters(const val &codes) {
    for (std::size_t i = 0; i < byteCharacters.size(); ++i)
        byteCharacters[i] = static_cast<char32_t>(codes[i].as<unsigned>());
}

// The characters the editor's key filter lets through, among the first 128.
std::string typableCharacters() {
    std::string typable;
    for (char32_t c = 0; c < 128; ++c) {
        if (mayType(c))
            typable += static_cast<char>(c);
    }
    return typable;
}

// Records the drawing for the page, with text sizes measured by the page in its font.
class PageCanvas final : public RecordingCanvas {
public:
    PageCanvas(const val &measure, int textHeight) : m_measure(measure), m_height(textHeight) {}

    int textWidth(std::string_view bytes) override {
        std::string key(bytes);
        const auto known = m_widths.find(key);
        if (known != m_widths.end())
            return known->second;
        const int width = m_measure(text(bytes)).as<int>();
        m_widths.emplace(std::move(key), width);
        return width;
    }
    int textHeight(std::string_view) override { return m_height; }

    // The calls as arrays: ["line", x, y], ["pen", r, g, b], ["text", x, y, "a,b"], ...
    val takeCalls() {
        static constexpr std::array<const char *, 10> Names = {
            "pen", "brush", "font", "rect", "ellipse", "round", "poly", "move", "line", "text"};
        val calls = val::array();
        for (const CanvasCall &call : calls_()) {
            val item = val::array();
            item.call<void>("push", val(Names[static_cast<std::size_t>(call.kind)]));
            switch (call.kind) {
            case CallKind::SetPenColor:
            case CallKind::SetBrushColor:
            case CallKind::SetFontColor:
                item.call<void>("push", call.color.red, call.color.green, call.color.blue);
                break;
            default:
                for (const Point &p : call.points)
                    item.call<void>("push", p.x, p.y);
                if (call.kind == CallKind::TextOut)
                    item.call<void>("push", text(call.text));
                break;
            }
            calls.call<void>("push", item);
        }
        clear();
        return calls;
    }

private:
    const std::vector<CanvasCall> &calls_() const { return calls(); }

    val m_measure;
    int m_height;
    std::unordered_map<std::string, int> m_widths;
};

const char *shapeName(StateShape shape) {
    switch (shape) {
    case StateShape::Box:
        return "box";
    case StateShape::Circle:
        return "circle";
    case StateShape::None:
        break;
    }
    return "none";
}

const char *noteKindName(NoteKind kind) {
    switch (kind) {
    case NoteKind::Form:
        return "form";
    case NoteKind::NotARule:
        return "notARule";
    case NoteKind::SpacesOnly:
        return "spacesOnly";
    case NoteKind::BlankRightSide:
        return "blankRightSide";
    case NoteKind::BlankAlternative:
        return "blankAlternative";
    case NoteKind::Misfit:
        return "misfit";
    case NoteKind::NotDrawn:
        return "notDrawn";
    case NoteKind::UndefinedNonterminal:
        return "undefinedNonterminal";
    case NoteKind::DrawingStops:
        return "drawingStops";
    case NoteKind::Unreachable:
        return "unreachable";
    case NoteKind::Unproductive:
        return "unproductive";
    }
    return "";
}

const char *formName(GrammarKind form) {
    switch (form) {
    case GrammarKind::NoRules:
        return "noRules";
    case GrammarKind::RightAndLeftLinear:
        return "rightAndLeft";
    case GrammarKind::RightLinear:
        return "right";
    case GrammarKind::LeftLinear:
        return "left";
    case GrammarKind::Mixed:
        return "mixed";
    }
    return "";
}

const char *problemName(ConversionProblemKind kind) {
    switch (kind) {
    case ConversionProblemKind::None:
        return "";
    case ConversionProblemKind::NoRules:
        return "noRules";
    case ConversionProblemKind::Mixed:
        return "mixed";
    case ConversionProblemKind::TooManyStates:
        return "tooManyStates";
    case ConversionProblemKind::ExpressionTooLong:
        return "expressionTooLong";
    case ConversionProblemKind::ChainTooLong:
        return "chainTooLong";
    case ConversionProblemKind::SetsTooLarge:
        return "setsTooLarge";
    case ConversionProblemKind::InputTooLong:
        return "inputTooLong";
    case ConversionProblemKind::TooManyNonterminals:
        return "tooManyNonterminals";
    }
    return "";
}

const char *collisionName(CollisionKind kind) {
    switch (kind) {
    case CollisionKind::EdgeThroughState:
        return "edgeThroughState";
    case CollisionKind::LabelOnState:
        return "labelOnState";
    case CollisionKind::LabelOnLabel:
        return "labelOnLabel";
    case CollisionKind::StatesOverlap:
        return "statesOverlap";
    case CollisionKind::StateOutside:
        return "stateOutside";
    }
    return "";
}

val problemData(const ConversionProblem &problem) {
    if (!problem)
        return val::null();
    val out = val::object();
    out.set("kind", problemName(problem.kind));
    out.set("limit", static_cast<double>(problem.limit));
    out.set("count", static_cast<double>(problem.count));
    out.set("text", val(sentences().conversionProblem(problem)));
    return out;
}

val noteData(const GrammarNote &note) {
    val out = val::object();
    out.set("line", note.line);
    out.set("kind", noteKindName(note.kind));
    out.set("form", formName(note.form));
    out.set("symbol", text(note.symbol));
    out.set("other", text(note.other));
    out.set("symbolLine", note.symbolLine);
    out.set("otherLine", note.otherLine);
    out.set("stopsDrawing", note.stopsDrawing);
    out.set("emptyLanguage", note.emptyLanguage);
    return out;
}

const char *verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Derived:
        return "derived";
    case Verdict::NotDerived:
        return "notDerived";
    case Verdict::TooLong:
        return "tooLong";
    }
    return "";
}

const char *refusalName(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "";
    case Refusal::NotATerminal:
        return "notATerminal";
    case Refusal::NoRules:
        return "noRules";
    case Refusal::NotInLanguage:
        return "notInLanguage";
    case Refusal::TooLong:
        return "tooLong";
    }
    return "";
}

val wordData(const WordCheck &check) {
    val out = val::object();
    out.set("verdict", verdictName(check.verdict));
    out.set("mixedMethod", check.method == CheckMethod::SubstringTable);
    out.set("word", text(check.word));
    out.set("derivation", val(check.derivation)); // UTF-8 already: "⇒" between forms
    out.set("refusal", refusalName(check.refusal));
    out.set("position", static_cast<double>(check.position));
    out.set("symbol", text(std::string(1, check.symbol)));
    out.set("length", static_cast<double>(check.length));
    out.set("limit", static_cast<double>(check.limit));
    out.set("text", val(sentences().verdict(check)));
    val path = val::array();
    for (const PathState &state : check.path)
        path.call<void>("push", text(std::string(1, state.name)));
    out.set("path", path);
    return out;
}

val stringList(const std::vector<std::string> &items) {
    val out = val::array();
    for (const std::string &item : items)
        out.call<void>("push", text(item));
    return out;
}

// The transition table of an automaton: names, the start (row 0), accepting states and moves.
val dfaData(const Dfa &dfa) {
    val out = val::object();
    out.set("reading", dfa.reading == GrammarReading::Right ? "right" : "left");
    out.set("alphabet", text(dfa.alphabet));
    out.set("names", stringList(dfa.names));
    val accepting = val::array();
    val moves = val::array();
    val members = val::array();
    for (int s = 0; s < dfa.size(); ++s) {
        accepting.call<void>("push", dfa.accepting[static_cast<std::size_t>(s)] != 0);
        val row = val::array();
        for (std::size_t a = 0; a < dfa.alphabet.size(); ++a)
            row.call<void>("push", dfa.move(s, a));
        moves.call<void>("push", row);
        members.call<void>("push", stringList(dfa.members[static_cast<std::size_t>(s)]));
    }
    out.set("accepting", accepting);
    out.set("moves", moves);
    out.set("members", members);
    return out;
}

std::string bytesOf(const val &bytes) {
    return bytes.as<std::string>();
}

GrammarLines linesOf(const val &bytes) {
    return splitLines(bytesOf(bytes));
}

} // namespace

// The editor's document: the tables live as long as the page, so that states keep the places
// they were dragged to while the text changes, as in the window.
class Session {
public:
    //! `measure(text)` gives a text's width in the picture's font, `textHeight` its height.
    Session(val measure, int textHeight) : m_canvas(measure, textHeight) {}

    //! The redraw cycle: analysis, notes, word check, the picture and its word path.
    val redraw(const val &bytes, int width, int height, const val &word) {
        m_width = std::clamp(width, MinPictureSide, MaxPictureSide);
        m_height = std::clamp(height, MinPictureSide, MaxPictureSide);
        m_lines = linesOf(bytes);
        m_word = bytesOf(word);
        val out = val::object();
        m_automaton.log = MessageLog{};
        std::string error;
        try {
            m_grammar.emplace(m_lines);
            m_check = checkWord(*m_grammar, m_word);
            rgfa::redraw(Picture{m_canvas, m_width, m_height}, m_lines, m_automaton);
            m_notes = grammarNotes(m_lines, *m_grammar, m_automaton.stateTable,
                                   m_automaton.transitionTable);
        } catch (const std::exception &e) {
            error = e.what();
        }
        out.set("calls", m_canvas.takeCalls());
        out.set("error", text(error));
        out.set("n", text(m_automaton.fields.n));
        out.set("t", text(m_automaton.fields.t));
        out.set("s", text(m_automaton.fields.s));
        val notes = val::array();
        for (const GrammarNote &note : m_notes)
            notes.call<void>("push", noteData(note));
        out.set("notes", notes);
        // One line a note, each whole, the first on a faulty line naming its fault.
        const Sentences::LineText lineText = [this](int line) {
            std::u32string characters;
            if (line >= 1 && static_cast<std::size_t>(line) <= m_lines.size()) {
                for (const char b : m_lines[static_cast<std::size_t>(line) - 1])
                    characters += byteCharacters[static_cast<unsigned char>(b)];
            }
            return characters;
        };
        val noteLines = val::array();
        for (const std::string &line :
             sentences().noteLines(m_notes, std::numeric_limits<std::size_t>::max(), lineText))
            noteLines.call<void>("push", val(line));
        out.set("noteLines", noteLines);
        out.set("word", wordData(m_check));
        val logLines = val::array();
        for (std::size_t i = 0; i < m_automaton.log.lines().size(); ++i) {
            if (m_automaton.log.kinds()[i] == LogKind::MissingState)
                logLines.call<void>("push", text(m_automaton.log.lines()[i]));
        }
        out.set("log", logLines);
        addPicture(out, error.empty());
        return out;
    }

    //! The picture drawn again from the tables as they stand, with the word's path.
    val repaint() {
        val out = val::object();
        std::string error;
        try {
            const Picture picture{m_canvas, m_width, m_height};
            clearPicture(picture);
            drawDiagram(picture, m_automaton.stateTable, m_automaton.transitionTable,
                        m_automaton.log);
        } catch (const std::exception &e) {
            error = e.what();
        }
        out.set("calls", m_canvas.takeCalls());
        out.set("error", text(error));
        addPicture(out, error.empty());
        return out;
    }

    //! The row of the state under (x, y), or -1; a single row is never dragged.
    int stateAt(int x, int y) const {
        if (m_automaton.stateTable.rowCount() < 2)
            return -1;
        try {
            return rgfa::stateAt(m_automaton.stateTable, x, y).value_or(-1);
        } catch (const std::exception &) {
            return -1; // a cell without a number holds no state to press
        }
    }

    //! Every state's X and Y cells as the table holds them ("" for a state on its grid slot).
    val places() const {
        val out = val::array();
        const StateTable &states = m_automaton.stateTable;
        for (int row = 0; row < states.rowCount(); ++row) {
            val place = val::array();
            place.call<void>("push", val(std::string(states.x(row))));
            place.call<void>("push", val(std::string(states.y(row))));
            out.call<void>("push", place);
        }
        return out;
    }

    //! Writes a state's X and Y cells (both "" for its grid slot); rows past the table's end are
    //! passed over. Returns whether the row exists.
    bool place(int row, const std::string &x, const std::string &y) {
        StateTable &states = m_automaton.stateTable;
        if (row < 0 || row >= states.rowCount())
            return false;
        states.setCell(ColX, row, x);
        states.setCell(ColY, row, y);
        return true;
    }

    //! The size that holds every state and label with the margin to spare.
    val fittedSize() {
        val out = val::object();
        try {
            const DiagramGeometry geometry(m_automaton.stateTable, m_automaton.transitionTable,
                                           m_width, m_height, m_canvas);
            const Point size = rgfa::fittedSize(geometry);
            out.set("width", size.x);
            out.set("height", size.y);
        } catch (const std::exception &e) {
            out.set("error", text(e.what()));
        }
        return out;
    }

    //! "Arrange": new places for every state from the layouts `layout(engine, dot, count)` gives
    //! (an array of [x, y] in points, y upwards; an empty one when it fails), chosen by the
    //! readability score as on the desktop. Gives the places and the picture's size; the tables
    //! are left as they are, so that the page can make the move one step of its undo stack.
    val arrange(const val &layout) {
        val out = val::object();
        const GraphLayout layOut = [&layout](std::string_view engine, const std::string &dot,
                                             int count) {
            const val points = layout(val(std::string(engine)), val(dot), count);
            std::vector<GraphPoint> result;
            const int n = points["length"].as<int>();
            for (int i = 0; i < n; ++i)
                result.push_back({points[i][0].as<double>(), points[i][1].as<double>()});
            return result;
        };
        try {
            if (m_automaton.stateTable.rowCount() > ScoredStateLimit) {
                out.set("tooMany", ScoredStateLimit);
                return out;
            }
            const Arrangement a =
                arrangeDiagram(m_automaton.stateTable, m_automaton.transitionTable, m_width,
                               m_height, m_canvas, layOut);
            val places = val::array();
            for (const Point &p : a.positions) {
                val place = val::array();
                place.call<void>("push", val(std::to_string(p.x)));
                place.call<void>("push", val(std::to_string(p.y)));
                places.call<void>("push", place);
            }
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

    //! The TikZ document (or the tikzpicture alone) of the picture as it stands.
    val tikz(bool fragment) const {
        try {
            return text(writeTikz(plan(), TikzOptions{fragment}));
        } catch (const std::exception &e) {
            return failure(e);
        }
    }

    //! The picture as it stands, without a word's path, as SVG: the core's writer, as
    //! rgfa-cli's, with the texts measured by the page in `family` at `size` (CSS), whose line
    //! has its top `ascent` pixels above the baseline.
    val svg(const std::string &family, const std::string &size, int ascent) {
        try {
            SvgFont font;
            font.family = family;
            font.size = size;
            font.lineSpacing = m_canvas.textHeight({});
            font.ascent = ascent;
            font.textWidth = [this](std::string_view bytes) { return m_canvas.textWidth(bytes); };
            font.decodeByte = [](unsigned char b) { return byteCharacters[b]; };
            SvgWriter writer(std::move(font), m_width, m_height);
            // The drawing's layout pass and log act on copies, as the window's export does.
            StateTable states = m_automaton.stateTable;
            MessageLog log;
            const Picture picture{writer, m_width, m_height};
            clearPicture(picture);
            drawDiagram(picture, states, m_automaton.transitionTable, log);
            return val(writer.finish());
        } catch (const std::exception &e) {
            return failure(e);
        }
    }

    //! The Graphviz digraph of the picture as it stands.
    val dot() const {
        try {
            DotOptions options;
            options.pictureHeight = m_height;
            options.decodeByte = [](unsigned char b) { return byteCharacters[b]; };
            return text(writeDot(plan(), options));
        } catch (const std::exception &e) {
            return failure(e);
        }
    }

    //! The deterministic automaton, its minimum, the regular expression, the equivalent grammar
    //! and both automata's pictures (`width` by `height`).
    val conversions(int width, int height) {
        val out = val::object();
        if (!m_grammar)
            return out;
        const GrammarConversions c = convertGrammar(*m_grammar);
        out.set("problem", problemData(c.dfa.problem));
        if (c.dfa.problem)
            return out;
        out.set("dfa", automatonData(c.dfa.dfa, width, height));
        out.set("minimal", automatonData(c.minimal, width, height));
        out.set("expression", c.expression.problem ? val::null() : val(c.expression.text));
        out.set("expressionProblem", problemData(c.expression.problem));
        out.set("grammar", c.grammar.problem ? val::null() : stringList(c.grammar.lines));
        out.set("grammarProblem", problemData(c.grammar.problem));
        return out;
    }

    //! Compares this grammar's language with another's: equal, or the shortest word one of them
    //! derives and the other does not (`acceptedBy` 0 for this grammar).
    val compare(const val &otherBytes) {
        val out = val::object();
        if (!m_grammar)
            return out;
        const DfaBuild mine = buildDfa(*m_grammar);
        const DfaBuild other = buildDfa(LinearGrammar(linesOf(otherBytes)));
        out.set("problem", problemData(mine.problem));
        out.set("otherProblem", problemData(other.problem));
        if (mine.problem || other.problem)
            return out;
        const LanguageComparison result = compareLanguages(mine.dfa, other.dfa);
        out.set("equal", result.equal);
        out.set("word", text(result.word));
        out.set("acceptedBy", result.acceptedBy);
        return out;
    }

private:
    DiagramPlan plan() const {
        DiagramPlan plan = planDiagram(m_automaton.stateTable, m_automaton.transitionTable);
        requireNoFault(plan);
        return plan;
    }

    static val failure(const std::exception &e) {
        val out = val::object();
        out.set("error", text(e.what()));
        return out;
    }

    // The states as placed, the path over the picture and what hides part of it.
    void addPicture(val &out, bool drawn) {
        val states = val::array();
        val collisions = val::array();
        if (drawn) {
            try {
                const DiagramPlan p =
                    planDiagram(m_automaton.stateTable, m_automaton.transitionTable);
                for (const PlannedState &state : p.states) {
                    val s = val::object();
                    s.set("name", text(state.name));
                    s.set("x", state.x);
                    s.set("y", state.y);
                    s.set("shape", shapeName(state.shape));
                    states.call<void>("push", s);
                }
                const std::optional<PathRows> rows =
                    shownPath(m_check, m_automaton.stateTable, m_automaton.transitionTable);
                if (rows) {
                    drawMarkedPath({m_canvas, m_width, m_height}, m_automaton.stateTable,
                                   m_automaton.transitionTable, rows->edges, rows->states, PathInk,
                                   PathBox);
                } else if (m_grammar && stopShown(m_check, m_automaton.stateTable,
                                                  m_automaton.transitionTable)) {
                    // A refused word's runs up to where they stop, in red, as in the window.
                    const RunTrail trail = m_check.run->trail();
                    const PathRows stop =
                        runRows(*m_grammar, m_automaton.transitionTable, m_check.run->automaton(),
                                trail.states, trail.edges);
                    drawMarkedPath({m_canvas, m_width, m_height}, m_automaton.stateTable,
                                   m_automaton.transitionTable, stop.edges, stop.states, StopInk,
                                   StopBox);
                }
                if (m_automaton.stateTable.rowCount() <= ScoredStateLimit) {
                    for (const Collision &c :
                         findCollisions(m_automaton.stateTable, m_automaton.transitionTable,
                                        m_width, m_height, m_canvas)) {
                        val item = val::object();
                        item.set("kind", collisionName(c.kind));
                        item.set("edge", c.edge);
                        item.set("otherEdge", c.otherEdge);
                        item.set("state", c.state);
                        item.set("otherState", c.otherState);
                        addNames(item, c);
                        item.set("text", val(sentences().collision(c, m_automaton.stateTable,
                                                                   m_automaton.transitionTable)));
                        collisions.call<void>("push", item);
                    }
                }
            } catch (const std::exception &) {
                // The picture itself reported the fault; no path or score over it.
            }
        }
        out.set("states", states);
        out.set("pathCalls", m_canvas.takeCalls());
        out.set("collisions", collisions);
        out.set("width", m_width);
        out.set("height", m_height);
    }

    // The names and labels a collision's sentence gives.
    void addNames(val &item, const Collision &c) const {
        const StateTable &states = m_automaton.stateTable;
        const TransitionTable &transitions = m_automaton.transitionTable;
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

    val automatonData(const Dfa &dfa, int width, int height) {
        val out = dfaData(dfa);
        StateTable states;
        TransitionTable transitions;
        dfaTables(dfa, states, transitions);
        MessageLog log;
        try {
            const Picture picture{m_canvas, width, height};
            clearPicture(picture);
            drawDiagram(picture, states, transitions, log);
        } catch (const std::exception &e) {
            out.set("error", text(e.what()));
        }
        out.set("calls", m_canvas.takeCalls());
        return out;
    }

    PageCanvas m_canvas;
    Automaton m_automaton;
    GrammarLines m_lines;
    std::string m_word;
    std::optional<LinearGrammar> m_grammar;
    WordCheck m_check;
    std::vector<GrammarNote> m_notes;
    int m_width = DefaultPictureSide;
    int m_height = DefaultPictureSide;
};

namespace {

// A batch of random grammars as the window's generation dialog makes them: the same settings
// give the same grammars.
val generate(const std::string &name, int count, int nonterminals, int terminals) {
    RandomSequence random;
    val out = val::array();
    for (int number = 1; number <= std::clamp(count, MinFiles, MaxFiles); ++number) {
        const GeneratedFile file = generateFile(name, number, nonterminals, terminals, random);
        val item = val::object();
        item.set("name", val(file.fileName));
        item.set("text", text(grammarFileBytes(file.lines)));
        out.call<void>("push", item);
    }
    return out;
}

} // namespace

} // namespace rgfa::web

EMSCRIPTEN_BINDINGS(rgfa) {
    using namespace rgfa::web;
    emscripten::function("setByteCharacters", &setByteCharacters);
    emscripten::function("setEnglish", &setEnglish);
    emscripten::function("typableCharacters", &typableCharacters);
    emscripten::function("generate", &generate);
    emscripten::class_<Session>("Session")
        .constructor<val, int>()
        .function("redraw", &Session::redraw)
        .function("repaint", &Session::repaint)
        .function("stateAt", &Session::stateAt)
        .function("places", &Session::places)
        .function("place", &Session::place)
        .function("fittedSize", &Session::fittedSize)
        .function("arrange", &Session::arrange)
        .function("tikz", &Session::tikz)
        .function("dot", &Session::dot)
        .function("svg", &Session::svg)
        .function("conversions", &Session::conversions)
        .function("compare", &Session::compare);
}
