#pragma once

// The page's editor document in the core: the tables, the word and the picture, kept as long as
// the page, so that states keep the places they were dragged to while the text changes, as in
// the window. Each call takes one object of arguments and answers plain data: the page's
// protocol table (web/src/protocol.ts) names these calls, and the worker forwards by it.

#include "analysis/automaton.h"
#include "arrange/arrange.h"
#include "arrange/keptplaces.h"
#include "conversions/dfa.h"
#include "conversions/grammarconversions.h"
#include "layout/picturesize.h"
#include "layout/plan.h"
#include "marshal.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rgfa::web {

class PageSession {
public:
    //! `options`: measure(text) gives a text's width in the picture's font; textHeight its
    //! line's height, ascent its top above the baseline; family and size the font as CSS names
    //! it (for SVG); layout(engine, dot, count) Graphviz's node centres (for Arrange).
    explicit PageSession(const val &options);

    //! The redraw cycle: analysis, notes, word check, the picture and its word's marks.
    //! { bytes, width, height, word }
    val redraw(const val &args);
    //! Writes states' X and Y cells ("" for the grid slot) and draws the picture again.
    //! { moves: [{ row, place: [x, y] }] }; rows past the table's end are passed over.
    val place(const val &args);
    //! The row of the state under { x, y } (-1 for none; a single row is never dragged), with
    //! every state's place.
    val stateAt(const val &args) const;
    //! Every state's X and Y cells as the table holds them ("" for a state on its grid slot).
    val places(const val &args) const;
    //! The size that holds every state and label with the margin to spare.
    val fit(const val &args);
    //! New places for every state from Graphviz's layouts, chosen by the readability score as
    //! on the desktop; the tables are left as they are, so that the page can make the move one
    //! step of its undo stack.
    val arrange(const val &args);
    //! The picture as it stands, without a word's marks, in the format { format } of
    //! exportFormats(): { text } or { error }.
    val write(const val &args);
    //! The deterministic automaton, its minimum, the regular expression, the equivalent
    //! grammar and both automata's pictures, { width } by { height } until arranged. The
    //! panel's pictures are RG-FA's own views, as the DFA window's: each state grown to hold
    //! its name, at the place it was arranged or dragged to, kept by name while the grammar
    //! changes; `arrange` says that the view's set of states is new.
    val conversions(const val &args);
    //! Arranges the panel's view { view } ("dfa" or "minimal") with Graphviz's layouts, as the
    //! DFA window arranges its own, when its set of states is new; states dragged by hand stay.
    //! Answers the view's automaton and picture, as `conversions` does.
    val dfaArrange(const val &args);
    //! The row of the panel's state under { view, x, y }, or -1.
    val dfaStateAt(const val &args);
    //! The panel's state { row } of { view } dragged to { x, y }: the view drawn again.
    val dfaPlace(const val &args);
    //! One construction's steps ("subsets", "rounds" or "elimination"; `complete` keeps the
    //! trap state) as a table, with the picture of what place `place` has built.
    val steps(const val &args);
    //! A construction's table as "text", "tex" or "md", for the clipboard.
    val stepsTable(const val &args);
    //! Grades this grammar's language against the one of `other` (a grammar when it holds
    //! "->", else a regular expression), as rgfa-cli grade does with `other` as the key.
    val grade(const val &args);
    //! The canonical text of the minimal automaton of `other`, or of this grammar when there
    //! is none: what a practice link without hints keeps a digest of.
    val canonical(const val &args);

    // The word stepped, the words table's list, expressions and Fix (pagewords.cpp).

    //! "Шаг": reads the next letter of the checked word through the grammar's automaton (the
    //! first press begins the run); { moved, run, picture } with the stepping's marks.
    val step(const val &args);
    //! "Назад": takes back the last letter read.
    val back(const val &args);
    //! "Сначала": the run back at its start.
    val restart(const val &args);
    //! The automaton panel's own word { word } stepped on the view { view } ("dfa" or
    //! "minimal") by { action } ("step", "back", "restart"; { fresh } begins a new run), drawn
    //! { width } by { height }: { line, run, calls, pathCalls }.
    val dfaStep(const val &args);
    //! The grammar of the regular expression { text }: { lines } or { error }.
    val fromExpression(const val &args);
    //! Whether "Исправить" mends a line the notes name, given the lines as the editor holds
    //! them { lines: [{ line, text }] }.
    val fixable(const val &args) const;
    //! The editor's { text } with every line the fix mends rewritten.
    val fixText(const val &args) const;
    //! Adds the words of a list file's { bytes } (read from { file }, "" for a paste) to the
    //! list, or { replace }s it: { total, error }.
    val listAdd(const val &args);
    //! Begins checking the list again against the grammar of the last redraw.
    val listRestart(const val &args);
    //! Checks the next { count } words of the list.
    val listCheck(const val &args);
    //! How far the check is: { total, checked, passed, failed, summary }.
    val listProgress(const val &args);
    //! The rows { from } on, { count } of them, worded in the page's language.
    val listRows(const val &args);
    //! The list as a list file's bytes, as the window writes it.
    val listSave(const val &args);

private:
    struct WordsList;
    struct DfaRuns;
    struct Panel {
        bool built = false;
        GrammarLines lines;
        GrammarConversions conversions;
        StateTable states[2];
        TransitionTable transitions[2];
        // What a view keeps while the grammar changes: its states' places and its picture's size
        // (0 until the page gives one).
        KeptPlaces places[2];
        int width[2] = {0, 0};
        int height[2] = {0, 0};
    };
    //! The automaton panel's automata of the grammar of the last redraw, built again only for
    //! another grammar, with the places its views keep; null without a grammar or an automaton.
    Panel *panel();
    WordsList &wordsList();
    //! The run being stepped, or null when none is.
    const WordRun *run() const;
    val stepped(bool moved);
    //! The run being stepped as the page shows it, or null.
    val runData() const;

    DiagramPlan plan() const;
    val repaint();
    void addPicture(val &out, bool drawn);
    void addNames(val &item, const Collision &c) const;
    //! A panel view's table and picture (0 the DFA, 1 the minimal DFA); with `run`, the
    //! picture's marks of where it stands apart.
    val automatonData(Panel &panel, int view, const WordRun *run = nullptr);
    //! Graphviz's layouts, as the page's worker makes them.
    GraphLayout graphLayout() const;
    val svg(int scale);

    PageCanvas m_canvas;
    val m_layout;
    std::string m_family;
    std::string m_size;
    int m_ascent;
    Automaton m_automaton;
    GrammarLines m_lines;
    std::string m_word;
    std::optional<LinearGrammar> m_grammar;
    WordCheck m_check;
    std::vector<GrammarNote> m_notes;
    int m_width = DefaultPictureSide;
    int m_height = DefaultPictureSide;
    std::optional<WordRun> m_run; // the word being stepped; a redraw ends it
    std::shared_ptr<WordsList> m_list;
    std::shared_ptr<DfaRuns> m_dfaRuns;
    std::shared_ptr<Panel> m_panel;
};

//! The picture formats the page offers, from the core's format table, in its order:
//! [{ id, extension, name, label, source }], source "bitmap" (the page encodes its canvas),
//! "canvas" or "plan" (written by PageSession::write).
val exportFormats();

} // namespace rgfa::web
