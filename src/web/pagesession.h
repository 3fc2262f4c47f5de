#pragma once

// The page's editor document in the core: the tables, the word and the picture, kept as long as
// the page, so that states keep the places they were dragged to while the text changes, as in
// the window. Each call takes one object of arguments and answers plain data: the page's
// protocol table (web/src/protocol.ts) names these calls, and the worker forwards by it.

#include "analysis/automaton.h"
#include "conversions/dfa.h"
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

    // The word stepped, the words table's list and Fix (pagewords.cpp).

    //! "Шаг": reads the next letter of the checked word through the grammar's automaton (the
    //! first press begins the run); { moved, run, picture } with the stepping's marks.
    val step(const val &args);
    //! "Назад": takes back the last letter read.
    val back(const val &args);
    //! "Сначала": the run back at its start.
    val restart(const val &args);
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

    //! The document as drawn: its lines as grammar bytes, one line ended by LF each { bytes },
    //! the states' names row by row { states }, their X and Y cells { places } and the
    //! picture's size { width, height }: what the picture's files are written from, and what the
    //! shelf keeps the places by.
    val document(const val &args) const;

private:
    struct WordsList;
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

    PageCanvas m_canvas;
    val m_layout;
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
};

//! The picture formats the page offers, from the core's format table, in its order:
//! [{ id, extension, name, label, source }], source "bitmap" (the page encodes its canvas),
//! "canvas" or "plan" (written by ShelfCalls::write).
val exportFormats();

} // namespace rgfa::web
