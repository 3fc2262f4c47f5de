#pragma once

#include "analysis/automaton.h"
#include "analysis/grammar.h"
#include "arrange/keptplaces.h"
#include "conversions/grammarconversions.h"
#include "drawing/diagram.h"
#include "exportchoice.h"
#include "newestjob.h"
#include "rastercanvas.h"
#include "words/wordrun.h"

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class QTabWidget;
class TImage;

namespace rgfa {

class StepsView;
class ComparePanel;

//! The transition table of an automaton for a QTableView: states by terminals, "-" for no
//! move; the minimal automaton adds the states of the subset construction each stands for.
class DfaTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    //! Shows `dfa`, or nothing. The model shares the automaton: a view may ask for a header
    //! while the window lays itself out, after a newer grammar has replaced the one shown.
    void setAutomaton(std::shared_ptr<const Dfa> dfa, bool withMembers);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const Dfa> m_dfa;
    bool m_withMembers = false;
};

//! What one computation gives: the conversions and, for the DFA and the minimal DFA, the
//! picture's tables.
struct DfaViews {
    GrammarConversions conversions;
    StateTable states[2];
    TransitionTable transitions[2];
};

//! "Детерминированный автомат": the DFA or the minimal DFA of the editor's grammar, kept up to
//! date as the grammar is typed, with its picture (dragged as the main picture is), its
//! transition table, its regular expression, the equivalent grammar and the picture's export.
//! The conversions run off the GUI thread; the newest text wins.
class DfaWindow : public QWidget {
    Q_OBJECT
public:
    //! Which automaton is shown.
    enum View { Subset = 0, Minimal = 1 };

    //! Follows `editor`, whose text `grammar` reads as grammar lines; exports start in
    //! `exportFolder`, named after `exportBase()`, the grammar's name, and the view.
    DfaWindow(QPlainTextEdit *editor, std::function<GrammarLines()> grammar, QString exportFolder,
              std::function<QString()> exportBase, QWidget *parent = nullptr);
    ~DfaWindow() override;

    //! The JFLAP symbols the grammar's letters stand for (an imported grammar's), which the
    //! export writes back; none when not set.
    std::function<std::vector<SymbolRenaming>()> exportSymbols;

    //! Shows an error; a message box unless replaced (tests replace it).
    std::function<void(const QString &text)> showError;
    //! Asks where to export the picture; a save dialog unless replaced (tests replace it).
    AskExportPath askExportPath;
    //! Asks whether to replace a file the export would write over (tests replace it).
    AskReplace askReplace;

    //! The grammar changed: computes again once the window is shown.
    void grammarChanged();
    //! Shows the DFA or the minimal DFA.
    void setView(View view);
    //! "Вставить грамматику": the editor's text becomes the equivalent grammar, as one edit
    //! that one undo takes back.
    void insertGrammarClick();
    //! "Экспорт...": writes the picture or the automaton as the main window's export does,
    //! proposing the grammar's name and the view's: "ab-star-min.png".
    void exportClick();
    //! "Упорядочить": arranges the states of the automaton shown with Graphviz's layout
    //! engines, off the GUI thread, as the main picture's button does; Esc cancels.
    void arrangeClick();
    //! "По размеру": the picture takes the size that holds every state and label.
    void fitClick();
    //! Returns the name the export proposes, without its extension.
    QString exportName() const;
    //! Returns whether an arrangement is being worked out.
    bool arranging() const { return m_arrangeRunning; }
    //! Returns the picture's size.
    QSize pictureSize() const { return {m_width, m_height}; }
    //! "Вставить" beside "Из выражения": the editor's text becomes the grammar of the regular
    //! expression's minimal automaton, as one edit that one undo takes back; a syntax error or
    //! a limit is shown instead.
    void insertExpressionClick();
    //! "Шаг": reads the next letter of the word in StepWord through the automaton shown,
    //! starting at the first; the picture marks the state reached and the move taken.
    void stepClick();
    //! "Назад": takes back the last letter read.
    void backClick();
    //! "Сначала": back before the first letter.
    void restartClick();
    //! Returns the run being stepped, or null.
    const WordRun *run() const { return m_run && m_run->begun() ? &*m_run : nullptr; }
    void pictureMouseMove(int x, int y);
    void pictureMouseDown(int x, int y);
    void pictureMouseUp(int x, int y);

    //! Returns whether a computation is running or waiting.
    bool computing() const;
    //! Returns what the last computation gave, or nothing before the first.
    const DfaViews *views() const { return m_views.get(); }
    //! Returns the text shown for the state under the mouse, empty over none.
    const QString &hoverText() const { return m_hoverText; }
    //! Returns the picture's bitmap.
    const QImage &bitmap() const { return m_canvas->image(); }

    QComboBox *Choice = nullptr;
    QScrollArea *PictureScroll = nullptr;
    TImage *Picture = nullptr;
    QTableView *Table = nullptr;
    QPlainTextEdit *Expression = nullptr;
    QLabel *Problem = nullptr;
    QPushButton *InsertGrammar = nullptr;
    QPushButton *Export = nullptr;
    QPushButton *Arrange = nullptr;
    QPushButton *Fit = nullptr;
    //! "Из выражения": a regular expression to insert as a grammar.
    QLineEdit *FromExpression = nullptr;
    QPushButton *InsertExpression = nullptr;
    QLabel *ExpressionProblem = nullptr;
    //! Stepping a word through the automaton shown.
    QLineEdit *StepWord = nullptr;
    QPushButton *StepButton = nullptr;
    QPushButton *BackButton = nullptr;
    QPushButton *RestartButton = nullptr;
    QLabel *StepState = nullptr;
    //! "Таблица" and "Ход построения" beside the picture.
    QTabWidget *Tabs = nullptr;
    StepsView *Steps = nullptr;
    //! "Полный автомат": the DFA keeps the empty set as the trap state "∅".
    QCheckBox *Complete = nullptr;
    //! "Сравнить": the editor's language against another grammar or an expression.
    ComparePanel *Compare = nullptr;

signals:
    //! A word of the comparison was clicked, for the main window's word field ("" the empty
    //! word).
    void wordChosen(const QString &word);

protected:
    void showEvent(QShowEvent *event) override;

private:
    //! Shows the views a computation gave.
    void finished(std::shared_ptr<DfaViews> views);
    void showViews();
    void drawPicture();
    //! Arranges the automaton shown when its states are not those arranged last.
    void arrangeNewStates();
    //! The view whose places the picture shown uses: the one chosen, or on the Steps tab the
    //! one its construction's step picture stands on.
    View pictured() const;
    //! Arranges `view` off the GUI thread; the newest request wins.
    void arrange(View view);
    bool drawn(View view) const;
    //! Draws the step the Steps view shows, where the automaton's picture has its states.
    void drawStepPicture(const rgfa::Picture &picture);
    //! Whether the automaton shown has a picture.
    bool drawn() const;
    void resizePicture(int width, int height);
    std::optional<int> stateAt(int x, int y) const;
    void guarded(const std::function<void()> &handler);
    //! Replaces the editor's text with `lines` as one edit.
    void replaceEditorText(const std::vector<std::string> &lines);
    //! The automaton shown, or null.
    const Dfa *shownDfa() const;
    //! Makes a run of StepWord on the automaton shown, not yet begun; false when there is none.
    bool startRun();
    void showRun();

    QPlainTextEdit *m_editor;
    std::function<GrammarLines()> m_grammar;
    QString m_exportFolder;
    // The arrangement off the GUI thread: the newest click wins, Esc drops it.
    struct Arranged;
    void arrangeFinished();
    void showArranging();
    QFutureWatcher<std::shared_ptr<Arranged>> m_arrangeWatcher;
    std::shared_ptr<std::atomic<bool>> m_arrangeStop;
    bool m_arrangeRunning = false;
    bool m_arrangeWanted = false;
    bool m_arrangeAgain = false;
    View m_arrangeView = Subset;
    QString m_exportFilter;
    std::function<QString()> m_exportBase;
    int m_width;
    int m_height;
    std::unique_ptr<RasterCanvas> m_canvas;
    DfaTableModel m_model;
    std::shared_ptr<DfaViews> m_views;
    View m_view = Subset;
    // The states' places by name, by view: arranged by themselves, or dragged by hand.
    KeptPlaces m_places[2];
    std::optional<int> m_pointed;
    bool m_dragging = false;
    QString m_hoverText;
    std::optional<WordRun> m_run;
    bool m_arrangeByItself = false;
    // The computation holds its own copy of the grammar: it may end after the window.
    NewestJob<std::shared_ptr<DfaViews>> m_job;
};

} // namespace rgfa
