#pragma once

#include "analysis/grammar.h"
#include "words/wordlist.h"

#include "newestjob.h"

#include <QWidget>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QTimer;
class QPushButton;
class QTableWidget;

namespace rgfa {

//! What one check of the list gives: a row for each word, in the order of the list.
struct WordsResult {
    std::vector<WordEntry> entries;
    std::vector<CheckedWord> rows;
    QString error; //!< why the list is not checked (no rows then), or empty
};

//! "Слова": a table of words, one a row, each with the answer expected (yes, no or none), the
//! verdict, the derivation or the reason for "нет", and whether the answer is the one
//! expected. The list is checked again as the grammar or the table changes, off the GUI thread
//! with the grammar made ready once for the whole list; the newest check wins. A list is
//! pasted, loaded or saved as plain text: one word a line, "#" or "ε" for the empty word, an
//! optional tab and yes or no; a file is read as UTF-8 when it is, otherwise as Windows-1251,
//! and written as UTF-8.
class WordsPanel : public QWidget {
    Q_OBJECT
public:
    //! Columns of the table.
    enum Column { WordColumn, ExpectedColumn, VerdictColumn, ReasonColumn, MarkColumn };

    //! Checks the words against the grammar `grammar` gives; files start in `folder`.
    WordsPanel(std::function<GrammarLines()> grammar, QString folder, QWidget *parent = nullptr);
    ~WordsPanel() override;

    //! Asks for a file to load, or where to save, as QFileDialog does; dialogs unless replaced
    //! (tests replace them).
    std::function<QString(const QString &startFolder)> askOpenPath;
    std::function<QString(const QString &startFolder)> askSavePath;
    //! Shows an error; a message box unless replaced.
    std::function<void(const QString &text)> showError;

    //! The table holds these words instead.
    void setEntries(const std::vector<WordEntry> &entries);
    //! The words and expectations the table holds.
    std::vector<WordEntry> entries() const;
    //! Adds the words of a pasted list, in the form of a word list file, or with `replace` puts
    //! them in place of the table's; a faulty line is reported with the file `path` it was read
    //! from, when there is one. A list that would make the table longer than the panel takes
    //! (200,000 words) is refused with a message, the table left as it was.
    void addText(const QString &text, const QString &path = {}, bool replace = false);
    //! "Вставить": adds the list on the clipboard.
    void pasteClick();
    //! "Загрузить...": the table holds the list of a file.
    void loadClick();
    //! "Сохранить...": writes the table's list to a file.
    void saveClick();
    //! The grammar changed: checks again.
    void grammarChanged();
    //! Returns whether a check is running or waiting.
    bool computing() const { return m_job.busy(); }
    //! What the last check gave.
    const WordsResult *result() const { return m_result.get(); }

    QTableWidget *Table = nullptr;
    QLabel *Summary = nullptr;
    QPushButton *Paste = nullptr;
    QPushButton *AddRow = nullptr;
    QPushButton *RemoveRow = nullptr;
    QPushButton *Load = nullptr;
    QPushButton *Save = nullptr;

signals:
    //! A row was clicked: its word, for the picture to show its path.
    void wordChosen(const QString &word);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showResult();
    void showProgress();
    void guarded(const std::function<void()> &handler);

    std::function<GrammarLines()> m_grammar;
    QString m_folder;
    bool m_filling = false; // the table is being written by the panel itself
    std::shared_ptr<WordsResult> m_result;
    // How many rows the running check has made, of how many.
    std::shared_ptr<std::atomic<std::size_t>> m_done;
    std::size_t m_total = 0;
    // Asks the running check to stop.
    std::shared_ptr<std::atomic<bool>> m_stop;
    QTimer *m_progress = nullptr;
    // The check holds its own copy of the grammar and the words: it may end after the panel.
    NewestJob<std::shared_ptr<WordsResult>> m_job;
};

} // namespace rgfa
