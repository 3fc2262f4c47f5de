#pragma once

#include "conversions/answersheet.h"
#include "conversions/dfa.h"
#include "conversions/expressiongrammar.h"
#include "filestore.h"
#include "jflap/jflap.h"
#include "layout/savedlayout.h"
#include "readability/readability.h"
#include "sentences/sentences.h"
#include "words/grammarnote.h"
#include "words/linefault.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

namespace rgfa {

//! Words what the core found for people, in the interface's language: the installed
//! translation decides, Russian being the original. The sentences are the core's (Sentences),
//! shared with the page.
class Wording {
    Q_DECLARE_TR_FUNCTIONS(Wording)

public:
    //! Why a word is not derived or not checked, as one phrase: "S не выводит это слово".
    static QString refusal(const WordCheck &check);
    //! The answer for a word as the window shows it: "да: A ⇒ aB ⇒ ab", "нет: …" or
    //! "не проверено: …".
    static QString verdict(const WordCheck &check);
    //! One note, without its line.
    static QString note(const GrammarNote &note);
    //! One note after its line, "строка 2: …"; a note on the whole grammar alone.
    static QString numberedNote(const GrammarNote &note);
    //! The notes as one line: each numbered, joined by "; "; past the first `most`, only how
    //! many more there are.
    static QString notes(const std::vector<GrammarNote> &notes,
                         std::size_t most = std::numeric_limits<std::size_t>::max());
    //! The characters of a line of the grammar by its 1-based number.
    using LineText = Sentences::LineText;
    //! The notes as notes() words them, except that the first note on a line that is no rule,
    //! or has an alternative of no form, names the exact fault of that line, read from
    //! `lineText`.
    static QString notes(const std::vector<GrammarNote> &notes, std::size_t most,
                         const LineText &lineText);
    //! Each note without its line, as notes() with `lineText` words them: the window, the page
    //! and rgfa-cli say the same.
    static QStringList noteTexts(const std::vector<GrammarNote> &notes, const LineText &lineText);
    //! Each note after its line, as notes() with `lineText` words them.
    static QStringList noteLines(const std::vector<GrammarNote> &notes, const LineText &lineText);
    //! The exact fault of a line with its column: "кириллическая «А» в позиции 1".
    static QString lineFault(const LineFault &fault);
    //! Where and why a run stops, as one phrase: "после «ab» — состояние B, хода по «c» нет";
    //! empty for a run that goes on or accepts.
    static QString runStop(const RunStop &stop);
    //! The verdict of a run that has ended: "принято" or "не принято: " and where it stops;
    //! empty while it goes on.
    static QString runVerdict(const WordRun &run);
    //! How a stepped run stands: the letters read and the current states, or its verdict.
    static QString runState(const WordRun &run);
    //! A stepped run on one line: the letters read, a bar, the rest of the word, and how it
    //! stands: "«a|b»: прочитано букв: 1 из 2; состояния {A,B}".
    static QString runLine(const WordRun &run);
    //! Why a word is not stepped through the DFA window's automaton: a character that is no
    //! letter a to z.
    static QString notLetters();
    //! A row of a list of words: the answer, "да", "нет" or "не проверено".
    static QString listAnswer(const WordCheck &check);
    //! A row of a list: the derivation of a derived word, otherwise why it is not derived.
    static QString listReason(const WordCheck &check);
    //! The answer expected for a word of a list: "да" or "нет".
    static QString expectation(bool derived);
    //! Whether a row's answer is the one expected: "верно" or "неверно".
    static QString passMark(bool pass);
    //! A list's summary: "Слов: 5; верно: 4, неверно: 1", or "Слов: 5".
    static QString listSummary(std::size_t words, std::size_t passed, std::size_t failed);
    //! The first line of a list that is no word, naming the file `path` unless it is empty.
    static QString listLineError(const WordListError &error, const QString &path = {});
    //! A regular expression's syntax error with its column, as one sentence.
    static QString expressionError(const ExpressionError &error);
    //! Why there is no automaton, expression or grammar, as one sentence.
    static QString conversionProblem(const ConversionProblem &problem);
    //! The steps of a construction as a table, in the interface's language (Sentences).
    static StepTable subsetTable(const Dfa &dfa, const SubsetRecord &record);
    static StepTable minimisationTable(const MinimisationRecord &record);
    static StepTable eliminationTable(const EliminationRecord &record);
    //! The feedback on a graded language, as one sentence: "Язык шире нужного: принимается «ba»."
    static QString gradeFeedback(const LanguageGrade &grade);
    //! The texts of an exercise sheet's quiz, in UTF-8 for the core's writer.
    static QuizTexts quizTexts();
    //! What hides part of the picture, as a short sentence: "подпись b закрыта состоянием B".
    //! Names and labels are read from the tables the collision was found on.
    static QString collision(const Collision &collision, const StateTable &states,
                             const TransitionTable &transitions);
    //! The collisions as one line, joined by "; ".
    static QString collisions(const std::vector<Collision> &collisions, const StateTable &states,
                              const TransitionTable &transitions);
    //! A text of a control or a panel that the page shows too, from the core's one table.
    static QString label(Label label);
    //! Why a batch of generated files is not written, as one sentence; empty when it may be.
    static QString batchRefusal(const BatchRefusal &refusal);
    //! Why `name` cannot name a batch, as one sentence; empty when it can.
    static QString batchNameProblem(BatchNameProblem problem, const QString &name);
    //! What a batch that stopped half-way left behind: "Записано файлов: 2 из 5."
    static QString batchWritten(int written, int count);
    //! Why the layout kept in the file `shownPath` is not used, as one sentence; empty when
    //! there is no issue.
    static QString layoutIssue(const LayoutIssue &issue, const QString &shownPath);
    //! That the layout kept in the file `shownPath` placed the states: "Расположение взято
    //! из …".
    static QString layoutTaken(const QString &shownPath);
    //! The answers to an exercise on a grammar, as the text of its answers file.
    static QString answerSheet(const AnswerSheet &sheet);
    //! Why the JFLAP file at `path` gives no grammar, as one sentence naming the file and the
    //! line, for an import that writes files: "«a.jff», строка 3: …; ничего не записано.".
    static QString jflapProblem(const JflapProblem &problem, const QString &path);
    //! The same for a reader that writes nothing (grading, a comparison).
    static QString jflapRefusal(const JflapProblem &problem, const QString &path);
    //! A grammar file read strictly and refused at its line `line`, which is no rule, as one
    //! sentence naming the file.
    static QString lineRefusal(const QString &path, std::size_t line, const LineFault &fault);
    //! A file refused for `reason`, a sentence of its own, after the file.
    static QString fileRefusal(const QString &path, const QString &reason);
    //! Why the file `path` is passed over unread, as one sentence naming it.
    static QString unreadFile(UnreadFile why, const QString &path);
    //! The symbols of the JFLAP file at `path` that became letters, as one sentence:
    //! "«a.jff»: …: 0 → a, 1 → b."
    static QString jflapRenaming(const std::vector<SymbolRenaming> &renamed, const QString &path);
};

} // namespace rgfa
