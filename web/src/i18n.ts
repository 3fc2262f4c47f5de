// The page's texts in Russian and English, and the language chosen. The sentences on what the
// core finds (notes, verdicts, problems, collisions) come worded from the core; the texts the
// window shows too come from the core's table of them (labels); the rest are the page's own.

import { labels } from './labels';
import { runTexts } from './runtexts';

export type Language = 'ru' | 'en';

const controls = {
  ru: {
    title: 'RG-FA — регулярные грамматики и конечные автоматы',
    grammar: 'Грамматика',
    grammarHelp: 'Одно правило в строке, например S->aA|b. Буквы, #, -, > и |.',
    n: 'N',
    t: 'T',
    s: 'S',
    picture: 'Схема автомата',
    undo: 'Отменить перемещение',
    redo: 'Повторить перемещение',
    word: 'Слово',
    verdict: 'Ответ',
    notes: 'Заметки',
    notesCount: (n: number) => `Заметки (${n})`,
    noNotes: 'заметок нет',
    open: 'Открыть…',
    save: 'Сохранить',
    exportAs: 'Экспорт',
    examples: 'Примеры',
    share: 'Ссылка',
    shareCopied: 'Ссылка на грамматику в адресной строке; она скопирована.',
    shareShown: 'Ссылка на грамматику в адресной строке.',
    dfa: 'Автомат',
    shelf: 'Мои грамматики',
    generate: 'Сгенерировать',
    regexTab: 'Регулярное выражение',
    stepsChoice: 'Построение',
    stepsFormat: 'Как копировать',
    stepsText: 'текстом',
    stepsCopied: 'Таблица скопирована.',
    stepsPlace: (place: number, count: number) => place === 0 ? `Начало; шагов: ${count - 1}` : `Шаг ${place} из ${count - 1}`,
    stepsRound: (place: number, count: number) => `${place}-эквивалентность (раунд ${place} из ${count - 1})`,
    insertGrammar: 'Вставить эквивалентную грамматику',
    close: 'Закрыть',
    language: 'English',
    help: 'Справка',
    helpText:
      'Введите грамматику, по правилу в строке: S->aA|b. Схема строится при каждом нажатии клавиши. ' +
      'Состояния перетаскиваются мышью или пальцем; Ctrl+Z и Ctrl+Y отменяют и повторяют перемещение. ' +
      'Слово проверяется по грамматике, его путь показан зелёным. «Ссылка» кладёт грамматику в адрес страницы. ' +
      '«Автомат» → «Сравнить» сравнивает язык грамматики с выражением или другой грамматикой. ' +
      '«Задание» делает ссылку на задание: она хранит ключ в себе; ссылка «без подсказок» ключа не хранит, только его отпечаток.',
    loading: 'Загрузка…',
    dropped: (c: string) => `символ «${c}» не входит в грамматику и не набран`,
    tooLarge: (name: string, limit: number) => `Файл «${name}» больше ${limit} байт и не открыт.`,
    pasteTooLarge: (limit: number) => `Текст больше ${limit} байт и не вставлен.`,
    otherEncoding: (name: string, enc: string) =>
      `Файл «${name}» записан в ${enc}, а не в Windows-1251, и не открыт.`,
    readAsUtf8: (name: string) =>
      `Файл «${name}» начинается меткой UTF-8 и прочитан как UTF-8; сохраняется он в Windows-1251.`,
    notEncodable: (name: string, line: number, c: string, code: string) =>
      `Файл «${name}» не сохранён: в строке ${line} стоит символ «${c}» (U+${code}), которого нет в Windows-1251.`,
    brokenLink: 'Ссылка повреждена: грамматику из неё прочитать нельзя.',
    coreFailed: (why: string) => `Ядро не загрузилось: ${why}`,
    failed: (what: string, why: string) => `«${what}» не выполнено: ${why || 'ядро не сказало почему'}.`,
    requestFailed: (why: string) => `Запрос к ядру не выполнен: ${why || 'ядро не сказало почему'}.`,
    arrangeDropped: 'Грамматика изменилась, пока шло упорядочивание: его расстановка отброшена.',
    state: 'состояние',
    accepting: 'допускающее',
    start: 'начальное',
    noMove: '—',
    draftRefused: (why: string) => `Черновик не сохранён в браузере: ${why}`,
    linkTooLong: (length: number, limit: number) =>
      `Ссылка не сделана: в ней было бы ${length} символов, а браузеры открывают ссылки не длиннее ${limit}. Сохраните грамматику в файл.`,
    replaceTitle: 'Открыть ссылку вместо черновика?',
    replaceText: 'В редакторе черновик, которого нет ни в файле, ни в ссылке. Ссылка заменит его; отменить это можно клавишами Ctrl+Z.',
    replaceOpen: 'Открыть ссылку',
    replaceKeep: 'Оставить черновик',
    saved: (name: string) => `Грамматика сохранена в «${name}».`,
    exported: (name: string) => `Рисунок сохранён в «${name}».`,
    showWord: 'Поставить слово в поле «Слово» и показать его путь',
    practice: 'Задание',
    practiceTitle: 'Ссылка на задание',
    task: 'Задание',
    key: 'Ключ: грамматика или регулярное выражение',
    noHints: 'без подсказок',
    makeLink: 'Сделать ссылку',
    practiceLinkLabel: 'Ссылка',
    practiceNoKey: 'Напишите ключ: грамматику или регулярное выражение.',
    practiceMadeWithKey: 'Ссылка готова; в ней лежит ключ.',
    practiceMadeNoHints: 'Ссылка готова; ключа в ней нет, только отпечаток его языка.',
    practiceHelp:
      'Студент, открывший ссылку, видит задание и пустой редактор и нажимает «Проверить». ' +
      'Ссылка на задание хранит ключ в себе: страница показывает оценку, лишние и недостающие слова, ' +
      'но и сам ключ можно достать из ссылки. Ссылка «без подсказок» ключа не хранит — только отпечаток ' +
      '(SHA-256) минимального автомата его языка с заданием как солью, — и страница говорит лишь «верно» или «неверно».',
    check: 'Проверить',
    right: 'верно',
    wrong: 'неверно',
    brokenTask: 'Ссылка на задание повреждена: задание из неё прочитать нельзя.',
  },
  en: {
    title: 'RG-FA — regular grammars and finite automata',
    grammar: 'Grammar',
    grammarHelp: 'One rule a line, for example S->aA|b. Letters, #, -, > and |.',
    n: 'N',
    t: 'T',
    s: 'S',
    picture: 'State diagram',
    undo: 'Undo move',
    redo: 'Redo move',
    word: 'Word',
    verdict: 'Answer',
    notes: 'Notes',
    notesCount: (n: number) => `Notes (${n})`,
    noNotes: 'no notes',
    open: 'Open…',
    save: 'Save',
    exportAs: 'Export',
    examples: 'Examples',
    share: 'Link',
    shareCopied: 'The link to the grammar is in the address bar; it was copied.',
    shareShown: 'The link to the grammar is in the address bar.',
    dfa: 'Automaton',
    shelf: 'My grammars',
    generate: 'Generate',
    regexTab: 'Regular expression',
    stepsChoice: 'Construction',
    stepsFormat: 'Copy as',
    stepsText: 'text',
    stepsCopied: 'The table is copied.',
    stepsPlace: (place: number, count: number) => place === 0 ? `The start; ${count - 1} steps` : `Step ${place} of ${count - 1}`,
    stepsRound: (place: number, count: number) => `${place}-equivalence (round ${place} of ${count - 1})`,
    insertGrammar: 'Insert the equivalent grammar',
    close: 'Close',
    language: 'Русский',
    help: 'Help',
    helpText:
      'Type a grammar, one rule a line: S->aA|b. The diagram is drawn at every keystroke. ' +
      'Drag states with the mouse or a finger; Ctrl+Z and Ctrl+Y undo and redo a move. ' +
      'A word is checked against the grammar and its path shown in green. "Link" puts the grammar into the page\'s address. ' +
      '"Automaton" → "Compare" compares the grammar\'s language with an expression or another grammar. ' +
      '"Task" makes a link to a task: it holds the key in it; a "no hints" link does not hold the key, only its digest.',
    loading: 'Loading…',
    dropped: (c: string) => `the character “${c}” is not part of a grammar and was not typed`,
    tooLarge: (name: string, limit: number) => `The file “${name}” is larger than ${limit} bytes and was not opened.`,
    pasteTooLarge: (limit: number) => `The text is larger than ${limit} bytes and was not pasted.`,
    otherEncoding: (name: string, enc: string) =>
      `The file “${name}” is written in ${enc}, not Windows-1251, and was not opened.`,
    readAsUtf8: (name: string) =>
      `The file “${name}” starts with the UTF-8 mark and was read as UTF-8; it is saved in Windows-1251.`,
    notEncodable: (name: string, line: number, c: string, code: string) =>
      `The file “${name}” was not saved: line ${line} holds the character “${c}” (U+${code}), which Windows-1251 does not have.`,
    brokenLink: 'The link is damaged: no grammar can be read from it.',
    coreFailed: (why: string) => `The core did not load: ${why}`,
    failed: (what: string, why: string) => `“${what}” failed: ${why || 'the core gave no reason'}.`,
    requestFailed: (why: string) => `A request to the core failed: ${why || 'the core gave no reason'}.`,
    arrangeDropped: 'The grammar changed while it was being arranged: the arrangement is dropped.',
    state: 'state',
    accepting: 'accepting',
    start: 'start',
    noMove: '—',
    draftRefused: (why: string) => `The draft was not kept in the browser: ${why}`,
    linkTooLong: (length: number, limit: number) =>
      `No link was made: it would take ${length} characters, and browsers open links of at most ${limit}. Save the grammar to a file.`,
    replaceTitle: 'Open the link instead of the draft?',
    replaceText: 'The editor holds a draft that is in no file and no link. The link replaces it; Ctrl+Z brings it back.',
    replaceOpen: 'Open the link',
    replaceKeep: 'Keep the draft',
    saved: (name: string) => `The grammar was saved as “${name}”.`,
    exported: (name: string) => `The picture was saved as “${name}”.`,
    showWord: 'Put the word into the field “Word” and show its path',
    practice: 'Task',
    practiceTitle: 'A link to a task',
    task: 'Task',
    key: 'Key: a grammar or a regular expression',
    noHints: 'no hints',
    makeLink: 'Make the link',
    practiceLinkLabel: 'Link',
    practiceNoKey: 'Write the key: a grammar or a regular expression.',
    practiceMadeWithKey: 'The link is ready; it holds the key.',
    practiceMadeNoHints: 'The link is ready; it holds no key, only a digest of its language.',
    practiceHelp:
      'A student who opens the link sees the task and an empty editor, and presses “Check”. ' +
      'A task link holds the key in it: the page shows the score and the extra and missing words, ' +
      'but the key itself can be read out of the link. A “no hints” link does not hold the key, only a digest ' +
      '(SHA-256) of the minimal automaton of its language with the task as salt, and the page says only “right” or “wrong”.',
    check: 'Check',
    right: 'right',
    wrong: 'wrong',
    brokenTask: 'The task link is damaged: no task can be read from it.',
  },
};

function shared(language: Language) {
  const l = labels[language];
  const filled = (text: string) => (value: number | string) => text.replace('%1', String(value));
  return {
    ...l,
    tooManyToArrange: filled(l.tooManyToArrange),
    compareMine: filled(l.compareMine),
    compareOther: filled(l.compareOther),
    languagesEqual: filled(l.languagesEqual),
    languagesDiffer: filled(l.languagesDiffer),
  };
}

const all = {
  ru: { ...controls.ru, ...runTexts.ru, ...shared('ru') },
  en: { ...controls.en, ...runTexts.en, ...shared('en') },
};

export type Texts = (typeof all)['ru'];

export function texts(language: Language): Texts {
  return all[language];
}

export function chooseLanguage(stored: string | null, preferred: readonly string[]): Language {
  if (stored === 'ru' || stored === 'en') return stored;
  for (const tag of preferred) {
    const primary = tag.toLowerCase().split('-')[0];
    if (primary === 'ru') return 'ru';
    if (primary === 'en') return 'en';
  }
  return 'ru';
}
