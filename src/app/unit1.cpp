/*
 * Runs the main window: the editor's text goes to the session, and what the session works out
 * comes back to the widgets. A change of the text or of the picture's size ends in Button3Click(),
 * which hands the grammar and the word to Session::redraw(); the session's changed signal leads to
 * showSession(), which refreshes the fields, log, notes, verdict and picture. Mouse, stepping and
 * layout commands go to the session directly. Handlers connected through guarded() turn an
 * exception into a message. The widgets must be built before the first drawing, which fills them.
 */
#include "unit1.h"

#include "analysis/grammar.h"
#include "appfonts.h"
#include "dfawindow.h"
#include "elidedlabel.h"
#include "exportchoice.h"
#include "helpwindow.h"
#include "layout/picturesize.h"
#include "rastercanvas.h"
#include "statusline.h"
#include "steppingkeys.h"
#include "textcodec.h"
#include "unit2.h"
#include "wordfield.h"
#include "wording.h"
#include "words/linefault.h"
#include "wordspanel.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

using namespace rgfa;

namespace {

// The grammar the editor starts with.
const QString DefaultGrammar = QStringLiteral("A->#|a|aB|bC\nB->aE|bE|aC|aE\nC->bC|bE\nE->tB");

// One press of a spinner's arrow changes a side of the picture by this many pixels.
constexpr int PictureStep = 10;
// The room around the picture inside its scrolling frame.
constexpr int PictureMargin = 5;
// The width of the editor column: the editor, the fields, the word, its answer and the notes.
constexpr int EditorColumnWidth = 265;
// The notes the panel words; more are counted only.
constexpr std::size_t MostNotesShown = 40;
// A line of the editor this long keeps its layout's glyphs.
constexpr int LongEditorLine = 4096;

} // namespace

// The history starts from the same text that buildComponents() puts in the editor, so the two
// agree before anything is typed.
TForm1::TForm1(QWidget *parent) : QWidget(parent), m_history(DefaultGrammar) {
    // Errors and questions to the user go through functions held in members, so a modal box can be
    // replaced by assigning another function, without touching the code that asks.
    showError = [this](const QString &text) { QMessageBox::critical(this, windowTitle(), text); };
    // Qt's own dialog looks and behaves the same on every desktop, and under Xvfb too.
    askExportPath = [this](const QString &startPath, const QString &filters,
                           QString *selectedFilter) {
        // The dialog does not ask about an existing file here, unlike the one of askSavePath
        // below, so the caller must put that question itself before writing over one.
        return QFileDialog::getSaveFileName(
            this, tr("Экспорт рисунка"), startPath, filters, selectedFilter,
            QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    };
    askReplace = [this](const QString &question) { return askReplaceInBox(this, question); };
    askSavePath = [this](const QString &startPath, const QString &filter) {
        return QFileDialog::getSaveFileName(this, tr("Сохранить грамматику"), startPath, filter,
                                            nullptr, QFileDialog::DontUseNativeDialog);
    };
    // Cancel is the default button as well as what Esc gives, so only a deliberate Discard returns
    // true.
    askLeaveUnsaved = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question,
                                     QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Cancel) == QMessageBox::Discard;
    };
    askOpenPath = [this](const QString &startFolder, const QString &filters) {
        return QFileDialog::getOpenFileName(this, tr("Открыть грамматику"), startFolder, filters,
                                            nullptr, QFileDialog::DontUseNativeDialog);
    };
    askImportPath = [this](const QString &folder) {
        return QFileDialog::getOpenFileName(this, tr("Импорт из JFLAP"), folder,
                                            tr("Файлы JFLAP (*.jff)"), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    // Save is the default here, and the button itself is returned, since the caller has three ways
    // to go on.
    askUnsavedChanges = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question,
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Save);
    };
    // constFirst() needs a list with at least one filter.
    m_exportFilter = exportFilters().constFirst();
    // These slots use widgets that do not exist yet, so nothing may make the session emit before
    // buildComponents() has returned. FormCreate() then does the first drawing with the
    // connections in place.
    connect(&m_session, &Session::changed, this, [this] { showSession(); });
    connect(&m_session, &Session::failed, this, [this](const QString &text) { showError(text); });
    connect(&m_session, &Session::layoutTaken, this,
            [this](const LayoutIssue &issue) { showLayoutTaken(issue); });
    connect(&m_session, &Session::layoutEdited, this, [this] { layoutEdited(); });
    buildComponents();
    FormCreate();
    refreshFileList();
}

QString TForm1::unknownErrorText() {
    return tr("Неизвестная ошибка: действие не выполнено.");
}

// The form keeps lambdas that capture `this`, so it must not call them after this window is gone;
// Button1Click() passes this window to the form's constructor.
void TForm1::setForm2(TForm2 *form) {
    Form2 = form;
    Form2->onBatchWritten = [this] { refreshFileList(); };
    // Each writer hands back the store's error text, which stays empty unless the store fills it,
    // so the form has to tell a failure by the text.
    Form2->writeBatchFile = [this](const QString &name, int number, const std::string &bytes) {
        QString error;
        m_store.writeBatchFile(name, number, bytes, error);
        return error;
    };
    Form2->writeBatchAnswers = [this](const QString &name, int number, const std::string &bytes) {
        QString error;
        m_store.writeBatchAnswers(name, number, bytes, error);
        return error;
    };
    Form2->writeBatchQuiz = [this](const QString &name, const std::string &bytes) {
        QString error;
        m_store.writeBatchQuiz(name, bytes, error);
        return error;
    };
}

TForm1::~TForm1() = default;

// Makes the widgets, then lays them out, then connects the handlers. arrangeComponents() can run
// only when all the widgets it places exist, and the handlers that draw come last, so that giving
// the widgets their start values does not call them.
void TForm1::buildComponents() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("RG-FA"));
    resize(758, 424);

    const QFont editorFont = editorFontBold();

    auto makeLabel = [this, &editorFont](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(editorFont);
        return label;
    };
    auto makeField = [this, &editorFont](const char *name) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(true);
        field->setFont(editorFont);
        QPalette palette = field->palette();
        // Read-only fields take the colour of a button, so they do not look like places to type
        // in.
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        field->setPalette(palette);
        return field;
    };

    Label4 = makeLabel("Label4", QStringLiteral("P:"));
    Memo1 = new GrammarEditor(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    {
        // Grammar text needs no shaping: without it a line of megabytes is laid out several
        // times faster, and every glyph lands where it did.
        QFont font = editorFont;
        font.setStyleStrategy(QFont::PreferNoShaping);
        Memo1->setFont(font);
    }
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedWidth(EditorColumnWidth);
    // However small the window, the editor shows a few lines.
    Memo1->setMinimumHeight(Memo1->fontMetrics().lineSpacing() * 5 + 2 * Memo1->frameWidth() +
                            Memo1->horizontalScrollBar()->sizeHint().height() + 4);
    // Set before textChanged is connected further down, so the default text does not start a
    // drawing while the rest of the window is still missing.
    Memo1->setPlainText(DefaultGrammar);
    Memo1->installEventFilter(this);
    // A long line keeps its glyphs between layouts: else each paint and each cursor move
    // lays out all of it again.
    connect(Memo1->document(), &QTextDocument::contentsChange, this,
            [this](int from, int, int added) {
                const QTextDocument *document = Memo1->document();
                // Walks from the block holding the change to the last one that starts within the
                // added text: 10 characters pasted at position 20 reach the blocks starting at 30
                // or before.
                for (QTextBlock block = document->findBlock(from);
                     block.isValid() && block.position() <= from + added; block = block.next()) {
                    // length() counts the block separator too, so a line of 4095 characters
                    // already reaches the limit.
                    if (block.length() >= LongEditorLine)
                        block.layout()->setCacheEnabled(true);
                }
            });

    Label2 = makeLabel("Label2", QStringLiteral("N:"));
    Edit1 = makeField("Edit1");
    Label3 = makeLabel("Label3", QStringLiteral("T:"));
    Edit2 = makeField("Edit2");
    Label5 = makeLabel("Label5", QStringLiteral("S:"));
    Edit3 = makeField("Edit3");
    Label8 = new QLabel(tr("Слово:"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setFont(editorFont);
    Edit4->setPlaceholderText(QStringLiteral("#"));
    // The answer and the notes keep a fixed number of lines whatever their length: what does
    // not fit ends in "…" and the whole text is in the tooltip.
    Label11 = new ElidedLabel(1, this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label12 = new ElidedLabel(2, this);
    Label12->setObjectName(QStringLiteral("Label12"));

    // Made without a parent: the layout of imageHolder gives it one, and the scroll area then
    // takes ownership of the holder.
    Image1 = new TImage(m_session.canvas());
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *imageHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(imageHolder);
    holderLayout->setContentsMargins(PictureMargin, PictureMargin, PictureMargin, PictureMargin);
    holderLayout->addWidget(Image1, 0, Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidget(imageHolder);
    // The holder grows with the viewport, while the picture keeps its own fixed size in the
    // top-left corner.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setMinimumSize(120, 120);

    auto makeSpinner = [this](const char *name) {
        auto *spinner = new QSpinBox(this);
        spinner->setObjectName(QLatin1String(name));
        // The range starts at 0 and not at the smallest side; showPictureSize() raises the minimum
        // when it has a size to show.
        spinner->setRange(0, MaxPictureSide);
        spinner->setSingleStep(PictureStep);
        // Without keyboard tracking valueChanged comes only when the typing is finished, so
        // entering 500 does not draw at 5 and 50 on the way.
        spinner->setKeyboardTracking(false);
        return spinner;
    };
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label1 = new QLabel(Wording::label(Label::Height), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    UpDown1 = makeSpinner("UpDown1");
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label7 = new QLabel(Wording::label(Label::Width), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    UpDown2 = makeSpinner("UpDown2");

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Three whole lines of the log, which follows its newest line.
    ListBox1->setFixedHeight(ListBox1->fontMetrics().height() * 3 + 2 * ListBox1->frameWidth() + 4);
    QPalette logPalette = ListBox1->palette();
    logPalette.setColor(QPalette::Base, logPalette.color(QPalette::Window).darker(105));
    ListBox1->setPalette(logPalette);

    Button3 = new QPushButton(tr("Нарисовать"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Hidden, but its handler Button3Click() is what the text and size handlers call to draw.
    Button3->hide();
    // Stays hidden here; Image1MouseMove() writes in it the row that pointAt() finds under the
    // mouse.
    Label6 = new QLabel(QStringLiteral("Label6"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->hide();

    Button1 = new QPushButton(tr("Сгенерировать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(tr("Сохранить изменения"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button4 = new QPushButton(tr("Сохранить рисунок"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button5 = new QPushButton(tr("Экспорт..."), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    StepButton = new QPushButton(Wording::label(Label::Step), this);
    StepButton->setObjectName(QStringLiteral("StepButton"));
    BackButton = new QPushButton(Wording::label(Label::Back), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    RestartButton = new QPushButton(Wording::label(Label::Restart), this);
    RestartButton->setObjectName(QStringLiteral("RestartButton"));
    WordsButton = new QPushButton(tr("Слова..."), this);
    WordsButton->setObjectName(QStringLiteral("WordsButton"));
    Button6 = new QPushButton(tr("ДКА..."), this);
    Button6->setObjectName(QStringLiteral("Button6"));

    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    FileListBox1->setFixedWidth(145);
    FileListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N6 = PopupMenu1->addAction(tr("Удалить"));
    N6->setObjectName(QStringLiteral("N6"));
    N6->setShortcut(QKeySequence::Delete);
    // Widget scope keeps Del for the list: in the editor the key must go on deleting text.
    N6->setShortcutContext(Qt::WidgetShortcut);
    FileListBox1->addAction(N6);
    N7 = PopupMenu1->addAction(tr("Добавить"));
    N7->setObjectName(QStringLiteral("N7"));
    N7->setShortcut(QKeySequence(Qt::Key_Insert));
    N7->setVisible(false);
    N8 = PopupMenu1->addAction(tr("Восстановить"));
    N8->setObjectName(QStringLiteral("N8"));
    N8->setShortcut(QKeySequence::Undo);
    // For the same reason Ctrl+Z means this action only while the list has the focus; the editor
    // and the picture each have an undo of their own on those keys.
    N8->setShortcutContext(Qt::WidgetShortcut);
    N8->setEnabled(false);
    FileListBox1->addAction(N8);
    PopupMenu1->addSeparator();
    ImportAction = PopupMenu1->addAction(tr("Импорт JFLAP..."));
    ImportAction->setObjectName(QStringLiteral("ImportAction"));
    ImportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // A popup menu that hangs on no menu bar does not make its shortcuts work, so the window holds
    // the action too.
    addAction(ImportAction);

    SaveAsButton = new QPushButton(tr("Сохранить как..."), this);
    SaveAsButton->setObjectName(QStringLiteral("SaveAsButton"));
    SaveAsButton->setToolTip(tr("Сохранить грамматику в новый файл (Ctrl+Shift+S)"));
    SaveAction = new QAction(tr("Сохранить"), this);
    SaveAction->setObjectName(QStringLiteral("SaveAction"));
    SaveAction->setShortcut(QKeySequence::Save);
    SaveAsAction = new QAction(tr("Сохранить как..."), this);
    SaveAsAction->setObjectName(QStringLiteral("SaveAsAction"));
    SaveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // An action without a menu or a button needs a widget to hold it; added to the window, it
    // answers its keys while the window is active.
    addAction(SaveAction);
    addAction(SaveAsAction);
    NewAction = new QAction(tr("Новая грамматика"), this);
    NewAction->setObjectName(QStringLiteral("NewAction"));
    NewAction->setShortcut(QKeySequence::New);
    OpenAction = new QAction(tr("Открыть..."), this);
    OpenAction->setObjectName(QStringLiteral("OpenAction"));
    OpenAction->setShortcut(QKeySequence::Open);
    addAction(NewAction);
    addAction(OpenAction);
    StatusBar1 = new StatusLine(this);
    Memo1->refused = [this](const QString &sentence) { StatusBar1->report(sentence); };

    ArrangeButton = new QPushButton(Wording::label(Label::Arrange), this);
    ArrangeButton->setObjectName(QStringLiteral("ArrangeButton"));
    {
        // While it works the button says so, in a longer word: as wide either way, so that
        // nothing beside it moves.
        const QFontMetrics metrics = ArrangeButton->fontMetrics();
        // The padding is what the button needs beyond its text. With a hint of 90, a text of 60
        // and a longer word of 85, it is 30, and the minimum width becomes 115.
        const int padding =
            ArrangeButton->sizeHint().width() - metrics.horizontalAdvance(ArrangeButton->text());
        ArrangeButton->setMinimumWidth(
            std::max(ArrangeButton->sizeHint().width(),
                     metrics.horizontalAdvance(Wording::label(Label::Arranging)) + padding));
    }
    GridButton = new QPushButton(Wording::label(Label::Grid), this);
    GridButton->setObjectName(QStringLiteral("GridButton"));
    FitButton = new QPushButton(Wording::label(Label::Fit), this);
    FitButton->setObjectName(QStringLiteral("FitButton"));
    FixButton = new QPushButton(Wording::label(Label::Fix), this);
    FixButton->setObjectName(QStringLiteral("FixButton"));
    FixButton->hide();
    ZoomInAction = new QAction(tr("Крупнее"), this);
    ZoomInAction->setObjectName(QStringLiteral("ZoomInAction"));
    // Ctrl+= lets the user zoom in without Shift on keyboards where + is the shifted character of
    // that key.
    ZoomInAction->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutAction = new QAction(tr("Мельче"), this);
    ZoomOutAction->setObjectName(QStringLiteral("ZoomOutAction"));
    ZoomOutAction->setShortcut(QKeySequence::ZoomOut);
    ZoomResetAction = new QAction(tr("Обычный размер"), this);
    ZoomResetAction->setObjectName(QStringLiteral("ZoomResetAction"));
    ZoomResetAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    ZoomFitAction = new QAction(tr("Во всё окно"), this);
    ZoomFitAction->setObjectName(QStringLiteral("ZoomFitAction"));
    ZoomFitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    addAction(ZoomInAction);
    addAction(ZoomOutAction);
    addAction(ZoomResetAction);
    addAction(ZoomFitAction);

    ZoomLabel = new QLabel(this);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    // Called only when both Image1 and ZoomLabel exist, as it writes to both. At 100 it does not
    // ask the session for a drawing, since drawZoomed() returns early.
    zoomTo(100);
    CancelArrangeAction = new QAction(tr("Отменить упорядочивание"), this);
    CancelArrangeAction->setObjectName(QStringLiteral("CancelArrangeAction"));
    CancelArrangeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    CancelArrangeAction->setShortcutContext(Qt::WindowShortcut);
    // Enabled by showArranging() while an arrangement runs, so this action does not take Esc from
    // others the rest of the time.
    CancelArrangeAction->setEnabled(false);
    addAction(CancelArrangeAction);
    HelpButton = new QToolButton(this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setText(QStringLiteral("?"));
    HelpButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *helpAction = new QAction(this);
    helpAction->setObjectName(QStringLiteral("HelpAction"));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    helpAction->setShortcutContext(Qt::WindowShortcut);
    addAction(helpAction);
    connect(helpAction, &QAction::triggered, this, [this] { showHelp(); });

    // The picture's menu; its shortcuts act while the picture (or its frame) has the focus.
    PictureMenu = new QMenu(this);
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    const auto pictureAction = [this](const char *name, const QString &text,
                                      const QKeySequence &keys) {
        QAction *action = PictureMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        // With the keys bound to the scroll box and its children, Ctrl+C and Ctrl+Z typed in the
        // editor stay the editor's own.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ScrollBox1->addAction(action);
        return action;
    };
    CopyPictureAction = pictureAction("CopyPictureAction", tr("Копировать рисунок"),
                                      QKeySequence(Qt::CTRL | Qt::Key_C));
    PictureMenu->addSeparator();
    UndoMoveAction =
        pictureAction("UndoMoveAction", tr("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoMoveAction = pictureAction("RedoMoveAction", tr("Повторить"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(&m_session.undoStack(), &QUndoStack::canUndoChanged, UndoMoveAction,
            &QAction::setEnabled);
    connect(&m_session.undoStack(), &QUndoStack::canRedoChanged, RedoMoveAction,
            &QAction::setEnabled);
    // The stack signals changes only, so the state before the first move is set by hand.
    UndoMoveAction->setEnabled(false);
    RedoMoveAction->setEnabled(false);
    // The zoom's keys act anywhere in the window; the menu shows them.
    PictureMenu->addSeparator();
    PictureMenu->addActions({ZoomInAction, ZoomOutAction, ZoomResetAction, ZoomFitAction});

    // Every button that opens a window has its keys, named in its tooltip and in the help.
    addButtonKeys(Button1, QKeySequence(Qt::CTRL | Qt::Key_G));
    addButtonKeys(Button5, QKeySequence(Qt::CTRL | Qt::Key_E));
    addButtonKeys(Button6, QKeySequence(Qt::CTRL | Qt::Key_D));
    addButtonKeys(WordsButton, QKeySequence(Qt::CTRL | Qt::Key_L));
    setToolTips();

    arrangeComponents();

    // The first look shows the whole default picture and every control, nothing scrolled: the
    // window opens at the size its layout takes with a picture area that large, and may still
    // be made as small as before.
    const int pictureArea = DefaultPictureSide + 2 * PictureMargin + 2 * ScrollBox1->frameWidth();
    const QSize smallest = ScrollBox1->minimumSize();
    ScrollBox1->setMinimumSize(pictureArea, pictureArea);
    // totalMinimumSize() already counts the minimum just set, so the old one can be put back at
    // once. expandedTo() keeps each side at least as long as the size set at the top.
    const QSize start = layout()->totalMinimumSize();
    ScrollBox1->setMinimumSize(smallest);
    resize(start.expandedTo(size()));

    connect(Memo1, &QPlainTextEdit::textChanged, this,
            [this] { guarded([this] { Memo1Change(); }); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit4Change(); }); });
    keepWordsWhole(Edit4, [this](const QString &sentence) { StatusBar1->report(sentence); });
    connect(UpDown1, &QSpinBox::valueChanged, this,
            [this] { guarded([this] { UpDown1Click(); }); });
    connect(UpDown2, &QSpinBox::valueChanged, this,
            [this] { guarded([this] { UpDown2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { guarded([this] { Button3Click(); }); });
    connect(Image1, &TImage::mouseMoved, this,
            [this](int x, int y) { guarded([=, this] { Image1MouseMove(x, y); }); });
    connect(Image1, &TImage::mousePressed, this,
            [this](int x, int y) { guarded([=, this] { Image1MouseDown(x, y); }); });
    connect(Image1, &TImage::mouseReleased, this,
            [this](int x, int y) { guarded([=, this] { Image1MouseUp(x, y); }); });
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this,
            [this] { guarded([this] { FileListBox1Change(); }); });
    // The signal gives a local position, while popup() wants a position on the screen.
    connect(FileListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(FileListBox1->mapToGlobal(at)); });
    connect(N6, &QAction::triggered, this, [this] { guarded([this] { N6Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { guarded([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded([this] { Button5Click(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { guarded([this] { Button6Click(); }); });
    connect(StepButton, &QPushButton::clicked, this, [this] { guarded([this] { StepClick(); }); });
    // The handlers are wrapped in guarded() here, since addSteppingKeys() connects them as they
    // are.
    addSteppingKeys(
        this, [this] { guarded([this] { StepClick(); }); },
        [this] { guarded([this] { BackClick(); }); });
    connect(BackButton, &QPushButton::clicked, this, [this] { guarded([this] { BackClick(); }); });
    connect(RestartButton, &QPushButton::clicked, this,
            [this] { guarded([this] { RestartClick(); }); });
    connect(WordsButton, &QPushButton::clicked, this,
            [this] { guarded([this] { WordsClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(HelpButton, &QToolButton::clicked, this, [this] { showHelp(); });
    connect(Image1, &TImage::menuRequested, this, [this](const QPoint &at) {
        // A right press over a state drags it, as every button does; the menu is for the rest.
        if (!m_session.dragActive())
            PictureMenu->popup(at);
    });
    connect(CopyPictureAction, &QAction::triggered, this,
            [this] { guarded([this] { copyPicture(); }); });
    // A step of Arrange or Fit also changes the picture's size.
    connect(UndoMoveAction, &QAction::triggered, this, [this] {
        guarded([this] {
            m_session.undoMove();
            showPictureSize();
        });
    });
    connect(RedoMoveAction, &QAction::triggered, this, [this] {
        guarded([this] {
            m_session.redoMove();
            showPictureSize();
        });
    });
    connect(N8, &QAction::triggered, this, [this] { guarded([this] { N8Click(); }); });
    connect(ImportAction, &QAction::triggered, this,
            [this] { guarded([this] { ImportClick(); }); });
    // The result of an import arrives through a future; its end is handled in importRead(), inside
    // guarded() like a click.
    connect(&m_importWatcher, &QFutureWatcherBase::finished, this,
            [this] { guarded([this] { importRead(); }); });
    connect(SaveAsButton, &QPushButton::clicked, this,
            [this] { guarded([this] { SaveAsClick(); }); });
    connect(ArrangeButton, &QPushButton::clicked, this,
            [this] { guarded([this] { ArrangeClick(); }); });
    connect(GridButton, &QPushButton::clicked, this, [this] { guarded([this] { GridClick(); }); });
    connect(FitButton, &QPushButton::clicked, this, [this] { guarded([this] { FitClick(); }); });
    connect(CancelArrangeAction, &QAction::triggered, this, [this] {
        m_session.cancelArrange();
        // showArranging(false) clears only its own message, so this one stays whether that signal
        // arrives before or after it.
        StatusBar1->report(tr("Упорядочивание отменено"));
    });
    connect(&m_session, &Session::arrangingChanged, this,
            [this](bool running) { showArranging(running); });
    connect(FixButton, &QPushButton::clicked, this, [this] { guarded([this] { FixClick(); }); });
    connect(ZoomInAction, &QAction::triggered, this, [this] { zoomBy(1); });
    connect(ZoomOutAction, &QAction::triggered, this, [this] { zoomBy(-1); });
    connect(ZoomResetAction, &QAction::triggered, this, [this] { zoomTo(100); });
    connect(ZoomFitAction, &QAction::triggered, this, [this] { zoomToWindow(); });
    connect(Image1, &TImage::zoomStep, this, [this](int step) { zoomBy(step); });
    connect(SaveAsAction, &QAction::triggered, this,
            [this] { guarded([this] { SaveAsClick(); }); });
    connect(SaveAction, &QAction::triggered, this, [this] { guarded([this] { SaveClick(); }); });
    connect(NewAction, &QAction::triggered, this, [this] { guarded([this] { NewClick(); }); });
    connect(OpenAction, &QAction::triggered, this, [this] { guarded([this] { OpenClick(); }); });
    // Slots run in the order they were connected, so the session has been given the new text
    // before followHistory() runs.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { followHistory(); });
}

void TForm1::setToolTips() {
    Memo1->setToolTip(tr("Грамматика, по правилу в строке, например A->aB|b"));
    Edit1->setToolTip(tr("Нетерминалы"));
    Edit2->setToolTip(tr("Терминалы"));
    Edit3->setToolTip(tr("Начальный символ"));
    Edit4->setToolTip(tr("Слово из терминалов для проверки; пустое поле — пустое слово"));
    StepButton->setToolTip(Wording::label(Label::StepHint));
    BackButton->setToolTip(Wording::label(Label::BackHint));
    RestartButton->setToolTip(Wording::label(Label::RestartHint));
    WordsButton->setToolTip(tr("Проверить сразу список слов, с ожидаемыми ответами (Ctrl+L)"));
    // The bounds are written out in the text, so they must be changed together with MinPictureSide
    // and MaxPictureSide.
    UpDown1->setToolTip(tr("Высота рисунка в пикселях, от 5 до 2000"));
    UpDown2->setToolTip(tr("Ширина рисунка в пикселях, от 5 до 2000"));
    FileListBox1->setToolTip(tr("Файлы грамматик в папке files; Del удаляет выбранный"));
    Button1->setToolTip(tr("Записать набор случайных грамматик в папку files (Ctrl+G)"));
    Button2->setToolTip(tr("Записать текст редактора в выбранный файл (Ctrl+S)"));
    SaveAsButton->setToolTip(tr("Записать текст редактора в новый файл (Ctrl+Shift+S)"));
    Button4->setToolTip(tr("Записать рисунок рядом с выбранным файлом в формате BMP"));
    Button5->setToolTip(exportToolTip() + QStringLiteral(" (Ctrl+E)"));
    Button6->setToolTip(tr("Детерминированный и минимальный автомат грамматики, регулярное "
                           "выражение (Ctrl+D)"));
    HelpButton->setToolTip(tr("Справка (F1)"));
    ArrangeButton->setToolTip(tr("Расставить состояния так, чтобы линии и подписи не закрывали "
                                 "друг друга; Esc отменяет"));
    Button3->setToolTip(tr("Нарисовать схему заново"));
    GridButton->setToolTip(tr("Вернуть все состояния на сетку"));
    // 25% and 400% repeat TImage::MinZoomPercent and TImage::MaxZoomPercent and must follow them.
    ZoomLabel->setToolTip(tr("Масштаб рисунка, от 25% до 400%: Ctrl+колесо, Ctrl++ и Ctrl+− "
                             "меняют его, Ctrl+0 возвращает 100%, Ctrl+9 — весь рисунок в окне"));
    FitButton->setToolTip(tr("Размер рисунка по состояниям и подписям, с полями 20 пикселей"));
    FixButton->setToolTip(Wording::label(Label::FixHint));
}

void TForm1::arrangeComponents() {
    // The file list keeps its width and follows the window's height.
    auto *fileColumn = new QVBoxLayout;
    fileColumn->addWidget(FileListBox1, 1);
    fileColumn->addWidget(Button1);

    // The editor keeps its width and grows downwards; the fields stay at its foot.
    auto *editorColumn = new QGridLayout;
    editorColumn->addWidget(Label4, 0, 0, Qt::AlignTop | Qt::AlignRight);
    editorColumn->addWidget(Memo1, 0, 1);
    editorColumn->addWidget(Label2, 2, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit1, 2, 1);
    editorColumn->addWidget(Label3, 3, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit2, 3, 1);
    editorColumn->addWidget(Label5, 4, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit3, 4, 1);
    editorColumn->addWidget(Label8, 5, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit4, 5, 1);
    auto *saveButtons = new QHBoxLayout;
    saveButtons->addWidget(Button2);
    saveButtons->addWidget(SaveAsButton);
    saveButtons->addStretch(1);
    editorColumn->addLayout(saveButtons, 6, 1);
    editorColumn->setRowStretch(0, 1);
    for (QWidget *widget : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                            static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Edit4)})
        widget->setFixedWidth(EditorColumnWidth);

    // The picture takes all the room that is left; its size controls sit at its foot.
    auto sizeControl = [](QLabel *number, QLabel *caption, QSpinBox *spinner) {
        auto *captions = new QVBoxLayout;
        captions->setSpacing(0);
        captions->addWidget(number, 0, Qt::AlignRight);
        captions->addWidget(caption, 0, Qt::AlignRight);
        auto *row = new QHBoxLayout;
        row->addLayout(captions);
        row->addWidget(spinner);
        return row;
    };
    // Where the states stand has a row of its own, so that the row under it still fits a
    // 1280-pixel screen beside the editor. The stepping of the word begins it, next to the word
    // field, for a row of its own under the editor would make the window taller.
    auto *placeControls = new QHBoxLayout;
    placeControls->addWidget(StepButton);
    placeControls->addWidget(BackButton);
    placeControls->addWidget(RestartButton);
    placeControls->addWidget(WordsButton);
    placeControls->addSpacing(12);
    placeControls->addWidget(ArrangeButton);
    placeControls->addWidget(GridButton);
    placeControls->addWidget(FitButton);
    placeControls->addStretch(1);
    placeControls->addWidget(ZoomLabel);
    auto *pictureControls = new QHBoxLayout;
    pictureControls->addWidget(Button4);
    pictureControls->addWidget(Button5);
    pictureControls->addWidget(Button6);
    pictureControls->addStretch(1);
    pictureControls->addLayout(sizeControl(Label9, Label1, UpDown1));
    pictureControls->addSpacing(8);
    pictureControls->addLayout(sizeControl(Label10, Label7, UpDown2));
    pictureControls->addSpacing(8);
    pictureControls->addWidget(HelpButton);
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(ScrollBox1, 1);
    pictureColumn->addLayout(placeControls);
    pictureColumn->addLayout(pictureControls);

    auto *columns = new QHBoxLayout;
    columns->addLayout(fileColumn);
    columns->addLayout(editorColumn);
    columns->addLayout(pictureColumn, 1);

    // The word's answer and the notes span the window under the columns, at a fixed height.
    NotesPanel = new QFrame(this);
    NotesPanel->setObjectName(QStringLiteral("NotesPanel"));
    static_cast<QFrame *>(NotesPanel)->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QVBoxLayout(NotesPanel);
    panel->setContentsMargins(6, 3, 6, 3);
    panel->setSpacing(2);
    panel->addWidget(Label11);
    auto *notesRow = new QHBoxLayout;
    notesRow->addWidget(Label12, 1);
    notesRow->addWidget(FixButton, 0, Qt::AlignTop);
    panel->addLayout(notesRow);
    NotesPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(7, 8, 8, 0);
    form->addLayout(columns, 1);
    form->addWidget(NotesPanel);
    form->addWidget(ListBox1);
    form->addWidget(StatusBar1);
}

// Qt does not support exceptions passing through its event loop, so one thrown by a handler is
// caught here and shown. Anything not derived from std::exception gets the general text. What the
// handler did before the throw is not undone.
void TForm1::guarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(unknownErrorText());
    }
}

void TForm1::FormCreate() {
    // The first drawing, from the default text and an empty word; showPictureSize() inside it also
    // gives the spinners their minimum and their values.
    Button3Click();
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The event comes again whenever the window is shown anew; the flag keeps a later show from
    // clearing the picture in FormShow().
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (!m_painted) {
        // Set before the call is queued, so a second paint cannot queue it again.
        m_painted = true;
        // Told once the paint is on the screen, not in the middle of it.
        QMetaObject::invokeMethod(this, &TForm1::firstPainted, Qt::QueuedConnection);
    }
}

void TForm1::FormShow() {
    clearPicture({m_session.canvas(), m_session.pictureWidth(), m_session.pictureHeight()});
    Image1->update();
}

QString TForm1::editorText() const {
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    QString text = Memo1->document()->toRawText();
    // In the raw text a block ends in U+2029 and a soft line break is U+2028; both are turned into
    // \n here.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

std::u32string TForm1::editorLine(int line) const {
    return Memo1->document()->findBlockByNumber(line - 1).text().toStdU32String();
}

void TForm1::FixClick() {
    QTextDocument *document = Memo1->document();
    QTextCursor cursor(document);
    bool editing = false;
    // The loop goes on from the block it has just rewritten, so fixedLine() must return a single
    // line: a line break in it would split the block, and the rest would be visited as a new one.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const std::u32string line = block.text().toStdU32String();
        const std::u32string fixed = fixedLine(line);
        if (fixed == line)
            continue;
        if (!editing) {
            // One edit block spans all the lines, so a single undo takes the whole correction
            // back. It is opened at the first line that differs, so a text with nothing to correct
            // gets no undo step.
            cursor.beginEditBlock();
            editing = true;
        }
        cursor.setPosition(block.position());
        // length() includes the separator at the block's end, so 1 is taken off: for "A->a" at
        // position 10 the length is 5 and the selection runs from 10 to 14, leaving the line break
        // in place.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromStdU32String(fixed));
    }
    if (editing)
        cursor.endEditBlock();
}

GrammarLines TForm1::grammarLines() const {
    return splitLines(TextCodec::toBytes(editorText()));
}

void TForm1::showSession() {
    const Automaton &automaton = m_session.automaton();
    // Shown from their start: setText() leaves the cursor, and so the view, at the end.
    Edit1->setText(TextCodec::toText(automaton.fields.n));
    Edit1->setCursorPosition(0);
    Edit2->setText(TextCodec::toText(automaton.fields.t));
    Edit2->setCursorPosition(0);
    const std::vector<std::string> &log = automaton.log.lines();
    // m_shownLogLines counts the log's lines already in the list, so a refresh adds only the new
    // ones: with 3 shown and 5 in the log, the lines at index 3 and 4 are added. This holds only
    // while the log does nothing but grow.
    if (m_shownLogLines < log.size()) {
        for (; m_shownLogLines < log.size(); ++m_shownLogLines)
            ListBox1->addItem(TextCodec::toText(log[m_shownLogLines]));
        ListBox1->scrollToBottom();
    }
    // Worded again only when they changed: a note may quote a label of megabytes, and each
    // key logs a cycle.
    if (m_shownNotesRevision != m_session.notesRevision()) {
        m_shownNotesRevision = m_session.notesRevision();
        // A tooltip past a few dozen notes helps nobody: the rest is counted. A line that is
        // no rule is named by its exact fault, read from the editor.
        const auto lineText = [this](int line) { return editorLine(line); };
        QString notes = Wording::notes(m_session.notes(), MostNotesShown, lineText);
        // Given the same notes, limit and line reader as the text, so that the button goes with
        // what the user can read.
        FixButton->setVisible(fixableNotes(m_session.notes(), MostNotesShown, lineText));
        // What hides part of the picture follows the notes on the grammar.
        if (!m_session.collisions().empty())
            notes += QStringLiteral("; ") + Wording::collisions(m_session.collisions(),
                                                                automaton.stateTable,
                                                                automaton.transitionTable);
        // Notes and collisions are worded together under one revision, so a change in the
        // collisions alone shows only if it moves notesRevision() as well.
        Label12->setFullText(notes);
    }
    const WordCheck &check = m_session.wordCheck();
    // A word being stepped through takes the line over from the verdict, in blue. Without one the
    // verdict is shown, green for a derived word and red for any other result.
    if (const WordRun *run = m_session.run()) {
        Label11->setFullText(Wording::runLine(*run));
        Label11->setStyleSheet(QStringLiteral("color: #0046d2;"));
    } else {
        Label11->setFullText(Wording::verdict(check));
        Label11->setStyleSheet(check.verdict == Verdict::Derived
                                   ? QStringLiteral("color: #007800;")
                                   : QStringLiteral("color: #c00000;"));
    }
    // The new size and the enlarged picture are set before update(), so the next paint finds them
    // in step.
    Image1->fitBitmap();
    drawZoomed();
    Image1->update();
}

void TForm1::showPictureSize() {
    Label9->setText(QString::number(m_session.pictureHeight()));
    Label10->setText(QString::number(m_session.pictureWidth()));
    // The blockers keep valueChanged silent: raising the minimum from 0 can already change the
    // value, and UpDown1Click() would come back here through Button3Click().
    const QSignalBlocker block1(UpDown1);
    const QSignalBlocker block2(UpDown2);
    UpDown1->setMinimum(MinPictureSide);
    UpDown2->setMinimum(MinPictureSide);
    UpDown1->setValue(m_session.pictureHeight());
    UpDown2->setValue(m_session.pictureWidth());
}

void TForm1::Button3Click() {
    showPictureSize();
    Image1->fitBitmap();
    // The word goes along with the grammar, as its verdict depends on both; Edit4Change() sends
    // the word alone.
    m_session.redraw(grammarLines(), Edit4->text().toStdString());
}

void TForm1::Edit4Change() {
    // Only the word is sent: the session keeps the grammar it has, so a key typed in this field
    // does not read the editor again.
    m_session.setWord(Edit4->text().toStdString());
}

bool TForm1::Memo1KeyPress(const QString &typed) {
    // An empty string passes, as all_of() over nothing is true; eventFilter() has let a key
    // without text through before it asks.
    return std::all_of(typed.begin(), typed.end(), [](QChar c) { return mayType(c.unicode()); });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts (paste, undo, ...) and keys that type nothing pass; typed characters
        // outside the grammar's alphabet never reach the editor.
        const bool shortcut =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!shortcut && !key->text().isEmpty()) {
            // Enter and Backspace carry a text as well, a control character, so mayType() decides
            // about them too.
            if (!Memo1KeyPress(key->text())) {
                // A key event can carry several characters. It is refused as a whole, and the
                // first that does not pass is the one named to the user.
                for (const QChar c : key->text()) {
                    if (!Memo1KeyPress(QString(c))) {
                        StatusBar1->characterDropped(c);
                        break;
                    }
                }
                return true;
            }
            StatusBar1->keyAccepted();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Memo1Change() {
    Button3Click();
}

void TForm1::Edit1Change() {
    // S is the first character of N: "ABC" gives "A", and an empty N leaves S empty too.
    const QString n = Edit1->text();
    Edit3->setText(n.left(1));
}

void TForm1::UpDown1Click() {
    m_session.setPictureHeight(UpDown1->value());
    // Read back from the session and not from the spinner, so the label shows the size in force.
    Label9->setText(QString::number(m_session.pictureHeight()));
    Image1->fitBitmap();
    // This sets the spinners again, but with their signals blocked, so the handler is not called
    // in a loop.
    Button3Click();
}

void TForm1::UpDown2Click() {
    m_session.setPictureWidth(UpDown2->value());
    Label10->setText(QString::number(m_session.pictureWidth()));
    Image1->fitBitmap();
    Button3Click();
}

void TForm1::ArrangeClick() {
    // A result of false is taken to mean too many states, and the message names ScoredStateLimit
    // as the bound.
    if (!m_session.arrange())
        showError(Wording::label(Label::TooManyToArrange).arg(ScoredStateLimit));
}

void TForm1::showArranging(bool running) {
    // Grid and Fit would be undone by the arrangement's end; a second click on Arrange starts
    // it again on the newest grammar.
    GridButton->setEnabled(!running);
    FitButton->setEnabled(!running);
    CancelArrangeAction->setEnabled(running);
    ArrangeButton->setText(running ? Wording::label(Label::Arranging)
                                   : Wording::label(Label::Arrange));
    if (running) {
        ScrollBox1->setCursor(Qt::BusyCursor);
        StatusBar1->report(tr("Состояния упорядочиваются; Esc отменит"));
        return;
    }
    ScrollBox1->unsetCursor();
    // Only the text set above is cleared; another message that came while the work ran stays.
    if (StatusBar1->text() == tr("Состояния упорядочиваются; Esc отменит"))
        StatusBar1->report(QString());
    // Read again, since an arrangement can leave the picture in another size.
    showPictureSize();
}

void TForm1::GridClick() {
    m_session.resetPositions();
}

void TForm1::FitClick() {
    m_session.fitPicture();
    showPictureSize();
}

namespace {

// The zoom's steps, in percent: Ctrl++ and Ctrl+- go to the next one up or down from any zoom,
// also from one that fits the picture to the window.
constexpr std::array<int, 7> ZoomSteps{25, 50, 75, 100, 200, 300, 400};

} // namespace

void TForm1::zoomBy(int step) {
    const int now = Image1->zoomPercent();
    int next = now;
    // upper_bound finds the first step above the zoom, and lower_bound the first not below it,
    // whose predecessor is the next one down. From 130 that gives 200 and 100; from 100 it gives
    // 200 and 75. Past either end the outermost step is used. ZoomSteps must stay in ascending
    // order for both searches.
    if (step > 0) {
        const auto above = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), now);
        next = above != ZoomSteps.end() ? *above : ZoomSteps.back();
    } else if (step < 0) {
        const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), now);
        next = below != ZoomSteps.begin() ? *std::prev(below) : ZoomSteps.front();
    }
    zoomTo(next);
}

void TForm1::zoomTo(int percent) {
    Image1->setZoomPercent(percent);
    // Asked back from Image1, which keeps the zoom within its limits: a request for 500 is shown
    // as 400.
    ZoomLabel->setText(tr("Масштаб %1%").arg(Image1->zoomPercent()));
    // Comes after setZoomPercent(), because the scale to draw at is worked out from the new zoom.
    drawZoomed();
}

void TForm1::zoomToWindow() {
    // The whole picture in the scroll box, with its margins, as large as that allows; only the
    // showing changes, the picture keeps its size.
    const QSize room = ScrollBox1->maximumViewportSize() - QSize(2, 2) * PictureMargin;
    // At least 1, as both sides are divided by below.
    const qint64 width = std::max(1, m_session.pictureWidth());
    const qint64 height = std::max(1, m_session.pictureHeight());
    // The tighter side decides, rounded down so that the picture fits. A room of 600 by 400 and a
    // picture of 300 by 250 give the smaller of 200 and 160, so 160 %.
    const qint64 percent = std::min(qint64{std::max(1, room.width())} * 100 / width,
                                    qint64{std::max(1, room.height())} * 100 / height);
    // Clamped while still 64 bits wide, before the cast. A picture that would need less than
    // MinZoomPercent is shown at that zoom and scrolls.
    zoomTo(static_cast<int>(
        std::clamp<qint64>(percent, TImage::MinZoomPercent, TImage::MaxZoomPercent)));
}

void TForm1::drawZoomed() {
    const int scale = Image1->drawnScale();
    // Counted in 64 bits from the first factor on, since the scale enters twice: a picture of 2000
    // by 2000 at scale 4 has 64 million pixels.
    const qint64 pixels =
        qint64{m_session.pictureWidth()} * m_session.pictureHeight() * scale * scale;
    // A diagram too large to be drawn again at each change, or one still worked out off the GUI
    // thread, shows its pixels enlarged; at 100 % and below the bitmap is shown itself.
    if (Image1->zoomPercent() <= 100 || pixels > ZoomedPixelLimit || m_session.busy() ||
        m_session.automaton().stateTable.rowCount() > ScoredStateLimit) {
        // The null image drops the one drawn earlier, so that an older drawing is not shown for
        // the present diagram.
        Image1->setZoomed({});
        return;
    }
    // At a zoom of 150 % the scale is 2: the session draws at twice the size, and Image1 brings it
    // down.
    Image1->setZoomed(m_session.drawnAt(scale));
}

void TForm1::Image1MouseMove(int x, int y) {
    if (m_session.dragActive()) {
        m_session.dragTo(x, y);
        return;
    }
    // press() gets no coordinates, so this call is also what tells the session where the mouse is
    // before a press.
    const std::optional<int> row = m_session.pointAt(x, y);
    Image1->setCursor(row ? Qt::PointingHandCursor : Qt::CrossCursor);
    Label6->setText(row ? QString::number(*row) : QString());
}

// With a drag under way, the call of Image1MouseMove() would move what is dragged instead of
// looking up what is under the mouse, so it is left out.
void TForm1::Image1MouseDown(int x, int y) {
    // A press that comes before any move over the picture picks what is under it first, so
    // that it never drags a row left over from elsewhere.
    if (!m_session.dragActive())
        Image1MouseMove(x, y);
    m_session.press();
}

void TForm1::Image1MouseUp(int, int) {
    m_session.release();
}

void TForm1::StepClick() {
    m_session.stepRun();
}

void TForm1::BackClick() {
    m_session.backRun();
}

void TForm1::RestartClick() {
    m_session.restartRun();
}

void TForm1::WordsClick() {
    // Made at the first click and kept, so later clicks only bring it forward. The grammar is
    // passed as a function, so the panel reads the editor's text as it is when it asks; the
    // connection to textChanged tells it when that text has changed.
    if (WordsPanel1 == nullptr) {
        WordsPanel1 = new WordsPanel([this] { return grammarLines(); }, m_store.folderPath(), this);
        connect(Memo1, &QPlainTextEdit::textChanged, WordsPanel1, &WordsPanel::grammarChanged);
        // A row clicked shows its word's path on the picture.
        connect(WordsPanel1, &WordsPanel::wordChosen, this, [this](const QString &word) {
            // Putting the word in Edit4 is enough: its textChanged signal reaches Edit4Change(),
            // which hands it to the session. When putWord() returns false, the user is told the
            // field's limit instead.
            if (!putWord(Edit4, word))
                StatusBar1->report(overlongWordText(Edit4->maxLength()));
        });
    }
    // raise() and activateWindow() are for a panel already open behind other windows, where show()
    // alone changes nothing.
    WordsPanel1->show();
    WordsPanel1->raise();
    WordsPanel1->activateWindow();
}

void TForm1::Button6Click() {
    if (DfaWindow1 == nullptr) {
        // The grammar and the base name for exports are passed as functions, and so are the
        // symbols below, so they are read when the window needs them and not as they stood at the
        // first click.
        DfaWindow1 = new DfaWindow(
            Memo1, [this] { return grammarLines(); }, m_store.folderPath(),
            [this] { return exportBaseName(); }, this);
        DfaWindow1->exportSymbols = [this] { return m_layout.symbols; };
        // A word of the DFA window's comparison shows its path on the picture.
        connect(DfaWindow1, &DfaWindow::wordChosen, this, [this](const QString &word) {
            if (!putWord(Edit4, word))
                StatusBar1->report(overlongWordText(Edit4->maxLength()));
        });
    }
    DfaWindow1->show();
    DfaWindow1->raise();
    DfaWindow1->activateWindow();
}

void TForm1::Button1Click() {
    // Made at the first click: the window's start does not wait for a dialog it may never show.
    if (Form2 == nullptr)
        setForm2(new TForm2(this));
    // exec() returns only when the dialog is closed; the functions set in setForm2() can run
    // meanwhile and refresh the file list here.
    Form2->exec();
}

void TForm1::showHelp() {
    if (m_help == nullptr)
        m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TForm1::copyPicture() {
    // Takes the session's bitmap and not what Image1 shows, so the copy does not depend on the
    // zoom.
    QGuiApplication::clipboard()->setImage(m_session.bitmap());
}
