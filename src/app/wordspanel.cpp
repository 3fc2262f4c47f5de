/*
 * Keeps an editable table of words, checks them against the grammar on a worker thread and writes
 * the answers back into the same table. An edit of a word or expectation, or a new grammar, ends
 * in grammarChanged(), which stops the running check and asks m_job for another; check() fills a
 * WordsResult and showResult() lays its rows over the table by position. A running check shares
 * only a row counter and a stop flag with the panel, both made afresh for each check. The panel's
 * own writes raise itemChanged as typing does, so m_filling is set around them.
 */
#include "wordspanel.h"

#include "exportchoice.h"
#include "grammarfile.h"
#include "steppingkeys.h"
#include "textcodec.h"
#include "wholefile.h"
#include "wording.h"

#include "words/wordtext.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <stdexcept>

namespace rgfa {

namespace {

// A word list is a small text file; a larger one is no list of words typed by hand.
constexpr ReadLimit ListReadLimit{qint64{4} * 1024 * 1024, "the word list"};

// The table holds a row of items a word, about 3.5 KB with the answer: past this many words the
// window would hold more than a gigabyte. rgfa-cli check --words holds no row and takes more.
constexpr std::size_t MostWords = 200000;

// Backgrounds for a whole row: pale green when the answer is the expected one, pale red when it is
// not. A row with no expectation gets neither.
const QColor PassColour(215, 240, 215);
const QColor FailColour(250, 210, 210);

// Thrown between two words when the check is no longer wanted.
struct Stopped {};

// Checks the list, counting the rows made in `done` for the panel to show how far it is. A
// check that `stop` asks to end, for a newer one or a panel that closed, ends at the next word
// with no rows: a long list takes a minute, which nobody should wait for.
std::shared_ptr<WordsResult> check(const GrammarLines &lines, std::vector<WordEntry> entries,
                                   std::shared_ptr<std::atomic<std::size_t>> done,
                                   std::shared_ptr<const std::atomic<bool>> stop) {
    auto result = std::make_shared<WordsResult>();
    try {
        // Inside the try, so that running out of memory here is reported like a failure in the
        // middle of the list.
        result->rows.reserve(entries.size());
        checkWords(LinearGrammar(lines), entries, [&](std::size_t, CheckedWord row) {
            // Relaxed order is enough: the flag and the counter publish no other data, and the
            // rows reach the panel only through the finished job.
            if (stop->load(std::memory_order_relaxed))
                throw Stopped{};
            result->rows.push_back(std::move(row));
            done->store(result->rows.size(), std::memory_order_relaxed);
        });
    } catch (const Stopped &) {
        // With no rows and no error the result fails the count test in showResult(), so a stopped
        // check leaves a filled table untouched.
        result->rows.clear();
    } catch (const std::bad_alloc &) {
        // Said on the summary line, the table as it was: the list is not lost.
        result->rows.clear();
        result->error = WordsPanel::tr("Список не проверен: на него не хватило памяти.");
    } catch (const std::exception &e) {
        // Rows already made are dropped, for a result with an error carries none. The bad_alloc
        // handler has to stand before this one, being a kind of std::exception.
        result->rows.clear();
        result->error = WordsPanel::tr("Список не проверен: %1").arg(QString::fromUtf8(e.what()));
    }
    // Moved only now, since checkWords() reads the entries throughout the run; a failed or stopped
    // check returns them too.
    result->entries = std::move(entries);
    return result;
}

// "да" or "yes" (and "+") expect the word derived, "нет" or "no" (and "-") not; anything else
// expects nothing.
std::optional<bool> expectation(const QString &text) {
    // Spaces around the text and its case do not matter: " Yes " becomes "yes" and expects the
    // word derived.
    const QString t = text.trimmed().toLower();
    if (t == QStringLiteral("да") || t == QStringLiteral("yes") || t == QStringLiteral("+"))
        return true;
    if (t == QStringLiteral("нет") || t == QStringLiteral("no") || t == QStringLiteral("-"))
        return false;
    return std::nullopt;
}

// No expectation becomes an empty cell, which expectation() reads back as none.
QString expectationText(const std::optional<bool> &expected) {
    return expected ? Wording::expectation(*expected) : QString();
}

} // namespace

WordsPanel::WordsPanel(std::function<GrammarLines()> grammar, QString folder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_grammar(std::move(grammar)), m_folder(std::move(folder)),
      m_job(
          this,
          [this] {
              // Each check gets its own counter and flag. The earlier check keeps the old pair
              // through its shared pointers, so its late counts do not show here and its raised
              // flag does not stop the new check.
              m_done = std::make_shared<std::atomic<std::size_t>>(0);
              m_stop = std::make_shared<std::atomic<bool>>(false);
              // entries() gives one entry a row, so this is also the number of rows the check will
              // make if it runs to the end.
              m_total = static_cast<std::size_t>(Table->rowCount());
              return QtConcurrent::run(check, m_grammar(), entries(), m_done, m_stop);
          },
          [this](std::shared_ptr<WordsResult> result) {
              // An exception while the result is shown ends in showError instead of leaving
              // through Qt's event loop.
              guarded([&] {
                  m_result = std::move(result);
                  showResult();
              });
          }) {
    setWindowTitle(Wording::label(Label::Words));
    setObjectName(QStringLiteral("WordsPanel"));
    showError = [this](const QString &text) { QMessageBox::critical(this, windowTitle(), text); };
    askOpenPath = [this](const QString &start) {
        return QFileDialog::getOpenFileName(this, tr("Загрузить слова"), start, QString(), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    askSavePath = [this](const QString &start) {
        return QFileDialog::getSaveFileName(this, tr("Сохранить слова"), start, QString(), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };

    // The five columns follow the order of the Column enum, and so must the header labels below.
    Table = new QTableWidget(0, 5, this);
    Table->setObjectName(QStringLiteral("WordsTable"));
    Table->setHorizontalHeaderLabels(
        {Wording::label(Label::WordColumn), Wording::label(Label::ExpectedColumn),
         Wording::label(Label::AnswerColumn), Wording::label(Label::ReasonColumn),
         Wording::label(Label::ResultColumn)});
    Table->horizontalHeader()->setSectionResizeMode(ReasonColumn, QHeaderView::Stretch);
    // selectedRows(), which the remove button uses, lists only rows selected in full; with this
    // setting a click on one cell selects its row.
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("WordsSummary"));
    // A long list says how far its check is, every quarter of a second.
    m_progress = new QTimer(this);
    m_progress->setInterval(250);
    // The panel polls the counter from its own thread, so the worker never has to touch a widget.
    connect(m_progress, &QTimer::timeout, this, [this] { showProgress(); });
    Paste = new QPushButton(tr("Вставить"), this);
    AddRow = new QPushButton(tr("Добавить"), this);
    RemoveRow = new QPushButton(tr("Удалить"), this);
    Load = new QPushButton(Wording::label(Label::WordsOpen), this);
    Save = new QPushButton(Wording::label(Label::WordsSave), this);
    Paste->setToolTip(tr("Добавить слова из буфера обмена: по слову в строке, # или ε — "
                         "пустое слово, после табуляции — yes или no"));
    AddRow->setToolTip(tr("Добавить пустую строку для слова"));
    RemoveRow->setToolTip(tr("Удалить выбранные строки"));
    Load->setToolTip(tr("Заменить список словами из текстового файла (Ctrl+O)"));
    Save->setToolTip(tr("Записать список в текстовый файл (Ctrl+S)"));
    addButtonKeys(Load, QKeySequence(QKeySequence::Open));
    addButtonKeys(Save, QKeySequence(QKeySequence::Save));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Paste, AddRow, RemoveRow, Load, Save})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Table, 1);
    layout->addWidget(Summary);
    resize(720, 360);

    connect(Paste, &QPushButton::clicked, this, [this] { guarded([this] { pasteClick(); }); });
    connect(AddRow, &QPushButton::clicked, this, [this] {
        // The new row has no items yet, and inserting it asks for no check; the first text typed
        // into it raises itemChanged, which does.
        const int row = Table->rowCount();
        Table->insertRow(row);
        Table->setCurrentCell(row, WordColumn);
    });
    connect(RemoveRow, &QPushButton::clicked, this, [this] {
        const QModelIndexList rows = Table->selectionModel()->selectedRows();
        std::vector<int> numbers;
        for (const QModelIndex &index : rows)
            numbers.push_back(index.row());
        // Removed from the bottom up, because a removal shifts the rows below it. With rows 1 and
        // 3 selected, removing 1 first would turn 3 into 2, and the next removal would take the
        // old row 4.
        std::sort(numbers.rbegin(), numbers.rend());
        for (const int row : numbers)
            Table->removeRow(row);
        // Removing rows raises no itemChanged, so the check is asked for here.
        grammarChanged();
    });
    connect(Load, &QPushButton::clicked, this, [this] { guarded([this] { loadClick(); }); });
    connect(Save, &QPushButton::clicked, this, [this] { guarded([this] { saveClick(); }); });
    connect(Table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Only the two columns the user fills in affect the check. Without the m_filling test, the
        // colours showResult() puts on these cells would start another check, whose result would
        // colour them again, without end.
        if (!m_filling && (item->column() == WordColumn || item->column() == ExpectedColumn))
            grammarChanged();
    });
    connect(Table, &QTableWidget::cellClicked, this, [this](int row, int) {
        // A cell never filled has no item; its word counts as empty, as in entries().
        const QTableWidgetItem *item = Table->item(row, WordColumn);
        emit wordChosen(item != nullptr ? item->text() : QString());
    });
}

// The flag is null when no check was ever started. A running check is not waited for here: it owns
// its data and shares the counter and flag.
WordsPanel::~WordsPanel() {
    if (m_stop)
        m_stop->store(true);
}

void WordsPanel::guarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    }
}

// While the panel is hidden grammarChanged() does nothing, so whatever changed in that time is
// caught up with here.
void WordsPanel::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    grammarChanged();
}

void WordsPanel::setEntries(const std::vector<WordEntry> &entries) {
    // Each setItem() raises itemChanged; with the flag up a list of 1,000 words asks for one check
    // at the end, not for one a cell.
    m_filling = true;
    // Emptying the table first deletes the old items, so no verdict or colour of an earlier list
    // stays beside a new word.
    Table->setRowCount(0);
    Table->setRowCount(static_cast<int>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int row = static_cast<int>(k);
        Table->setItem(row, WordColumn,
                       new QTableWidgetItem(QString::fromStdString(entries[k].word)));
        Table->setItem(row, ExpectedColumn,
                       new QTableWidgetItem(expectationText(entries[k].expected)));
    }
    m_filling = false;
    grammarChanged();
}

// Gives exactly one entry a row, in table order, which showResult() relies on to match answers to
// rows. A row without items counts as the empty word with no expectation.
std::vector<WordEntry> WordsPanel::entries() const {
    std::vector<WordEntry> list;
    for (int row = 0; row < Table->rowCount(); ++row) {
        const QTableWidgetItem *word = Table->item(row, WordColumn);
        const QTableWidgetItem *expected = Table->item(row, ExpectedColumn);
        list.push_back({word != nullptr ? word->text().toStdString() : std::string(),
                        expected != nullptr ? expectation(expected->text()) : std::nullopt});
    }
    return list;
}

void WordsPanel::addText(const QString &text, const QString &path, bool replace) {
    const WordList list = readWordList(text.toStdString());
    // With `replace` the table's own words do not count towards the limit. Otherwise 199,999 words
    // and a pasted 2 make 200,001 and are refused, while 200,000 in all still pass.
    std::vector<WordEntry> all = replace ? std::vector<WordEntry>{} : entries();
    all.insert(all.end(), list.entries.begin(), list.entries.end());
    if (all.size() > MostWords) {
        // The table as it was: nothing of it is lost.
        showError(tr("В списке было бы слов: %1, а панель берёт не больше %2; слова не "
                     "добавлены. Длинный список проверяет rgfa-cli check --words.")
                      .arg(all.size())
                      .arg(MostWords));
        return;
    }
    // The entries that were read go in even when other lines are faulty; only the first faulty
    // line is then reported.
    setEntries(all);
    if (list.errors.empty())
        return;
    showError(Wording::listLineError(list.errors.front(), path));
}

void WordsPanel::pasteClick() {
    addText(QApplication::clipboard()->text());
}

void WordsPanel::loadClick() {
    const QString path = askOpenPath(m_folder);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<std::string> bytes =
        readFileBytes(path, error, ReadKind::RegularFile, nullptr, ListReadLimit);
    // Thrown for guarded() to show when the button was clicked; a direct caller of this public
    // method gets the exception itself.
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    addText(
        QString::fromStdString(wordListText(
            *bytes,
            [](unsigned char b) { return static_cast<char32_t>(TextCodec::toChar(b).unicode()); })),
        path, true);
}

void WordsPanel::saveClick() {
    const QString path = askSavePath(m_folder);
    if (path.isEmpty())
        return;
    // Only words and expectations are saved, not the verdicts. The text is kept in a variable
    // because the view passed below does not own its bytes.
    const std::string text = writeWordList(entries());
    QString error;
    // A list saved into the grammar folder is written as grammars are, never through a link.
    if (!writeWholeFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                        error, confinementOf(path, m_folder)))
        throw std::runtime_error(error.toStdString());
}

void WordsPanel::grammarChanged() {
    if (!isVisible())
        return;
    // A newer grammar or list wins: an older check stops, and its result is dropped.
    if (m_stop)
        m_stop->store(true);
    // Asked for after the flag is raised: the flag belongs to the older check, and starting a new
    // one replaces m_stop.
    m_job.request();
    // Starting an active timer would restart its interval, and edits less than 250 ms apart would
    // then keep the progress from ever showing.
    if (!m_progress->isActive())
        m_progress->start();
}

void WordsPanel::showProgress() {
    // The timer stops itself once no check is left; grammarChanged() starts it again.
    if (!m_job.busy() || !m_done) {
        m_progress->stop();
        return;
    }
    Summary->setText(
        tr("Проверено слов: %1 из %2…").arg(m_done->load(std::memory_order_relaxed)).arg(m_total));
}

void WordsPanel::showResult() {
    // Tested before the row count, since a failed check has no rows and its message would be lost
    // there. The verdicts in the table stay as they were.
    if (m_result && !m_result->error.isEmpty()) {
        Summary->setText(m_result->error);
        return;
    }
    // Row k of the result belongs to table row k, so a result of another length, from a stopped
    // check or from before rows were added or removed, is not drawn.
    if (!m_result || static_cast<int>(m_result->rows.size()) != Table->rowCount())
        return;
    m_filling = true;
    int passed = 0;
    int failed = 0;
    for (std::size_t k = 0; k < m_result->rows.size(); ++k) {
        const int row = static_cast<int>(k);
        const CheckedWord &checked = m_result->rows[k];
        const WordCheck &c = checked.check;
        const QString verdict = Wording::listAnswer(c);
        const QString reason = Wording::listReason(c);
        QString mark;
        QColor colour;
        // A word without an expectation gets no mark and counts neither way: of five words, three
        // with expectations, the summary may be given 5, 2 and 1.
        if (checked.pass) {
            mark = Wording::passMark(*checked.pass);
            colour = *checked.pass ? PassColour : FailColour;
            ++(*checked.pass ? passed : failed);
        }
        const QString texts[] = {verdict, reason, mark};
        // The texts stand in column order, so the column less VerdictColumn, 0 to 2, picks the
        // right one. The table owns the items and deletes those they replace.
        for (int column = VerdictColumn; column <= MarkColumn; ++column) {
            auto *item = new QTableWidgetItem(texts[column - VerdictColumn]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setToolTip(item->text());
            Table->setItem(row, column, item);
        }
        for (int column = WordColumn; column <= MarkColumn; ++column) {
            // Words and expectations may have no item in an added row. An empty brush clears the
            // colour an earlier check left.
            if (QTableWidgetItem *item = Table->item(row, column))
                item->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
        }
    }
    m_filling = false;
    Summary->setText(Wording::listSummary(static_cast<std::size_t>(Table->rowCount()),
                                          static_cast<std::size_t>(passed),
                                          static_cast<std::size_t>(failed)));
}

} // namespace rgfa
