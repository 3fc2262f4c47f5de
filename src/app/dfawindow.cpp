/*
 * Shows the automaton of the editor's grammar as a picture, a table, construction steps and a
 * regular expression, and can write a grammar back into the editor. grammarChanged() requests a
 * conversion on a pool thread, finished() swaps the result into m_views, and showViews() fills the
 * widgets and ends in drawPicture(). m_view indexes the two pairs of tables in m_views, while
 * m_places keeps where states stand across conversions. Arranging is a second background task with
 * its own watcher: arrange() starts or supersedes it, and arrangeFinished() applies, repeats or
 * drops its result. The window's own buttons work inside guarded(), which reports an exception
 * through showError.
 */
#include "dfawindow.h"

#include "arrange/arrange.h"
#include "comparepanel.h"
#include "diagramexport.h"
#include "drawing/diagram.h"
#include "drawing/grownstates.h"
#include "drawing/pixels.h"
#include "drawing/recolouringcanvas.h"
#include "layout/layout.h"
#include "layout/picturesize.h"
#include "marks/stepmarks.h"
#include "picturefont.h"
#include "readability/readability.h"
#include "steppingkeys.h"
#include "stepsview.h"
#include "textcodec.h"
#include "unit1.h"
#include "wordfield.h"
#include "wording.h"

#include "conversions/dfarun.h"
#include "conversions/expressiongrammar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace rgfa {

namespace {

// The picture of the automaton: its own grid, the main picture's size.
constexpr int PictureWidth = 420;
// Both sides are only the starting size; Fit and a finished arrangement change it through
// resizePicture().
constexpr int PictureHeight = 420;
// The picture is drawn on the GUI thread, at about 5 microseconds an edge: this many edges take
// about a frame. A larger automaton keeps its table and expression but gets no picture.
constexpr int PictureEdgeLimit = 2000;

QString text(const std::string &utf8) {
    return QString::fromUtf8(utf8);
}

QString membersText(const std::vector<std::string> &members) {
    QStringList parts;
    for (const std::string &m : members)
        parts.append(text(m));
    return parts.join(QLatin1Char(','));
}

// Runs on a pool thread and touches no widget. Index 0 of the tables belongs to the subset
// construction and index 1 to the minimal automaton, matching the View values that index them
// elsewhere. When the automaton has a problem the tables stay empty, which is why their readers
// test dfa.problem first.
std::shared_ptr<DfaViews> compute(const GrammarLines &lines, Completeness completeness) {
    auto views = std::make_shared<DfaViews>();
    // The steps are written down as the automaton is made, for the Steps view.
    views->conversions = convertGrammar(LinearGrammar(lines), completeness, StepRecording::On);
    if (!views->conversions.dfa.problem) {
        dfaTables(views->conversions.dfa.dfa, views->states[0], views->transitions[0]);
        dfaTables(views->conversions.minimal, views->states[1], views->transitions[1]);
    }
    return views;
}

} // namespace

// The reset brackets both assignments because the row count, the column count and the meaning of
// the last column change together. A null automaton gives an empty table.
void DfaTableModel::setAutomaton(std::shared_ptr<const Dfa> dfa, bool withMembers) {
    beginResetModel();
    m_dfa = std::move(dfa);
    m_withMembers = withMembers;
    endResetModel();
}

// A valid parent is a cell, and the cells of a table have no children.
int DfaTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || m_dfa == nullptr ? 0 : m_dfa->size();
}

int DfaTableModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid() || m_dfa == nullptr)
        return 0;
    // One column for each letter and, if asked for, one for the members: letters a and b with
    // members make 3 columns.
    return static_cast<int>(m_dfa->alphabet.size()) + (m_withMembers ? 1 : 0);
}

QVariant DfaTableModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || m_dfa == nullptr || !index.isValid() ||
        index.row() >= m_dfa->size())
        return {};
    const std::size_t column = static_cast<std::size_t>(index.column());
    // A column past the letters can only be the members column: with letters a and b, columns 0
    // and 1 hold moves and column 2 the members.
    if (column >= m_dfa->alphabet.size())
        return membersText(m_dfa->members[static_cast<std::size_t>(index.row())]);
    // A negative target means that the state has no move on this letter.
    const int target = m_dfa->move(index.row(), column);
    return target < 0 ? QStringLiteral("-") : text(m_dfa->names[static_cast<std::size_t>(target)]);
}

QVariant DfaTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || m_dfa == nullptr || section < 0)
        return {};
    if (orientation == Qt::Vertical) {
        if (section >= m_dfa->size())
            return {};
        // "→" marks the start, "*" an accepting state.
        QString name = text(m_dfa->names[static_cast<std::size_t>(section)]);
        // The star goes on before the arrow, so an accepting start state S reads "→*S". Row 0 is
        // the start state.
        if (m_dfa->accepting[static_cast<std::size_t>(section)])
            name.prepend(QLatin1Char('*'));
        if (section == 0)
            name.prepend(QStringLiteral("→"));
        return name;
    }
    if (static_cast<std::size_t>(section) < m_dfa->alphabet.size())
        return QString(QLatin1Char(m_dfa->alphabet[static_cast<std::size_t>(section)]));
    return tr("Состояния ДКА");
}

DfaWindow::DfaWindow(QPlainTextEdit *editor, std::function<GrammarLines()> grammar,
                     QString exportFolder, std::function<QString()> exportBase, QWidget *parent)
    : QWidget(parent, Qt::Window), m_editor(editor), m_grammar(std::move(grammar)),
      m_exportFolder(std::move(exportFolder)), m_exportFilter(exportFilters().constFirst()),
      m_exportBase(std::move(exportBase)), m_width(PictureWidth), m_height(PictureHeight),
      m_job(
          this,
          [this] {
              // The Complete box is created long after m_job, hence the test of the pointer. Its
              // state is read here, before compute() starts, so the worker needs no widget.
              return QtConcurrent::run(compute, m_grammar(),
                                       Complete && Complete->isChecked() ? Completeness::Complete
                                                                         : Completeness::Partial);
          },
          [this](std::shared_ptr<DfaViews> views) {
              guarded([&] { finished(std::move(views)); });
          }) {
    setWindowTitle(Wording::label(Label::DfaTitle));
    setObjectName(QStringLiteral("DfaWindow"));
    showError = [this](const QString &message) {
        QMessageBox::critical(this, windowTitle(), message);
    };
    // The dialog's own question about an existing file is switched off, because askExportTarget()
    // is given askReplace for that.
    askExportPath = [this](const QString &startPath, const QString &filters,
                           QString *selectedFilter) {
        return QFileDialog::getSaveFileName(
            this, tr("Экспорт рисунка"), startPath, filters, selectedFilter,
            QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    };
    askReplace = [this](const QString &question) { return askReplaceInBox(this, question); };
    QString error;
    // No canvas can be made without the font, so the constructor throws and leaves the message to
    // whoever creates the window.
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font)
        throw std::runtime_error(error.toStdString());
    // The canvas has to exist before the Picture widget, which is built on it. It is cleared at
    // once so that it starts out blank.
    m_canvas = std::make_unique<RasterCanvas>(*font, PictureWidth, PictureHeight);
    clearPicture({*m_canvas, PictureWidth, PictureHeight});

    Choice = new QComboBox(this);
    Choice->addItems({Wording::label(Label::DfaTab), Wording::label(Label::MinimalTab)});
    Picture = new TImage(*m_canvas, this);
    PictureScroll = new QScrollArea(this);
    PictureScroll->setWidget(Picture);
    PictureScroll->setMinimumSize(PictureWidth / 2, PictureHeight / 2);
    Table = new QTableView(this);
    Table->setModel(&m_model);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Expression = new QPlainTextEdit(this);
    Expression->setReadOnly(true);
    Expression->setObjectName(QStringLiteral("Expression"));
    Expression->setMaximumHeight(Expression->fontMetrics().lineSpacing() * 4);
    Problem = new QLabel(this);
    Problem->setWordWrap(true);
    Problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    InsertGrammar = new QPushButton(tr("Вставить грамматику"), this);
    Export = new QPushButton(tr("Экспорт..."), this);
    InsertGrammar->setToolTip(tr("Заменить текст редактора грамматикой этого автомата"));
    Export->setToolTip(tr("Записать рисунок автомата в файл (Ctrl+E)"));
    addButtonKeys(Export, QKeySequence(Qt::CTRL | Qt::Key_E));
    Arrange = new QPushButton(tr("Упорядочить"), this);
    Arrange->setObjectName(QStringLiteral("DfaArrange"));
    Arrange->setToolTip(tr("Расставить состояния так, чтобы линии и подписи не закрывали "
                           "друг друга; Esc отменяет"));
    Fit = new QPushButton(Wording::label(Label::Fit), this);
    Fit->setObjectName(QStringLiteral("DfaFit"));
    Fit->setToolTip(tr("Размер рисунка по состояниям и подписям, с полями 20 пикселей"));
    Choice->setToolTip(tr("Какой автомат показать"));
    // The table's corner selects the whole table.
    if (auto *corner = Table->findChild<QAbstractButton *>())
        corner->setToolTip(tr("Выделить всю таблицу"));
    auto *cancel = new QAction(this);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel->setShortcutContext(Qt::WindowShortcut);
    addAction(cancel);
    connect(cancel, &QAction::triggered, this, [this] {
        // The states given up on are not arranged again by themselves until they change.
        if (m_arrangeWanted && m_views)
            m_places[m_arrangeView].takeNewStates(m_views->states[m_arrangeView]);
        // Clearing m_arrangeWanted is what cancels, since arrangeFinished() drops a result that is
        // no longer wanted. The flag only asks the worker to end sooner; m_arrangeRunning stays
        // set until the watcher reports back.
        m_arrangeWanted = false;
        if (m_arrangeStop)
            m_arrangeStop->store(true);
        showArranging();
    });

    FromExpression = new QLineEdit(this);
    FromExpression->setObjectName(QStringLiteral("FromExpression"));
    FromExpression->setPlaceholderText(QStringLiteral("(a|b)*abb"));
    FromExpression->setToolTip(Wording::label(Label::ExpressionHint));
    InsertExpression = new QPushButton(Wording::label(Label::InsertExpression), this);
    InsertExpression->setObjectName(QStringLiteral("InsertExpression"));
    InsertExpression->setToolTip(Wording::label(Label::InsertExpressionHint));
    ExpressionProblem = new QLabel(this);
    ExpressionProblem->setWordWrap(true);
    ExpressionProblem->setStyleSheet(QStringLiteral("color: #c00000;"));
    ExpressionProblem->hide();
    StepWord = new QLineEdit(this);
    StepWord->setObjectName(QStringLiteral("StepWord"));
    StepWord->setPlaceholderText(QStringLiteral("#"));
    StepWord->setToolTip(tr("Слово, которое автомат читает по шагам"));
    keepWordsWhole(StepWord, [this](const QString &sentence) { StepState->setText(sentence); });
    StepButton = new QPushButton(Wording::label(Label::Step), this);
    StepButton->setToolTip(tr("Прочитать следующую букву (F10)"));
    BackButton = new QPushButton(Wording::label(Label::Back), this);
    BackButton->setToolTip(Wording::label(Label::BackHint));
    RestartButton = new QPushButton(Wording::label(Label::Restart), this);
    RestartButton->setToolTip(Wording::label(Label::RestartHint));
    StepState = new QLabel(this);
    StepState->setObjectName(QStringLiteral("StepState"));
    StepState->setStyleSheet(QStringLiteral("color: #0046d2;"));

    auto *top = new QHBoxLayout;
    top->addWidget(Choice);
    top->addWidget(Arrange);
    top->addWidget(Fit);
    top->addStretch(1);
    top->addWidget(InsertGrammar);
    top->addWidget(Export);
    Steps = new StepsView(this);
    Tabs = new QTabWidget(this);
    Tabs->setUsesScrollButtons(false);
    // This has to come before addTab(). The search goes through all descendants, so with the pages
    // already inside it would also reach the table's corner button and replace its tooltip.
    for (QAbstractButton *scroll : Tabs->findChildren<QAbstractButton *>())
        scroll->setToolTip(scroll->objectName() == QLatin1String("ScrollLeftButton")
                               ? tr("Предыдущая вкладка")
                               : tr("Следующая вкладка"));
    Tabs->addTab(Table, tr("Таблица"));
    Tabs->addTab(Steps, Wording::label(Label::StepsTab));
    Complete = new QCheckBox(Wording::label(Label::StepsComplete), this);
    Complete->setObjectName(QStringLiteral("DfaComplete"));
    Complete->setToolTip(tr("Оставить пустое множество ∅ состоянием-ловушкой: у каждого "
                            "состояния есть переход по каждой букве"));
    // The box is made after the row was filled, so it is inserted by index: 1 is the place right
    // after Choice.
    top->insertWidget(1, Complete);
    auto *middle = new QHBoxLayout;
    middle->addWidget(PictureScroll, 3);
    middle->addWidget(Tabs, 2);
    auto *expressionRow = new QHBoxLayout;
    expressionRow->addWidget(
        new QLabel(Wording::label(Label::FromExpression) + QLatin1Char(':'), this));
    expressionRow->addWidget(FromExpression, 1);
    expressionRow->addWidget(InsertExpression);
    auto *stepRow = new QHBoxLayout;
    stepRow->addWidget(new QLabel(tr("Слово:"), this));
    stepRow->addWidget(StepWord);
    stepRow->addWidget(StepButton);
    stepRow->addWidget(BackButton);
    stepRow->addWidget(RestartButton);
    stepRow->addWidget(StepState, 1);
    Compare = new ComparePanel(m_grammar, m_exportFolder, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(expressionRow);
    layout->addWidget(ExpressionProblem);
    layout->addWidget(Compare);
    layout->addLayout(stepRow);
    layout->addLayout(middle, 1);
    layout->addWidget(new QLabel(tr("Регулярное выражение:"), this));
    layout->addWidget(Expression);
    layout->addWidget(Problem);
    resize(PictureWidth + 380, PictureHeight + 240);

    // Connected only after the items were added: the first item added to an empty box becomes
    // current and signals it, which would call setView() on a half-built window.
    connect(Choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { guarded([=, this] { setView(index == 1 ? Minimal : Subset); }); });
    connect(InsertGrammar, &QPushButton::clicked, this,
            [this] { guarded([this] { insertGrammarClick(); }); });
    connect(Export, &QPushButton::clicked, this, [this] { guarded([this] { exportClick(); }); });
    // A click clears m_arrangeByItself, so its arrangement may also move states that were dragged
    // by hand.
    connect(Arrange, &QPushButton::clicked, this, [this] {
        guarded([this] {
            m_arrangeByItself = false;
            arrangeClick();
        });
    });
    connect(Fit, &QPushButton::clicked, this, [this] { guarded([this] { fitClick(); }); });
    connect(&m_arrangeWatcher, &QFutureWatcherBase::finished, this,
            [this] { guarded([this] { arrangeFinished(); }); });
    connect(InsertExpression, &QPushButton::clicked, this,
            [this] { guarded([this] { insertExpressionClick(); }); });
    connect(FromExpression, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { insertExpressionClick(); }); });
    connect(FromExpression, &QLineEdit::textChanged, ExpressionProblem, &QLabel::hide);
    connect(StepButton, &QPushButton::clicked, this, [this] { guarded([this] { stepClick(); }); });
    addSteppingKeys(
        this, [this] { guarded([this] { stepClick(); }); },
        [this] { guarded([this] { backClick(); }); });
    connect(BackButton, &QPushButton::clicked, this, [this] { guarded([this] { backClick(); }); });
    connect(RestartButton, &QPushButton::clicked, this,
            [this] { guarded([this] { restartClick(); }); });
    // A run belongs to the word it was started with. Editing the field drops it, and the next step
    // starts a new one from the new text.
    connect(StepWord, &QLineEdit::textChanged, this, [this] {
        m_run.reset();
        showRun();
        drawPicture();
    });
    connect(Picture, &TImage::mouseMoved, this,
            [this](int x, int y) { guarded([=, this] { pictureMouseMove(x, y); }); });
    connect(Picture, &TImage::mousePressed, this,
            [this](int x, int y) { guarded([=, this] { pictureMouseDown(x, y); }); });
    connect(Picture, &TImage::mouseReleased, this,
            [this](int x, int y) { guarded([=, this] { pictureMouseUp(x, y); }); });
    // Completeness is applied while converting, not while showing, so the box takes the same way
    // as an edit of the text.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { grammarChanged(); });
    connect(Complete, &QCheckBox::toggled, this, [this] { grammarChanged(); });
    // Changing the tab can change both what is drawn and whose places are used, so the newly
    // visible picture may have states that were not arranged yet.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        drawPicture();
        arrangeNewStates();
    });
    connect(Steps, &StepsView::placeChanged, this, [this] {
        drawPicture();
        arrangeNewStates();
    });
    // A word of the comparison is stepped here and shown with its path in the main window.
    connect(Compare, &ComparePanel::wordChosen, this, [this](const QString &word) {
        // A word too long for this field is explained in StepState, but it is still passed on to
        // the main window.
        if (!putWord(StepWord, word))
            StepState->setText(overlongWordText(StepWord->maxLength()));
        emit wordChosen(word);
    });
    // There are no views yet, so this puts the widgets into their empty state: no table, a blank
    // picture, and the buttons that need an automaton disabled.
    showViews();
}

// Disconnecting comes first so that a late finished signal cannot reach a window being destroyed.
// The worker is not waited for: it holds its own shares of the views and of the stop flag and can
// outlive the window.
DfaWindow::~DfaWindow() {
    m_arrangeWatcher.disconnect(this);
    if (m_arrangeStop)
        m_arrangeStop->store(true);
}

// Exceptions must not travel from a slot into Qt's event loop, so they end here. Only types
// derived from std::exception are caught.
void DfaWindow::guarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    }
}

// Answers for the conversion alone; a running arrangement or comparison does not count.
bool DfaWindow::computing() const {
    return m_job.busy();
}

// Edits made while the window was hidden were ignored, so the grammar is converted again on
// showing. The window already counts as visible at this point, which grammarChanged() requires.
void DfaWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    grammarChanged();
}

void DfaWindow::grammarChanged() {
    if (!isVisible())
        return;
    Compare->grammarChanged();
    // A text typed while an older one is being converted wins: that result is dropped.
    m_job.request();
}

void DfaWindow::finished(std::shared_ptr<DfaViews> views) {
    m_views = std::move(views);
    // The run and the pointed row belong to the old automaton and mean nothing in the new one, so
    // they go before anything is redrawn. A drag in progress ends as well.
    m_run.reset();
    m_pointed.reset();
    m_dragging = false;
    // This pointer leads to the conversions but shares ownership of the whole DfaViews, so the
    // Steps view can keep it after m_views has moved on.
    Steps->setConversions(
        std::shared_ptr<const GrammarConversions>(m_views, &m_views->conversions));
    showViews();
    arrangeNewStates();
}

void DfaWindow::arrangeNewStates() {
    // The window's own picture, not the grammar's: arranged as soon as its states change, so
    // that states named by sets and their labels do not sit on one another. States dragged by
    // hand stay where they were put. The states count as arranged once the arrangement comes
    // back, so a view whose arrangement a newer request stopped is arranged when shown again.
    const View view = pictured();
    // A view too large to arrange is passed over in silence here, whereas a click on the button
    // gets a message from arrange().
    if (!drawn(view) || m_views->states[view].rowCount() > ScoredStateLimit)
        return;
    if (!m_places[view].newStates(m_views->states[view]))
        return;
    if (m_arrangeWanted && m_arrangeView == view)
        return; // on its way; a newer grammar is arranged again when it comes back
    // Set before the request, because arrangeFinished() reads it to decide whether dragged states
    // may move.
    m_arrangeByItself = true;
    arrange(view);
}

DfaWindow::View DfaWindow::pictured() const {
    // The elimination's step picture stands at the minimal automaton's places, the other
    // constructions' at the subset construction's.
    if (Tabs->currentWidget() != Steps)
        return m_view;
    return Steps->construction() == StepsView::Elimination ? Minimal : Subset;
}

void DfaWindow::setView(View view) {
    m_view = view;
    m_run.reset();
    // Called from the box, the index already matches. Called from elsewhere, setCurrentIndex()
    // enters setView() again, and because m_view is already set that second call finds them equal
    // and goes no deeper.
    if (Choice->currentIndex() != view)
        Choice->setCurrentIndex(view);
    m_pointed.reset();
    m_dragging = false;
    showViews();
    arrangeNewStates();
}

void DfaWindow::showViews() {
    QStringList problems;
    const GrammarConversions *c = m_views ? &m_views->conversions : nullptr;
    const bool built = c != nullptr && !c->dfa.problem;
    // Without an automaton only that reason is given. With one, the expression and the grammar can
    // each fail separately, and each reason gets its own line.
    if (c != nullptr && c->dfa.problem)
        problems.append(Wording::conversionProblem(c->dfa.problem));
    if (built && c->expression.problem)
        problems.append(Wording::conversionProblem(c->expression.problem));
    if (built && c->grammar.problem)
        problems.append(Wording::conversionProblem(c->grammar.problem));
    // The limit itself is still drawn: 2000 transitions give a picture, while 2001 give the
    // message and disable Export and Fit.
    const bool drawn = built && m_views->transitions[m_view].count() <= PictureEdgeLimit;
    if (built && !drawn)
        problems.append(tr("Рисунок не нарисован: у автомата %1 переходов, а рисунок показывает "
                           "не больше %2.")
                            .arg(m_views->transitions[m_view].count())
                            .arg(PictureEdgeLimit));
    // The table shows the new automaton before the problem's label lays the window out.
    m_model.setAutomaton(built ? std::shared_ptr<const Dfa>(m_views, shownDfa()) : nullptr,
                         m_view == Minimal);
    Problem->setText(problems.join(QLatin1Char('\n')));
    Problem->setVisible(!problems.isEmpty());
    Expression->setPlainText(built && !c->expression.problem ? text(c->expression.text)
                                                             : QString());
    InsertGrammar->setEnabled(built && !c->grammar.problem);
    Export->setEnabled(drawn);
    Fit->setEnabled(drawn);
    // Has to follow the line that enables Fit, since it disables Fit again while an arrangement is
    // wanted.
    showArranging();
    showRun();
    drawPicture();
}

bool DfaWindow::drawn() const {
    return drawn(m_view);
}

// The condition for using the picture of a view. The order of the tests matters: m_views may be
// null before the first conversion, and the tables are filled only if the automaton was built.
bool DfaWindow::drawn(View view) const {
    return m_views && !m_views->conversions.dfa.problem &&
           m_views->transitions[view].count() <= PictureEdgeLimit;
}

void DfaWindow::drawPicture() {
    const rgfa::Picture picture{*m_canvas, m_width, m_height};
    // Cleared before the tests below, so without a drawable automaton the picture is left blank
    // and does not keep the last one.
    clearPicture(picture);
    if (m_views && !m_views->conversions.dfa.problem &&
        m_views->transitions[m_view].count() <= PictureEdgeLimit) {
        StateTable &states = m_views->states[m_view];
        // A conversion brings fresh tables, so the places kept in m_places are put into them again
        // on each redraw.
        m_places[m_view].apply(states);
        MessageLog log;
        // A state is named by a set, such as {B,#}: each grows to hold its name.
        placeStates(m_width, states);
        // On the Steps tab the step's picture takes the place of the diagram, and the run of the
        // word is not marked on it.
        if (Tabs->currentWidget() == Steps) {
            drawStepPicture(picture);
            Picture->update();
            return;
        }
        drawPlanGrownToNames(picture, planDiagram(states, m_views->transitions[m_view]), log);
        if (const WordRun *stepped = run()) {
            // The state reached and the move just taken, by their names on the picture.
            const TransitionTable &transitions = m_views->transitions[m_view];
            // The run speaks of the automaton's states and the drawing of table rows, so one is
            // translated into the other. GrownToNames below matches the circles drawn just above,
            // which were grown to hold their names.
            const PathRows rows = dfaRunRows(*stepped, states, transitions);
            drawMarkedPath(picture, states, transitions, rows.edges, rows.states, StepInk, StepBox,
                           StateSizing::GrownToNames);
        }
    }
    Picture->update();
}

void DfaWindow::drawStepPicture(const rgfa::Picture &picture) {
    StepPicture step;
    // With no picture for the current step, the canvas stays as drawPicture() cleared it.
    if (!Steps->stepPicture(step))
        return;
    // Each state stands where the automaton's picture has it; the elimination's states are
    // those of the minimal automaton.
    const View base = Steps->construction() == StepsView::Elimination ? Minimal : Subset;
    StateTable &placed = m_views->states[base];
    // drawPicture() has already placed the states of m_view. With Subset chosen and the
    // elimination open, the base is Minimal, whose table has not been placed in this redraw.
    if (base != m_view) {
        m_places[base].apply(placed);
        placeStates(m_width, placed);
    }
    // The qualifier is needed because the member function of the same name hides the free one.
    rgfa::drawStepPicture(picture, step, placed);
}

std::optional<int> DfaWindow::stateAt(int x, int y) const {
    if (!m_views || m_views->conversions.dfa.problem ||
        m_views->transitions[m_view].count() > PictureEdgeLimit)
        return std::nullopt;
    return rgfa::stateAt(m_views->states[m_view], x, y);
}

void DfaWindow::pictureMouseMove(int x, int y) {
    // During a drag the state is not looked up again, so a quick move across another circle does
    // not change which state is held. The place is kept under the state's name, not its row.
    if (m_dragging && m_pointed) {
        StateTable &states = m_views->states[m_view];
        m_places[m_view].drag(states.name(*m_pointed), x, y);
        drawPicture();
        return;
    }
    m_pointed = stateAt(x, y);
    Picture->setCursor(m_pointed ? Qt::PointingHandCursor : Qt::CrossCursor);
    m_hoverText.clear();
    if (m_pointed) {
        // A state of the minimal automaton shows the states of the subset construction it
        // stands for; a state of the DFA its set, which its circle may be too small to show.
        const std::size_t row = static_cast<std::size_t>(*m_pointed);
        const Dfa &dfa =
            m_view == Minimal ? m_views->conversions.minimal : m_views->conversions.dfa.dfa;
        // Both values go in with a single arg() call, so a name that happens to contain "%2" is
        // not filled in by mistake.
        m_hoverText = m_view == Minimal
                          ? tr("%1: %2").arg(text(dfa.names[row]), membersText(dfa.members[row]))
                          : text(dfa.names[row]);
    }
    if (m_hoverText.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(Picture->mapToGlobal(QPoint(x, y)), m_hoverText, Picture);
}

void DfaWindow::pictureMouseDown(int x, int y) {
    // A press can come without a move before it, so the state under the mouse is looked up here.
    // During a drag this is skipped, because the same call would move the state held.
    if (!m_dragging)
        pictureMouseMove(x, y);
    m_dragging = m_pointed.has_value();
}

void DfaWindow::pictureMouseUp(int, int) {
    // Nothing is left to store: each move of the drag has already put the place into m_places.
    m_dragging = false;
}

void DfaWindow::replaceEditorText(const std::vector<std::string> &lines) {
    QString grammar;
    for (const std::string &line : lines)
        grammar += text(line) + QLatin1Char('\n');
    // Going through a cursor with one edit block lets a single undo bring back the whole old text;
    // setPlainText() would clear the undo history. The edit also raises textChanged, so the new
    // grammar is converted like a typed one.
    QTextCursor cursor(m_editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(grammar);
    cursor.endEditBlock();
}

void DfaWindow::insertGrammarClick() {
    if (!m_views || m_views->conversions.dfa.problem || m_views->conversions.grammar.problem)
        return;
    replaceEditorText(m_views->conversions.grammar.lines);
}

void DfaWindow::insertExpressionClick() {
    const QByteArray utf8 = FromExpression->text().toUtf8();
    // The pointer and size refer to `utf8`, which therefore has to be a local that lives through
    // the call.
    const ExpressionGrammar grammar =
        grammarOfExpression({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    QString problem;
    if (grammar.error)
        problem = Wording::expressionError(grammar.error);
    else if (grammar.problem)
        problem = Wording::conversionProblem(grammar.problem);
    ExpressionProblem->setText(problem);
    ExpressionProblem->setVisible(!problem.isEmpty());
    // With a problem the editor keeps its text. Without one the label above has just been emptied
    // and hidden.
    if (problem.isEmpty())
        replaceEditorText(grammar.lines);
}

// The pointer leads into m_views and is good only until finished() replaces them; showViews()
// pairs it with a share of m_views for the table, which keeps it longer.
const Dfa *DfaWindow::shownDfa() const {
    if (!m_views || m_views->conversions.dfa.problem)
        return nullptr;
    return m_view == Minimal ? &m_views->conversions.minimal : &m_views->conversions.dfa.dfa;
}

// Prepares a run of the word over the shown automaton without taking a step. On failure m_run
// stays empty, and StepState is either cleared, when there is no automaton, or says that the word
// is not made of letters.
bool DfaWindow::startRun() {
    const Dfa *dfa = shownDfa();
    if (dfa == nullptr) {
        StepState->clear();
        return false;
    }
    std::optional<WordRun> run = dfaRun(*dfa, StepWord->text().toStdString());
    if (!run) {
        StepState->setText(Wording::notLetters());
        return false;
    }
    m_run = std::move(run);
    return true;
}

void DfaWindow::stepClick() {
    // The first click both starts the run and reads the first letter. The order of the tests
    // guarantees that m_run is set when step() is called; false from it means there was no step to
    // take, so nothing is redrawn.
    if ((!m_run && !startRun()) || !m_run->step())
        return;
    showRun();
    drawPicture();
}

void DfaWindow::backClick() {
    // Unlike the other two buttons, Back does not start a run when there is none.
    if (!m_run || !m_run->back())
        return;
    showRun();
    drawPicture();
}

void DfaWindow::restartClick() {
    // With no run yet this starts one, so Restart can show the start state before a letter has
    // been read.
    if (!m_run && !startRun())
        return;
    m_run->restart();
    showRun();
    drawPicture();
}

void DfaWindow::showRun() {
    // With no run the label is emptied, which also removes a message left there earlier.
    StepState->setText(run() ? Wording::runLine(*run()) : QString());
}

void DfaWindow::exportClick() {
    if (!Export->isEnabled())
        return;
    const std::optional<ExportTarget> target =
        askExportTarget(askExportPath, askReplace, m_exportFolder, exportName(), m_exportFilter);
    // No target means that the user gave up choosing, which is not an error.
    if (!target)
        return;
    const DiagramSource source{
        m_canvas->image(), m_canvas->font(), m_views->states[m_view], m_views->transitions[m_view],
        DiagramLanguage{nullptr, exportSymbols ? exportSymbols() : std::vector<SymbolRenaming>{}}};
    QString error;
    // The message is thrown so that guarded(), around the button's handler, shows it.
    if (!exportDiagram(source, target->format, target->path, error, false, target->confineTo))
        throw std::runtime_error(error.toStdString());
}

} // namespace rgfa

namespace rgfa {

// With the base "task" this gives "task-min" for the minimal automaton and "task-dfa" for the
// other.
QString DfaWindow::exportName() const {
    return m_exportBase() + (m_view == Minimal ? QStringLiteral("-min") : QStringLiteral("-dfa"));
}

// What the worker brings back, along with the views and the view it worked on, so that
// arrangeFinished() can tell whether they are still current. Its share keeps the old tables alive,
// so a new DfaViews cannot get the same address and pass for the old one. An empty `error` means
// that nothing was thrown.
struct DfaWindow::Arranged {
    std::shared_ptr<DfaViews> views;
    View view = Subset;
    Arrangement arrangement;
    std::string error;
};

void DfaWindow::arrangeClick() {
    arrange(pictured());
}

void DfaWindow::arrange(View view) {
    if (!drawn() || !drawn(view))
        return;
    if (m_views->states[view].rowCount() > ScoredStateLimit) {
        showError(
            tr("Упорядочить можно автомат не больше чем из %1 состояний.").arg(ScoredStateLimit));
        return;
    }
    // Recorded before the test for a running arrangement, so that a request made meanwhile also
    // says which view is wanted next.
    m_arrangeWanted = true;
    m_arrangeView = view;
    if (m_arrangeRunning) {
        // The newest click wins: the running arrangement stops and its result is dropped.
        m_arrangeStop->store(true);
        // The watcher follows one future at a time, so no second one is started now;
        // arrangeFinished() starts it when the stopped one comes back.
        m_arrangeAgain = true;
        return;
    }
    m_arrangeAgain = false;
    m_arrangeRunning = true;
    // Each run gets a new flag, since the last one may already be true and would stop this run at
    // once.
    m_arrangeStop = std::make_shared<std::atomic<bool>>(false);
    showArranging();
    // The worker gets copies and shared pointers but not `this`: the window may take new views,
    // change its size or be destroyed while the arrangement runs.
    m_arrangeWatcher.setFuture(
        QtConcurrent::run([views = m_views, view, stop = m_arrangeStop, font = m_canvas->font(),
                           width = m_width, height = m_height] {
            auto out = std::make_shared<Arranged>();
            out->views = views;
            out->view = view;
            try {
                // The window's canvas is drawn on by the GUI thread, so the worker measures with a
                // canvas of its own in the same font. It serves only for measuring, so one pixel
                // is enough.
                RasterCanvas metrics(font, 1, 1);
                out->arrangement = arrangeDiagram(views->states[view], views->transitions[view],
                                                  width, height, metrics, stop.get());
            } catch (const std::exception &e) {
                // Carried as text so that arrangeFinished() can first put its flags and buttons in
                // order and then throw on the GUI thread.
                out->error = e.what();
            }
            return out;
        }));
}

void DfaWindow::arrangeFinished() {
    m_arrangeRunning = false;
    // Read and cleared before the first return, so that it describes this arrangement and does not
    // leak into the next request.
    const bool byItself = m_arrangeByItself;
    m_arrangeByItself = false;
    const std::shared_ptr<Arranged> out = m_arrangeWatcher.result();
    // If a new click followed the cancel, m_arrangeWanted is set again together with
    // m_arrangeAgain, so the stopped result is not used and the next test starts a fresh run.
    if (!m_arrangeWanted) {
        showArranging();
        return; // cancelled
    }
    // A newer click, another grammar or the other view: arranged again as it stands now.
    if (m_arrangeAgain || out->views != m_views || out->view != m_arrangeView) {
        // arrange() sets this again if it goes ahead. If it returns early, say because the new
        // automaton has no picture, the button does not stay in its busy state.
        m_arrangeWanted = false;
        m_arrangeByItself = byItself; // asked for by itself, it still moves no dragged state
        showArranging();
        arrange(m_arrangeView);
        return;
    }
    m_arrangeWanted = false;
    showArranging();
    // Done before the error is thrown, so an automaton whose arrangement fails is not tried again
    // by itself until its states change.
    m_places[out->view].takeNewStates(m_views->states[out->view]);
    if (!out->error.empty())
        throw std::runtime_error(out->error);
    // No positions means no new arrangement, and the places and the size stay as they were.
    if (out->arrangement.positions.empty())
        return;
    // The last argument is true for a click and false for an automatic request, which leaves
    // dragged states where they are.
    m_places[out->view].arranged(m_views->states[out->view], out->arrangement.positions, !byItself);
    resizePicture(out->arrangement.width, out->arrangement.height);
}

void DfaWindow::showArranging() {
    // Follows what is wanted, not what runs: after Esc the button looks idle at once even if the
    // worker is still ending. Arrange stays enabled during a run so that another click can
    // supersede it, while Fit waits because the arrangement sets the size itself.
    const bool running = m_arrangeWanted;
    Arrange->setText(running ? tr("Упорядочивание…") : tr("Упорядочить"));
    Arrange->setEnabled(drawn());
    Fit->setEnabled(drawn() && !running);
}

void DfaWindow::fitClick() {
    if (!drawn())
        return;
    // Measured on the tables as the last redraw placed them and at the current size; the fitted
    // size then goes through the same limits as an arrangement's.
    const DiagramGeometry geometry(m_views->states[m_view], m_views->transitions[m_view], m_width,
                                   m_height, *m_canvas);
    const Point size = fittedSize(geometry);
    resizePicture(size.x, size.y);
}

void DfaWindow::resizePicture(int width, int height) {
    // A side outside the limits is pulled to the nearer one, so a width below MinPictureSide
    // becomes MinPictureSide.
    m_width = std::clamp(width, MinPictureSide, MaxPictureSide);
    m_height = std::clamp(height, MinPictureSide, MaxPictureSide);
    // The order counts: the canvas takes the new size, the widget adapts to it, and the redraw
    // comes last because it uses m_width and m_height as the canvas's size.
    m_canvas->resize(m_width, m_height);
    Picture->fitBitmap();
    drawPicture();
}

} // namespace rgfa
