// The page's own texts of its runs, words table, zoom and embed view, in Russian and English;
// i18n.ts puts them beside the others. The sentences on runs and words are the core's.

const kibibytes = (bytes: number) => `${Math.round(bytes / 1024)}`;

export const runTexts = {
  ru: {
    wordsPaste: 'Вставить',
    wordsPasteLabel: 'Список слов: по слову в строке, # или ε — пустое слово, после табуляции — yes или no',
    wordsPasteHint: 'Добавить в таблицу слова из поля выше',
    wordsOpenHint: 'Заменить список словами из текстового файла',
    wordsSaveHint: 'Записать список в текстовый файл',
    wordsClear: 'Очистить',
    wordsClearHint: 'Убрать все слова из таблицы',
    wordsCancel: 'Остановить',
    wordsHint: 'Таблица слов: ответ для каждого, вывод или причина, верно ли ожидание',
    openList: 'Загрузить слова',
    saveList: 'Сохранить слова',
    wordsPrevious: 'Предыдущие строки',
    wordsNext: 'Следующие строки',
    wordsChecked: (checked: number, total: number) => `проверено слов: ${checked} из ${total}`,
    wordsCancelled: (checked: number, total: number) =>
      `Проверка остановлена: проверено слов ${checked} из ${total}; итог — по проверенным.`,
    wordsRows: (from: number, to: number, total: number) => `строки ${from}–${to} из ${total}`,
    listTooLarge: (name: string, limit: number) =>
      name === ''
        ? `Список больше ${kibibytes(limit)} КиБ и не вставлен.`
        : `Файл «${name}» больше ${kibibytes(limit)} КиБ и не загружен: список слов не бывает таким большим.`,
    listSaved: (name: string) => `Список слов сохранён в «${name}».`,
    // The window's words for its zoom.
    zoomIn: 'Крупнее',
    zoomOut: 'Мельче',
    fitToScreen: 'Во всё окно',
    zoomShown: 'Масштаб',
    exportScale: 'Масштаб PNG и SVG',
  },
  en: {
    wordsPaste: 'Paste',
    wordsPasteLabel: 'List of words: one a line, # or ε for the empty word, after a tab yes or no',
    wordsPasteHint: 'Add the words of the field above to the table',
    wordsOpenHint: 'Replace the list with the words of a text file',
    wordsSaveHint: 'Write the list to a text file',
    wordsClear: 'Clear',
    wordsClearHint: 'Remove every word from the table',
    wordsCancel: 'Stop',
    wordsHint: 'A table of words: the answer for each, its derivation or reason, and whether it is the one expected',
    openList: 'Open list',
    saveList: 'Save list',
    wordsPrevious: 'Previous rows',
    wordsNext: 'Next rows',
    wordsChecked: (checked: number, total: number) => `words checked: ${checked} of ${total}`,
    wordsCancelled: (checked: number, total: number) =>
      `The check was stopped: ${checked} of ${total} words checked; the summary counts those.`,
    wordsRows: (from: number, to: number, total: number) => `rows ${from}–${to} of ${total}`,
    listTooLarge: (name: string, limit: number) =>
      name === ''
        ? `The list is larger than ${kibibytes(limit)} KiB and was not pasted.`
        : `The file “${name}” is larger than ${kibibytes(limit)} KiB and was not loaded: no list of words is that large.`,
    listSaved: (name: string) => `The list of words was saved to “${name}”.`,
    zoomIn: 'Zoom in',
    zoomOut: 'Zoom out',
    fitToScreen: 'Fit to screen',
    zoomShown: 'Zoom',
    exportScale: 'PNG and SVG scale',
  },
};
