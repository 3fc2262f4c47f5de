#pragma once

#include "analysis/grammar.h"
#include "conversions/dfa.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "newestjob.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rgfa {

//! What one comparison gives: the grade of the editor's grammar against the other language,
//! or why there is none.
struct Comparison {
    std::optional<LanguageGrade> grade;
    ConversionProblem mine;  //!< the editor's grammar has no automaton
    ConversionProblem other; //!< the other grammar or expression has none
    ExpressionError error;   //!< the expression does not read
    bool otherEmpty = false; //!< there is nothing to compare with
};

//! "Сравнить": compares the language of the editor's grammar with another, a grammar pasted or
//! loaded from a file, or a regular expression typed, as rgfa-cli grade does with the other as
//! the key: the verdict, the score and the extra and missing words, each a button that puts the
//! word into the word field. The comparison runs off the GUI thread; the newest wins.
class ComparePanel : public QWidget {
    Q_OBJECT
public:
    //! Compares with the grammar that `grammar` reads from the editor.
    ComparePanel(std::function<GrammarLines()> grammar, QString fileFolder,
                 QWidget *parent = nullptr);

    //! Asks which file to compare with; a file dialog unless replaced (tests replace it).
    std::function<QString(const QString &folder)> askFile;

    //! "Сравнить": compares the editor's grammar with the text of CompareWith.
    void compareClick();
    //! "Файл...": puts a grammar file, a JFLAP file (imported) or a .re file into CompareWith
    //! and compares.
    void fileClick();
    //! The editor's grammar changed: a comparison shown is made again.
    void grammarChanged();
    //! Returns whether a comparison is running or waiting.
    bool computing() const { return m_job.busy(); }
    //! Returns what the last comparison gave, or null before the first.
    const Comparison *comparison() const { return m_result.get(); }

    //! A grammar (a text with "->") or a regular expression.
    QPlainTextEdit *CompareWith = nullptr;
    QPushButton *CompareButton = nullptr;
    QPushButton *FileButton = nullptr;
    //! The verdict and the score, then the feedback or the reason there is none.
    QLabel *Verdict = nullptr;
    QLabel *Feedback = nullptr;
    //! The extra and the missing words, one button each.
    QWidget *ExtraWords = nullptr;
    QWidget *MissingWords = nullptr;

signals:
    //! A word of the comparison was clicked: "" for the empty word.
    void wordChosen(const QString &word);

private:
    void finished(std::shared_ptr<Comparison> result);
    void showWords(QWidget *row, const std::vector<std::string> &words);

    std::function<GrammarLines()> m_grammar;
    QString m_fileFolder;
    QString m_other; // the text compared with, as it was when the comparison was asked
    bool m_asked = false;
    std::shared_ptr<Comparison> m_result;
    NewestJob<std::shared_ptr<Comparison>> m_job;
};

} // namespace rgfa
