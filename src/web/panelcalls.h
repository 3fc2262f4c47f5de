#pragma once

// The automaton panel's calls, in a module of their own that the page's worker loads at the
// panel's first opening: the deterministic automaton of the editor's grammar, its minimum, the
// regular expression and the equivalent grammar; the panel's pictures, arranged, dragged and
// stepped; and each construction's steps. Their names are those of the page's protocol table
// (web/src/protocol.ts) that need "panel".

#include "arrange/arrange.h"
#include "arrange/keptplaces.h"
#include "conversions/grammarconversions.h"
#include "marshal.h"
#include "words/lineargrammar.h"
#include "words/wordrun.h"

#include <emscripten/val.h>

#include <optional>
#include <string>

namespace rgfa::web {

class PanelCalls {
public:
    //! `options`: measure(text) gives a text's width in the picture's font, textHeight its
    //! line's height; layout(engine, dot, count) Graphviz's node centres, as for PageSession.
    explicit PanelCalls(const val &options);

    //! The grammar of the session's document { bytes }, which the worker adds to the call's
    //! arguments (the editor's text as last drawn): its deterministic automaton, its minimum, the
    //! regular expression, the equivalent grammar and both automata's pictures, { width } by
    //! { height } until arranged. The panel's pictures are RG-FA's own views, as the DFA
    //! window's: each state grown to hold its name, at the place it was arranged or dragged
    //! to, kept by name while the grammar changes; `arrange` says that the view's set of states
    //! is new. The other calls work on the grammar of the last of these.
    val conversions(const val &args);
    //! Arranges the view { view } ("dfa" or "minimal") with Graphviz's layouts, as the DFA
    //! window arranges its own, when its set of states is new; states dragged by hand stay.
    //! Answers the view's automaton and picture, as `conversions` does.
    val dfaArrange(const val &args);
    //! The row of the view's state under { view, x, y }, or -1.
    val dfaStateAt(const val &args);
    //! The view's state { row } of { view } dragged to { x, y }: the view drawn again.
    val dfaPlace(const val &args);
    //! The panel's own word { word } stepped on the view { view } by { action } ("step",
    //! "back", "restart"; { fresh } begins a new run): { line, run, calls, pathCalls, width,
    //! height }.
    val dfaStep(const val &args);
    //! One construction's steps ("subsets", "rounds" or "elimination"; `complete` keeps the
    //! trap state) as a table, with the picture of what place `place` has built, each state
    //! where the view of its automaton has it.
    val steps(const val &args);
    //! A construction's table as "text", "tex" or "md", for the clipboard.
    val stepsTable(const val &args);

private:
    // The automata of the grammar, and what each view (0 the DFA, 1 the minimal DFA) keeps
    // while the grammar changes: its states' places and its picture's size (0 until given).
    struct Panel {
        GrammarConversions conversions;
        StateTable states[2];
        TransitionTable transitions[2];
        KeptPlaces places[2];
        int width[2] = {0, 0};
        int height[2] = {0, 0};
    };
    // The panel's word, stepped on one of its automata.
    struct Run {
        std::string view;
        std::string word;
        std::optional<WordRun> run;
    };

    //! The panel, or null without a grammar or an automaton.
    Panel *panel();
    //! A view's table and picture; with `run`, the picture's marks of where it stands apart.
    val automatonData(int view, const WordRun *run = nullptr);

    PageCanvas m_canvas;
    val m_layout;
    GrammarLines m_lines;
    std::optional<LinearGrammar> m_grammar;
    Panel m_panel;
    Run m_run;
};

} // namespace rgfa::web
