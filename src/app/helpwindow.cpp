/*
 * Shows the built-in help in a dialog: one scrolling HTML page above a close button. The
 * constructor asks the static helpHtml() for the page once and hands it to the text browser. The
 * page is one string built from top to bottom, so the order of the calls is the order on screen.
 * Plain text is escaped on its way in, and only the literal tags act as markup.
 */
#include "helpwindow.h"

#include "version.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Both texts go in with one arg() call, which fills the two places in a single pass, so a percent
// sign in the keys or the action is not taken for a place marker.
QString shortcutRow(const QString &keys, const QString &action) {
    return QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
        .arg(keys.toHtmlEscaped(), action.toHtmlEscaped());
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Справка RG-FA"));
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("HelpText"));
    // By default the browser would follow a clicked link and show its target in place of the help.
    Text->setOpenLinks(false);
    Text->setHtml(helpHtml());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The standard button takes its caption from Qt's own translation or the platform; setting it
    // keeps it in the program's language.
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    buttons->button(QDialogButtonBox::Close)->setToolTip(tr("Закрыть справку (Esc)"));
    // A Close button has the reject role, so its click arrives as rejected(), not accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addWidget(buttons);
    resize(560, 620);
}

QString HelpWindow::helpHtml() {
    QString html;
    // Both helpers append to the html string they hold by reference, so they are of use only
    // inside this function.
    const auto section = [&html](const QString &title) {
        html += QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped());
    };
    // Takes plain text: the "->" of a rule is stored as "-&gt;", and a tag passed here would be
    // shown as letters.
    const auto paragraph = [&html](const QString &text) {
        html += QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
    };

    section(tr("Грамматика"));
    paragraph(tr("Одна строка — одно правило: нетерминал (заглавная латинская буква), затем "
                 "«->» и альтернативы через «|». Альтернатива — это «#» (пустое слово), "
                 "терминалы (строчные латинские буквы), нетерминал, терминалы с нетерминалом "
                 "справа (aB, праволинейно) или слева (Ba, леволинейно). Левая часть первой "
                 "строки — начальный символ S."));
    paragraph(tr("Редактор принимает только латинские буквы, #, -, > и |: при русской "
                 "раскладке клавиатуры буквы не вводятся. Пример:"));
    // Added directly because it is already escaped and needs <pre>, which keeps the line breaks;
    // in a paragraph the four rules would run together. The first line makes A the start symbol.
    html += QStringLiteral("<pre>A-&gt;#|a|aB|bC\nB-&gt;aE|bE|aC|aE\nC-&gt;bC|bE\nE-&gt;tB</pre>");
    paragraph(tr("Под редактором — заметки о грамматике: её вид, строки, которые не правила, "
                 "нетерминалы без правил, недостижимые и не выводящие ни одного слова."));

    section(tr("Рисунок"));
    // Each item is escaped separately, since escaping the finished list would turn its tags into
    // text. A new item needs both another numbered place and another argument.
    html += QStringLiteral("<ul><li>%1</li><li>%2</li><li>%3</li><li>%4</li><li>%5</li></ul>")
                .arg(tr("Каждая строка правил — состояние с именем своего нетерминала; "
                        "стрелка из левого верхнего угла входит в начальное.")
                         .toHtmlEscaped(),
                     tr("Квадрат: на этом состоянии слово может закончиться (у правила есть "
                        "альтернатива «#» или из одних терминалов). Круг: не может.")
                         .toHtmlEscaped(),
                     tr("«#» — конечное состояние: в него ведут альтернативы «#» и из одного "
                        "терминала.")
                         .toHtmlEscaped(),
                     tr("Стрелка с буквой в серой рамке — переход: A->aB даёт стрелку из A в B "
                        "с буквой a. Два перехода навстречу друг другу рисуются прямой "
                        "стрелкой и дугой, переход из состояния в него же — петлёй.")
                         .toHtmlEscaped(),
                     tr("Состояние можно перетащить мышью; Ctrl+Z над рисунком возвращает его "
                        "на прежнее место. Размер рисунка задают поля «Высота» и «Ширина».")
                         .toHtmlEscaped());
    // The quoted names repeat the button captions that Session uses for its undo steps. They are
    // translated here in another context, so a renamed button must be changed in both places. One
    // Ctrl+Z is enough because Session pushes the moves and the new size as one command.
    paragraph(tr("«Упорядочить» расставляет состояния так, чтобы линии и подписи не закрывали "
                 "друг друга, и при нужде увеличивает рисунок; «Сетка» возвращает состояния на "
                 "сетку; «По размеру» подгоняет размер рисунка к состояниям и подписям. Каждую "
                 "из этих кнопок, как и перетаскивание, отменяет одно нажатие Ctrl+Z над "
                 "рисунком."));

    section(tr("Проверка слова"));
    paragraph(tr("Введите слово из терминалов в поле «Слово:» (пустое поле или «#» — пустое "
                 "слово). Ниже появится ответ: «да» и вывод слова из S или «нет» и причина. "
                 "Для праволинейной грамматики путь слова выделяется на рисунке зелёным, "
                 "если схема не оборвалась."));
    // No separate start is described because Session::stepRun() begins a run itself when none is
    // going.
    paragraph(tr("Для праволинейной и леволинейной грамматики «нет» говорит, где слово "
                 "остановилось, а пути до этого места выделяются на рисунке красным. «Шаг» "
                 "(F10) читает слово по букве и отмечает на рисунке синим текущие состояния и "
                 "только что пройденные переходы; «Назад» (Shift+F10) возвращает букву, "
                 "«Сначала» — к началу слова. «Слова...» проверяет сразу список слов с "
                 "ожидаемыми ответами."));

    section(tr("Детерминированный автомат"));
    paragraph(tr("Кнопка «ДКА...» открывает окно детерминированного автомата праволинейной или "
                 "леволинейной грамматики; оно следует за редактором. Состояние ДКА названо "
                 "множеством состояний грамматики, «{A,B}»; состояния минимального ДКА — q0, "
                 "q1, …, при наведении мыши видно, какие состояния ДКА в них слиты. "
                 "«Вставить грамматику» заменяет текст редактора праволинейной грамматикой "
                 "минимального ДКА (Ctrl+Z возвращает прежний текст)."));
    // tr() reads its source text as UTF-8, so the file must stay in that encoding for «ε» and «∅»
    // to appear.
    paragraph(tr("Регулярное выражение: «|» — объединение, «*» — итерация, запись подряд — "
                 "конкатенация, скобки, «ε» — пустое слово, «∅» — пустой язык."));

    section(tr("Клавиши"));
    // The table stays open until the last row below; a section or paragraph added between the rows
    // would land inside it.
    html += QStringLiteral("<table>");
    html += shortcutRow(QStringLiteral("F1"), tr("эта справка"));
    html += shortcutRow(QStringLiteral("Ctrl+S"), tr("сохранить грамматику в выбранный файл; в "
                                                     "окне «Слова» — сохранить список"));
    html += shortcutRow(QStringLiteral("Ctrl+Shift+S"), tr("сохранить грамматику в новый файл"));
    html += shortcutRow(QStringLiteral("Ctrl+N"), tr("новая пустая грамматика"));
    html += shortcutRow(QStringLiteral("Ctrl+O"), tr("открыть файл грамматики из любой папки; в "
                                                     "окне «Слова» — загрузить список; в окне "
                                                     "ДКА — сравнить с файлом"));
    html += shortcutRow(QStringLiteral("Ctrl+I"), tr("импорт автомата из файла JFLAP"));
    html += shortcutRow(QStringLiteral("Ctrl+D"), tr("окно детерминированного автомата, «ДКА...»"));
    html += shortcutRow(QStringLiteral("Ctrl+L"), tr("проверка списка слов, «Слова...»"));
    html += shortcutRow(QStringLiteral("Ctrl+E"),
                        tr("экспорт рисунка, «Экспорт...», и в окне ДКА тоже"));
    html += shortcutRow(QStringLiteral("Ctrl+G"), tr("набор случайных грамматик, «Сгенерировать»"));
    // One row covers several histories: the editor undoes through GrammarEditor::step(), while the
    // picture has its own stack in Session.
    html += shortcutRow(QStringLiteral("Ctrl+Z"),
                        tr("в редакторе — отменить правку или загрузку файла; над рисунком — "
                           "отменить перетаскивание, «Упорядочить», «Сетку» или «По размеру»; "
                           "над списком файлов — восстановить удалённый файл"));
    html += shortcutRow(QStringLiteral("Ctrl+Shift+Z"), tr("над рисунком — повторить то, что "
                                                           "отменил Ctrl+Z"));
    html += shortcutRow(QStringLiteral("Ctrl+C"), tr("над рисунком — копировать рисунок"));
    // Here the key column is translated too, because it holds a word and not just key names.
    html += shortcutRow(tr("Ctrl+колесо, Ctrl++, Ctrl+-"), tr("масштаб рисунка, от 25% до 400%"));
    html += shortcutRow(QStringLiteral("Ctrl+0"), tr("масштаб 100%"));
    // This differs from «По размеру», which changes the picture's size itself and can be undone.
    html += shortcutRow(QStringLiteral("Ctrl+9"),
                        tr("весь рисунок в окне; размер рисунка не меняется"));
    html += shortcutRow(QStringLiteral("Del"), tr("в списке файлов — удалить файл"));
    html += shortcutRow(QStringLiteral("F10"), tr("прочитать следующую букву слова"));
    html += shortcutRow(QStringLiteral("Shift+F10"), tr("вернуть прочитанную букву"));
    html += QStringLiteral("</table>");
    // The same constant gives the application its version in main(), so the two cannot differ.
    html += QStringLiteral("<p>RG-FA %1</p>").arg(QString::fromLatin1(rgfa::Version));
    return html;
}
