/*
 * Lets the user grade the language of the editor's grammar against a second language that is
 * typed, pasted or loaded, and shows the verdict with clickable words. A click copies the field's
 * text into m_other and asks m_job for a run; the job hands the grammar and that text to compare()
 * on a pool thread, and finished() turns the returned Comparison into labels and buttons. Loading
 * a file only fills the field and then takes the same path as typed text. Once m_asked is set, a
 * change of the grammar repeats the comparison with the stored m_other.
 */
#include "comparepanel.h"

#include "editortext.h"
#include "grammarfile.h"
#include "jflapfile.h"
#include "sentences/labels.h"
#include "steppingkeys.h"
#include "textcodec.h"
#include "wording.h"
#include "words/lineargrammar.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace rgfa {

namespace {

// Runs on a pool thread, so it touches no widget and works on the copies that QtConcurrent::run
// keeps of its arguments. The other language goes first: if it gives no automaton the run ends
// there, so when both sides fail only the other side's reason is reported. `grade` is set only
// when both automata exist.
std::shared_ptr<Comparison> compare(const GrammarLines &mine, const QString &other) {
    auto result = std::make_shared<Comparison>();
    // The pointer and size passed below refer to this array, so it must stay alive through the
    // call.
    const QByteArray utf8 = other.toUtf8();
    TextLanguage key = languageOfText({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    result->otherEmpty = key.empty;
    result->other = key.problem;
    result->error = std::move(key.error);
    if (!key.minimal)
        return result;
    const DfaBuild own = buildDfa(LinearGrammar(mine));
    if (own.problem) {
        result->mine = own.problem;
        return result;
    }
    // The order of the arguments matters: the other language is the key, and the editor's,
    // minimized first, is graded against it.
    result->grade = gradeLanguages(*key.minimal, minimizeDfa(own.dfa));
    return result;
}

// The text a file gives the field: a grammar file's text, a JFLAP file's grammar, a .re file's
// expression; or nothing with `error` set.
std::optional<QString> fileText(const QString &path, QString &error) {
    std::optional<std::string> bytes = readFileBytes(path, error, ReadKind::RegularFile);
    if (!bytes)
        return std::nullopt;
    // The suffix alone picks the reader, in upper or lower case, so "graph.JFF" is read as JFLAP
    // XML. A name with neither .jff nor .re falls through to the grammar text at the end.
    if (path.endsWith(QLatin1String(".jff"), Qt::CaseInsensitive)) {
        QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
        // The buffer reads straight from `data` without copying it, so `data` has to be declared
        // first and outlive it.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        const JflapRead read = readJflapXml(buffer);
        // `error` is already a text to show, while `problem` is turned into one together with the
        // path. Both are tested before the document is dereferenced.
        if (!read.error.isEmpty()) {
            error = read.error;
            return std::nullopt;
        }
        if (read.problem) {
            error = Wording::jflapRefusal(read.problem, path);
            return std::nullopt;
        }
        const JflapImport imported = importJflap(*read.document);
        if (imported.problem) {
            error = Wording::jflapRefusal(imported.problem, path);
            return std::nullopt;
        }
        QStringList lines;
        for (const std::string &line : imported.lines)
            lines << TextCodec::toText(line);
        return lines.join(u'\n');
    }
    if (path.endsWith(QLatin1String(".re"), Qt::CaseInsensitive)) {
        // The mark takes three bytes and goes before decoding. Trimming then drops the newline
        // that usually ends a text file, which would otherwise be read as part of the expression.
        if (startsWithUtf8Mark(*bytes))
            bytes->erase(0, 3);
        return QString::fromUtf8(*bytes).trimmed();
    }
    return fileBytesToEditorText(*bytes);
}

} // namespace

// The job's first function reads m_grammar and m_other when a run is started, not when the panel
// is built; its second passes the result to finished().
ComparePanel::ComparePanel(std::function<GrammarLines()> grammar, QString fileFolder,
                           QWidget *parent)
    : QWidget(parent), m_grammar(std::move(grammar)), m_fileFolder(std::move(fileFolder)),
      m_job(
          this, [this] { return QtConcurrent::run(compare, m_grammar(), m_other); },
          [this](std::shared_ptr<Comparison> result) { finished(std::move(result)); }) {
    setObjectName(QStringLiteral("ComparePanel"));
    askFile = [this](const QString &folder) {
        return QFileDialog::getOpenFileName(
            this, tr("Сравнить с файлом"), folder,
            tr("Грамматики, файлы JFLAP и выражения (*.rg-fa *.jff *.re);;Все файлы (*)"), nullptr,
            QFileDialog::DontUseNativeDialog);
    };
    CompareWith = new QPlainTextEdit(this);
    CompareWith->setObjectName(QStringLiteral("CompareWith"));
    CompareWith->setAccessibleName(Wording::label(Label::CompareWith));
    CompareWith->setPlaceholderText(Wording::label(Label::CompareHint));
    CompareWith->setToolTip(tr("С чем сравнить язык грамматики редактора: регулярное выражение "
                               "или грамматика, по правилу в строке"));
    CompareWith->setTabChangesFocus(true);
    // Room for about three lines: with a line spacing of 17 pixels the limit is 17 * 3 + 12 = 63.
    CompareWith->setMaximumHeight(CompareWith->fontMetrics().lineSpacing() * 3 + 12);
    CompareButton = new QPushButton(Wording::label(Label::Compare), this);
    CompareButton->setObjectName(QStringLiteral("CompareButton"));
    CompareButton->setToolTip(tr("Сравнить язык грамматики редактора с этим: вердикт, оценка, "
                                 "лишние и недостающие слова"));
    FileButton = new QPushButton(tr("Файл..."), this);
    FileButton->setObjectName(QStringLiteral("CompareFile"));
    FileButton->setToolTip(tr("Сравнить с грамматикой из файла (.rg-fa, .jff или .re) (Ctrl+O)"));
    addButtonKeys(FileButton, QKeySequence(QKeySequence::Open));
    Verdict = new QLabel(this);
    Verdict->setObjectName(QStringLiteral("CompareVerdict"));
    Feedback = new QLabel(this);
    Feedback->setObjectName(QStringLiteral("CompareFeedback"));
    Feedback->setWordWrap(true);
    Feedback->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ExtraWords = new QWidget(this);
    ExtraWords->setObjectName(QStringLiteral("ExtraWords"));
    MissingWords = new QWidget(this);
    MissingWords->setObjectName(QStringLiteral("MissingWords"));
    // Each row begins with exactly two items, the caption at index 0 and the stretch at the end.
    // showWords() counts on both being there.
    for (QWidget *row : {ExtraWords, MissingWords}) {
        auto *words = new QHBoxLayout(row);
        words->setContentsMargins(0, 0, 0, 0);
        words->addWidget(new QLabel(row == ExtraWords ? Wording::label(Label::ExtraWords)
                                                      : Wording::label(Label::MissingWords),
                                    row));
        words->addStretch(1);
        row->hide();
    }

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(CompareButton);
    buttons->addWidget(FileButton);
    buttons->addStretch(1);
    auto *input = new QHBoxLayout;
    input->addWidget(new QLabel(tr("Сравнить с:"), this), 0, Qt::AlignTop);
    input->addWidget(CompareWith, 1);
    input->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(input);
    layout->addWidget(Verdict);
    layout->addWidget(Feedback);
    layout->addWidget(ExtraWords);
    layout->addWidget(MissingWords);
    Verdict->hide();
    Feedback->hide();

    connect(CompareButton, &QPushButton::clicked, this, [this] { compareClick(); });
    connect(FileButton, &QPushButton::clicked, this, [this] { fileClick(); });
}

void ComparePanel::compareClick() {
    // The text is fixed here: comparisons repeated by grammarChanged() use it even if the field
    // has been edited since.
    m_other = CompareWith->toPlainText();
    m_asked = true;
    Verdict->setText(tr("Сравнение…"));
    Verdict->show();
    m_job.request();
}

void ComparePanel::fileClick() {
    const QString path = askFile(m_fileFolder);
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QString> text = fileText(path, error);
    if (!text) {
        // finished() is not called on this path, so the old result and its word rows are put away
        // here, and comparison() gives null again.
        m_result.reset();
        Verdict->setText(Wording::label(Label::CannotCompare));
        Verdict->show();
        Feedback->setText(error);
        Feedback->show();
        ExtraWords->hide();
        MissingWords->hide();
        return;
    }
    // The field is filled first because compareClick() takes its text from there.
    CompareWith->setPlainText(*text);
    compareClick();
}

void ComparePanel::grammarChanged() {
    if (m_asked)
        m_job.request();
}

void ComparePanel::finished(std::shared_ptr<Comparison> result) {
    m_result = std::move(result);
    // Refers into the object that m_result owns, so it holds until m_result is next replaced.
    const Comparison &c = *m_result;
    Verdict->show();
    Feedback->show();
    if (c.grade) {
        Verdict->setText((c.grade->equal ? Wording::label(Label::LanguagesEqual)
                                         : Wording::label(Label::LanguagesDiffer))
                             .arg(c.grade->score));
        Feedback->setText(Wording::gradeFeedback(*c.grade));
        showWords(ExtraWords, c.grade->extra);
        showWords(MissingWords, c.grade->missing);
        return;
    }
    // The reasons are tried in the order in which compare() can stop. When none of the first three
    // is set, the editor's own grammar is what gave no automaton.
    Verdict->setText(Wording::label(Label::CannotCompare));
    if (c.otherEmpty)
        Feedback->setText(Wording::label(Label::CompareNothing));
    else if (c.error)
        Feedback->setText(Wording::expressionError(c.error));
    else if (c.other)
        Feedback->setText(
            Wording::label(Label::CompareOther).arg(Wording::conversionProblem(c.other)));
    else
        Feedback->setText(
            Wording::label(Label::CompareMine).arg(Wording::conversionProblem(c.mine)));
    // The buttons stay in the hidden rows until showWords() next fills them.
    ExtraWords->hide();
    MissingWords->hide();
}

void ComparePanel::showWords(QWidget *row, const std::vector<std::string> &words) {
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    // The caption and the stretch stay; the buttons of the last comparison go.
    while (layout->count() > 2) {
        // Later items move up when one is taken, so index 1 is always the next button. Three old
        // words make five items, and three rounds leave the caption and the stretch.
        QLayoutItem *item = layout->takeAt(1);
        // takeAt() gives up the layout item only; the button still belongs to the row and has to
        // be deleted as well.
        delete item->widget();
        delete item;
    }
    for (std::size_t k = 0; k < words.size(); ++k) {
        const QString word = QString::fromLatin1(words[k]);
        // Only the caption shows ε. The captured `word` stays empty, and that is what the signal
        // carries.
        auto *button = new QPushButton(word.isEmpty() ? QStringLiteral("ε") : word, row);
        button->setObjectName(
            QStringLiteral("%1Word%2")
                .arg(row == ExtraWords ? QStringLiteral("Extra") : QStringLiteral("Missing"))
                .arg(k));
        button->setToolTip(tr("Поставить слово в поле «Слово:» главного окна и показать его путь"));
        connect(button, &QPushButton::clicked, this, [this, word] { emit wordChosen(word); });
        // Word k lands at index k + 1, after the caption and before the stretch: two words take 1
        // and 2 and push the stretch to 3.
        layout->insertWidget(static_cast<int>(k) + 1, button);
    }
    row->setVisible(!words.empty());
}

} // namespace rgfa
