/*
 * Builds the dialog that asks for a name, counts and exercise options, and runs a batch of random
 * grammars from them. The arrows of a TUpDown change only its own position; its clicked signal
 * makes TForm2 copy that position into the label beside it. Button1Click reads the controls, turns
 * away what it can before writing, then generates, shows and writes one grammar at a time. Writing
 * goes through the writeBatch functions, which the dialog's owner must set before the button is
 * used, since calling an empty std::function throws. Each picture and question for the quiz is
 * made in the same loop, and the quiz itself is written after it.
 */
#include "unit2.h"

#include "conversions/answersheet.h"
#include "conversions/moodlequiz.h"
#include "diagramexport.h"
#include "filestore.h"
#include "generator/generator.h"
#include "layout/picturesize.h"
#include "picturefont.h"
#include "textcodec.h"
#include "wording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

// The position starts at the minimum, and std::clamp needs the minimum to be no greater than the
// maximum. The widget draws no number, so whoever places it must show the position.
TUpDown::TUpDown(int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_position(minimum) {
    auto *up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    up->setToolTip(tr("На единицу больше"));
    down->setToolTip(tr("На единицу меньше"));
    for (QToolButton *arrow : {up, down}) {
        // Holding an arrow down makes the button emit clicked repeatedly, so the position goes on
        // stepping by one until release or the end of the range.
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(17, 12);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, &TUpDown::stepUp);
    connect(down, &QToolButton::clicked, this, &TUpDown::stepDown);
}

// A value outside the range is pulled to its nearer end. Nothing is emitted, so a label that
// follows clicked keeps its old number until its handler is called.
void TUpDown::setPosition(int position) {
    m_position = std::clamp(position, m_minimum, m_maximum);
}

// With a range of 1 to 10 and the position at 10, a step of 1 gives 11, which is clamped back to
// 10 and so counts as no change.
void TUpDown::step(int delta) {
    const int next = std::clamp(m_position + delta, m_minimum, m_maximum);
    // A click at the end of the range changes nothing and reports nothing.
    if (next == m_position)
        return;
    // Stored before the signal goes out, because the handlers read position() rather than receive
    // the number.
    m_position = next;
    emit clicked();
}

TForm2::TForm2(QWidget *parent) : QDialog(parent) {
    // The title is read when an error is shown, not here, so it may be set later. The box is
    // modal: Button1Click waits in it until the user closes it.
    showError = [this](const QString &text) { QMessageBox::critical(this, windowTitle(), text); };
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Настройки для генерирования"));
    setModal(true);

    // The object names repeat the member names, so a control can be looked up by either.
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label5 = label("Label5", tr("Имя"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label6 = label("Label6", tr("Количество"));
    Label7 = label("Label7", QStringLiteral("1"));
    UpDown3 = new TUpDown(rgfa::MinFiles, rgfa::MaxFiles, this);
    UpDown3->setObjectName(QStringLiteral("UpDown3"));
    Label1 = label("Label1", tr("Количество не терминальных сиволов"));
    Label2 = label("Label2", QStringLiteral("1"));
    UpDown1 = new TUpDown(rgfa::MinSymbols, rgfa::MaxSymbols, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    Label3 = label("Label3", tr("Количество терминальных сиволов"));
    Label4 = label("Label4", QStringLiteral("1"));
    UpDown2 = new TUpDown(rgfa::MinSymbols, rgfa::MaxSymbols, this);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    Button1 = new QPushButton(tr("Готово"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(tr("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setToolTip(tr("Записать грамматики в папку files"));
    Button2->setToolTip(tr("Закрыть, ничего не записывая"));
    // Enter in the name field runs the generator, never "Отмена".
    Button1->setDefault(true);
    Button2->setAutoDefault(false);
    Label8 = label("Label8", QString());
    Label8->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The reason's line is kept free, so that the fixed dialog has room for it.
    Label8->setMinimumHeight(Label8->fontMetrics().height());
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Only the idle state; Button1Click replaces this range with 0 to the number of files.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFixedWidth(232);

    GroupBox1 = new QGroupBox(tr("Для упражнений"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setPlaceholderText(tr("как всегда"));
    Edit2->setToolTip(tr("С одним и тем же зерном получаются одни и те же грамматики; пустое "
                         "поле продолжает обычную последовательность программы."));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Each item carries its form as an int, which Button1Click casts back. The choice therefore
    // depends neither on the order of the items nor on their translated text.
    ComboBox1->addItem(tr("смешанные (aB и Ba)"),
                       QVariant::fromValue(int(rgfa::GeneratedForm::Mixed)));
    ComboBox1->addItem(tr("праволинейные (aB)"),
                       QVariant::fromValue(int(rgfa::GeneratedForm::RightLinear)));
    ComboBox1->addItem(tr("леволинейные (Ba)"),
                       QVariant::fromValue(int(rgfa::GeneratedForm::LeftLinear)));
    CheckBox1 = new QCheckBox(tr("без лишнего"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(tr("Все нетерминалы достижимы и выводят слова, нет повторов и пустых "
                             "правил, язык не пуст."));
    CheckBox2 = new QCheckBox(tr("с ответами"), GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(tr("Рядом с каждой грамматикой файл «ИМЯ (k).answers.txt»: N, T, S, "
                             "минимальный ДКА, регулярное выражение и по три слова из языка и "
                             "не из него."));
    CheckBox3 = new QCheckBox(tr("тест Moodle"), GroupBox1);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setToolTip(tr("Ещё и файл «ИМЯ.moodle.xml» для банка вопросов Moodle: по вопросу "
                             "на грамматику — её текст, рисунок и слова из ответов, какие из "
                             "них принадлежат языку."));
    auto *exercises = new QFormLayout(GroupBox1);
    exercises->addRow(tr("Зерно"), Edit2);
    exercises->addRow(tr("Правила"), ComboBox1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    checks->addWidget(CheckBox3);
    exercises->addRow(checks);

    // Lays out one number with its arrows. All three rows take their width from MaxFiles, which
    // keeps the arrows in one column.
    auto counter = [](QLabel *number, TUpDown *upDown) {
        auto *row = new QHBoxLayout;
        row->addSpacing(88);
        // As wide as the largest count, so that the arrows stay where they are as the number
        // grows: at 10 they once moved from under a mouse clicking them.
        const int widest = number->fontMetrics().horizontalAdvance(QString::number(rgfa::MaxFiles));
        // The gap shrinks by what the label gained in width. If "1" is 7 pixels wide and the
        // widest count 21, the gap is 24 + 7 - 21 = 10, and the arrows start at 21 + 10 = 31, just
        // as 7 + 24 would place them. The max keeps the gap from going negative with a wide font.
        const int first = number->fontMetrics().horizontalAdvance(QStringLiteral("1"));
        number->setFixedWidth(widest);
        row->addWidget(number);
        // The arrows stand where they stood beside "1".
        row->addSpacing(std::max(0, 24 + first - widest));
        row->addWidget(upDown);
        row->addStretch(1);
        return row;
    };
    auto *settings = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label5);
    nameRow->addWidget(Edit1, 1);
    settings->addLayout(nameRow);
    settings->addWidget(Label8);
    settings->addWidget(Label6);
    settings->addLayout(counter(Label7, UpDown3));
    settings->addWidget(Label1);
    settings->addLayout(counter(Label2, UpDown1));
    settings->addWidget(Label3);
    settings->addLayout(counter(Label4, UpDown2));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    settings->addWidget(GroupBox1);
    settings->addLayout(buttons);
    settings->addStretch(1);
    settings->addWidget(ProgressBar1);

    auto *form = new QHBoxLayout(this);
    form->addLayout(settings, 1);
    form->addWidget(Memo1);
    resize(488, 263);
    // Takes the larger of the two sizes in each direction, so longer texts or bigger fonts widen
    // the dialog instead of being cut: a hint of 470 by 400 gives 488 by 400. It has to come after
    // the layouts are filled, as the hint is computed from them.
    setFixedSize(sizeHint().expandedTo(QSize(488, 263)));

    Edit1->setFocus();
    // Each call puts its second widget right after its first, so the calls form a chain and must
    // stay in this order.
    setTabOrder(UpDown1, UpDown2);
    setTabOrder(UpDown2, Button1);
    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, Button2);
    setTabOrder(Button2, UpDown3);
    setTabOrder(UpDown3, Edit2);
    setTabOrder(Edit2, ComboBox1);
    setTabOrder(ComboBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);

    connect(UpDown3, &TUpDown::clicked, this, &TForm2::UpDown3Click);
    connect(UpDown1, &TUpDown::clicked, this, &TForm2::UpDown1Click);
    connect(UpDown2, &TUpDown::clicked, this, &TForm2::UpDown2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    // A refusal shown in Label8 goes away as soon as the name or the seed is edited, since it may
    // no longer hold.
    connect(Edit1, &QLineEdit::textChanged, Label8, &QLabel::clear);
    connect(Edit2, &QLineEdit::textChanged, Label8, &QLabel::clear);
    // "Отмена" and Esc close the dialog; a Cancel that does nothing would only confuse.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// This handler and the two below run on clicked, and can be called directly after setPosition to
// bring the label up to date.
void TForm2::UpDown3Click() {
    Label7->setText(QString::number(UpDown3->position()));
}
void TForm2::UpDown1Click() {
    Label2->setText(QString::number(UpDown1->position()));
}
void TForm2::UpDown2Click() {
    Label4->setText(QString::number(UpDown2->position()));
}

// The checks go from cheap to costly: the fields first, with the reason in Label8, then the folder
// and the font, with the reason through showError. All of them come before the loop, so a refusal
// there leaves no file behind.
void TForm2::Button1Click() {
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        Label8->setText(tr("Без имени файлы не записываются."));
        return;
    }
    rgfa::GeneratorOptions options;
    options.form = static_cast<rgfa::GeneratedForm>(ComboBox1->currentData().toInt());
    options.clean = CheckBox1->isChecked();
    const bool answers = CheckBox2->isChecked();
    const bool quiz = CheckBox3->isChecked();
    const int nonterminals = UpDown1->position();
    const int terminals = UpDown2->position();
    // Asked once form and clean are filled in, as the limit is that of the chosen rules. One
    // comparison covers both counts: 3 nonterminals and 12 terminals are judged by the 12.
    if (std::max(nonterminals, terminals) > options.maxSymbols()) {
        Label8->setText(tr("Для выбранных правил не больше %1 символов каждого вида.")
                            .arg(options.maxSymbols()));
        return;
    }
    // A batch with a seed starts its own sequence afresh; without one the program's goes on.
    std::optional<rgfa::RandomSequence> seeded;
    // Blanks around the number are dropped, and a field of blanks alone counts as empty.
    const QString seedText = Edit2->text().trimmed();
    if (!seedText.isEmpty()) {
        // Text that does not parse ends the run instead of falling back to the program's sequence,
        // which would give grammars that cannot be repeated. The upper bound in the message is
        // 2^64 - 1.
        const auto seed = rgfa::parseSeed(seedText.toStdString());
        if (!seed) {
            Label8->setText(tr("Зерно — целое число от 0 до 18446744073709551615."));
            return;
        }
        seeded.emplace(*seed);
    }
    // Refers either to the local sequence above or to the program's own, so seeded must live as
    // long as the loop. The same sequence is handed to generateFile for every file of the batch.
    rgfa::RandomSequence &random = seeded ? *seeded : rgfa::RandomSequence::program();
    Label8->clear();
    const std::string utf8 = name.toStdString();
    const int files = UpDown3->position();
    if (const QString refusal = rgfa::Wording::batchRefusal(
            rgfa::FileStore().batchRefusal(name, files, false, answers));
        !refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    // The quiz is refused before any grammar is written, so that a batch is never half done.
    std::optional<QFont> font;
    // From here on a filled font also means that a quiz is wanted: it is loaded only for one, and
    // a failed load returns.
    if (quiz) {
        const QString quizPath = rgfa::FileStore().filePath(rgfa::FileStore::quizName(name));
        // QFileInfo::exists follows links and is false for one whose target is gone, so isSymLink
        // is asked too and such a link also counts as a taken name.
        if (QFileInfo::exists(quizPath) || QFileInfo(quizPath).isSymLink()) {
            showError(tr("Файл «%1» уже есть; ничего не записано.").arg(quizPath));
            return;
        }
        QString error;
        font = rgfa::loadPictureFont(error);
        if (!font) {
            showError(error);
            return;
        }
    }
    std::vector<rgfa::QuizQuestion> questions;
    ProgressBar1->setRange(0, files);
    ProgressBar1->setValue(0);
    for (int k = 1; k <= files; ++k) {
        Memo1->clear();
        const rgfa::GeneratedFile file =
            rgfa::generateFile(utf8, k, nonterminals, terminals, options, random);
        QStringList shown;
        for (const std::string &line : file.lines)
            shown << QString::fromLatin1(line);
        Memo1->setPlainText(shown.join('\n'));
        // The bytes are made from file.lines, not from Memo1, which only displays the grammar.
        QString error = writeBatchFile(name, k, rgfa::grammarFileBytes(file.lines));
        if (!error.isEmpty()) {
            // File k failed, so k - 1 are reported: a failure at the third of five gives 2 of 5.
            showError(error + u' ' + rgfa::Wording::batchWritten(k - 1, files));
            return;
        }
        // The grammar stands written even when its answers cannot be.
        if (answers)
            error = writeBatchAnswers(
                name, k, rgfa::Wording::answerSheet(rgfa::answerSheet(file.lines)).toStdString());
        // Without answers, error is still empty from the check above. When the answers fail,
        // grammar k is already written and counts, so a failure at the third of five gives 3 of 5.
        if (!error.isEmpty()) {
            showError(error + u' ' + rgfa::Wording::batchWritten(k, files));
            return;
        }
        if (font) {
            const std::optional<QByteArray> png = rgfa::grammarPng(
                file.lines, *font, rgfa::DefaultPictureSide, rgfa::DefaultPictureSide, error);
            if (!png) {
                showError(error + u' ' + rgfa::Wording::batchWritten(k, files));
                return;
            }
            // The question is titled like its file: the name "abc" and k = 2 give "abc (2)". The
            // function passed last turns each byte of the grammar into the character TextCodec
            // assigns to it.
            questions.push_back(rgfa::quizQuestion(
                utf8 + " (" + std::to_string(k) + ")", file.lines, png->toStdString(),
                [](unsigned char b) {
                    return static_cast<char32_t>(rgfa::TextCodec::toChar(b).unicode());
                }));
        }
        // Moved only after the grammar, its answers and its question are done, so a run that stops
        // early leaves the bar at the last complete file.
        ProgressBar1->setValue(k);
        // Show the grammar and the progress while the batch goes on; input waits for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // One document holds all the questions, so it can be written only after the last grammar.
    if (font) {
        const QString error =
            writeBatchQuiz(name, rgfa::moodleQuiz(questions, rgfa::Wording::quizTexts()));
        if (!error.isEmpty()) {
            showError(error + u' ' + rgfa::Wording::batchWritten(files, files));
            // The grammars are all in place even though the quiz is not, so the list is refilled
            // here as well.
            if (onBatchWritten)
                onBatchWritten();
            return;
        }
    }
    // The callback is optional, unlike the writers. The dialog stays open afterwards, ready for
    // another batch.
    if (onBatchWritten)
        onBatchWritten();
}
