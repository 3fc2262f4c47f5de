<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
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
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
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
</context>
</TS>
