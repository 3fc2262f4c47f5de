<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ExportChoice</name>
    <message>
        <source>Экспорт рисунка</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>%1 — ссылка на %2. Заменить %2?</source>
        <translation>%1 is a link to %2. Replace %2?</translation>
    </message>
    <message>
        <source>%1 уже существует. Заменить?</source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>GrammarEditor</name>
    <message>
        <source>Текст не вставлен: грамматика в редакторе не длиннее %1 МиБ</source>
        <translation>Text not pasted: a grammar in the editor takes at most %1 MiB</translation>
    </message>
    <message>
        <source>Символ не введён: грамматика в редакторе не длиннее %1 МиБ</source>
        <translation>Character not typed: a grammar in the editor takes at most %1 MiB</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка RG-FA</source>
        <translation>RG-FA Help</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть справку (Esc)</source>
        <translation>Close the help (Esc)</translation>
    </message>
    <message>
        <source>Грамматика</source>
        <translation>Grammar</translation>
    </message>
    <message>
        <source>Одна строка — одно правило: нетерминал (заглавная латинская буква), затем «-&gt;» и альтернативы через «|». Альтернатива — это «#» (пустое слово), терминалы (строчные латинские буквы), нетерминал, терминалы с нетерминалом справа (aB, праволинейно) или слева (Ba, леволинейно). Левая часть первой строки — начальный символ S.</source>
        <translation>One line is one rule: a nonterminal (a capital Latin letter), then “-&gt;” and the alternatives separated by “|”. An alternative is “#” (the empty word), terminals (small Latin letters), a nonterminal, or terminals with a nonterminal on the right (aB, right-linear) or on the left (Ba, left-linear). The left side of the first line is the start symbol S.</translation>
    </message>
    <message>
        <source>Редактор принимает только латинские буквы, #, -, &gt; и |: при русской раскладке клавиатуры буквы не вводятся. Пример:</source>
        <translation>The editor takes only Latin letters, #, -, &gt; and |: with a Russian keyboard layout no letters are typed. An example:</translation>
    </message>
    <message>
        <source>Под редактором — заметки о грамматике: её вид, строки, которые не правила, нетерминалы без правил, недостижимые и не выводящие ни одного слова.</source>
        <translation>Below the editor are notes on the grammar: its form, lines that are no rules, nonterminals without rules, unreachable ones and ones that derive no word.</translation>
    </message>
    <message>
        <source>Рисунок</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Каждая строка правил — состояние с именем своего нетерминала; стрелка из левого верхнего угла входит в начальное.</source>
        <translation>Every rule line is a state named after its nonterminal; an arrow from the top left corner enters the start state.</translation>
    </message>
    <message>
        <source>Квадрат: на этом состоянии слово может закончиться (у правила есть альтернатива «#» или из одних терминалов). Круг: не может.</source>
        <translation>Square: a word can end in this state (its rule has the alternative “#” or one of terminals alone). Circle: it cannot.</translation>
    </message>
    <message>
        <source>«#» — конечное состояние: в него ведут альтернативы «#» и из одного терминала.</source>
        <translation>“#” is the final state: the alternatives “#” and those of one terminal lead into it.</translation>
    </message>
    <message>
        <source>Стрелка с буквой в серой рамке — переход: A-&gt;aB даёт стрелку из A в B с буквой a. Два перехода навстречу друг другу рисуются прямой стрелкой и дугой, переход из состояния в него же — петлёй.</source>
        <translation>An arrow with a letter in a grey box is a transition: A-&gt;aB gives an arrow from A to B with the letter a. Two transitions in opposite directions are drawn as a straight arrow and a bow, a transition from a state into itself as a loop.</translation>
    </message>
    <message>
        <source>Состояние можно перетащить мышью; Ctrl+Z над рисунком возвращает его на прежнее место. Размер рисунка задают поля «Высота» и «Ширина».</source>
        <translation>A state can be dragged with the mouse; Ctrl+Z over the picture puts it back. The fields “Height” and “Width” set the picture&apos;s size.</translation>
    </message>
    <message>
        <source>Проверка слова</source>
        <translation>Checking a word</translation>
    </message>
    <message>
        <source>Введите слово из терминалов в поле «Слово:» (пустое поле или «#» — пустое слово). Ниже появится ответ: «да» и вывод слова из S или «нет» и причина. Для праволинейной грамматики путь слова выделяется на рисунке зелёным, если схема не оборвалась.</source>
        <translation>Type a word of terminals into the field “Word:” (an empty field or “#” is the empty word). The answer appears below it: “yes” and a derivation of the word from S, or “no” and the reason. For a right-linear grammar the word&apos;s path is shown in green on the picture, unless the diagram stopped.</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>эта справка</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>сохранить грамматику в выбранный файл; в окне «Слова» — сохранить список</source>
        <translation>save the grammar to the selected file; in the window “Words”, save the list</translation>
    </message>
    <message>
        <source>сохранить грамматику в новый файл</source>
        <translation>save the grammar to a new file</translation>
    </message>
    <message>
        <source>над рисунком — копировать рисунок</source>
        <translation>over the picture: copy the picture</translation>
    </message>
    <message>
        <source>Ctrl+колесо, Ctrl++, Ctrl+-</source>
        <translation>Ctrl+wheel, Ctrl++, Ctrl+-</translation>
    </message>
    <message>
        <source>масштаб рисунка, от 25% до 400%</source>
        <translation>the picture’s zoom, from 25% to 400%</translation>
    </message>
    <message>
        <source>в списке файлов — удалить файл</source>
        <translation>in the file list: delete the file</translation>
    </message>
    <message>
        <source>Детерминированный автомат</source>
        <translation>Deterministic automaton</translation>
    </message>
    <message>
        <source>Кнопка «ДКА...» открывает окно детерминированного автомата праволинейной или леволинейной грамматики; оно следует за редактором. Состояние ДКА названо множеством состояний грамматики, «{A,B}»; состояния минимального ДКА — q0, q1, …, при наведении мыши видно, какие состояния ДКА в них слиты. «Вставить грамматику» заменяет текст редактора праволинейной грамматикой минимального ДКА (Ctrl+Z возвращает прежний текст).</source>
        <translation>The button “DFA...” opens the window of the deterministic automaton of a right-linear or left-linear grammar; it follows the editor. A state of the DFA is named by its set of grammar states, “{A,B}”; the states of the minimal DFA are q0, q1, …, and hovering over one shows the DFA states merged into it. “Insert grammar” replaces the editor&apos;s text with the right-linear grammar of the minimal DFA (Ctrl+Z brings the old text back).</translation>
    </message>
    <message>
        <source>Регулярное выражение: «|» — объединение, «*» — итерация, запись подряд — конкатенация, скобки, «ε» — пустое слово, «∅» — пустой язык.</source>
        <translation>Regular expressions: “|” is union, “*” the star, juxtaposition concatenation, with parentheses, “ε” the empty word and “∅” the empty language.</translation>
    </message>
    <message>
        <source>«Упорядочить» расставляет состояния так, чтобы линии и подписи не закрывали друг друга, и при нужде увеличивает рисунок; «Сетка» возвращает состояния на сетку; «По размеру» подгоняет размер рисунка к состояниям и подписям. Каждую из этих кнопок, как и перетаскивание, отменяет одно нажатие Ctrl+Z над рисунком.</source>
        <translation>“Arrange” moves the states so that lines and labels do not hide one another, growing the picture when needed; “Grid” puts the states back on the grid; “Fit” sizes the picture to its states and labels. One Ctrl+Z over the picture undoes each of these buttons, as it undoes a drag.</translation>
    </message>
    <message>
        <source>над рисунком — повторить то, что отменил Ctrl+Z</source>
        <translation>over the picture: redo what Ctrl+Z undid</translation>
    </message>
    <message>
        <source>новая пустая грамматика</source>
        <translation>a new, empty grammar</translation>
    </message>
    <message>
        <source>открыть файл грамматики из любой папки; в окне «Слова» — загрузить список; в окне ДКА — сравнить с файлом</source>
        <translation>open a grammar file from any folder; in the window “Words”, load a list; in the DFA window, compare with a file</translation>
    </message>
    <message>
        <source>в редакторе — отменить правку или загрузку файла; над рисунком — отменить перетаскивание, «Упорядочить», «Сетку» или «По размеру»; над списком файлов — восстановить удалённый файл</source>
        <translation>in the editor: undo an edit or the load of a file; over the picture: undo a drag, Arrange, Grid or Fit; over the file list: restore the deleted file</translation>
    </message>
    <message>
        <source>Для праволинейной и леволинейной грамматики «нет» говорит, где слово остановилось, а пути до этого места выделяются на рисунке красным. «Шаг» (F10) читает слово по букве и отмечает на рисунке синим текущие состояния и только что пройденные переходы; «Назад» (Shift+F10) возвращает букву, «Сначала» — к началу слова. «Слова...» проверяет сразу список слов с ожидаемыми ответами.</source>
        <translation>For a right-linear or left-linear grammar, “no” says where the word stopped, and the runs up to there are shown in red on the picture. “Step” (F10) reads the word letter by letter and marks in blue the current states and the transitions just taken; “Back” (Shift+F10) takes a letter back, “Restart” goes back to the start of the word. “Words...” checks a whole list of words with the answers expected.</translation>
    </message>
    <message>
        <source>прочитать следующую букву слова</source>
        <translation>read the next letter of the word</translation>
    </message>
    <message>
        <source>вернуть прочитанную букву</source>
        <translation>take back the letter read</translation>
    </message>
    <message>
        <source>импорт автомата из файла JFLAP</source>
        <translation>import an automaton from a JFLAP file</translation>
    </message>
    <message>
        <source>окно детерминированного автомата, «ДКА...»</source>
        <translation>the deterministic automaton’s window, “DFA...”</translation>
    </message>
    <message>
        <source>проверка списка слов, «Слова...»</source>
        <translation>checking a list of words, “Words...”</translation>
    </message>
    <message>
        <source>экспорт рисунка, «Экспорт...», и в окне ДКА тоже</source>
        <translation>export the picture, “Export...”, also in the DFA window</translation>
    </message>
    <message>
        <source>набор случайных грамматик, «Сгенерировать»</source>
        <translation>a batch of random grammars, “Generate”</translation>
    </message>
    <message>
        <source>масштаб 100%</source>
        <translation>zoom 100%</translation>
    </message>
    <message>
        <source>весь рисунок в окне; размер рисунка не меняется</source>
        <translation>the whole picture in the window; the picture keeps its size</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>пробел</source>
        <translation>space</translation>
    </message>
    <message>
        <source>«%1» не вводится: только латинские буквы, #, -, &gt;, |</source>
        <translation>“%1” cannot be typed: only Latin letters, #, -, &gt;, |</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Экспорт рисунка</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>Слово:</source>
        <translation>Word:</translation>
    </message>
    <message>
        <source>Нарисовать</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Сгенерировать</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Сохранить изменения</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>Экспорт...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Сохранить грамматику</source>
        <translation>Save Grammar</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Файл удалён: %1</source>
        <translation>File deleted: %1</translation>
    </message>
    <message>
        <source>Файл удалён: %1 (в корзине)</source>
        <translation>File deleted: %1 (in the trash)</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Грамматики (*.rg-fa)</source>
        <translation>Grammars (*.rg-fa)</translation>
    </message>
    <message>
        <source>Файл восстановлен: %1</source>
        <translation>File restored: %1</translation>
    </message>
    <message>
        <source>Текст файла «%1» изменён. Сохранить изменения?</source>
        <translation>The text of “%1” has changed. Save the changes?</translation>
    </message>
    <message>
        <source>Рисунок записан: %1</source>
        <translation>Picture written: %1</translation>
    </message>
    <message>
        <source>ДКА...</source>
        <translation>DFA...</translation>
    </message>
    <message>
        <source>Сохранить грамматику в новый файл (Ctrl+Shift+S)</source>
        <translation>Save the grammar in a new file (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Неизвестная ошибка: действие не выполнено.</source>
        <translation>An unknown error occurred; the action was not carried out.</translation>
    </message>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>Грамматика, по правилу в строке, например A-&gt;aB|b</source>
        <translation>The grammar, one rule a line, such as A-&gt;aB|b</translation>
    </message>
    <message>
        <source>Нетерминалы</source>
        <translation>Nonterminals</translation>
    </message>
    <message>
        <source>Терминалы</source>
        <translation>Terminals</translation>
    </message>
    <message>
        <source>Начальный символ</source>
        <translation>Start symbol</translation>
    </message>
    <message>
        <source>Слово из терминалов для проверки; пустое поле — пустое слово</source>
        <translation>A word of terminals to check; an empty field is the empty word</translation>
    </message>
    <message>
        <source>Высота рисунка в пикселях, от 5 до 2000</source>
        <translation>The picture&apos;s height in pixels, 5 to 2000</translation>
    </message>
    <message>
        <source>Ширина рисунка в пикселях, от 5 до 2000</source>
        <translation>The picture&apos;s width in pixels, 5 to 2000</translation>
    </message>
    <message>
        <source>Файлы грамматик в папке files; Del удаляет выбранный</source>
        <translation>Grammar files in the folder files; Del deletes the selected one</translation>
    </message>
    <message>
        <source>Записать набор случайных грамматик в папку files (Ctrl+G)</source>
        <translation>Write a batch of random grammars into the folder files (Ctrl+G)</translation>
    </message>
    <message>
        <source>Записать текст редактора в выбранный файл (Ctrl+S)</source>
        <translation>Write the editor&apos;s text to the selected file (Ctrl+S)</translation>
    </message>
    <message>
        <source>Записать текст редактора в новый файл (Ctrl+Shift+S)</source>
        <translation>Write the editor&apos;s text to a new file (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Записать рисунок рядом с выбранным файлом в формате BMP</source>
        <translation>Write the picture beside the selected file as BMP</translation>
    </message>
    <message>
        <source>Детерминированный и минимальный автомат грамматики, регулярное выражение (Ctrl+D)</source>
        <translation>The grammar&apos;s deterministic and minimal automaton, and a regular expression (Ctrl+D)</translation>
    </message>
    <message>
        <source>Справка (F1)</source>
        <translation>Help (F1)</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Масштаб %1%</source>
        <translation>Zoom %1%</translation>
    </message>
    <message>
        <source>Масштаб рисунка, от 25% до 400%: Ctrl+колесо, Ctrl++ и Ctrl+− меняют его, Ctrl+0 возвращает 100%, Ctrl+9 — весь рисунок в окне</source>
        <translation>The picture&apos;s zoom, from 25% to 400%: Ctrl and the wheel, Ctrl++ and Ctrl+− change it, Ctrl+0 goes back to 100%, Ctrl+9 shows the whole picture in the window</translation>
    </message>
    <message>
        <source>Вернуть все состояния на сетку</source>
        <translation>Put every state back on the grid</translation>
    </message>
    <message>
        <source>Размер рисунка по состояниям и подписям, с полями 20 пикселей</source>
        <translation>Size the picture to its states and labels, with 20-pixel margins</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Отменить упорядочивание</source>
        <translation>Cancel Arranging</translation>
    </message>
    <message>
        <source>Упорядочивание отменено</source>
        <translation>Arranging cancelled</translation>
    </message>
    <message>
        <source>Расставить состояния так, чтобы линии и подписи не закрывали друг друга; Esc отменяет</source>
        <translation>Place the states so that no line or label hides another; Esc cancels</translation>
    </message>
    <message>
        <source>Нарисовать схему заново</source>
        <translation>Draw the diagram again</translation>
    </message>
    <message>
        <source>Состояния упорядочиваются; Esc отменит</source>
        <translation>Arranging the states; Esc cancels</translation>
    </message>
    <message>
        <source>%1 начинается с метки UTF-8 и прочитан как UTF-8; сохранение запишет его в Windows-1251</source>
        <translation>%1 starts with a UTF-8 byte-order mark and was read as UTF-8; a save writes it in Windows-1251</translation>
    </message>
    <message>
        <source>Сохранено в Windows-1251, а не в UTF-8: %1</source>
        <translation>Saved in Windows-1251, not in UTF-8: %1</translation>
    </message>
    <message>
        <source>Расположение не использовано. %1</source>
        <translation>The layout is not used. %1</translation>
    </message>
    <message>
        <source>Импорт из JFLAP</source>
        <translation>Import from JFLAP</translation>
    </message>
    <message>
        <source>Файлы JFLAP (*.jff)</source>
        <translation>JFLAP files (*.jff)</translation>
    </message>
    <message>
        <source>Импорт JFLAP...</source>
        <translation>Import JFLAP...</translation>
    </message>
    <message>
        <source>Импорт ещё идёт: дождитесь его конца.</source>
        <translation>An import is still being read: wait for it to end.</translation>
    </message>
    <message>
        <source>Импорт: %1…</source>
        <translation>Importing: %1…</translation>
    </message>
    <message>
        <source>Импортировано: %1</source>
        <translation>Imported: %1</translation>
    </message>
    <message>
        <source>Слова...</source>
        <translation>Words...</translation>
    </message>
    <message>
        <source>Проверить сразу список слов, с ожидаемыми ответами (Ctrl+L)</source>
        <translation>Check a list of words at once, with the answers expected (Ctrl+L)</translation>
    </message>
    <message>
        <source>Записать рисунок в файл %1</source>
        <translation>Write the picture to a %1 file</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Открыть грамматику</source>
        <translation>Open Grammar</translation>
    </message>
    <message>
        <source>Новая грамматика</source>
        <translation>New Grammar</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Несохранённый текст: Ctrl+Z вернёт его</source>
        <translation>Unsaved text: Ctrl+Z brings it back</translation>
    </message>
    <message>
        <source>Несохранённые изменения %1: Ctrl+Z вернёт их</source>
        <translation>Unsaved changes to %1: Ctrl+Z brings them back</translation>
    </message>
    <message>
        <source>Грамматики (*.rg-fa);;Все файлы (*)</source>
        <translation>Grammars (*.rg-fa);;All files (*)</translation>
    </message>
    <message>
        <source>Грамматика не сохранена ни в один файл. Сохранить её?</source>
        <translation>The grammar is not saved in any file. Save it?</translation>
    </message>
    <message>
        <source>текст без файла</source>
        <translation>a text of no file</translation>
    </message>
    <message>
        <source>Не сохранены: %1. Ctrl+Z в редакторе вернёт их. Закрыть без сохранения?</source>
        <translation>Not saved: %1. Ctrl+Z in the editor brings them back. Close without saving?</translation>
    </message>
    <message>
        <source>Во всё окно</source>
        <translation>Fit to the window</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Настройки для генерирования</source>
        <translation>Generation Settings</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Количество не терминальных сиволов</source>
        <translation>Number of nonterminal symbols</translation>
    </message>
    <message>
        <source>Количество терминальных сиволов</source>
        <translation>Number of terminal symbols</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Без имени файлы не записываются.</source>
        <translation>No files are written without a name.</translation>
    </message>
    <message>
        <source>Записать грамматики в папку files</source>
        <translation>Write the grammars into the folder files</translation>
    </message>
    <message>
        <source>Закрыть, ничего не записывая</source>
        <translation>Close without writing anything</translation>
    </message>
    <message>
        <source>Для упражнений</source>
        <translation>For exercises</translation>
    </message>
    <message>
        <source>как всегда</source>
        <translation>as always</translation>
    </message>
    <message>
        <source>С одним и тем же зерном получаются одни и те же грамматики; пустое поле продолжает обычную последовательность программы.</source>
        <translation>The same seed gives the same grammars; an empty field goes on with the program&apos;s usual sequence.</translation>
    </message>
    <message>
        <source>смешанные (aB и Ba)</source>
        <translation>mixed (aB and Ba)</translation>
    </message>
    <message>
        <source>праволинейные (aB)</source>
        <translation>right-linear (aB)</translation>
    </message>
    <message>
        <source>леволинейные (Ba)</source>
        <translation>left-linear (Ba)</translation>
    </message>
    <message>
        <source>без лишнего</source>
        <translation>clean</translation>
    </message>
    <message>
        <source>Все нетерминалы достижимы и выводят слова, нет повторов и пустых правил, язык не пуст.</source>
        <translation>Every nonterminal is reachable and derives a word, no alternative is repeated, no rule is empty, the language is not empty.</translation>
    </message>
    <message>
        <source>с ответами</source>
        <translation>with answers</translation>
    </message>
    <message>
        <source>Рядом с каждой грамматикой файл «ИМЯ (k).answers.txt»: N, T, S, минимальный ДКА, регулярное выражение и по три слова из языка и не из него.</source>
        <translation>Beside each grammar the file &quot;NAME (k).answers.txt&quot;: N, T, S, the minimal DFA, a regular expression, and three words in the language and three outside it.</translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Для выбранных правил не больше %1 символов каждого вида.</source>
        <translation>The chosen rules take at most %1 symbols of each kind.</translation>
    </message>
    <message>
        <source>Зерно — целое число от 0 до 18446744073709551615.</source>
        <translation>The seed is a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>тест Moodle</source>
        <translation>Moodle quiz</translation>
    </message>
    <message>
        <source>Ещё и файл «ИМЯ.moodle.xml» для банка вопросов Moodle: по вопросу на грамматику — её текст, рисунок и слова из ответов, какие из них принадлежат языку.</source>
        <translation>Also the file “NAME.moodle.xml” for a Moodle question bank: a question for each grammar, with its text, its picture and the answers&apos; words, asking which of them belong to the language.</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть; ничего не записано.</source>
        <translation>The file “%1” already exists; nothing was written.</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>На единицу больше</source>
        <translation>One more</translation>
    </message>
    <message>
        <source>На единицу меньше</source>
        <translation>One less</translation>
    </message>
</context>
<context>
    <name>WordField</name>
    <message>
        <source>Поле «Слово:» берёт не больше %1 символов, и более длинное слово не вставлено: его проверяет «Слова...».</source>
        <translation>The field “Word:” takes at most %1 characters, so a longer word was not put in: “Words...” checks it.</translation>
    </message>
</context>
<context>
    <name>Wording</name>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>По размеру</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Упорядочить</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>Упорядочивание…</source>
        <translation>Arranging…</translation>
    </message>
    <message>
        <source>Упорядочить можно схему не больше чем из %1 состояний.</source>
        <translation>Only a diagram of at most %1 states can be arranged.</translation>
    </message>
    <message>
        <source>Детерминированный автомат</source>
        <translation>Deterministic automaton</translation>
    </message>
    <message>
        <source>ДКА</source>
        <translation>DFA</translation>
    </message>
    <message>
        <source>Минимальный ДКА</source>
        <translation>Minimal DFA</translation>
    </message>
    <message>
        <source>«%1|%2»: %3</source>
        <translation>“%1|%2”: %3</translation>
    </message>
    <message>
        <source>символ на месте %1 — не терминал</source>
        <translation>the character at position %1 is not a terminal</translation>
    </message>
    <message>
        <source>символ «%1» на месте %2 — не терминал</source>
        <translation>character “%1” at position %2 is not a terminal</translation>
    </message>
    <message>
        <source>в грамматике нет правил</source>
        <translation>the grammar has no rules</translation>
    </message>
    <message>
        <source>%1 не выводит это слово</source>
        <translation>%1 does not derive this word</translation>
    </message>
    <message>
        <source>длина слова %1 больше предела %2 для смешанной грамматики</source>
        <translation>the word&apos;s length %1 exceeds the limit %2 for a mixed grammar</translation>
    </message>
    <message>
        <source>длина слова %1 больше предела %2 для этой грамматики</source>
        <translation>the word&apos;s length %1 exceeds the limit %2 for this grammar</translation>
    </message>
    <message>
        <source>да: %1</source>
        <translation>yes: %1</translation>
    </message>
    <message>
        <source>нет: %1</source>
        <translation>no: %1</translation>
    </message>
    <message>
        <source>не проверено: %1</source>
        <translation>not checked: %1</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>В грамматике нет ни одного правила, поэтому автомата нет.</source>
        <translation>The grammar has no rule line, so it has no automaton.</translation>
    </message>
    <message>
        <source>В грамматике есть и правые (wB), и левые (Bw) альтернативы; такая грамматика может быть не регулярной, поэтому автомат не строится.</source>
        <translation>The grammar has both right-linear (wB) and left-linear (Bw) alternatives; such a grammar need not be regular, so no automaton is built.</translation>
    </message>
    <message>
        <source>У детерминированного автомата больше %1 состояний; построение подмножеств остановлено.</source>
        <translation>The deterministic automaton has more than %1 states; the subset construction stopped there.</translation>
    </message>
    <message>
        <source>Регулярное выражение длиннее %1 символов и не показано.</source>
        <translation>The regular expression is longer than %1 characters and is not shown.</translation>
    </message>
    <message>
        <source>У минимального автомата %1 состояний, а грамматика называет не больше %2 нетерминалов (A–Z).</source>
        <translation>The minimal automaton has %1 states, more than the %2 nonterminals (A to Z) a grammar can name.</translation>
    </message>
    <message>
        <source>стартовая стрелка проходит через состояние %1</source>
        <translation>the start arrow passes through state %1</translation>
    </message>
    <message>
        <source>ребро %1→%2 проходит через состояние %3</source>
        <translation>the edge %1→%2 passes through state %3</translation>
    </message>
    <message>
        <source>подпись %1 закрыта состоянием %2</source>
        <translation>label %1 is covered by state %2</translation>
    </message>
    <message>
        <source>подпись %1 закрывает подпись %2</source>
        <translation>label %1 covers label %2</translation>
    </message>
    <message>
        <source>состояния %1 и %2 наложены друг на друга</source>
        <translation>states %1 and %2 overlap</translation>
    </message>
    <message>
        <source>состояние %1 выходит за край рисунка</source>
        <translation>state %1 goes past the edge of the picture</translation>
    </message>
    <message>
        <source>Имя серии содержит невидимый или управляющий символ %1, поэтому файлы не записаны.</source>
        <translation>The batch name holds the invisible or control character %1, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии состоит из одних пробелов, поэтому файлы не записаны.</source>
        <translation>The batch name is white space alone, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии начинается с точки, а такие файлы скрыты, поэтому файлы не записаны.</source>
        <translation>The batch name begins with a dot, which hides the files, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии слишком длинное: имя файла серии превысит предел папки «files» (%1 байт), поэтому файлы не записаны.</source>
        <translation>The batch name is too long: a file name of the batch would pass the limit of the folder &quot;files&quot; (%1 bytes), so no files were written.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует, поэтому серия не записана.</source>
        <translation>The file &quot;%1&quot; already exists, so the batch was not written.</translation>
    </message>
    <message>
        <source>Записано файлов: %1 из %2.</source>
        <translation>Files written: %1 of %2.</translation>
    </message>
    <message>
        <source>ещё заметок: %1</source>
        <translation>%1 more notes</translation>
    </message>
    <message>
        <source>грамматика праволинейная и леволинейная</source>
        <translation>the grammar is right-linear and left-linear</translation>
    </message>
    <message>
        <source>грамматика праволинейная</source>
        <translation>the grammar is right-linear</translation>
    </message>
    <message>
        <source>грамматика леволинейная</source>
        <translation>the grammar is left-linear</translation>
    </message>
    <message>
        <source>грамматика смешанная: «%1» (строка %2) праволинейна, «%3» (строка %4) леволинейна</source>
        <translation>the grammar is mixed: “%1” (line %2) is right-linear, “%3” (line %4) is left-linear</translation>
    </message>
    <message>
        <source>не правило: правило имеет вид A-&gt;…</source>
        <translation>not a rule: a rule reads A-&gt;…</translation>
    </message>
    <message>
        <source>строка из одних пробелов</source>
        <translation>a line of spaces alone</translation>
    </message>
    <message>
        <source>пустая правая часть (пустое слово пишется #)</source>
        <translation>empty right side (the empty word is written #)</translation>
    </message>
    <message>
        <source>пустая альтернатива (пустое слово пишется #)</source>
        <translation>empty alternative (the empty word is written #)</translation>
    </message>
    <message>
        <source>альтернатива «%1» не подходит ни под один вид: #, a, B, aB, Ba</source>
        <translation>alternative “%1” fits no form: #, a, B, aB, Ba</translation>
    </message>
    <message>
        <source>альтернатива «%1» не видна на схеме: стрелка несёт одну букву</source>
        <translation>alternative “%1” is not shown on the diagram: an arrow carries one letter</translation>
    </message>
    <message>
        <source>нетерминал %1 не имеет правил, на нём обрывается схема</source>
        <translation>nonterminal %1 has no rules; the diagram stops at it</translation>
    </message>
    <message>
        <source>нетерминал %1 не имеет правил</source>
        <translation>nonterminal %1 has no rules</translation>
    </message>
    <message>
        <source>здесь обрывается схема: нет состояния «%1»</source>
        <translation>the diagram stops here: there is no state “%1”</translation>
    </message>
    <message>
        <source>нетерминал %1 недостижим из %2</source>
        <translation>nonterminal %1 is unreachable from %2</translation>
    </message>
    <message>
        <source>нетерминал %1 не выводит ни одного слова: язык пуст</source>
        <translation>nonterminal %1 derives no word: the language is empty</translation>
    </message>
    <message>
        <source>нетерминал %1 не выводит ни одного слова</source>
        <translation>nonterminal %1 derives no word</translation>
    </message>
    <message>
        <source>Имя серии пустое, поэтому файлы не записаны.</source>
        <translation>The batch name is empty, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии «%1» содержит обратную косую черту (подпапку папки «files» называют через «/»), поэтому файлы не записаны.</source>
        <translation>The batch name &quot;%1&quot; holds a backslash (a subfolder of &quot;files&quot; is named with &quot;/&quot;), so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии содержит управляющий символ, поэтому файлы не записаны.</source>
        <translation>The batch name holds a control character, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии «%1» начинается с «/», а серия пишется только внутрь папки «files», поэтому файлы не записаны.</source>
        <translation>The batch name &quot;%1&quot; starts with &quot;/&quot;, but a batch is written only inside the folder &quot;files&quot;, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии «%1» кончается на «/», а после последней «/» нужно имя файла, поэтому файлы не записаны.</source>
        <translation>The batch name &quot;%1&quot; ends with &quot;/&quot; and needs a file name after the last &quot;/&quot;, so no files were written.</translation>
    </message>
    <message>
        <source>В имени серии «%1» между двумя «/» нет имени папки, поэтому файлы не записаны.</source>
        <translation>The batch name &quot;%1&quot; has no folder name between two &quot;/&quot;, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии «%1» содержит «..», а это вывело бы файлы из папки «files», поэтому файлы не записаны.</source>
        <translation>The batch name &quot;%1&quot; holds &quot;..&quot;, which would take the files out of the folder &quot;files&quot;, so no files were written.</translation>
    </message>
    <message>
        <source>Имя серии «%1» содержит «.» вместо имени папки, поэтому файлы не записаны.</source>
        <translation>The batch name &quot;%1&quot; holds &quot;.&quot; in place of a folder name, so no files were written.</translation>
    </message>
    <message>
        <source>У автомата грамматики %1 состояний (с цепочками длинных терминальных слов), больше %2; автомат не строится.</source>
        <translation>The grammar&apos;s automaton has %1 states (with the chains of its long terminal words), more than %2; no automaton is built.</translation>
    </message>
    <message>
        <source>Множества состояний детерминированного автомата вместе содержат больше %1 состояний; построение подмножеств остановлено.</source>
        <translation>The sets of the deterministic automaton&apos;s states hold more than %1 states together; the subset construction was stopped.</translation>
    </message>
    <message>
        <source>пробел в позиции %1</source>
        <translation>a space at column %1</translation>
    </message>
    <message>
        <source>табуляция в позиции %1</source>
        <translation>a tab at column %1</translation>
    </message>
    <message>
        <source>неразрывный пробел в позиции %1</source>
        <translation>a no-break space at column %1</translation>
    </message>
    <message>
        <source>«%1» в позиции %2 вместо «-&gt;»</source>
        <translation>“%1” at column %2 instead of “-&gt;”</translation>
    </message>
    <message>
        <source>«%1» в позиции %2: пустое слово пишется «#»</source>
        <translation>“%1” at column %2: the empty word is written “#”</translation>
    </message>
    <message>
        <source>кириллическая «%1» в позиции %2</source>
        <translation>Cyrillic “%1” at column %2</translation>
    </message>
    <message>
        <source>левая часть правила — заглавная латинская буква, а в позиции %1 «%2»</source>
        <translation>the left side of a rule is a capital Latin letter, but column %1 holds “%2”</translation>
    </message>
    <message>
        <source>в позиции %1 нет «-&gt;» после левой части</source>
        <translation>no “-&gt;” after the left side at column %1</translation>
    </message>
    <message>
        <source>пустая альтернатива в позиции %1 (пустое слово пишется #)</source>
        <translation>an empty alternative at column %1 (the empty word is written #)</translation>
    </message>
    <message>
        <source>альтернатива «%1» в позиции %2 не подходит ни под один вид: #, a, B, aB, Ba</source>
        <translation>the alternative “%1” at column %2 fits no form: #, a, B, aB, Ba</translation>
    </message>
    <message>
        <source>Расположение «%1» не использовано: это не файл расположения RG-FA.</source>
        <translation>The layout “%1” is not used: it is no RG-FA layout file.</translation>
    </message>
    <message>
        <source>Расположение «%1» не использовано: строка %2 испорчена.</source>
        <translation>The layout “%1” is not used: line %2 is broken.</translation>
    </message>
    <message>
        <source>Расположение «%1» не использовано: файл оборван, состояний в нём %2 из %3.</source>
        <translation>The layout “%1” is not used: the file is cut short, with %2 of %3 states.</translation>
    </message>
    <message>
        <source>Расположение «%1» не использовано: грамматика изменилась, состояние номер %2 теперь %3, а не %4.</source>
        <translation>The layout “%1” is not used: the grammar has changed, state number %2 is now %3, not %4.</translation>
    </message>
    <message>
        <source>Расположение «%1» не использовано: грамматика изменилась, состояний в ней %2, а в расположении %3.</source>
        <translation>The layout “%1” is not used: the grammar has changed, it has %2 states and the layout %3.</translation>
    </message>
    <message>
        <source>Расположение взято из «%1».</source>
        <translation>States placed as kept in “%1”.</translation>
    </message>
    <message>
        <source>файл не читается как XML (%1)</source>
        <translation>the file is no well-formed XML (%1)</translation>
    </message>
    <message>
        <source>объявление типа документа (DOCTYPE) в файле JFLAP не бывает и не читается</source>
        <translation>a document type declaration (DOCTYPE) is never part of a JFLAP file and is not read</translation>
    </message>
    <message>
        <source>файл длиннее %1 МиБ, больше, чем бывает у файла JFLAP</source>
        <translation>the file goes on past %1 MiB, more than a JFLAP file ever holds</translation>
    </message>
    <message>
        <source>это не файл JFLAP: нет элемента structure</source>
        <translation>this is no JFLAP file: it has no structure element</translation>
    </message>
    <message>
        <source>это не файл JFLAP: корневой элемент «%1», а не structure</source>
        <translation>this is no JFLAP file: its root element is &quot;%1&quot;, not structure</translation>
    </message>
    <message>
        <source>тип «%1» не читается: только автомат (fa) и грамматика (grammar)</source>
        <translation>the type &quot;%1&quot; is not read: only a finite automaton (fa) and a grammar (grammar) are</translation>
    </message>
    <message>
        <source>«%1» — не координата</source>
        <translation>&quot;%1&quot; is no coordinate</translation>
    </message>
    <message>
        <source>у состояния нет id</source>
        <translation>a state has no id</translation>
    </message>
    <message>
        <source>второе состояние с id «%1»</source>
        <translation>a second state has the id &quot;%1&quot;</translation>
    </message>
    <message>
        <source>переход называет состояние «%1», которого нет</source>
        <translation>a transition names the state &quot;%1&quot;, which is not there</translation>
    </message>
    <message>
        <source>у автомата нет начального состояния</source>
        <translation>the automaton has no initial state</translation>
    </message>
    <message>
        <source>второе начальное состояние «%1»</source>
        <translation>&quot;%1&quot; is a second initial state</translation>
    </message>
    <message>
        <source>у элемента «%1» %2 атрибутов, а в файле JFLAP их бывает не больше %3</source>
        <translation>the element &quot;%1&quot; has %2 attributes, and a JFLAP file has at most %3</translation>
    </message>
    <message>
        <source>элемент «%1» вложен на глубину больше %2, а в файле JFLAP глубина не больше нескольких уровней</source>
        <translation>the element &quot;%1&quot; stands more than %2 deep, and a JFLAP file is only a few levels deep</translation>
    </message>
    <message>
        <source>грамматике нужно %1 состояний, а букв A–Z только %2</source>
        <translation>the grammar needs %1 states, and there are only %2 letters A–Z</translation>
    </message>
    <message>
        <source>в «%1» есть пробел или управляющий символ, а символом перехода он быть не может</source>
        <translation>&quot;%1&quot; holds a space or a control character, which no symbol of a move can be</translation>
    </message>
    <message>
        <source>в «%1» заглавная буква «%2», а символы автомата — строчные буквы a–z: заглавными грамматика называет нетерминалы</source>
        <translation>&quot;%1&quot; holds the capital letter &quot;%2&quot;, and an automaton&apos;s symbols are the small letters a–z: the grammar names its nonterminals with capitals</translation>
    </message>
    <message>
        <source>в файле %1 символов, которые не буквы a–z, а свободных строчных букв для них только %2</source>
        <translation>the file has %1 symbols that are no letters a–z, and only %2 small letters are free for them</translation>
    </message>
    <message>
        <source>«%1»: символы, которые не буквы a–z, переименованы: %2.</source>
        <translation>&quot;%1&quot;: the symbols that are no letters a–z were renamed: %2.</translation>
    </message>
    <message>
        <source>правило «%1» не праволинейное и не леволинейное</source>
        <translation>the production &quot;%1&quot; is neither right-linear nor left-linear</translation>
    </message>
    <message>
        <source>в грамматике нет ни одного правила</source>
        <translation>the grammar has no production</translation>
    </message>
    <message>
        <source>автомат не принимает ни одного слова</source>
        <translation>the automaton accepts no word</translation>
    </message>
    <message>
        <source>«%1», строка %2: %3; ничего не записано.</source>
        <translation>&quot;%1&quot;, line %2: %3; nothing was written.</translation>
    </message>
    <message>
        <source>«%1», строка %2: %3.</source>
        <translation>&quot;%1&quot;, line %2: %3.</translation>
    </message>
    <message>
        <source>«%1», строка %2 — не правило: %3.</source>
        <translation>&quot;%1&quot;, line %2 is not a rule: %3.</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>«%1» не читается: это не обычный файл.</source>
        <translation>&quot;%1&quot; is not read: it is not a regular file.</translation>
    </message>
    <message>
        <source>«%1» не читается: это ссылка за пределы папки.</source>
        <translation>&quot;%1&quot; is not read: it is a link out of the folder.</translation>
    </message>
    <message>
        <source>«%1»: в файле .re одно регулярное выражение в одной строке, а в этом строк больше.</source>
        <translation>&quot;%1&quot;: a .re file holds one regular expression on one line, and this one has more lines.</translation>
    </message>
    <message>
        <source>Минимальный ДКА:</source>
        <translation>Minimal DFA:</translation>
    </message>
    <message>
        <source>Регулярное выражение:</source>
        <translation>Regular expression:</translation>
    </message>
    <message>
        <source>нет</source>
        <comment>no words</comment>
        <translation>none</translation>
    </message>
    <message>
        <source>Слова языка:</source>
        <translation>Words in the language:</translation>
    </message>
    <message>
        <source>Слова не из языка:</source>
        <translation>Words not in the language:</translation>
    </message>
    <message>
        <source>в начале</source>
        <translation>at the start</translation>
    </message>
    <message>
        <source>после «%1»</source>
        <translation>after “%1”</translation>
    </message>
    <message>
        <source>%1 — ни одного состояния</source>
        <translation>%1 — no state at all</translation>
    </message>
    <message>
        <source>%1 — состояние %2, хода по «%3» нет</source>
        <translation>%1 — state %2, no move on “%3”</translation>
    </message>
    <message>
        <source>%1 — состояния %2, хода по «%3» нет</source>
        <translation>%1 — states %2, no move on “%3”</translation>
    </message>
    <message>
        <source>%1 слово кончилось — ни одного состояния</source>
        <translation>%1 the word ends — no state at all</translation>
    </message>
    <message>
        <source>%1 слово кончилось — состояние %2 не заключительное</source>
        <translation>%1 the word ends — state %2 is not final</translation>
    </message>
    <message>
        <source>%1 слово кончилось — состояния %2 не заключительные</source>
        <translation>%1 the word ends — states %2 are not final</translation>
    </message>
    <message>
        <source>принято</source>
        <translation>accepted</translation>
    </message>
    <message>
        <source>не принято: %1</source>
        <translation>not accepted: %1</translation>
    </message>
    <message>
        <source>прочитано букв: %1 из %2; состояния {%3}</source>
        <translation>letters read: %1 of %2; states {%3}</translation>
    </message>
    <message>
        <source>прочитано букв: %1 из %2; состояние %3</source>
        <translation>letters read: %1 of %2; state %3</translation>
    </message>
    <message>
        <source>Выражение пусто (пустое слово пишется ε).</source>
        <translation>The expression is empty (the empty word is written ε).</translation>
    </message>
    <message>
        <source>Позиция %1: «%2» — не буква a–z, не |, *, +, ?, скобка, ε или ∅.</source>
        <translation>Column %1: “%2” is no letter a–z, nor |, *, +, ?, a parenthesis, ε or ∅.</translation>
    </message>
    <message>
        <source>Позиция %1: перед «%2» нет выражения, которое оно повторяет.</source>
        <translation>Column %1: “%2” follows no expression to repeat.</translation>
    </message>
    <message>
        <source>Позиция %1: пустая альтернатива у «%2» (пустое слово пишется ε).</source>
        <translation>Column %1: an empty alternative at “%2” (the empty word is written ε).</translation>
    </message>
    <message>
        <source>Позиция %1: скобка «(» не закрыта.</source>
        <translation>Column %1: the “(” is never closed.</translation>
    </message>
    <message>
        <source>Позиция %1: скобка «)» ничего не закрывает.</source>
        <translation>Column %1: the “)” closes nothing.</translation>
    </message>
    <message>
        <source>Выражение из %1 символов длиннее предела %2 и не читается.</source>
        <translation>The expression of %1 characters is longer than the limit of %2 and is not read.</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>не проверено</source>
        <translation>not checked</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>неверно</source>
        <translation>fail</translation>
    </message>
    <message>
        <source>Слов: %1</source>
        <translation>Words: %1</translation>
    </message>
    <message>
        <source>Слов: %1; верно: %2, неверно: %3</source>
        <translation>Words: %1; pass: %2, fail: %3</translation>
    </message>
    <message>
        <source>Строка %1 списка — не слово с необязательными табуляцией и yes или no: «%2»; такие строки пропущены.</source>
        <translation>Line %1 of the list is not a word with an optional tab and yes or no: “%2”; such lines were left out.</translation>
    </message>
    <message>
        <source>Строка %1 файла «%2» — не слово с необязательными табуляцией и yes или no: «%3»; такие строки пропущены.</source>
        <translation>Line %1 of file “%2” is not a word with an optional tab and yes or no: “%3”; such lines were left out.</translation>
    </message>
    <message>
        <source>В слове есть символ, который не буква a–z.</source>
        <translation>The word holds a character that is no letter a–z.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Язык совпадает с языком ключа.</source>
        <translation>The language is the key&apos;s.</translation>
    </message>
    <message>
        <source>принимается %1</source>
        <translation>it accepts %1</translation>
    </message>
    <message>
        <source>принимаются %1</source>
        <translation>it accepts %1</translation>
    </message>
    <message>
        <source>не принимается %1</source>
        <translation>it does not accept %1</translation>
    </message>
    <message>
        <source>не принимаются %1</source>
        <translation>it does not accept %1</translation>
    </message>
    <message>
        <source>Язык шире нужного: %1.</source>
        <translation>The language is too large: %1.</translation>
    </message>
    <message>
        <source>Язык уже нужного: %1.</source>
        <translation>The language is too small: %1.</translation>
    </message>
    <message>
        <source>Язык не тот: %1, но %2.</source>
        <translation>The language differs: %1, but %2.</translation>
    </message>
    <message>
        <source>Какие слова принадлежат языку грамматики?</source>
        <translation>Which words belong to the language of the grammar?</translation>
    </message>
    <message>
        <source>ни одно из этих слов</source>
        <translation>none of these words</translation>
    </message>
    <message>
        <source>диаграмма состояний автомата грамматики</source>
        <translation>state diagram of the grammar&apos;s automaton</translation>
    </message>
    <message>
        <source>Построение подмножеств</source>
        <translation>Subset construction</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Множество</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Символ</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Переход</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Новое</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Минимизация: классы k-эквивалентности</source>
        <translation>Minimisation: classes of k-equivalence</translation>
    </message>
    <message>
        <source>Классы</source>
        <translation>Classes</translation>
    </message>
    <message>
        <source>Разделены</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>%1 по %2</source>
        <translation>%1 by %2</translation>
    </message>
    <message>
        <source>Состояния минимального автомата: %1</source>
        <translation>States of the minimal automaton: %1</translation>
    </message>
    <message>
        <source>Мёртвый класс %1 отброшен.</source>
        <translation>The dead class %1 is dropped.</translation>
    </message>
    <message>
        <source>Исключение состояний</source>
        <translation>State elimination</translation>
    </message>
    <message>
        <source>Исключено</source>
        <translation>Removed</translation>
    </message>
    <message>
        <source>Из</source>
        <translation>From</translation>
    </message>
    <message>
        <source>В</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Выражение</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Ход построения длиннее %1 символов и не показан.</source>
        <translation>The steps of the construction are longer than %1 characters and are not shown.</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Сначала</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Прочитать следующую букву слова по автомату (F10)</source>
        <translation>Read the next letter of the word through the automaton (F10)</translation>
    </message>
    <message>
        <source>Вернуть последнюю прочитанную букву (Shift+F10)</source>
        <translation>Take back the last letter read (Shift+F10)</translation>
    </message>
    <message>
        <source>Начать чтение слова сначала</source>
        <translation>Read the word again from its start</translation>
    </message>
    <message>
        <source>Слова</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>Исправить</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>Убрать пробелы, заменить →, −&gt; и ε на -&gt;, -&gt; и #, а кириллические буквы — на похожие латинские (Ctrl+Z отменит)</source>
        <translation>Remove spaces, turn →, −&gt; and ε into -&gt;, -&gt; and #, and Cyrillic letters into the Latin ones they look like (Ctrl+Z undoes it)</translation>
    </message>
    <message>
        <source>Из выражения</source>
        <translation>From expression</translation>
    </message>
    <message>
        <source>Регулярное выражение: | * + ? скобки ε ∅ и буквы a–z</source>
        <translation>A regular expression: | * + ? parentheses ε ∅ and letters a–z</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Заменить текст редактора грамматикой минимального автомата выражения (Ctrl+Z возвращает прежний текст)</source>
        <translation>Replace the editor&apos;s text with the grammar of the expression&apos;s minimal automaton (Ctrl+Z brings the old text back)</translation>
    </message>
    <message>
        <source>Слово</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Ожидается</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Вывод или причина</source>
        <translation>Derivation or reason</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>стартовая стрелка пересекает ребро %1→%2</source>
        <translation>the start arrow crosses the edge %1→%2</translation>
    </message>
    <message>
        <source>стартовая стрелка проходит через подпись %1</source>
        <translation>the start arrow passes through label %1</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Сравнить с</source>
        <translation>Compare with</translation>
    </message>
    <message>
        <source>регулярное выражение, например (a|b)*abb, или грамматика</source>
        <translation>a regular expression such as (a|b)*abb, or a grammar</translation>
    </message>
    <message>
        <source>Напишите выражение или грамматику, с которой сравнить.</source>
        <translation>Write an expression or a grammar to compare with.</translation>
    </message>
    <message>
        <source>Грамматика редактора: %1</source>
        <translation>The editor&apos;s grammar: %1</translation>
    </message>
    <message>
        <source>С чем сравнить: %1</source>
        <translation>To compare with: %1</translation>
    </message>
    <message>
        <source>Не сравнить</source>
        <translation>Cannot compare</translation>
    </message>
    <message>
        <source>Языки совпадают: оценка %1 из 100</source>
        <translation>The languages are equal: score %1 of 100</translation>
    </message>
    <message>
        <source>Языки различаются: оценка %1 из 100</source>
        <translation>The languages differ: score %1 of 100</translation>
    </message>
    <message>
        <source>Лишние слова:</source>
        <translation>Extra words:</translation>
    </message>
    <message>
        <source>Недостающие слова:</source>
        <translation>Missing words:</translation>
    </message>
    <message>
        <source>Ход построения</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Минимизация</source>
        <translation>Minimisation</translation>
    </message>
    <message>
        <source>В конец</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Полный автомат</source>
        <translation>Complete automaton</translation>
    </message>
</context>
<context>
    <name>rgfa::ComparePanel</name>
    <message>
        <source>Сравнить с файлом</source>
        <translation>Compare with a file</translation>
    </message>
    <message>
        <source>Грамматики, файлы JFLAP и выражения (*.rg-fa *.jff *.re);;Все файлы (*)</source>
        <translation>Grammars, JFLAP files and expressions (*.rg-fa *.jff *.re);;All files (*)</translation>
    </message>
    <message>
        <source>С чем сравнить язык грамматики редактора: регулярное выражение или грамматика, по правилу в строке</source>
        <translation>What to compare the editor&apos;s language with: a regular expression, or a grammar, one rule a line</translation>
    </message>
    <message>
        <source>Сравнить язык грамматики редактора с этим: вердикт, оценка, лишние и недостающие слова</source>
        <translation>Compare the editor&apos;s language with this: the verdict, the score, the extra and the missing words</translation>
    </message>
    <message>
        <source>Файл...</source>
        <translation>File...</translation>
    </message>
    <message>
        <source>Сравнить с грамматикой из файла (.rg-fa, .jff или .re) (Ctrl+O)</source>
        <translation>Compare with a grammar from a file (.rg-fa, .jff or .re) (Ctrl+O)</translation>
    </message>
    <message>
        <source>Сравнить с:</source>
        <translation>Compare with:</translation>
    </message>
    <message>
        <source>Сравнение…</source>
        <translation>Comparing…</translation>
    </message>
    <message>
        <source>Поставить слово в поле «Слово:» главного окна и показать его путь</source>
        <translation>Put the word into the main window&apos;s field “Word:” and show its path</translation>
    </message>
</context>
<context>
    <name>rgfa::DfaTableModel</name>
    <message>
        <source>Состояния ДКА</source>
        <translation>DFA states</translation>
    </message>
</context>
<context>
    <name>rgfa::DfaWindow</name>
    <message>
        <source>Экспорт рисунка</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>Вставить грамматику</source>
        <translation>Insert grammar</translation>
    </message>
    <message>
        <source>Экспорт...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Регулярное выражение:</source>
        <translation>Regular expression:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Рисунок не нарисован: у автомата %1 переходов, а рисунок показывает не больше %2.</source>
        <translation>The picture is not drawn: the automaton has %1 transitions, and the picture shows at most %2.</translation>
    </message>
    <message>
        <source>Заменить текст редактора грамматикой этого автомата</source>
        <translation>Replace the editor&apos;s text with this automaton&apos;s grammar</translation>
    </message>
    <message>
        <source>Записать рисунок автомата в файл (Ctrl+E)</source>
        <translation>Write the automaton&apos;s picture to a file (Ctrl+E)</translation>
    </message>
    <message>
        <source>Упорядочить</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>Расставить состояния так, чтобы линии и подписи не закрывали друг друга; Esc отменяет</source>
        <translation>Place the states so that no line or label hides another; Esc cancels</translation>
    </message>
    <message>
        <source>Размер рисунка по состояниям и подписям, с полями 20 пикселей</source>
        <translation>Size the picture to its states and labels, with 20-pixel margins</translation>
    </message>
    <message>
        <source>Какой автомат показать</source>
        <translation>Which automaton to show</translation>
    </message>
    <message>
        <source>Выделить всю таблицу</source>
        <translation>Select the whole table</translation>
    </message>
    <message>
        <source>Упорядочить можно автомат не больше чем из %1 состояний.</source>
        <translation>Only an automaton of at most %1 states can be arranged.</translation>
    </message>
    <message>
        <source>Упорядочивание…</source>
        <translation>Arranging…</translation>
    </message>
    <message>
        <source>Слово, которое автомат читает по шагам</source>
        <translation>The word the automaton reads step by step</translation>
    </message>
    <message>
        <source>Прочитать следующую букву (F10)</source>
        <translation>Read the next letter (F10)</translation>
    </message>
    <message>
        <source>Слово:</source>
        <translation>Word:</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Оставить пустое множество ∅ состоянием-ловушкой: у каждого состояния есть переход по каждой букве</source>
        <translation>Keep the empty set ∅ as the trap state: every state has a move on every letter</translation>
    </message>
    <message>
        <source>Предыдущая вкладка</source>
        <translation>Previous tab</translation>
    </message>
    <message>
        <source>Следующая вкладка</source>
        <translation>Next tab</translation>
    </message>
</context>
<context>
    <name>rgfa::Session</name>
    <message>
        <source>Перемещение состояния</source>
        <translation>Move State</translation>
    </message>
</context>
<context>
    <name>rgfa::WordsPanel</name>
    <message>
        <source>Загрузить слова</source>
        <translation>Load Words</translation>
    </message>
    <message>
        <source>Сохранить слова</source>
        <translation>Save Words</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Добавить слова из буфера обмена: по слову в строке, # или ε — пустое слово, после табуляции — yes или no</source>
        <translation>Add the words on the clipboard: one word a line, # or ε for the empty word, after a tab yes or no</translation>
    </message>
    <message>
        <source>Добавить пустую строку для слова</source>
        <translation>Add an empty row for a word</translation>
    </message>
    <message>
        <source>Удалить выбранные строки</source>
        <translation>Remove the selected rows</translation>
    </message>
    <message>
        <source>Заменить список словами из текстового файла (Ctrl+O)</source>
        <translation>Replace the list with the words of a text file (Ctrl+O)</translation>
    </message>
    <message>
        <source>Записать список в текстовый файл (Ctrl+S)</source>
        <translation>Write the list to a text file (Ctrl+S)</translation>
    </message>
    <message>
        <source>Список не проверен: на него не хватило памяти.</source>
        <translation>The list is not checked: there is not enough memory for it.</translation>
    </message>
    <message>
        <source>В списке было бы слов: %1, а панель берёт не больше %2; слова не добавлены. Длинный список проверяет rgfa-cli check --words.</source>
        <translation>The list would hold %1 words, and the panel takes at most %2; the words are not added. rgfa-cli check --words checks a long list.</translation>
    </message>
    <message>
        <source>Проверено слов: %1 из %2…</source>
        <translation>Words checked: %1 of %2…</translation>
    </message>
    <message>
        <source>Список не проверен: %1</source>
        <translation>The list is not checked: %1</translation>
    </message>
</context>
<context>
    <name>rgfa::StepsView</name>
    <message>
        <source>Какое построение показать по шагам</source>
        <translation>Which construction to show step by step</translation>
    </message>
    <message>
        <source>Выделить всю таблицу</source>
        <translation>Select the whole table</translation>
    </message>
    <message>
        <source>Следующий шаг построения</source>
        <translation>The next step of the construction</translation>
    </message>
    <message>
        <source>Предыдущий шаг построения</source>
        <translation>The step before</translation>
    </message>
    <message>
        <source>Последний шаг: построение целиком</source>
        <translation>The last step: the whole construction</translation>
    </message>
    <message>
        <source>Поместить таблицу в буфер обмена</source>
        <translation>Put the table on the clipboard</translation>
    </message>
    <message>
        <source>Текстом</source>
        <translation>As text</translation>
    </message>
    <message>
        <source>Начальное множество; шагов: %1</source>
        <translation>The start set; %1 steps</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>%1-эквивалентность (раунд %1 из %2)</source>
        <translation>%1-equivalence (round %1 of %2)</translation>
    </message>
    <message>
        <source>Обобщённый автомат до исключений; шагов: %1</source>
        <translation>The generalised automaton before any elimination; %1 steps</translation>
    </message>
</context>
</TS>
