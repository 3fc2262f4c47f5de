#include "words/grammarnote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rgfa {

void PrintTo(const GrammarNote &note, std::ostream *os) {
    *os << "{" << note.line << ", " << static_cast<int>(note.kind) << ", " << note.text << "}";
}

bool operator==(const GrammarNote &a, const GrammarNote &b) {
    return a.line == b.line && a.kind == b.kind && a.text == b.text;
}

namespace {

struct NotesCase {
    const char *name;
    GrammarLines lines;
    std::vector<GrammarNote> notes;
};

class GrammarNotesTest : public testing::TestWithParam<NotesCase> {};

TEST_P(GrammarNotesTest, GivesTheNotes) {
    EXPECT_EQ(grammarNotes(GetParam().lines), GetParam().notes);
}

using K = NoteKind;

INSTANTIATE_TEST_SUITE_P(
    Notes, GrammarNotesTest,
    testing::Values(
        NotesCase{"DefaultGrammarHasDeadEnds",
                  {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"},
                  {{0, K::Form, "грамматика праволинейная"},
                   {2, K::Unproductive, "нетерминал B не выводит ни одного слова"},
                   {3, K::Unproductive, "нетерминал C не выводит ни одного слова"},
                   {4, K::Unproductive, "нетерминал E не выводит ни одного слова"}}},
        NotesCase{
            "MissingStateStopsTheDrawing",
            {"A->aB|bC", "B->aZ", "C->c"},
            {{0, K::Form, "грамматика праволинейная"},
             {2, K::UndefinedNonterminal, "нетерминал Z не имеет правил, на нём обрывается схема"},
             {2, K::Unproductive, "нетерминал B не выводит ни одного слова"}}},
        NotesCase{"MixedNamesBothForms",
                  {"S->aA|#", "A->Sb"},
                  {{0, K::Form,
                    "грамматика смешанная: «aA» (строка 1) праволинейна, «Sb» (строка 2) "
                    "леволинейна"}}},
        NotesCase{
            "OnlyUnitAndTerminalRules",
            {"S->A|#", "A->ab"},
            {{0, K::Form, "грамматика праволинейная и леволинейная"},
             {2, K::NotDrawn, "альтернатива «ab» не видна на схеме: стрелка несёт одну букву"},
             {2, K::DrawingStops, "здесь обрывается схема: нет состояния «b»"}}},
        NotesCase{"LinesThatAreNoRules",
                  {"A->a", "", "  ", "A -> b", "abc"},
                  {{0, K::Form, "грамматика праволинейная и леволинейная"},
                   {3, K::NotARule, "строка из одних пробелов"},
                   {4, K::NotARule, "не правило: правило имеет вид A->…"},
                   {5, K::NotARule, "не правило: правило имеет вид A->…"}}},
        NotesCase{"NoRulesAtAll",
                  {"abc"},
                  {{0, K::Form, "в грамматике нет правил"},
                   {1, K::NotARule, "не правило: правило имеет вид A->…"}}},
        NotesCase{"BlankAndMisfitAlternatives",
                  {"A->a||b||a#|>a|a\xE0", "B->"},
                  {{0, K::Form, "грамматика праволинейная и леволинейная"},
                   {1, K::BlankAlternative, "пустая альтернатива (пустое слово пишется #)"},
                   {1, K::Misfit, "альтернатива «a#» не подходит ни под один вид: #, a, B, aB, Ba"},
                   {1, K::Misfit, "альтернатива «>a» не подходит ни под один вид: #, a, B, aB, Ba"},
                   {1, K::Misfit, "альтернатива «a?» не подходит ни под один вид: #, a, B, aB, Ba"},
                   {1, K::DrawingStops, "здесь обрывается схема: нет состояния «?»"},
                   {2, K::BlankAlternative, "пустая правая часть (пустое слово пишется #)"},
                   {2, K::Unreachable, "нетерминал B недостижим из A"},
                   {2, K::Unproductive, "нетерминал B не выводит ни одного слова"}}},
        NotesCase{"UnreachableAtItsFirstRuleLine",
                  {"S->a", "T->bT", "T->b"},
                  {{0, K::Form, "грамматика праволинейная"},
                   {2, K::Unreachable, "нетерминал T недостижим из S"}}},
        NotesCase{"EmptyLanguage",
                  {"S->aS|A", "A->S"},
                  {{0, K::Form, "грамматика праволинейная"},
                   {1, K::Unproductive, "нетерминал S не выводит ни одного слова: язык пуст"},
                   {2, K::Unproductive, "нетерминал A не выводит ни одного слова"}}},
        NotesCase{
            "UndefinedNamedOnceAtItsFirstLine",
            {"S->aZ|b", "T->Z"},
            {{0, K::Form, "грамматика праволинейная"},
             {1, K::UndefinedNonterminal, "нетерминал Z не имеет правил, на нём обрывается схема"},
             {2, K::Unreachable, "нетерминал T недостижим из S"},
             {2, K::Unproductive, "нетерминал T не выводит ни одного слова"}}}),
    [](const testing::TestParamInfo<NotesCase> &info) { return std::string(info.param.name); });

TEST(NotesLine, FormFirstThenNumberedNotes) {
    EXPECT_EQ(notesLine(grammarNotes({"S->a", "T->b"})),
              "грамматика праволинейная и леволинейная; строка 2: нетерминал T недостижим из S");
    EXPECT_EQ(notesLine(grammarNotes({})), "в грамматике нет правил");
}

} // namespace
} // namespace rgfa
