/*
 * Feeds small grammars, given as lists of lines, to grammarNotes and compares the notes with an
 * expected list, entry by entry and in order. The expected lists are built by small helpers that
 * start from a default note and set only the fields a case is about, so a field left alone is
 * expected to hold its default. In each list the note on the grammar's form comes first, and the
 * notes on single lines follow in line order, counted from 1. PrintTo makes a failed comparison
 * readable.
 */
#include "words/grammarnote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rgfa {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the note's own
// namespace. Inside the unnamed namespace below it would not be found, and a failure would show
// raw bytes.
void PrintTo(const GrammarNote &note, std::ostream *os) {
    *os << "{line " << note.line << ", kind " << static_cast<int>(note.kind) << ", form "
        << static_cast<int>(note.form) << ", \"" << note.symbol << "\" " << note.symbolLine
        << ", \"" << note.other << "\" " << note.otherLine << (note.stopsDrawing ? ", stops" : "")
        << (note.emptyLanguage ? ", empty language" : "") << "}";
}

namespace {

using K = NoteKind;

// Line and kind keep their defaults, so an expected form note also demands that the real one names
// no line.
GrammarNote form(GrammarKind kind) {
    GrammarNote n;
    n.form = kind;
    return n;
}

GrammarNote note(int line, NoteKind kind, std::string symbol = {}, std::string other = {}) {
    GrammarNote n;
    n.line = line;
    n.kind = kind;
    n.symbol = std::move(symbol);
    n.other = std::move(other);
    return n;
}

// Takes its note by value and returns the marked copy, so it can wrap a call of note() inside a
// case.
GrammarNote stopsDrawing(GrammarNote n) {
    n.stopsDrawing = true;
    return n;
}

struct NotesCase {
    const char *name;
    GrammarLines lines;
    std::vector<GrammarNote> notes;
};

class GrammarNotesTest : public testing::TestWithParam<NotesCase> {};

TEST_P(GrammarNotesTest, GivesTheNotes) {
    EXPECT_EQ(grammarNotes(GetParam().lines), GetParam().notes);
}

// The start symbol S derives no word, so besides being unproductive it carries the flag for the
// whole language. Other unproductive nonterminals are expected without that flag.
GrammarNote emptyLanguage() {
    GrammarNote n = note(1, K::Unproductive, "S");
    n.emptyLanguage = true;
    return n;
}

GrammarNote mixed() {
    GrammarNote n = form(GrammarKind::Mixed);
    n.symbol = "aA";
    n.symbolLine = 1;
    n.other = "Sb";
    n.otherLine = 2;
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, GrammarNotesTest,
    testing::Values(
        NotesCase{"DefaultGrammarHasDeadEnds",
                  {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"},
                  {form(GrammarKind::RightLinear), note(2, K::Unproductive, "B"),
                   note(3, K::Unproductive, "C"), note(4, K::Unproductive, "E")}},
        NotesCase{"MissingStateStopsTheDrawing",
                  {"A->aB|bC", "B->aZ", "C->c"},
                  {form(GrammarKind::RightLinear),
                   stopsDrawing(note(2, K::UndefinedNonterminal, "Z")),
                   note(2, K::Unproductive, "B")}},
        NotesCase{
            "MissingSourceStopsTheDrawing",
            {"S->Za|a"},
            {form(GrammarKind::LeftLinear), stopsDrawing(note(1, K::UndefinedNonterminal, "Z"))}},
        NotesCase{"MixedNamesBothForms", {"S->aA|#", "A->Sb"}, {mixed()}},
        NotesCase{"OnlyUnitAndTerminalRules",
                  {"S->A|#", "A->ab"},
                  {form(GrammarKind::RightAndLeftLinear), note(2, K::NotDrawn, "ab"),
                   note(2, K::DrawingStops, "b")}},
        NotesCase{"LinesThatAreNoRules",
                  {"A->a", "", "  ", "A -> b", "abc"},
                  {form(GrammarKind::RightAndLeftLinear), note(3, K::SpacesOnly),
                   note(4, K::NotARule), note(5, K::NotARule)}},
        NotesCase{"NoRulesAtAll", {"abc"}, {form(GrammarKind::NoRules), note(1, K::NotARule)}},
        NotesCase{"BlankAndMisfitAlternatives",
                  {"A->a||b||a#|>a|a\xE0", "B->"},
                  {form(GrammarKind::RightAndLeftLinear), note(1, K::BlankAlternative),
                   note(1, K::Misfit, "a#"), note(1, K::Misfit, ">a"), note(1, K::Misfit, "a\xE0"),
                   note(1, K::DrawingStops, "\xE0"), note(2, K::BlankRightSide),
                   note(2, K::Unreachable, "B", "A"), note(2, K::Unproductive, "B")}},
        NotesCase{"UnreachableAtItsFirstRuleLine",
                  {"S->a", "T->bT", "T->b"},
                  {form(GrammarKind::RightLinear), note(2, K::Unreachable, "T", "S")}},
        NotesCase{"EmptyLanguage",
                  {"S->aS|A", "A->S"},
                  {form(GrammarKind::RightLinear), emptyLanguage(), note(2, K::Unproductive, "A")}},
        NotesCase{"UndefinedNamedOnceAtItsFirstLine",
                  {"S->aZ|b", "T->Z"},
                  {form(GrammarKind::RightLinear),
                   stopsDrawing(note(1, K::UndefinedNonterminal, "Z")),
                   note(2, K::Unreachable, "T", "S"), note(2, K::Unproductive, "T")}}),
    [](const testing::TestParamInfo<NotesCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rgfa
