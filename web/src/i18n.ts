// The page's own texts in Russian and English, and the language chosen.

import type { Collision, Note, Problem, WordAnswer } from './protocol';

export type Language = 'ru' | 'en';

const controls = {
  ru: {
    title: 'RG-FA — регулярные грамматики и конечные автоматы',
    grammar: 'Грамматика',
    grammarHelp: 'Одно правило в строке, например S->aA|b. Буквы, #, -, > и |.',
    n: 'N',
    t: 'T',
    s: 'S',
    width: 'Ширина',
    height: 'Высота',
    picture: 'Схема автомата',
    grid: 'Сетка',
    fit: 'По размеру',
    arrange: 'Упорядочить',
    arranging: 'Упорядочиваю…',
    tooManyToArrange: (limit: number) => `Схема больше ${limit} состояний не упорядочивается.`,
    undo: 'Отменить перемещение',
    redo: 'Повторить перемещение',
    word: 'Слово',
    verdict: 'Ответ',
    notes: 'Заметки',
    noNotes: 'заметок нет',
    open: 'Открыть…',
    save: 'Сохранить',
    exportAs: 'Экспорт',
    examples: 'Примеры',
    share: 'Ссылка',
    shareCopied: 'Ссылка на грамматику в адресной строке; она скопирована.',
    shareShown: 'Ссылка на грамматику в адресной строке.',
    dfa: 'Автомат',
    dfaTitle: 'Детерминированный автомат',
    dfaTab: 'ДКА',
    minimalTab: 'Минимальный ДКА',
    regexTab: 'Регулярное выражение',
    insertGrammar: 'Вставить эквивалентную грамматику',
    close: 'Закрыть',
    language: 'English',
    help: 'Справка',
    helpText:
      'Введите грамматику, по правилу в строке: S->aA|b. Схема строится при каждом нажатии клавиши. ' +
      'Состояния перетаскиваются мышью или пальцем; Ctrl+Z и Ctrl+Y отменяют и повторяют перемещение. ' +
      'Слово проверяется по грамматике, его путь показан зелёным. «Ссылка» кладёт грамматику в адрес страницы.',
    loading: 'Загрузка…',
    dropped: (c: string) => `символ «${c}» не входит в грамматику и не набран`,
    tooLarge: (name: string, limit: number) => `Файл «${name}» больше ${limit} байт и не открыт.`,
    pasteTooLarge: (limit: number) => `Текст больше ${limit} байт и не вставлен.`,
    otherEncoding: (name: string, enc: string) =>
      `Файл «${name}» записан в ${enc}, а не в Windows-1251, и не открыт.`,
    brokenLink: 'Ссылка повреждена: грамматику из неё прочитать нельзя.',
    coreFailed: (why: string) => `Ядро не загрузилось: ${why}`,
    state: 'состояние',
    accepting: 'допускающее',
    start: 'начальное',
    noMove: '—',
    offline: 'Страница сохранена и работает без сети.',
  },
  en: {
    title: 'RG-FA — regular grammars and finite automata',
    grammar: 'Grammar',
    grammarHelp: 'One rule a line, for example S->aA|b. Letters, #, -, > and |.',
    n: 'N',
    t: 'T',
    s: 'S',
    width: 'Width',
    height: 'Height',
    picture: 'State diagram',
    grid: 'Grid',
    fit: 'Fit',
    arrange: 'Arrange',
    arranging: 'Arranging…',
    tooManyToArrange: (limit: number) => `A diagram of more than ${limit} states is not arranged.`,
    undo: 'Undo move',
    redo: 'Redo move',
    word: 'Word',
    verdict: 'Answer',
    notes: 'Notes',
    noNotes: 'no notes',
    open: 'Open…',
    save: 'Save',
    exportAs: 'Export',
    examples: 'Examples',
    share: 'Link',
    shareCopied: 'The link to the grammar is in the address bar; it was copied.',
    shareShown: 'The link to the grammar is in the address bar.',
    dfa: 'Automaton',
    dfaTitle: 'Deterministic automaton',
    dfaTab: 'DFA',
    minimalTab: 'Minimal DFA',
    regexTab: 'Regular expression',
    insertGrammar: 'Insert the equivalent grammar',
    close: 'Close',
    language: 'Русский',
    help: 'Help',
    helpText:
      'Type a grammar, one rule a line: S->aA|b. The diagram is drawn at every keystroke. ' +
      'Drag states with the mouse or a finger; Ctrl+Z and Ctrl+Y undo and redo a move. ' +
      'A word is checked against the grammar and its path shown in green. "Link" puts the grammar into the page\'s address.',
    loading: 'Loading…',
    dropped: (c: string) => `the character “${c}” is not part of a grammar and was not typed`,
    tooLarge: (name: string, limit: number) => `The file “${name}” is larger than ${limit} bytes and was not opened.`,
    pasteTooLarge: (limit: number) => `The text is larger than ${limit} bytes and was not pasted.`,
    otherEncoding: (name: string, enc: string) =>
      `The file “${name}” is written in ${enc}, not Windows-1251, and was not opened.`,
    brokenLink: 'The link is damaged: no grammar can be read from it.',
    coreFailed: (why: string) => `The core did not load: ${why}`,
    state: 'state',
    accepting: 'accepting',
    start: 'start',
    noMove: '—',
    offline: 'The page is stored and works without the network.',
  },
};

export type Texts = (typeof controls)['ru'];

export function texts(language: Language): Texts {
  return controls[language];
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

// TEMPORARY: the sentences below repeat the window's wording (src/wording) until it is free of
// Qt and built into the module; they are keyed by the core's kinds and must then go.
const wording = {
  ru: {
    notATerminalAt: 'символ на месте %1 — не терминал',
    notATerminal: 'символ «%1» на месте %2 — не терминал',
    noRules: 'в грамматике нет правил',
    notInLanguage: '%1 не выводит это слово',
    tooLongMixed: 'длина слова %1 больше предела %2 для смешанной грамматики',
    tooLong: 'длина слова %1 больше предела %2 для этой грамматики',
    yes: 'да: %1',
    no: 'нет: %1',
    unchecked: 'не проверено: %1',
    line: 'строка %1: %2',
    formNoRules: 'в грамматике нет правил',
    formBoth: 'грамматика праволинейная и леволинейная',
    formRight: 'грамматика праволинейная',
    formLeft: 'грамматика леволинейная',
    formMixed: 'грамматика смешанная: «%1» (строка %2) праволинейна, «%3» (строка %4) леволинейна',
    notARule: 'не правило: правило имеет вид A->…',
    spacesOnly: 'строка из одних пробелов',
    blankRightSide: 'пустая правая часть (пустое слово пишется #)',
    blankAlternative: 'пустая альтернатива (пустое слово пишется #)',
    misfit: 'альтернатива «%1» не подходит ни под один вид: #, a, B, aB, Ba',
    notDrawn: 'альтернатива «%1» не видна на схеме: стрелка несёт одну букву',
    undefinedStops: 'нетерминал %1 не имеет правил, на нём обрывается схема',
    undefined: 'нетерминал %1 не имеет правил',
    drawingStops: 'здесь обрывается схема: нет состояния «%1»',
    unreachable: 'нетерминал %1 недостижим из %2',
    unproductiveEmpty: 'нетерминал %1 не выводит ни одного слова: язык пуст',
    unproductive: 'нетерминал %1 не выводит ни одного слова',
    problemNoRules: 'В грамматике нет ни одного правила, поэтому автомата нет.',
    problemMixed:
      'В грамматике есть и правые (wB), и левые (Bw) альтернативы; такая грамматика может быть не регулярной, поэтому автомат не строится.',
    problemTooManyStates: 'У детерминированного автомата больше %1 состояний; построение подмножеств остановлено.',
    problemExpressionTooLong: 'Регулярное выражение длиннее %1 символов и не показано.',
    problemTooManyNonterminals: 'У минимального автомата %1 состояний, а грамматика называет не больше %2 нетерминалов (A–Z).',
    startThrough: 'стартовая стрелка проходит через состояние %1',
    edgeThrough: 'ребро %1→%2 проходит через состояние %3',
    labelOnState: 'подпись %1 закрыта состоянием %2',
    labelOnLabel: 'подпись %1 закрывает подпись %2',
    statesOverlap: 'состояния %1 и %2 наложены друг на друга',
    stateOutside: 'состояние %1 выходит за край рисунка',
  },
  en: {
    notATerminalAt: 'the character at position %1 is not a terminal',
    notATerminal: 'character “%1” at position %2 is not a terminal',
    noRules: 'the grammar has no rules',
    notInLanguage: '%1 does not derive this word',
    tooLongMixed: "the word's length %1 exceeds the limit %2 for a mixed grammar",
    tooLong: "the word's length %1 exceeds the limit %2 for this grammar",
    yes: 'yes: %1',
    no: 'no: %1',
    unchecked: 'not checked: %1',
    line: 'line %1: %2',
    formNoRules: 'the grammar has no rules',
    formBoth: 'the grammar is right-linear and left-linear',
    formRight: 'the grammar is right-linear',
    formLeft: 'the grammar is left-linear',
    formMixed: 'the grammar is mixed: “%1” (line %2) is right-linear, “%3” (line %4) is left-linear',
    notARule: 'not a rule: a rule reads A->…',
    spacesOnly: 'a line of spaces alone',
    blankRightSide: 'empty right side (the empty word is written #)',
    blankAlternative: 'empty alternative (the empty word is written #)',
    misfit: 'alternative “%1” fits no form: #, a, B, aB, Ba',
    notDrawn: 'alternative “%1” is not shown on the diagram: an arrow carries one letter',
    undefinedStops: 'nonterminal %1 has no rules; the diagram stops at it',
    undefined: 'nonterminal %1 has no rules',
    drawingStops: 'the diagram stops here: there is no state “%1”',
    unreachable: 'nonterminal %1 is unreachable from %2',
    unproductiveEmpty: 'nonterminal %1 derives no word: the language is empty',
    unproductive: 'nonterminal %1 derives no word',
    problemNoRules: 'The grammar has no rule line, so it has no automaton.',
    problemMixed:
      'The grammar has both right-linear (wB) and left-linear (Bw) alternatives; such a grammar need not be regular, so no automaton is built.',
    problemTooManyStates: 'The deterministic automaton has more than %1 states; the subset construction stopped there.',
    problemExpressionTooLong: 'The regular expression is longer than %1 characters and is not shown.',
    problemTooManyNonterminals: 'The minimal automaton has %1 states, more than the %2 nonterminals (A to Z) a grammar can name.',
    startThrough: 'the start arrow passes through state %1',
    edgeThrough: 'the edge %1→%2 passes through state %3',
    labelOnState: 'label %1 is covered by state %2',
    labelOnLabel: 'label %1 covers label %2',
    statesOverlap: 'states %1 and %2 overlap',
    stateOutside: 'state %1 goes past the edge of the picture',
  },
};

function fill(pattern: string, ...values: (string | number)[]): string {
  return pattern.replace(/%(\d)/g, (_, n: string) => String(values[Number(n) - 1]));
}

export function verdictText(language: Language, word: WordAnswer): string {
  const w = wording[language];
  let refusal = '';
  switch (word.refusal) {
    case 'notATerminal':
      refusal = /\p{C}/u.test(word.symbol) ? fill(w.notATerminalAt, word.position) : fill(w.notATerminal, word.symbol, word.position);
      break;
    case 'noRules':
      refusal = w.noRules;
      break;
    case 'notInLanguage':
      refusal = fill(w.notInLanguage, word.symbol);
      break;
    case 'tooLong':
      refusal = fill(word.mixedMethod ? w.tooLongMixed : w.tooLong, word.length, word.limit);
      break;
  }
  if (word.verdict === 'derived') return fill(w.yes, word.derivation);
  if (word.verdict === 'notDerived') return fill(w.no, refusal);
  return fill(w.unchecked, refusal);
}

export function noteText(language: Language, note: Note): string {
  const w = wording[language];
  let said = '';
  switch (note.kind) {
    case 'form':
      said =
        note.form === 'noRules'
          ? w.formNoRules
          : note.form === 'rightAndLeft'
            ? w.formBoth
            : note.form === 'right'
              ? w.formRight
              : note.form === 'left'
                ? w.formLeft
                : fill(w.formMixed, note.symbol, note.symbolLine, note.other, note.otherLine);
      break;
    case 'notARule':
      said = w.notARule;
      break;
    case 'spacesOnly':
      said = w.spacesOnly;
      break;
    case 'blankRightSide':
      said = w.blankRightSide;
      break;
    case 'blankAlternative':
      said = w.blankAlternative;
      break;
    case 'misfit':
      said = fill(w.misfit, note.symbol);
      break;
    case 'notDrawn':
      said = fill(w.notDrawn, note.symbol);
      break;
    case 'undefinedNonterminal':
      said = fill(note.stopsDrawing ? w.undefinedStops : w.undefined, note.symbol);
      break;
    case 'drawingStops':
      said = fill(w.drawingStops, note.symbol);
      break;
    case 'unreachable':
      said = fill(w.unreachable, note.symbol, note.other);
      break;
    case 'unproductive':
      said = fill(note.emptyLanguage ? w.unproductiveEmpty : w.unproductive, note.symbol);
      break;
  }
  return note.line > 0 ? fill(w.line, note.line, said) : said;
}

export function problemText(language: Language, problem: Problem): string {
  const w = wording[language];
  switch (problem.kind) {
    case 'noRules':
      return w.problemNoRules;
    case 'mixed':
      return w.problemMixed;
    case 'tooManyStates':
      return fill(w.problemTooManyStates, problem.limit);
    case 'expressionTooLong':
      return fill(w.problemExpressionTooLong, problem.limit);
    case 'tooManyNonterminals':
      return fill(w.problemTooManyNonterminals, problem.count, problem.limit);
  }
  return problem.kind;
}

export function collisionText(language: Language, c: Collision): string {
  const w = wording[language];
  // A label of thousands of letters is named by its start.
  const cut = (label: string) => (label.length <= 60 ? label : `${label.slice(0, 60)}…`);
  switch (c.kind) {
    case 'edgeThroughState':
      return c.edge < 0 ? fill(w.startThrough, c.stateName) : fill(w.edgeThrough, c.from, c.to, c.stateName);
    case 'labelOnState':
      return fill(w.labelOnState, cut(c.label), c.stateName);
    case 'labelOnLabel':
      return fill(w.labelOnLabel, cut(c.label), cut(c.otherLabel));
    case 'statesOverlap':
      return fill(w.statesOverlap, c.stateName, c.otherStateName);
    case 'stateOutside':
      return fill(w.stateOutside, c.stateName);
  }
  return c.kind;
}
