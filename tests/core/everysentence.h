#pragma once

#include "analysis/automaton.h"
#include "analysis/grammar.h"
#include "conversions/answersheet.h"
#include "conversions/dfa.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "conversions/moodlequiz.h"
#include "conversions/regularexpression.h"
#include "conversions/steps.h"
#include "generator/batch.h"
#include "jflap/jflap.h"
#include "layout/layout.h"
#include "layout/savedlayout.h"
#include "readability/readability.h"
#include "sentences/labels.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"
#include "words/linefault.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rgfa {

// Every sentence the core words, each kind and variant once, through `s` (the core's Sentences
// or the window's Wording, which have the same functions) and `text` (to UTF-8): the page and
// the window word the same findings, so each needs its English in the translation file.
template <typename Words, typename Text>
std::vector<std::string> everySentence(const Words &s, const Text &text) {
    std::vector<std::string> said;
    for (const LabelRow &row : labelRows())
        said.push_back(text(s.label(row.label)));
    for (int k = 0; k <= static_cast<int>(NoteKind::Unproductive); ++k) {
        for (const bool flag : {false, true}) {
            GrammarNote note;
            note.line = 2;
            note.kind = static_cast<NoteKind>(k);
            note.symbol = "B";
            note.other = "S";
            note.stopsDrawing = flag;
            note.emptyLanguage = flag;
            if (note.kind == NoteKind::Form) {
                for (int f = 0; f <= static_cast<int>(GrammarKind::Mixed); ++f) {
                    note.form = static_cast<GrammarKind>(f);
                    said.push_back(text(s.numberedNote(note)));
                }
            } else {
                said.push_back(text(s.numberedNote(note)));
            }
        }
    }
    said.push_back(text(s.notes(std::vector<GrammarNote>(3), 1)));
    for (int r = 1; r <= static_cast<int>(Refusal::TooLong); ++r) {
        for (const CheckMethod method : {CheckMethod::AutomatonRun, CheckMethod::SubstringTable}) {
            for (const char symbol : {'\x01', 'x'}) {
                WordCheck check;
                check.verdict = r == static_cast<int>(Refusal::TooLong) ? Verdict::TooLong
                                                                        : Verdict::NotDerived;
                check.refusal = static_cast<Refusal>(r);
                check.method = method;
                check.symbol = symbol;
                check.character = std::string(1, symbol);
                said.push_back(text(s.verdict(check)));
            }
        }
    }
    WordCheck derived;
    derived.derivation = "S ⇒ a";
    said.push_back(text(s.verdict(derived)));
    for (int f = 0; f <= static_cast<int>(LineFaultKind::Misfit); ++f) {
        for (const std::u32string space : {U" ", U"\t", U"\u00A0"}) {
            LineFault fault;
            fault.kind = static_cast<LineFaultKind>(f);
            fault.column = 3;
            fault.text = space;
            said.push_back(text(s.lineFault(fault)));
        }
    }
    for (int p = 1; p <= static_cast<int>(ConversionProblemKind::StepsTooLong); ++p)
        said.push_back(text(s.conversionProblem({static_cast<ConversionProblemKind>(p), 10, 20})));
    Automaton automaton;
    analyse(GrammarLines{"S->aA|b", "A->b"}, automaton);
    for (int c = 0; c <= static_cast<int>(CollisionKind::ArrowOnLabel); ++c) {
        for (const int edge : {-1, 0})
            said.push_back(text(s.collision({static_cast<CollisionKind>(c), edge, 0, 1, 0},
                                            automaton.stateTable, automaton.transitionTable)));
    }
    for (int e = 1; e <= static_cast<int>(ExpressionErrorKind::Unopened); ++e)
        said.push_back(text(s.expressionError({static_cast<ExpressionErrorKind>(e), 4, "*"})));
    // Runs through a grammar's automaton: each step of an accepted word, of one that finds no
    // move and of one that ends in a state that is not final; a refused word's stop.
    const LinearGrammar grammar(GrammarLines{"S->aA|aB", "A->b", "B->b"});
    for (const char *word : {"ab", "aa", "a", "ba"}) {
        WordRun run(steppingAutomaton(grammar), word);
        said.push_back(text(s.runLine(run)));
        while (run.step())
            said.push_back(text(s.runLine(run)));
        said.push_back(text(s.runVerdict(run)));
        said.push_back(text(s.verdict(checkWord(grammar, word))));
    }
    for (const RunOutcome outcome : {RunOutcome::NoMove, RunOutcome::NotFinal}) {
        for (const std::vector<std::string> &states :
             {std::vector<std::string>{}, {"A"}, {"A", "B"}}) {
            said.push_back(text(s.runStop({outcome, "", states, 'c'})));
            said.push_back(text(s.runStop({outcome, std::string(45, 'a') + "bc", states, 'c'})));
        }
    }
    // Files and batches: each refusal of a batch, each problem of a JFLAP file and of a kept
    // layout, and the answers to an exercise with and without an automaton.
    for (int k = 1; k <= static_cast<int>(BatchRefusal::Kind::Exists); ++k) {
        BatchRefusal refusal{static_cast<BatchRefusal::Kind>(k), "U+202E", BatchNameProblem::Empty};
        said.push_back(text(s.batchRefusal(refusal)));
    }
    for (int p = 1; p <= static_cast<int>(BatchNameProblem::CurrentFolder); ++p)
        said.push_back(text(s.batchNameProblem(static_cast<BatchNameProblem>(p), "a/../b")));
    said.push_back(text(s.batchWritten(2, 5)));
    for (int k = 1; k <= static_cast<int>(JflapProblem::Kind::DeepElement); ++k) {
        for (const char *subject : {"", "q0"}) {
            JflapProblem problem;
            problem.kind = static_cast<JflapProblem::Kind>(k);
            problem.line = 3;
            problem.subject = subject;
            problem.count = 90; // also the capital letter "Z" of CapitalSymbol
            problem.limit = 26;
            said.push_back(text(s.jflapProblem(problem, "a.jff")));
        }
    }
    for (int k = 1; k <= static_cast<int>(LayoutIssue::Kind::Stale); ++k) {
        for (const int row : {-1, 0}) {
            LayoutIssue issue;
            issue.kind = static_cast<LayoutIssue::Kind>(k);
            issue.row = row;
            issue.name = "A";
            issue.kept = "B";
            said.push_back(text(s.layoutIssue(issue, "a.rg-fa.layout")));
        }
    }
    said.push_back(text(s.layoutTaken("a.rg-fa.layout")));
    said.push_back(text(s.jflapRenaming({{'a', "0"}, {'b', "1"}}, "a.jff")));
    said.push_back(text(s.answerSheet(answerSheet(GrammarLines{"S->aS|b"}))));
    // Every word over {a}: no word outside the language, the sheet's "нет" of no words.
    said.push_back(text(s.answerSheet(answerSheet(GrammarLines{"S->aS|#"}))));
    said.push_back(text(s.answerSheet(answerSheet(GrammarLines{"S->aA|#", "A->Sb"}))));
    // The tables of the steps, with a dead class and an empty target.
    SubsetRecord subset;
    const Dfa dfa =
        buildDfa(LinearGrammar(GrammarLines{"S->aA|bB", "A->a"}), Completeness::Partial, &subset)
            .dfa;
    MinimisationRecord rounds;
    EliminationRecord elimination;
    regularExpression(minimizeDfa(dfa, &rounds), &elimination);
    for (const StepTable &table :
         {s.subsetTable(dfa, subset), s.minimisationTable(rounds), s.eliminationTable(elimination)})
        said.push_back(formatTable(table, TableFormat::Text));
    said.push_back(text(s.notLetters()));
    for (const Verdict verdict : {Verdict::Derived, Verdict::NotDerived, Verdict::TooLong}) {
        WordCheck check;
        check.verdict = verdict;
        said.push_back(text(s.listAnswer(check)));
    }
    for (const bool flag : {false, true}) {
        said.push_back(text(s.expectation(flag)));
        said.push_back(text(s.passMark(flag)));
        said.push_back(text(s.listSummary(5, flag ? 4 : 0, flag ? 1 : 0)));
        said.push_back(text(s.listLineError({3, "a\tmaybe"}, flag ? "list.txt" : "")));
    }
    // A grade's feedback: equal, words too many or too few, one or several, and both.
    for (const auto &[extra, missing] :
         std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
             {{}, {}},
             {{"ba"}, {}},
             {{"", "b"}, {}},
             {{}, {"a"}},
             {{}, {"a", "ab"}},
             {{"b"}, {"a", "ab"}},
             {{"b", "bb"}, {"a"}}}) {
        LanguageGrade grade;
        grade.extra = extra;
        grade.missing = missing;
        grade.equal = extra.empty() && missing.empty();
        said.push_back(text(s.gradeFeedback(grade)));
    }
    // The quiz's texts are UTF-8 on both sides already.
    const QuizTexts quiz = s.quizTexts();
    for (const std::string &t : {quiz.prompt, quiz.noneOfThem, quiz.picture})
        said.push_back(t);
    return said;
}

} // namespace rgfa
