#pragma once

#include "labels.h"

#include "analysis/automaton.h"
#include "conversions/answersheet.h"
#include "conversions/dfa.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "conversions/moodlequiz.h"
#include "conversions/steps.h"
#include "generator/batch.h"
#include "jflap/jflap.h"
#include "layout/savedlayout.h"
#include "readability/readability.h"
#include "words/grammarnote.h"
#include "words/linefault.h"
#include "words/wordcheck.h"
#include "words/wordlist.h"
#include "words/wordrun.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! One text of the English translation: the Russian original and its English.
struct EnglishText {
    std::string_view original;
    std::string_view english;
    //! What tells the original apart from the same text meant otherwise; mostly empty.
    std::string_view comment = {};
};

//! The English of the sentences, as translations/rgfa_en.ts gives them (made at build time).
std::span<const EnglishText> englishTexts();

//! The English of an original, or the original itself when the translation has none.
std::string englishOf(const char *original);
//! The English of an original told apart by `comment`.
std::string englishOf(const char *original, const char *comment);

//! Why a file that grading or a comparison reads is passed over before its text is read.
enum class UnreadFile {
    NotRegular,      //!< a folder's entry that is no regular file (a FIFO, a device)
    LinkOut,         //!< a folder's link to a file outside the folder
    ExpressionLines, //!< a .re file of more than one line
};

//! How the sentences come out in the interface's language.
struct Speech {
    //! An original (UTF-8) in the interface's language; none keeps the Russian originals.
    std::function<std::string(const char *original)> translate;
    //! The character a grammar byte stands for in the grammar's code page; none reads the byte
    //! as Latin-1.
    std::function<char32_t(unsigned char byte)> decodeByte;
    //! An original told apart by a comment ("нет", "no words"); none asks `translate`.
    std::function<std::string(const char *original, const char *comment)> translateNoted;
};

//! Words what the core found for people (notes, verdicts, runs, line faults, expression errors,
//! conversion problems, collisions, answer sheets, batch refusals, JFLAP problems), as UTF-8. The
//! originals are written once, here, in Russian; the window's translator or the page's English
//! table puts them in the interface's language. Their texts are the context "Wording" of the
//! translation file.
class Sentences {
public:
    explicit Sentences(Speech speech = {});

    //! Why a word is not derived or not checked, as one phrase: "S не выводит это слово".
    std::string refusal(const WordCheck &check) const;
    //! The answer for a word: "да: A ⇒ aB ⇒ ab", "нет: …" or "не проверено: …".
    std::string verdict(const WordCheck &check) const;
    //! One note, without its line.
    std::string note(const GrammarNote &note) const;
    //! One note after its line, "строка 2: …"; a note on the whole grammar alone.
    std::string numberedNote(const GrammarNote &note) const;
    //! The characters of a line of the grammar by its 1-based number.
    using LineText = std::function<std::u32string(int line)>;
    //! The first `most` notes, each without its line, as noteLines() words them.
    std::vector<std::string> noteTexts(const std::vector<GrammarNote> &notes, std::size_t most,
                                       const LineText &lineText) const;
    //! The notes, each numbered; past the first `most`, only how many more there are. With
    //! `lineText`, the first note on a line that is no rule, or has an alternative of no form,
    //! names the exact fault of that line instead.
    std::vector<std::string> noteLines(const std::vector<GrammarNote> &notes,
                                       std::size_t most = std::numeric_limits<std::size_t>::max(),
                                       const LineText &lineText = {}) const;
    //! That `count` more notes are not shown: "ещё заметок: 12".
    std::string moreNotes(std::size_t count) const;
    //! The note lines joined by "; ".
    std::string notes(const std::vector<GrammarNote> &notes,
                      std::size_t most = std::numeric_limits<std::size_t>::max(),
                      const LineText &lineText = {}) const;
    //! The exact fault of a line with its column: "кириллическая «А» в позиции 1".
    std::string lineFault(const LineFault &fault) const;
    //! Where and why a run stops, as one phrase: "после «ab» — состояние B, хода по «c» нет";
    //! empty for a run that goes on or accepts.
    std::string runStop(const RunStop &stop) const;
    //! The verdict of a run that has ended: "принято" or "не принято: " and where it stops;
    //! empty while it goes on.
    std::string runVerdict(const WordRun &run) const;
    //! How a stepped run stands: the letters read and the current states, or its verdict.
    std::string runState(const WordRun &run) const;
    //! A stepped run on one line: the letters read, a bar, the rest of the word, and how it
    //! stands: "«a|b»: прочитано букв: 1 из 2; состояния {A,B}".
    std::string runLine(const WordRun &run) const;
    //! Why a word is not stepped through an automaton panel's DFA: a character that is no
    //! letter a to z.
    std::string notLetters() const;
    //! A row of a list of words: the answer, "да", "нет" or "не проверено".
    std::string listAnswer(const WordCheck &check) const;
    //! A row of a list: the derivation of a derived word, otherwise why it is not derived.
    std::string listReason(const WordCheck &check) const;
    //! The answer expected for a word of a list: "да" or "нет".
    std::string expectation(bool derived) const;
    //! Whether a row's answer is the one expected: "верно" or "неверно".
    std::string passMark(bool pass) const;
    //! A list's summary: "Слов: 5; верно: 4, неверно: 1", or "Слов: 5" when no row expects an
    //! answer.
    std::string listSummary(std::size_t words, std::size_t passed, std::size_t failed) const;
    //! The first line of a list that is no word, and that such lines are left out; naming the
    //! file `file` (UTF-8) when the list was read from one.
    std::string listLineError(const WordListError &error, std::string_view file = {}) const;
    //! A regular expression's syntax error with its column, as one sentence.
    std::string expressionError(const ExpressionError &error) const;
    //! Why there is no automaton, expression or grammar, as one sentence.
    std::string conversionProblem(const ConversionProblem &problem) const;
    //! The feedback on a graded language, as one sentence: "Язык шире нужного: принимается «ba»."
    //! with the extra words, the missing ones, or both; the empty word is ε.
    std::string gradeFeedback(const LanguageGrade &grade) const;
    //! The words of a grade's list, each in quotes, joined by ", ": "«ε», «ab»".
    std::string quotedWords(const std::vector<std::string> &words) const;
    //! The texts of an exercise sheet's quiz: its question, the choice "none of these words" and
    //! the picture's alternative text.
    QuizTexts quizTexts() const;
    //! What hides part of the picture, as a short sentence: "подпись b закрыта состоянием B".
    //! Names and labels are read from the tables the collision was found on.
    std::string collision(const Collision &collision, const StateTable &states,
                          const TransitionTable &transitions) const;
    //! The steps of the subset construction as a table, a row a step.
    StepTable subsetTable(const Dfa &dfa, const SubsetRecord &record) const;
    //! The rounds of k-equivalence as a table, a row a round, with the states of the minimal
    //! automaton below it.
    StepTable minimisationTable(const MinimisationRecord &record) const;
    //! State elimination as a table, a row an edge, each step's edges after the state it
    //! removed, and the expression below it.
    StepTable eliminationTable(const EliminationRecord &record) const;
    //! A class of states as a set of names: "{{S}, {A,S}}".
    static std::string className(const std::vector<int> &states,
                                 const std::vector<std::string> &names);
    static void appendClassName(std::string &out, const std::vector<int> &states,
                                const std::vector<std::string> &names);
    //! The collisions joined by "; ".
    std::string collisions(const std::vector<Collision> &collisions, const StateTable &states,
                           const TransitionTable &transitions) const;
    //! The answers to an exercise on a grammar, as the text of its answers file, lines ended
    //! by LF.
    std::string answerSheet(const AnswerSheet &sheet) const;
    //! Why a batch of generated files is not written, as one sentence; empty when it may be.
    std::string batchRefusal(const BatchRefusal &refusal) const;
    //! Why `name` cannot name a batch, as one sentence; empty when it can.
    std::string batchNameProblem(BatchNameProblem problem, std::string_view name) const;
    //! What a batch that stopped half-way left behind: "Записано файлов: 2 из 5."
    std::string batchWritten(int written, int count) const;
    //! Why the JFLAP file `path` (as its front end shows it) gives no grammar, as one sentence
    //! naming the file and the line, for an import that writes files: "«a.jff», строка 3: …;
    //! ничего не записано."
    std::string jflapProblem(const JflapProblem &problem, std::string_view path) const;
    //! The same for a reader that writes nothing (grading, a comparison): "«a.jff», строка 3:
    //! …."
    std::string jflapRefusal(const JflapProblem &problem, std::string_view path) const;
    //! A grammar file read strictly and refused at its line `line`, which is no rule, as one
    //! sentence naming the file: "«a.rg-fa», строка 2 — не правило: пробел в позиции 2."
    std::string lineRefusal(std::string_view path, std::size_t line, const LineFault &fault) const;
    //! A file refused for `reason`, a sentence of its own (a conversion problem, an
    //! expression's error), after the file: "«a.re»: Позиция 3: …".
    std::string fileRefusal(std::string_view path, std::string_view reason) const;
    //! Why the file `path` is passed over unread, as one sentence naming it.
    std::string unreadFile(UnreadFile why, std::string_view path) const;
    //! That the JFLAP file `path` named symbols that are no letters a to z, and which letter
    //! each became: "«a.jff»: символы, которые не буквы a–z, переименованы: 0 → a, 1 → b."
    std::string jflapRenaming(const std::vector<SymbolRenaming> &renamed,
                              std::string_view path) const;
    //! Why the layout kept in the file `shownPath` is not used, as one sentence; empty when
    //! there is no issue.
    std::string layoutIssue(const LayoutIssue &issue, std::string_view shownPath) const;
    //! That the layout kept in the file `shownPath` placed the states: "Расположение взято
    //! из …".
    std::string layoutTaken(std::string_view shownPath) const;
    //! A text of a control or a panel that the window and the page both show; "%1" stands
    //! for a number where the label has one.
    std::string label(Label label) const;

private:
    // `context` names the texts' context for the translation tools; it is always "Wording".
    std::string translate(const char *context, const char *original,
                          const char *comment = nullptr) const;
    std::string decoded(std::string_view bytes) const;
    // Grammar bytes decoded, every character visible.
    std::string shown(std::string_view bytes) const;
    // That the drawing stops at the state `name` (shown already).
    std::string drawingStop(const std::string &name) const;
    // The missing state's name as the line `typed` holds it, where a "?" of its bytes stands
    // for a character the code page has not; the bytes shown when the line does not hold it.
    std::string typedStateName(std::string_view bytes, const std::u32string &typed) const;
    // Why a JFLAP file gives no grammar, without the file.
    std::string jflapReason(const JflapProblem &problem) const;

    Speech m_speech;
};

} // namespace rgfa
