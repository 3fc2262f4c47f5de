/*
 * Answers for the automaton panel, which shows two views of one grammar: the DFA at index 0 and
 * the minimal automaton at index 1. The conversions call must come first, as it builds both
 * automata, their tables and the picture sizes that the others use; without a usable DFA those
 * give little or nothing. Places live apart from the tables, are applied before a drawing and so
 * outlast a change of grammar. The construction steps are computed afresh for a call, while a
 * word's run is kept between presses.
 */
#include "panelcalls.h"

#include "conversions/dfarun.h"
#include "drawing/diagram.h"
#include "drawing/grownstates.h"
#include "layout/layout.h"
#include "layout/picturesize.h"
#include "marks/stepmarks.h"
#include "pagelayout.h"

#include <algorithm>
#include <exception>

namespace rgfa::web {

namespace {

// The index into the panel's arrays of states, transitions, places and sizes. Any name other than
// "minimal" means the full DFA.
int viewOf(const val &args) {
    return args["view"].as<std::string>() == "minimal" ? 1 : 0;
}

} // namespace

PanelCalls::PanelCalls(const val &options)
    : m_canvas(options["measure"], options["textHeight"].as<int>()), m_layout(options["layout"]) {}

// The guard the other calls go through. It is null before the first grammar, after a text that
// failed to build (m_grammar is then empty, whatever m_panel still holds) and when the DFA has a
// problem.
PanelCalls::Panel *PanelCalls::panel() {
    return m_grammar && !m_panel.conversions.dfa.problem ? &m_panel : nullptr;
}

// Called again with the same bytes it skips the building and only draws both views anew. A problem
// with the DFA ends the answer early, with "problem" as its one field.
val PanelCalls::conversions(const val &args) {
    val out = val::object();
    GrammarLines lines = linesOf(args["bytes"]);
    // The automata are built again only for another grammar; the views keep their places.
    if (!m_grammar || lines != m_lines) {
        // The lines are stored before the grammar is built. If that throws, m_grammar stays empty,
        // so the next call tries again even for the same text.
        m_lines = std::move(lines);
        // The run was made from the automaton about to be replaced, so it goes with it.
        m_run = Run{};
        m_grammar.reset();
        try {
            m_grammar.emplace(m_lines);
        } catch (const std::exception &e) {
            return failure(e);
        }
        m_panel.conversions = convertGrammar(*m_grammar);
        // Both tables are emptied first, so that after a problem no rows of the former grammar
        // remain. Places and sizes are deliberately untouched here.
        for (int view = 0; view < 2; ++view) {
            m_panel.states[view] = StateTable{};
            m_panel.transitions[view] = TransitionTable{};
            if (!m_panel.conversions.dfa.problem)
                dfaTables(view == 0 ? m_panel.conversions.dfa.dfa : m_panel.conversions.minimal,
                          m_panel.states[view], m_panel.transitions[view]);
        }
    }
    const GrammarConversions &c = m_panel.conversions;
    out.set("problem", problemData(c.dfa.problem));
    Panel *p = panel();
    if (p == nullptr)
        return out;
    for (int view = 0; view < 2; ++view) {
        // A width of 0 marks a view not yet sized. The page's size counts just this once; later
        // calls keep the stored one, which dfaArrange may have changed, and ignore the arguments.
        if (p->width[view] == 0) {
            p->width[view] = std::clamp(args["width"].as<int>(), MinPictureSide, MaxPictureSide);
            p->height[view] = std::clamp(args["height"].as<int>(), MinPictureSide, MaxPictureSide);
        }
    }
    // The two views are recorded on the same canvas one after the other; automatonData takes its
    // calls out before it returns, so the first picture does not run into the second.
    out.set("dfa", automatonData(0));
    out.set("minimal", automatonData(1));
    // The expression and the grammar can fail independently of the DFA and of one another: the
    // failed one is null with its reason beside it, and the rest of the answer stands.
    out.set("expression", c.expression.problem ? val::null() : val(c.expression.text));
    out.set("expressionProblem", problemData(c.expression.problem));
    out.set("grammar", c.grammar.problem ? val::null() : stringList(c.grammar.lines));
    out.set("grammarProblem", problemData(c.grammar.problem));
    return out;
}

namespace {

// The conversions with their steps, and the table of the construction asked for.
struct StepsOf {
    GrammarConversions c;
    int construction = 0; // subsets, rounds, elimination
    const ConversionProblem *problem = nullptr;
    // How many places the stepper can stand on. It stays 0 when there is a problem, and the
    // callers take 0 as "no table, no picture".
    std::size_t places = 0;
};

// Converts the grammar again with the recording on, rather than using the panel's result, which
// was made without asking for steps and perhaps with another completeness.
StepsOf stepsOf(const LinearGrammar &grammar, const val &args) {
    StepsOf s;
    const std::string name = args["construction"].as<std::string>();
    // A name that is neither "rounds" nor "elimination" falls back to the subset construction.
    s.construction = name == "rounds" ? 1 : name == "elimination" ? 2 : 0;
    s.c = convertGrammar(
        grammar, args["complete"].as<bool>() ? Completeness::Complete : Completeness::Partial,
        StepRecording::On);
    // In the order of the construction numbers, so that the number indexes its own problem.
    const ConversionProblem *problems[] = {&s.c.subset.problem, &s.c.rounds.problem,
                                           &s.c.elimination.problem};
    // The earliest cause is reported: a fault of the DFA comes before one of any construction, and
    // for the elimination the expression's problem comes before the elimination's own.
    if (s.c.dfa.problem)
        s.problem = &s.c.dfa.problem;
    else if (s.construction == 2 && s.c.expression.problem)
        s.problem = &s.c.expression.problem;
    else if (*problems[s.construction])
        s.problem = problems[s.construction];
    if (!s.problem)
        s.places = s.construction == 0   ? subsetPlaces(s.c.subset)
                   : s.construction == 1 ? roundPlaces(s.c.rounds)
                                         : eliminationPlaces(s.c.elimination);
    return s;
}

// Words the table in the page's language. Callers come here only when there is at least one place,
// so the construction asked for has no problem.
StepTable tableOf(const StepsOf &s) {
    const Sentences words = sentences();
    return s.construction == 0   ? words.subsetTable(s.c.dfa.dfa, s.c.subset)
           : s.construction == 1 ? words.minimisationTable(s.c.rounds)
                                 : words.eliminationTable(s.c.elimination);
}

val utf8List(const std::vector<std::string> &items) {
    val out = val::array();
    for (const std::string &item : items)
        out.call<void>("push", val(item));
    return out;
}

} // namespace

// One place of a construction: the whole table, the rows that begin a step, and the picture at
// that place. Without a grammar the answer is empty; without places it stops after "problem" and
// "places".
val PanelCalls::steps(const val &args) {
    val out = val::object();
    if (!m_grammar)
        return out;
    const StepsOf s = stepsOf(*m_grammar, args);
    out.set("problem", s.problem ? problemData(*s.problem) : val::null());
    out.set("places", static_cast<int>(s.places));
    if (s.places == 0)
        return out;
    // Brings the place into range: of 5 places, 9 becomes 4 and -1 becomes 0. The negative must go
    // before the cast, which would make it a huge number and so the last place. The return above
    // keeps places - 1 from wrapping round.
    const std::size_t place =
        std::min(static_cast<std::size_t>(std::max(0, args["place"].as<int>())), s.places - 1);
    out.set("place", static_cast<int>(place));
    const StepTable table = tableOf(s);
    out.set("title", val(table.title));
    out.set("header", utf8List(table.header));
    val rows = val::array();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        val row = val::array();
        // Runs over the header's columns, so a row is as wide as the header.
        for (std::size_t c = 0; c < table.header.size(); ++c)
            row.call<void>("push", val(std::string(table.cell(r, c))));
        rows.call<void>("push", row);
    }
    out.set("rows", rows);
    out.set("after", utf8List(table.after));
    // The rows each place has: the subset construction's place 0 has none; an elimination's
    // step takes a row an edge.
    val firsts = val::array();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        // In an elimination an empty first cell marks a row that continues the step above it.
        // First cells "A", "", "B" give [0, 2]; the other constructions list every row.
        if (s.construction != 2 || !table.cell(r, 0).empty())
            firsts.call<void>("push", static_cast<int>(r));
    }
    out.set("firstRows", firsts);
    // The picture: each state where the panel's picture of the automaton has it, at its size;
    // the elimination's states are those of the minimal automaton.
    const int base = s.construction == 2 ? 1 : 0;
    // Tables of this call's own: the recorded conversion may have other states than the panel's,
    // for instance when a complete automaton is asked for, and the panel's tables must not change.
    StateTable placed;
    TransitionTable edges;
    dfaTables(base == 1 ? s.c.minimal : s.c.dfa.dfa, placed, edges);
    Panel *p = panel();
    int width = args["width"].as<int>();
    int height = args["height"].as<int>();
    if (p != nullptr) {
        // The remembered places go in first, then the panel's size replaces the one from the
        // arguments, so the steps line up with the panel's picture.
        p->places[base].apply(placed);
        if (p->width[base] > 0) {
            width = p->width[base];
            height = p->height[base];
        }
        // Tells the page whether dfaArrange has work to do. It asks about the panel's own states,
        // not the copies placed here, because those are what dfaArrange arranges.
        out.set("arrange", p->places[base].newStates(p->states[base]) &&
                               p->states[base].rowCount() <= ScoredStateLimit);
    }
    out.set("width", width);
    out.set("height", height);
    // Comes after the remembered places are in and the width is settled, since it lays out the
    // table for that width.
    placeStates(width, placed);
    StepPicture step;
    if (s.construction == 0)
        subsetPicture(s.c.dfa.dfa, s.c.subset, place, step);
    else if (s.construction == 1)
        roundPicture(s.c.dfa.dfa, s.c.rounds, place, step);
    else
        eliminationPicture(s.c.elimination, place, step);
    // A fault in the drawing costs only the picture: the table is already in the answer, and what
    // was recorded goes out with the error.
    try {
        const Picture picture{m_canvas, width, height};
        clearPicture(picture);
        drawStepPicture(picture, step, placed);
    } catch (const std::exception &e) {
        out.set("error", text(e.what()));
    }
    out.set("calls", m_canvas.takeCalls());
    return out;
}

// The same table as steps() shows, whole and as one text for copying or saving, so it needs no
// place and draws nothing.
val PanelCalls::stepsTable(const val &args) {
    val out = val::object();
    if (!m_grammar)
        return out;
    const StepsOf s = stepsOf(*m_grammar, args);
    out.set("problem", s.problem ? problemData(*s.problem) : val::null());
    if (s.places == 0)
        return out;
    const std::string format = args["format"].as<std::string>();
    out.set("text", val(formatTable(tableOf(s), format == "tex"  ? TableFormat::Latex
                                                : format == "md" ? TableFormat::Markdown
                                                                 : TableFormat::Text)));
    return out;
}

// Moves the kept run by one action and answers its sentence, its state and the marked picture.
// Where there is nothing to show, "line" is the only field.
val PanelCalls::dfaStep(const val &args) {
    val out = val::object();
    const std::string view = args["view"].as<std::string>();
    const std::string word = wordOf(args["word"]);
    const std::string action = args["action"].as<std::string>();
    if (panel() == nullptr) {
        out.set("line", val(""));
        return out;
    }
    Run &runs = m_run;
    const Dfa &dfa = view == "minimal" ? m_panel.conversions.minimal : m_panel.conversions.dfa.dfa;
    // The run goes on only for the same view and word. Otherwise a new one is made and the action
    // still applies to it, so "step" after a changed word reads the new word's first letter at
    // once.
    if (args["fresh"].as<bool>() || !runs.run || runs.view != view || runs.word != word) {
        runs.run = dfaRun(dfa, word);
        runs.view = view;
        runs.word = word;
    }
    // No run could be made for this word; the sentence says why, and the next press tries again.
    if (!runs.run) {
        out.set("line", val(sentences().notLetters()));
        return out;
    }
    WordRun &r = *runs.run;
    // Anything but "step" and "back" restarts the run.
    if (action == "step")
        r.step();
    else if (action == "back")
        r.back();
    else
        r.restart();
    // Going back past the start leaves a run that has not begun; it is shown as no run at all.
    if (!r.begun()) {
        out.set("line", val(""));
        return out;
    }
    out.set("line", val(sentences().runLine(r)));
    out.set("run", runState(r));
    // The automaton drawn as the panel draws it, with the run's marks over it.
    const val drawn = automatonData(view == "minimal" ? 1 : 0, &r);
    // Only the picture's fields are passed on, not the automaton's description. A field that was
    // not set, such as "error" after a clean drawing, is left out rather than copied as undefined.
    for (const char *key : {"calls", "pathCalls", "error", "width", "height"}) {
        if (!drawn[key].isUndefined())
            out.set(key, drawn[key]);
    }
    return out;
}

// Describes and draws one view, with the run's marks when a run is given. It needs conversions to
// have filled the tables and the size. The view's state table is written to, as the places are put
// into it before the plan is made.
val PanelCalls::automatonData(int view, const WordRun *run) {
    Panel &panel = m_panel;
    val out = dfaData(view == 0 ? panel.conversions.dfa.dfa : panel.conversions.minimal);
    StateTable &states = panel.states[view];
    const TransitionTable &transitions = panel.transitions[view];
    const int width = panel.width[view];
    const int height = panel.height[view];
    out.set("width", width);
    out.set("height", height);
    out.set("arrange",
            panel.places[view].newStates(states) && states.rowCount() <= ScoredStateLimit);
    MessageLog log;
    try {
        // The order is fixed: remembered places, then the layout for the width, then the plan,
        // which reads the finished cells.
        panel.places[view].apply(states);
        placeStates(width, states);
        const DiagramPlan plan = planDiagram(states, transitions);
        const Picture picture{m_canvas, width, height};
        clearPicture(picture);
        // A state is named by a set, such as {B,#}: each grows to hold its name.
        drawPlanGrownToNames(picture, plan, log);
        // Taken before the marks are drawn, so that they arrive apart as "pathCalls" and the page
        // can lay them over the picture.
        out.set("calls", m_canvas.takeCalls());
        // One half size a state, in the plan's order, so the loop below can pair them by index.
        // The page learns from it how far a grown state reaches.
        const std::vector<int> halves = grownHalfSizes(plan, m_canvas);
        val placed = val::array();
        for (std::size_t i = 0; i < plan.states.size(); ++i) {
            val s = val::object();
            s.set("name", text(plan.states[i].name));
            s.set("x", plan.states[i].x);
            s.set("y", plan.states[i].y);
            s.set("half", halves[i]);
            placed.call<void>("push", s);
        }
        out.set("states", placed);
        if (run != nullptr) {
            // Over the automaton, the state a run of it reached and the moves just taken.
            const PathRows rows = dfaRunRows(*run, states, transitions);
            // The sizing must match the picture's: the states below were grown to their names, and
            // marks of the plain size would not meet their outlines.
            drawMarkedPath(picture, states, transitions, rows.edges, rows.states, StepInk, StepBox,
                           StateSizing::GrownToNames);
            out.set("pathCalls", m_canvas.takeCalls());
        }
    } catch (const std::exception &e) {
        out.set("error", text(e.what()));
        out.set("calls", m_canvas.takeCalls());
    }
    return out;
}

// Arranges a view if it has states not yet arranged, then draws it either way. Without a panel or
// before the first sizing the answer is an empty object.
val PanelCalls::dfaArrange(const val &args) {
    Panel *p = panel();
    if (p == nullptr || p->width[0] == 0)
        return val::object();
    const int view = viewOf(args);
    StateTable &states = p->states[view];
    std::string error;
    // The limit is tested first, so for too large an automaton takeNewStates is not even called.
    if (states.rowCount() <= ScoredStateLimit && p->places[view].takeNewStates(states)) {
        try {
            p->places[view].apply(states);
            placeStates(p->width[view], states);
            const Arrangement a = arrangeDiagram(states, p->transitions[view], p->width[view],
                                                 p->height[view], m_canvas, pageLayout(m_layout));
            // With no positions in the result, the view keeps its places and its size.
            if (!a.positions.empty()) {
                p->places[view].arranged(states, a.positions, false);
                // The view takes over the arrangement's size, and later calls draw at it, as
                // conversions sets only a size that is still 0.
                p->width[view] = std::clamp(a.width, MinPictureSide, MaxPictureSide);
                p->height[view] = std::clamp(a.height, MinPictureSide, MaxPictureSide);
            }
        } catch (const std::exception &e) {
            error = e.what();
        }
    }
    // Drawn even after a failed arrangement, with the places there were; that failure's text then
    // replaces any error the drawing reported.
    val out = automatonData(view);
    if (!error.empty())
        out.set("error", text(error));
    return out;
}

// Answers the row in the view's table, or -1 for none. It reads the cells that the last drawing of
// the view filled in.
val PanelCalls::dfaStateAt(const val &args) {
    Panel *p = panel();
    if (p == nullptr)
        return val(-1);
    try {
        return val(rgfa::stateAt(p->states[viewOf(args)], args["x"].as<int>(), args["y"].as<int>())
                       .value_or(-1));
    } catch (const std::exception &) {
        return val(-1); // a cell without a number holds no state to press
    }
}

val PanelCalls::dfaPlace(const val &args) {
    Panel *p = panel();
    if (p == nullptr)
        return val::object();
    const int view = viewOf(args);
    // A row outside the table moves nothing, yet the view is still drawn. The place is remembered
    // by the state's name, not its row, so it can find the state again after the tables are
    // rebuilt. In a picture 400 wide, x = 450 becomes 399 and x = -5 becomes 0.
    const int row = args["row"].as<int>();
    // A state stays inside the picture, however far the pointer goes.
    if (row >= 0 && row < p->states[view].rowCount())
        p->places[view].drag(p->states[view].name(row),
                             std::clamp(args["x"].as<int>(), 0, p->width[view] - 1),
                             std::clamp(args["y"].as<int>(), 0, p->height[view] - 1));
    return automatonData(view);
}

} // namespace rgfa::web
