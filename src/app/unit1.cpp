#include "unit1.h"

#include "appfonts.h"
#include "diagramexport.h"
#include "drawing/pixels.h"
#include "drawing/recolouringcanvas.h"
#include "editortext.h"
#include "pictureexport.h"
#include "picturefont.h"
#include "rastercanvas.h"
#include "textcodec.h"
#include "unit2.h"
#include "words/grammarnote.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>

using namespace rgfa;

namespace {

constexpr int PictureMin = 5;
constexpr int PictureMax = 2000;
constexpr int PictureStep = 10;

// Half the state size: the hit area of a state is strictly inside its 30 by 30 box.
constexpr long long HitHalf = 15;

// The export dialog's choices; the first is the one offered before any export.
const QStringList ExportFilters = {
    QStringLiteral("PNG (*.png)"),          QStringLiteral("SVG (*.svg)"),
    QStringLiteral("BMP (*.bmp)"),          QStringLiteral("TikZ (*.tex)"),
    QStringLiteral("Graphviz DOT (*.dot)"),
};

// ".png" for "PNG (*.png)".
QString suffixOfFilter(const QString &filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1String("(*"));
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return QStringLiteral(".png");
    return filter.mid(open + 2, close - open - 2);
}

} // namespace

TImage::TImage(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font)
        throw std::runtime_error(error.toStdString());
    m_canvas = std::make_unique<RasterCanvas>(*font, 284, 284);
    setFixedSize(284, 284);
}

TImage::~TImage() = default;

Canvas &TImage::canvas() {
    return *m_canvas;
}

const QFont &TImage::font() const {
    return m_canvas->font();
}

const QImage &TImage::bitmap() const {
    return m_canvas->image();
}

void TImage::setBitmapSize(int width, int height) {
    if (m_canvas->width() != width || m_canvas->height() != height)
        m_canvas->resize(width, height);
    setFixedSize(width, height);
}

void TImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas->image());
}

void TImage::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}

void TImage::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    emit mousePressed(p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    emit mouseReleased(p.x(), p.y());
}

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    showError = [this](const QString &text) { QMessageBox::critical(this, windowTitle(), text); };
    // Qt's own dialog looks and behaves the same on every desktop, and under Xvfb too.
    askExportPath = [this](const QString &startPath, const QString &filters,
                           QString *selectedFilter) {
        return QFileDialog::getSaveFileName(this, tr("Экспорт рисунка"), startPath, filters,
                                            selectedFilter, QFileDialog::DontUseNativeDialog);
    };
    m_exportFilter = ExportFilters.constFirst();
    buildComponents();
    FormCreate();
    refreshFileList();
}

void TForm1::setForm2(TForm2 *form) {
    Form2 = form;
    Form2->onBatchWritten = [this] { refreshFileList(); };
    Form2->writeBatchFile = [this](const QString &name, int number, const std::string &bytes) {
        QString error;
        m_store.writeBatchFile(name, number, bytes, error);
        return error;
    };
}

TForm1::~TForm1() = default;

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
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        field->setPalette(palette);
        return field;
    };

    Label4 = makeLabel("Label4", QStringLiteral("P:"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(editorFont);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedWidth(265);
    Memo1->setPlainText(QStringLiteral("A->#|a|aB|bC\nB->aE|bE|aC|aE\nC->bC|bE\nE->tB"));
    Memo1->installEventFilter(this);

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
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setWordWrap(true);
    Label11->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label12 = new QLabel(this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setWordWrap(true);
    Label12->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Many notes must not squeeze the editor away: four lines show, the rest on hovering.
    Label12->setMaximumHeight(Label12->fontMetrics().lineSpacing() * 4 + 2);
    Label12->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image1 = new TImage;
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *imageHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(imageHolder);
    holderLayout->setContentsMargins(5, 5, 5, 5);
    holderLayout->addWidget(Image1, 0, Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidget(imageHolder);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setMinimumSize(120, 120);

    auto makeSpinner = [this](const char *name) {
        auto *spinner = new QSpinBox(this);
        spinner->setObjectName(QLatin1String(name));
        spinner->setRange(0, PictureMax);
        spinner->setSingleStep(PictureStep);
        spinner->setKeyboardTracking(false);
        return spinner;
    };
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label1 = new QLabel(tr("Высота"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    UpDown1 = makeSpinner("UpDown1");
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label7 = new QLabel(tr("Ширина"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    UpDown2 = makeSpinner("UpDown2");

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFixedHeight(46);
    QPalette logPalette = ListBox1->palette();
    logPalette.setColor(QPalette::Base, logPalette.color(QPalette::Window).darker(105));
    ListBox1->setPalette(logPalette);

    Button3 = new QPushButton(tr("Нарисовать"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->hide();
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
    N6->setShortcutContext(Qt::WidgetShortcut);
    FileListBox1->addAction(N6);
    N7 = PopupMenu1->addAction(tr("Добавить"));
    N7->setObjectName(QStringLiteral("N7"));
    N7->setShortcut(QKeySequence(Qt::Key_Insert));
    N7->setVisible(false);

    arrangeComponents();

    connect(Memo1, &QPlainTextEdit::textChanged, this,
            [this] { guarded([this] { Memo1Change(); }); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit4Change(); }); });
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
    connect(FileListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(FileListBox1->mapToGlobal(at)); });
    connect(N6, &QAction::triggered, this, [this] { guarded([this] { N6Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { guarded([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded([this] { Button5Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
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
    editorColumn->addWidget(Label12, 1, 1);
    editorColumn->addWidget(Label2, 2, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit1, 2, 1);
    editorColumn->addWidget(Label3, 3, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit2, 3, 1);
    editorColumn->addWidget(Label5, 4, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit3, 4, 1);
    editorColumn->addWidget(Label8, 5, 0, Qt::AlignRight);
    editorColumn->addWidget(Edit4, 5, 1);
    editorColumn->addWidget(Label11, 6, 1);
    editorColumn->addWidget(Button2, 7, 1, Qt::AlignLeft);
    editorColumn->setRowStretch(0, 1);
    Edit1->setFixedWidth(265);
    Edit2->setFixedWidth(265);
    Edit3->setFixedWidth(265);
    Edit4->setFixedWidth(265);
    Label11->setFixedWidth(265);
    Label12->setFixedWidth(265);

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
    auto *pictureControls = new QHBoxLayout;
    pictureControls->addWidget(Button4);
    pictureControls->addWidget(Button5);
    pictureControls->addStretch(1);
    pictureControls->addLayout(sizeControl(Label9, Label1, UpDown1));
    pictureControls->addSpacing(8);
    pictureControls->addLayout(sizeControl(Label10, Label7, UpDown2));
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(ScrollBox1, 1);
    pictureColumn->addLayout(pictureControls);

    auto *columns = new QHBoxLayout;
    columns->addLayout(fileColumn);
    columns->addLayout(editorColumn);
    columns->addLayout(pictureColumn, 1);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(7, 8, 8, 0);
    form->addLayout(columns, 1);
    form->addWidget(ListBox1);
}

void TForm1::guarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QString());
    }
}

Picture TForm1::picture() {
    return Picture{Image1->canvas(), m_pictureWidth, m_pictureHeight};
}

void TForm1::clearPicture() {
    rgfa::clearPicture(picture());
    Image1->update();
}

void TForm1::FormCreate() {
    Button3Click();
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    clearPicture();
}

QString TForm1::editorText() const {
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

GrammarLines TForm1::grammarLines() const {
    return splitLines(TextCodec::toBytes(editorText()));
}

void TForm1::showAnalysis() {
    Edit1->setText(TextCodec::toText(m_automaton.fields.n));
    Edit2->setText(TextCodec::toText(m_automaton.fields.t));
    const std::vector<std::string> &log = m_automaton.log.lines();
    for (; m_shownLogLines < log.size(); ++m_shownLogLines)
        ListBox1->addItem(TextCodec::toText(log[m_shownLogLines]));
}

void TForm1::Button3Click() {
    Label9->setText(QString::number(m_pictureHeight));
    Label10->setText(QString::number(m_pictureWidth));
    {
        const QSignalBlocker block1(UpDown1);
        const QSignalBlocker block2(UpDown2);
        UpDown1->setMinimum(PictureMin);
        UpDown2->setMinimum(PictureMin);
        UpDown1->setValue(m_pictureHeight);
        UpDown2->setValue(m_pictureWidth);
    }
    Image1->setBitmapSize(m_pictureWidth, m_pictureHeight);
    // The fields and the log show what the cycle wrote, also when the drawing stops on an error.
    struct ShowOnExit {
        TForm1 *form;
        ~ShowOnExit() {
            form->showAnalysis();
            form->Image1->update();
        }
    } showOnExit{this};
    const GrammarLines lines = grammarLines();
    m_grammar.emplace(lines);
    const QString notes = QString::fromUtf8(notesLine(grammarNotes(lines, *m_grammar)));
    Label12->setText(notes);
    Label12->setToolTip(notes);
    checkWord();
    redraw(picture(), lines, m_automaton);
    drawWordPath();
}

void TForm1::checkWord() {
    m_wordCheck = rgfa::checkWord(*m_grammar, TextCodec::toBytes(Edit4->text()));
    const bool derived = m_wordCheck.verdict == Verdict::Derived;
    Label11->setText(QString::fromUtf8(wordCheckLine(m_wordCheck)));
    Label11->setStyleSheet(derived ? QStringLiteral("color: #007800;")
                                   : QStringLiteral("color: #c00000;"));
}

void TForm1::drawWordPath() {
    if (m_wordCheck.verdict != Verdict::Derived || !m_wordCheck.pathOnPicture)
        return;
    std::vector<int> edges;
    for (const PathEdge &edge : m_wordCheck.edges)
        edges.push_back(m_automaton.transitionTable.findRow(std::string(1, edge.from),
                                                            std::string(1, edge.to)));
    std::vector<int> states;
    for (const PathState &state : m_wordCheck.path)
        states.push_back(state.row);
    // The path stands out in a colour of its own; an exported picture never has it. Its arrows
    // go under the states, as in the diagram, and its states over them.
    Canvas &canvas = Image1->canvas();
    RecolouringCanvas highlight(canvas, Color{0, 130, 0}, Color{170, 225, 170});
    const Picture highlighted{highlight, m_pictureWidth, m_pictureHeight};
    const StateTable &table = m_automaton.stateTable;
    const TransitionTable &transitions = m_automaton.transitionTable;
    std::vector<int> everyState(static_cast<std::size_t>(table.rowCount()));
    std::iota(everyState.begin(), everyState.end(), 0);
    // States are drawn in the colours the arrows leave behind, which later drawing relies on.
    const auto arrowColours = [](Canvas &target) {
        target.setPenColor(Black);
        target.setBrushColor(White);
        target.setFontColor(Black);
    };
    drawHighlight(highlighted, table, transitions, edges, {});
    arrowColours(canvas);
    drawHighlight(picture(), table, transitions, {}, everyState);
    arrowColours(highlight);
    drawHighlight(highlighted, table, transitions, {}, states);
    arrowColours(canvas);
    Image1->update();
}

void TForm1::repaintDiagram(bool withPath, MessageLog &log) {
    clearPicture();
    struct UpdateOnExit {
        TForm1 *form;
        ~UpdateOnExit() {
            form->showAnalysis();
            form->Image1->update();
        }
    } updateOnExit{this};
    drawDiagram(picture(), m_automaton.stateTable, m_automaton.transitionTable, log);
    if (withPath)
        drawWordPath();
}

void TForm1::Edit4Change() {
    if (!m_grammar)
        return;
    checkWord();
    // The word is no edit of the grammar: the log stays as it is.
    MessageLog scratch;
    repaintDiagram(true, scratch);
}

bool TForm1::Memo1KeyPress(const QString &typed) {
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '#' ||
                             u == '-' || u == '|' || u == '>' || u == 13 || u == 8 || u == 127;
        if (!allowed)
            return false;
    }
    return true;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts (paste, undo, ...) and keys that type nothing pass; typed characters
        // outside the grammar's alphabet never reach the editor.
        const bool shortcut =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!shortcut && !key->text().isEmpty() && !Memo1KeyPress(key->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Memo1Change() {
    Button3Click();
}

void TForm1::Edit1Change() {
    const QString n = Edit1->text();
    Edit3->setText(n.left(1));
}

void TForm1::UpDown1Click() {
    Label9->setText(QString::number(UpDown1->value()));
    m_pictureHeight = UpDown1->value();
    Image1->setBitmapSize(m_pictureWidth, m_pictureHeight);
    Button3Click();
}

void TForm1::UpDown2Click() {
    Label10->setText(QString::number(UpDown2->value()));
    m_pictureWidth = UpDown2->value();
    Image1->setBitmapSize(m_pictureWidth, m_pictureHeight);
    Button3Click();
}

void TForm1::Image1MouseMove(int x, int y) {
    if (m_dragActive) {
        const int row = textToInt(TextCodec::toBytes(Label6->text()));
        m_automaton.stateTable.setCell(ColX, row, std::to_string(x));
        m_automaton.stateTable.setCell(ColY, row, std::to_string(y));
        repaintDiagram(true, m_automaton.log);
        return;
    }
    Image1->setCursor(Qt::CrossCursor);
    Label6->setText(QString());
    const StateTable &states = m_automaton.stateTable;
    if (states.rowCount() == 1)
        return;
    for (int r = 0; r < states.rowCount(); ++r) {
        const long long sx = textToInt(states.x(r));
        const long long sy = textToInt(states.y(r));
        if (sx - HitHalf < x && x < sx + HitHalf && sy - HitHalf < y && y < sy + HitHalf) {
            Image1->setCursor(Qt::PointingHandCursor);
            Label6->setText(QString::number(r));
        }
    }
}

void TForm1::Image1MouseDown(int x, int y) {
    // A press that comes before any move over the picture picks what is under it first, so
    // that it never drags a row left over from elsewhere.
    if (!m_dragActive)
        Image1MouseMove(x, y);
    m_dragActive = true;
    if (Label6->text().isEmpty())
        m_dragActive = false;
}

void TForm1::Image1MouseUp(int, int) {
    if (m_dragActive)
        m_dragActive = false;
}

void TForm1::refreshFileList() {
    {
        const QSignalBlocker block(FileListBox1);
        FileListBox1->clear();
        FileListBox1->addItems(m_store.list());
        FileListBox1->setCurrentRow(-1);
        FileListBox1->clearSelection();
    }
    FileListBox1Change();
}

std::optional<QString> TForm1::selectedFileName() const {
    for (int i = 0; i < FileListBox1->count(); ++i) {
        if (FileListBox1->item(i)->isSelected())
            return FileListBox1->item(i)->text();
    }
    return std::nullopt;
}

void TForm1::FileListBox1Change() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    QString error;
    const std::optional<std::string> bytes = m_store.load(*name, error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    const QString text = fileBytesToEditorText(*bytes);
    if (text != editorText())
        Memo1->setPlainText(text);
    Button3Click();
}

void TForm1::Button2Click() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    QString error;
    if (!m_store.saveText(*name, editorText(), error))
        throw std::runtime_error(error.toStdString());
    Button3Click();
}

void TForm1::N6Click() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    // A file that is already gone needs no message: the refill shows what is there.
    QString ignored;
    m_store.remove(*name, ignored);
    refreshFileList();
}

void TForm1::Button4Click() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    // The exported picture is the diagram alone, without the word's path.
    if (m_wordCheck.verdict == Verdict::Derived && m_wordCheck.pathOnPicture) {
        MessageLog scratch;
        repaintDiagram(false, scratch);
    }
    QString error;
    if (!m_store.savePicture(*name, Image1->bitmap(), error))
        throw std::runtime_error(error.toStdString());
    Button3Click();
}

void TForm1::Button5Click() {
    const std::optional<QString> name = selectedFileName();
    // The base name as "Сохранить рисунок" makes it: the grammar file's name without ".rg-fa".
    QString base = name ? name->chopped(std::min<qsizetype>(6, name->size())) : QString();
    if (base.isEmpty())
        base = QStringLiteral("automaton");
    QString filter = m_exportFilter;
    const QString start = QDir(m_store.folderPath()).filePath(base + suffixOfFilter(filter));
    QString path = askExportPath(start, ExportFilters.join(QLatin1String(";;")), &filter);
    if (path.isEmpty())
        return;
    if (ExportFilters.contains(filter))
        m_exportFilter = filter;
    // A name typed without a known extension takes the chosen filter's.
    if (!pictureFormatOf(path))
        path += suffixOfFilter(filter);
    const PictureFormat format = *pictureFormatOf(path);

    // A bitmap is written as the picture shows it, but without the word's path, as "Сохранить
    // рисунок" writes it; the path comes back afterwards. The log is not touched.
    const bool bitmap = format == PictureFormat::Bmp || format == PictureFormat::Png;
    const bool withoutPath =
        bitmap && m_wordCheck.verdict == Verdict::Derived && m_wordCheck.pathOnPicture;
    MessageLog scratch;
    if (withoutPath)
        repaintDiagram(false, scratch);
    const DiagramSource source{Image1->bitmap(), Image1->font(), m_automaton.stateTable,
                               m_automaton.transitionTable};
    QString error;
    const bool saved = exportDiagram(source, format, path, error);
    if (withoutPath)
        repaintDiagram(true, scratch);
    if (!saved)
        throw std::runtime_error(error.toStdString());
}

void TForm1::Button1Click() {
    if (Form2)
        Form2->exec();
}
